#include "platform/ui/FocusInView.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QWheelEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace qv::ui {
namespace {

// A 300×200 window whose scroll area holds, top to bottom: a 160 px block, a field near the
// visible part's foot, a button cut by the foot, a panel taller than the area and a field far below.
struct Formulario {
  QWidget janela;
  QScrollArea* area = new QScrollArea(&janela);
  QWidget* conteudo = new QWidget;
  QWidget* bloco = new QWidget;
  QLineEdit* rente = new QLineEdit;
  QPushButton* botao = new QPushButton(QStringLiteral("Adicionar"));
  QWidget* painel = new QWidget;
  QLineEdit* abaixo = new QLineEdit;
  int cliques = 0;

  Formulario() {
    keepFocusInView(*qApp);
    auto* linhas = new QVBoxLayout(conteudo);
    linhas->setSpacing(0);
    linhas->setContentsMargins(0, 0, 0, 0);
    bloco->setFixedHeight(160);
    linhas->addWidget(bloco);
    rente->setFixedHeight(20);
    linhas->addWidget(rente);
    botao->setFixedHeight(30);
    linhas->addWidget(botao);
    painel->setFixedHeight(500);
    painel->setFocusPolicy(Qt::StrongFocus);
    linhas->addWidget(painel);
    linhas->addWidget(abaixo);
    area->setWidget(conteudo);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* externo = new QVBoxLayout(&janela);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(area);
    QObject::connect(botao, &QPushButton::clicked, [this] { ++cliques; });
    janela.resize(300, 200);
    janela.show();
    QApplication::setActiveWindow(&janela);
    QApplication::processEvents();
  }

  int rolagem() const { return area->verticalScrollBar()->value(); }
  bool inteiro(QWidget* w) const {
    return area->viewport()->rect().contains(QRect(w->mapTo(area->viewport(), QPoint(0, 0)), w->size()));
  }
};

TEST(FocusInViewTest, OnlyAFieldOutOfSightMovesTheArea) {
  Formulario f;
  ASSERT_EQ(f.area->viewport()->height(), 200);
  // Wholly shown, 20 px above the foot: nothing moves.
  ASSERT_TRUE(f.inteiro(f.rente));
  f.rente->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(f.rolagem(), 0);
  // A panel taller than the area, of which the top shows: nothing moves either.
  f.area->verticalScrollBar()->setValue(100);
  f.painel->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(f.rolagem(), 100);
  // Below the fold: brought in whole.
  f.area->verticalScrollBar()->setValue(0);
  ASSERT_FALSE(f.inteiro(f.abaixo));
  f.abaixo->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(f.inteiro(f.abaixo)) << "scrolled to " << f.rolagem();
  // A button cut by the foot, focused by the keyboard: brought in whole.
  f.area->verticalScrollBar()->setValue(0);
  f.botao->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(f.inteiro(f.botao));
}

// A window that hides a panel above a field and focuses the field in one turn (a line opened for
// editing, whose header pages give way): the field is judged where the layout puts it, shown at the
// area's top, not where it stood before the panel went.
TEST(FocusInViewTest, AFieldIsJudgedWhereTheLayoutPutsItOnceTheTurnIsOver) {
  Formulario f;
  f.bloco->setFixedHeight(400);
  QApplication::processEvents();
  ASSERT_FALSE(f.inteiro(f.rente));
  f.bloco->hide();
  f.rente->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(f.rolagem(), 0);
  EXPECT_TRUE(f.inteiro(f.rente));
}

// The press of a button cut by the area's foot gives it the focus; were the area to scroll then, the
// release would fall outside the button and the click would be lost (as a user or the robot sees it).
TEST(FocusInViewTest, AMousePressScrollsNothingAndTheClickArrives) {
  Formulario f;
  f.abaixo->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  f.area->verticalScrollBar()->setValue(0);
  QApplication::processEvents();
  ASSERT_FALSE(f.inteiro(f.botao));
  QWindow* janela = f.janela.windowHandle();
  ASSERT_NE(janela, nullptr);
  // On the button's visible part, through the window as the display server delivers it.
  const QPoint ponto = f.botao->mapTo(&f.janela, QPoint(f.botao->width() / 2, 10));
  QTest::mousePress(janela, Qt::LeftButton, {}, ponto);
  EXPECT_EQ(f.rolagem(), 0);
  QTest::mouseRelease(janela, Qt::LeftButton, {}, ponto);
  EXPECT_EQ(f.cliques, 1);
  EXPECT_TRUE(f.botao->hasFocus());
}

// One notch of the wheel, down, at the middle of `w`, where the display server would deliver it.
void Roda(QWidget* w) {
  const QPointF meio(w->width() / 2.0, w->height() / 2.0);
  QWheelEvent roda(meio, w->mapToGlobal(meio), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &roda);
}

// The wheel over a list, number or date box the user has not entered scrolls the page on; once the
// box has the focus, the wheel changes its value. (The pointer over a number box's text finds its
// text part, which passes the wheel on to the box.)
TEST(FocusInViewTest, TheWheelOverABoxNotEnteredScrollsThePageAndChangesNothing) {
  wheelScrollsPastUnfocusedBoxes(*qApp);
  Formulario f;
  auto* lista = new QComboBox;
  lista->addItems({QStringLiteral("Nacional"), QStringLiteral("Estrangeira"), QStringLiteral("Outra")});
  auto* numero = new QSpinBox;
  numero->setValue(5);
  auto* data = new QDateEdit(QDate(2027, 1, 2));
  auto* linhas = static_cast<QVBoxLayout*>(f.conteudo->layout());
  linhas->insertWidget(0, data);
  linhas->insertWidget(0, numero);
  linhas->insertWidget(0, lista);
  QApplication::processEvents();
  struct Caso {
    QWidget* caixa;
    std::function<QString()> valor;
  } casos[] = {
      {lista, [&] { return lista->currentText(); }},
      {numero, [&] { return numero->text(); }},
      {data, [&] { return data->text(); }},
  };
  for (const auto& c : casos) {
    f.abaixo->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    f.area->verticalScrollBar()->setValue(0);
    const QString antes = c.valor();
    Roda(c.caixa);
    EXPECT_EQ(c.valor(), antes) << c.caixa->metaObject()->className();
    EXPECT_GT(f.rolagem(), 0) << c.caixa->metaObject()->className() << ": the page did not scroll";
    c.caixa->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(c.caixa->hasFocus());
    const int rolou = f.rolagem();
    Roda(c.caixa);
    EXPECT_NE(c.valor(), antes) << c.caixa->metaObject()->className() << ": a box entered takes the wheel";
    EXPECT_EQ(f.rolagem(), rolou);
  }
}

}  // namespace
}  // namespace qv::ui
