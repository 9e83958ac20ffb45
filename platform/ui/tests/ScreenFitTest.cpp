#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qv::ui {
namespace {

QRect Livre() { return QApplication::primaryScreen()->availableGeometry(); }

// A layout request, the queued growth it causes and the resize that follows each take a turn of
// the event loop.
void Assenta() {
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

TEST(ScreenFitTest, AWindowIsSizedToTheFreeAreaAtMostAndPlacedInsideIt) {
  const QRect area = Livre();
  struct Caso {
    const char* nome;
    QSize tamanho;
    QPoint posicao;
  } casos[] = {
      {"wider and taller than the screen", area.size() + QSize(600, 300), {40, 40}},
      {"as tall as the screen, placed below its top", {area.width() / 2, area.height()}, {0, 40}},
      {"small, placed past the right edge", {200, 100}, {area.right() - 50, area.bottom() - 20}},
  };
  for (const auto& c : casos) {
    QWidget janela;
    janela.resize(c.tamanho);
    janela.move(c.posicao);
    fitToScreen(&janela);
    janela.show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(janela.frameGeometry())) << c.nome;
    // As large as it was asked, as far as the area less the frame allows.
    EXPECT_EQ(janela.size(), c.tamanho.boundedTo(availableFor(&janela).size())) << c.nome;
  }
}

// The program's filter, as the window services install it: each change of a widget's state.
class SetaAbas : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if ((e->type() == QEvent::EnabledChange || e->type() == QEvent::Paint) && o->isWidgetType())
      keepTabArrowReachable(static_cast<QWidget*>(o));
    return false;
  }
};

// Twelve pages wider than the bar, the last two hidden (as a product not sold online hides its pages):
// the right arrow must bring every shown page into sight, click by click, and go grey after the last.
TEST(ScreenFitTest, ABarWhoseLastTabsAreHiddenStillScrollsToEveryShownTab) {
  SetaAbas filtro;
  qApp->installEventFilter(&filtro);
  QTabWidget abas;
  for (int i = 0; i < 12; ++i) abas.addTab(new QLabel, QStringLiteral("Página de número %1").arg(i));
  abas.setTabVisible(10, false);
  abas.setTabVisible(11, false);
  abas.resize(500, 200);
  abas.show();
  Assenta();
  QTabBar* barra = abas.tabBar();
  QToolButton* direita = nullptr;
  for (auto* b : barra->findChildren<QToolButton*>())
    if (b->arrowType() == Qt::RightArrow) direita = b;
  ASSERT_NE(direita, nullptr);
  ASSERT_TRUE(direita->isVisible()) << "the pages do not fit: the bar shows its arrows";
  ASSERT_GT(barra->tabRect(9).right(), direita->x()) << "the last shown page lies past the edge";
  for (int clique = 0; clique < 12 && direita->isEnabled(); ++clique) {
    QTest::mouseClick(direita, Qt::LeftButton);
    Assenta();
  }
  EXPECT_LT(barra->tabRect(9).right(), direita->x()) << "the last shown page came into sight";
  EXPECT_FALSE(direita->isEnabled()) << "nothing left to scroll to";
  // The last shown page chosen, then the first (the bar scrolls back to it): the arrow leads on again.
  abas.setCurrentIndex(9);
  Assenta();
  abas.setCurrentIndex(0);
  Assenta();
  EXPECT_TRUE(direita->isEnabled());
  qApp->removeEventFilter(&filtro);
}

TEST(ScreenFitTest, ContentWiderThanTheScreenScrollsAndALongListDoesNotWidenTheWindow) {
  const QRect area = Livre();
  QWidget janela;
  auto* conteudo = new QWidget;
  auto* colunas = new QVBoxLayout(conteudo);
  auto* largo = new QLabel(QString(300, 'M'));
  colunas->addWidget(largo);
  auto* lista = new QComboBox;
  lista->addItem(QString(200, 'W'));
  auto* externo = new QVBoxLayout(&janela);
  externo->addWidget(lista);
  externo->addWidget(scrolling(conteudo, &janela));
  janela.resize(area.size() + QSize(400, 0));
  // Laid out once already, as a window is by the time its first show event comes.
  externo->activate();
  fitToScreen(&janela);
  janela.show();
  QApplication::processEvents();
  EXPECT_TRUE(area.contains(janela.frameGeometry()));
  // The label keeps the width its text needs, inside the scrolled content.
  EXPECT_GE(largo->width(), largo->sizeHint().width());
  EXPECT_TRUE(janela.findChild<QScrollArea*>()->horizontalScrollBar()->isVisible());
}

// A list its window sized to twenty characters after the list's minimum was first asked (its long items
// loaded while its rows were laid out) keeps the longest item's width as that minimum, and held the window
// wider than the screen; fitted, it is twenty characters wide at least and no more than its size hint.
TEST(ScreenFitTest, AListNarrowedAfterItsMinimumWasAskedNoLongerHoldsTheWindowWide) {
  const QRect area = Livre();
  QWidget janela;
  auto* linhas = new QVBoxLayout(&janela);
  auto* lista = new QComboBox;
  lista->addItem(QString(300, 'W'));
  linhas->addWidget(lista);
  linhas->activate();
  ASSERT_GT(lista->minimumSizeHint().width(), area.width());
  lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  lista->setMinimumContentsLength(20);
  fitToScreen(&janela);
  janela.show();
  QApplication::processEvents();
  EXPECT_TRUE(area.contains(janela.frameGeometry()));
  EXPECT_LE(lista->minimumWidth(), lista->sizeHint().width());
  EXPECT_GE(lista->width(), 20 * lista->fontMetrics().horizontalAdvance(QLatin1Char('X')));
}

// A grid under a panel taller than the room left keeps its header and three rows, its horizontal scroll
// bar too once its columns outgrow it.
TEST(ScreenFitTest, AGridKeepsThreeRowsInSightUnderATallPanelItsScrollBarBeside) {
  QWidget janela;
  janela.resize(500, 300);
  auto* linhas = new QVBoxLayout(&janela);
  linhas->setSizeConstraint(QLayout::SetNoConstraint);
  auto* grade = new QTableView;
  QStandardItemModel modelo(10, 2);
  grade->setModel(&modelo);
  keepRowsInSight(grade);
  linhas->addWidget(grade, 1);
  auto* painel = new QWidget;
  painel->setMinimumHeight(280);
  linhas->addWidget(painel);
  janela.show();
  QApplication::processEvents();
  const int linha = grade->verticalHeader()->defaultSectionSize();
  EXPECT_GE(grade->viewport()->height(), 3 * linha);
  grade->horizontalHeader()->setDefaultSectionSize(400);
  grade->horizontalHeader()->resizeSection(0, 400);
  grade->horizontalHeader()->resizeSection(1, 400);
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
  ASSERT_TRUE(grade->horizontalScrollBar()->isVisible());
  EXPECT_GE(grade->viewport()->height(), 3 * linha);
}

TEST(ScreenFitTest, AWindowSmallerThanItsScrolledContentGrowsUntilItNeedNotScrollAlsoOnceOpen) {
  QWidget janela;
  auto* conteudo = new QWidget;
  auto* linhas = new QVBoxLayout(conteudo);
  auto* primeira = new QWidget;
  primeira->setMinimumSize(400, 300);
  linhas->addWidget(primeira);
  auto* externo = new QVBoxLayout(&janela);
  auto* rolagem = scrolling(conteudo, &janela);
  externo->addWidget(rolagem);
  janela.resize(300, 200);
  fitToScreen(&janela);
  janela.show();
  QApplication::processEvents();
  const auto semRolagem = [&](const char* quando) {
    EXPECT_FALSE(rolagem->horizontalScrollBar()->isVisible()) << quando;
    EXPECT_FALSE(rolagem->verticalScrollBar()->isVisible()) << quando;
    EXPECT_TRUE(Livre().contains(janela.frameGeometry())) << quando;
  };
  semRolagem("opened");
  // A page built once the window is open: the window grows with it.
  auto* segunda = new QWidget;
  segunda->setMinimumSize(Livre().width() - 100, 100);
  linhas->addWidget(segunda);
  Assenta();
  semRolagem("grown");
  // A size the user chose is kept.
  janela.resize(300, 200);
  linhas->addWidget(new QLabel(QStringLiteral("Mais uma linha")));
  Assenta();
  EXPECT_EQ(janela.size(), QSize(300, 200));
}

TEST(ScreenFitTest, GridSectionsAreAtLeastAsWideAsTheirCaptionsAfterEachNewSetOfColumns) {
  QTableView grade;
  QStandardItemModel modelo;
  grade.setModel(&modelo);
  grade.horizontalHeader()->setDefaultSectionSize(30);
  fitSectionsToCaptions(grade.horizontalHeader());
  const auto confere = [&](const QString& quando) {
    for (int i = 0; i < modelo.columnCount(); ++i) {
      const int precisa = grade.horizontalHeader()->fontMetrics().horizontalAdvance(
          modelo.headerData(i, Qt::Horizontal).toString());
      EXPECT_GE(grade.horizontalHeader()->sectionSize(i), precisa) << quando.toStdString() << " column " << i;
    }
  };
  modelo.setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Data de Vencimento")});
  confere(QStringLiteral("columns added"));
  modelo.setHeaderData(0, Qt::Horizontal, QStringLiteral("Nome do Destinatário"));
  confere(QStringLiteral("caption changed"));
  modelo.clear();
  modelo.setHorizontalHeaderLabels({QStringLiteral("Valor Líquido a Receber"), QStringLiteral("S")});
  confere(QStringLiteral("model cleared and refilled"));
  // A short caption keeps the width the window gave it.
  EXPECT_EQ(grade.horizontalHeader()->sectionSize(1), 30);
}

TEST(ScreenFitTest, GridColumnsGiveUpWidthToFitTheViewportNoneBelowItsCaptionOrItsNumbers) {
  QTableView grade;
  QStandardItemModel modelo(2, 5);
  for (int r = 0; r < 2; ++r) {
    auto* data = new QStandardItem(QStringLiteral("01/01/2027"));
    data->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);  // a number column before the names
    modelo.setItem(r, 0, data);
  }
  modelo.setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Descrição"), QStringLiteral("Centro de Custo"),
                                    QStringLiteral("Plano de Conta"), QStringLiteral("Valor")});
  for (int r = 0; r < 2; ++r) {
    modelo.setItem(r, 1, new QStandardItem(QStringLiteral("RECEBIMENTO DO TÍTULO 123 DO CLIENTE")));
    auto* valor = new QStandardItem(QStringLiteral("1.234.567,89"));
    valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    modelo.setItem(r, 4, valor);
  }
  grade.setModel(&modelo);
  QHeaderView* h = grade.horizontalHeader();
  h->setStretchLastSection(true);  // as the program's lists do
  h->resizeSection(1, 400);  // widths a window gave for a wide monitor
  h->resizeSection(2, 250);
  h->resizeSection(3, 250);
  h->resizeSection(4, 300);  // the stretching last column, given a wide monitor's width
  grade.resize(600, 200);
  grade.show();
  fitSectionsToViewport(&grade, h);
  Assenta();
  const auto larguras = [&] {
    int total = 0;
    for (int i = 0; i < h->count(); ++i) total += h->sectionSize(i);
    return total;
  };
  EXPECT_LE(larguras(), grade.viewport()->width()) << "every column, Valor too, inside the grid";
  // A caption reads whole within its margins (the sort arrow's room only where the arrow is), bold as
  // the header draws the columns of a selected row.
  QFont negrito = h->font();
  negrito.setBold(true);
  const auto legenda = [&](int i) {
    return QFontMetrics(negrito).horizontalAdvance(modelo.headerData(i, Qt::Horizontal).toString()) +
           2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
  };
  for (int i = 0; i < h->count(); ++i) EXPECT_GE(h->sectionSize(i), legenda(i)) << "column " << i << " keeps its caption";
  EXPECT_GT(h->sectionSize(4), grade.fontMetrics().horizontalAdvance(QStringLiteral("1.234.567,89")))
      << "the amounts read whole";
  EXPECT_GE(h->sectionSize(1), h->sectionSize(2)) << "the widest gave first, not all alike";

  // Widened, the long description takes the room it needs to read whole.
  grade.resize(1400, 200);
  Assenta();
  EXPECT_GE(h->sectionSize(1), grade.fontMetrics().horizontalAdvance(QStringLiteral("RECEBIMENTO DO TÍTULO 123 DO CLIENTE")));
  // A longer text given to a row already shown (an item taking its product's own description) widens
  // its column as well, the grid's size unchanged.
  const QString maisLongo = QStringLiteral("RECEBIMENTO DO TÍTULO 123 DO CLIENTE JOÃO DA SILVA");
  modelo.item(0, 1)->setText(maisLongo);
  Assenta();
  EXPECT_GE(h->sectionSize(1), grade.fontMetrics().horizontalAdvance(maisLongo));
  EXPECT_LE(larguras(), grade.viewport()->width());
  modelo.item(0, 1)->setText(QStringLiteral("RECEBIMENTO DO TÍTULO 123 DO CLIENTE"));

  // With no room to spare, the description takes what the wider columns can give, and all still fit.
  grade.resize(700, 200);
  Assenta();
  EXPECT_LE(larguras(), grade.viewport()->width());
  EXPECT_GE(h->sectionSize(1), grade.fontMetrics().horizontalAdvance(QStringLiteral("RECEBIMENTO DO TÍTULO 123 DO CLIENTE")));

  // Narrowed again, it fits again; where captions alone are wider, it scrolls rather than cutting them.
  grade.resize(520, 200);
  Assenta();
  EXPECT_LE(larguras(), grade.viewport()->width());
  grade.resize(150, 200);
  Assenta();
  for (int i = 0; i < h->count(); ++i) EXPECT_GE(h->sectionSize(i), legenda(i)) << "column " << i;
}

// A width the user drags on the header stays through later fits; a width the window changes while a
// button is held elsewhere (the tab pressed to show the grid refills it) is not the user's, and the
// next fit gives the column what it shows.
TEST(ScreenFitTest, AColumnTheUserDraggedKeepsItsWidthAndOneResizedDuringAnotherPressDoesNot) {
  QWidget janela;
  auto* linhas = new QVBoxLayout(&janela);
  auto* aba = new QPushButton(QStringLiteral("Dados do item"));
  linhas->addWidget(aba);
  auto* grade = new QTableView;
  linhas->addWidget(grade);
  QStandardItemModel modelo(1, 3);
  modelo.setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Valor")});
  modelo.setItem(0, 0, new QStandardItem(QStringLiteral("1")));
  modelo.setItem(0, 1, new QStandardItem(QStringLiteral("CAFE")));
  modelo.setItem(0, 2, new QStandardItem(QStringLiteral("R$ 45,50")));
  grade->setModel(&modelo);
  QHeaderView* h = grade->horizontalHeader();
  h->setStretchLastSection(true);
  janela.resize(700, 300);
  janela.show();
  fitSectionsToViewport(grade, h);
  Assenta();
  QWindow* janelaNativa = janela.windowHandle();
  ASSERT_NE(janelaNativa, nullptr);
  const auto naJanela = [&](QWidget* w, QPoint p) { return w->mapTo(&janela, p); };

  QTest::mousePress(janelaNativa, Qt::LeftButton, {}, naJanela(aba, aba->rect().center()));
  h->resizeSection(1, 40);
  QTest::mouseRelease(janelaNativa, Qt::LeftButton, {}, naJanela(aba, aba->rect().center()));
  const QString nome = QStringLiteral("CAFE TORRADO EM GRAOS 500G");
  modelo.item(0, 1)->setText(nome);
  Assenta();
  EXPECT_GE(h->sectionSize(1), grade->fontMetrics().horizontalAdvance(nome)) << "the name reads whole";

  // Dragged by the edge between "Produto" and "Valor" to 60 px wider.
  const int borda = h->sectionViewportPosition(1) + h->sectionSize(1) - 1;
  const int arrastada = h->sectionSize(1) + 60;
  const QPoint inicio = naJanela(h->viewport(), QPoint(borda, h->height() / 2));
  QTest::mousePress(janelaNativa, Qt::LeftButton, {}, inicio);
  QTest::mouseMove(janelaNativa, inicio + QPoint(30, 0));
  QTest::mouseMove(janelaNativa, inicio + QPoint(60, 0));
  QTest::mouseRelease(janelaNativa, Qt::LeftButton, {}, inicio + QPoint(60, 0));
  Assenta();
  ASSERT_EQ(h->sectionSize(1), arrastada) << "the drag reached the header";
  modelo.item(0, 1)->setText(QStringLiteral("CAFE"));
  janela.resize(720, 300);
  Assenta();
  EXPECT_EQ(h->sectionSize(1), arrastada) << "the user's width stays";
}

}  // namespace
}  // namespace qv::ui
