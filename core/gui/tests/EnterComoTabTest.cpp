// Enter and Escape walking the fields of a window: a field's own Enter runs before the focus moves
// on, a memo keeps Enter for its line breaks, and another window is left alone.
#include "core/gui/EnterComoTab.h"
#include "core/gui/DialogoEntrada.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace qv::core::gui {
namespace {

TEST(EnterComoTabTest, EnterMovesOnEscapeMovesBackAndMemosKeepTheirLines) {
  QWidget janela;
  auto* l = new QVBoxLayout(&janela);
  auto* codigo = new QLineEdit;
  auto* nome = new QLineEdit;
  auto* obs = new QPlainTextEdit;
  for (QWidget* w : {static_cast<QWidget*>(codigo), static_cast<QWidget*>(nome), static_cast<QWidget*>(obs)})
    l->addWidget(w);
  int pesquisas = 0;
  QObject::connect(codigo, &QLineEdit::returnPressed, [&] { ++pesquisas; });
  EnterComoTab(&janela);
  QWidget outra;
  auto* solta = new QLineEdit(&outra);
  janela.show();
  QApplication::setActiveWindow(&janela);
  codigo->setFocus();
  QApplication::processEvents();

  QTest::keyClick(codigo, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(pesquisas, 1) << "the field's own Enter first";
  EXPECT_TRUE(nome->hasFocus());
  QTest::keyClick(nome, Qt::Key_Escape);
  EXPECT_TRUE(codigo->hasFocus());
  EXPECT_TRUE(janela.isVisible());

  obs->setFocus();
  QTest::keyClick(obs, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(obs->hasFocus());
  EXPECT_EQ(obs->toPlainText(), QStringLiteral("\n"));

  // Keys of a window without the helper pass as they are.
  int soltas = 0;
  QObject::connect(solta, &QLineEdit::returnPressed, [&] { ++soltas; });
  QTest::keyClick(solta, Qt::Key_Escape);
  QTest::keyClick(solta, Qt::Key_Return);
  EXPECT_EQ(soltas, 1);
}

// A field whose Enter puts the focus somewhere of its own (a product code on its quantity, past the
// name) keeps it there, and the next keys go there; a field whose Enter leaves the focus in it (a code
// not found) moves on as Tab does. Both ways Enter is answered: the helper and the entry dialog.
TEST(EnterComoTabTest, AFieldWhoseEnterPutTheFocusElsewhereKeepsItThereForTheNextKeys) {
  auto comHelper = [] {
    auto* j = new QWidget;
    EnterComoTab(j);
    return j;
  };
  auto dialogo = [] { return static_cast<QWidget*>(new TDialogoEntrada); };
  for (const auto& [nomeJanela, cria] : {std::pair{"EnterComoTab", std::function<QWidget*()>(comHelper)},
                                         std::pair{"TDialogoEntrada", std::function<QWidget*()>(dialogo)}})
    for (const bool achado : {true, false}) {
      SCOPED_TRACE(std::string(nomeJanela) + (achado ? " code found" : " code not found"));
      std::unique_ptr<QWidget> janela(cria());
      auto* l = new QVBoxLayout(janela.get());
      auto* codigo = new QLineEdit;
      auto* nome = new QLineEdit;
      auto* quantidade = new QLineEdit;
      auto* depois = new QLineEdit;
      for (QLineEdit* w : {codigo, nome, quantidade, depois}) l->addWidget(w);
      QObject::connect(codigo, &QLineEdit::returnPressed, [&, achado] {
        if (!achado) return;
        nome->setText(QStringLiteral("PRODUTO"));
        quantidade->setFocus();
      });
      janela->show();
      QApplication::setActiveWindow(janela.get());
      codigo->setFocus();
      QApplication::processEvents();

      QTest::keyClicks(codigo, QStringLiteral("12"));
      QTest::keyClick(codigo, Qt::Key_Return);
      QApplication::processEvents();
      QWidget* esperado = achado ? quantidade : nome;
      ASSERT_EQ(QApplication::focusWidget(), esperado);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
      EXPECT_EQ(static_cast<QLineEdit*>(esperado)->text(), QStringLiteral("3"));
      EXPECT_TRUE(depois->text().isEmpty());
      // The field the Enter put the focus on walks on with its own Enter.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_EQ(QApplication::focusWidget(), achado ? depois : quantidade);
    }
}

// On the first field Escape has nowhere back to go: it reaches the window as elsewhere, whose close
// asks first; answered "Não", the window stays with what was typed.
// Escape in a grid cell's editor gives the cell back as it was (it moved the focus back, which
// kept what was typed); Enter keeps it.
TEST(EnterComoTabTest, EscapeInAGridCellGivesUpWhatWasTypedAndEnterKeepsIt) {
  QWidget janela;
  auto* l = new QVBoxLayout(&janela);
  auto* antes = new QLineEdit;
  auto* grade = new QTableWidget(1, 1);
  grade->setItem(0, 0, new QTableWidgetItem(QStringLiteral("10")));
  l->addWidget(antes);
  l->addWidget(grade);
  EnterComoTab(&janela);
  janela.show();
  QApplication::setActiveWindow(&janela);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
  for (const auto& [tecla, fica] : {std::pair{Qt::Key_Escape, "10"}, std::pair{Qt::Key_Return, "7"}}) {
    grade->setFocus();
    grade->setCurrentCell(0, 0);
    grade->editItem(grade->item(0, 0));
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("7"));
    QTest::keyClick(editor, tecla);
    for (int n = 0; n < 3; ++n) QApplication::processEvents();
    EXPECT_EQ(grade->item(0, 0)->text().toStdString(), fica) << (tecla == Qt::Key_Escape ? "Escape" : "Enter");
  }
  EXPECT_TRUE(janela.isVisible());
}

TEST(EnterComoTabTest, EscapeOnTheFirstFieldClosesTheWindowAskingFirst) {
  class Janela : public QWidget {
   public:
    bool fecha = false;
    int perguntas = 0;
   protected:
    void closeEvent(QCloseEvent* e) override {
      ++perguntas;
      if (!fecha) e->ignore();
    }
    void keyPressEvent(QKeyEvent* e) override {
      if (e->key() == Qt::Key_Escape) close();
      else QWidget::keyPressEvent(e);
    }
  } janela;
  auto* l = new QVBoxLayout(&janela);
  auto* oculto = new QLineEdit;
  auto* codigo = new QLineEdit;
  auto* nome = new QLineEdit;
  for (QWidget* w : {static_cast<QWidget*>(oculto), static_cast<QWidget*>(codigo), static_cast<QWidget*>(nome)})
    l->addWidget(w);
  oculto->hide();
  EnterComoTab(&janela);
  janela.show();
  QApplication::setActiveWindow(&janela);
  nome->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(nome, QStringLiteral("123"));
  QTest::keyClick(nome, Qt::Key_Escape);
  EXPECT_TRUE(codigo->hasFocus());
  EXPECT_EQ(janela.perguntas, 0);
  QTest::keyClick(codigo, Qt::Key_Escape);
  EXPECT_EQ(janela.perguntas, 1);
  EXPECT_TRUE(janela.isVisible());
  EXPECT_EQ(nome->text(), QStringLiteral("123"));
  janela.fecha = true;
  QTest::keyClick(codigo, Qt::Key_Escape);
  EXPECT_FALSE(janela.isVisible());
}

// The entry dialogs walk their fields back with Escape too; from the first field, or with a button
// focused, Escape closes the dialog instead of going round the fields forever.
TEST(EnterComoTabTest, AnEntryDialogClosesOnEscapeFromItsFirstFieldOrAButton) {
  for (const bool doBotao : {false, true}) {
    TDialogoEntrada dialogo;
    auto* l = new QVBoxLayout(&dialogo);
    auto* codigo = new QLineEdit;
    auto* nome = new QLineEdit;
    auto* botao = new QPushButton(QStringLiteral("Adicionar"));
    botao->setAutoDefault(false);
    l->addWidget(codigo);
    l->addWidget(nome);
    l->addWidget(botao);
    dialogo.show();
    QApplication::setActiveWindow(&dialogo);
    QWidget* inicio = doBotao ? static_cast<QWidget*>(botao) : nome;
    inicio->setFocus();
    QApplication::processEvents();
    if (!doBotao) {
      QTest::keyClick(nome, Qt::Key_Escape);
      EXPECT_TRUE(codigo->hasFocus());
      EXPECT_TRUE(dialogo.isVisible());
      QTest::keyClick(codigo, Qt::Key_Escape);
    } else {
      QTest::keyClick(botao, Qt::Key_Escape);
    }
    EXPECT_FALSE(dialogo.isVisible()) << (doBotao ? "do botão" : "do primeiro campo");
  }
}

}  // namespace
}  // namespace qv::core::gui
