/*
 * Checks the ribbon by what a user would see at given window widths: which buttons show, where
 * they lie in the window and what the overflow offers. The Faixa fixture holds 21 buttons; at 700
 * pixels some of them fold behind an overflow button, and at 1800 that button is gone again and
 * its pointer is null. Folding is queued rather than immediate, so the event loop has to turn
 * between a change and its check, which Faixa::assenta does. Other tests cover the application
 * menu, room for a menu arrow, a strip wrapped inside a plain window, and screenshots.
 */
#include "platform/ui/Ribbon.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

TEST(Ribbon, TabsHoldNamedGroupsOfLargeButtons) {
  RibbonWindow w;
  RibbonTab* cadastro = w.addTab(QStringLiteral("tabCadastro"), QStringLiteral("Cadastro"));
  w.addTab(QStringLiteral("tabMovimento"), QStringLiteral("Movimento"));
  RibbonGroup* pessoas = cadastro->addGroup(QStringLiteral("grpPessoas"), QStringLiteral("Pessoas"));
  QToolButton* clientes = pessoas->addButton(QStringLiteral("btnClientes"), QStringLiteral("Clientes"));
  pessoas->addButton(QStringLiteral("btnFornecedores"), QStringLiteral("Fornecedores"));

  EXPECT_EQ(w.ribbon()->count(), 2);
  EXPECT_EQ(w.ribbon()->tabText(1), QStringLiteral("Movimento"));
  EXPECT_EQ(w.tab(QStringLiteral("tabCadastro")), cadastro);
  // An unknown name gives null rather than creating a tab.
  EXPECT_EQ(w.tab(QStringLiteral("nada")), nullptr);
  // The name given to addButton becomes the object name, so a button can be found from the window;
  // Faixa::b relies on this.
  EXPECT_EQ(w.findChild<QToolButton*>(QStringLiteral("btnClientes")), clientes);
  EXPECT_EQ(clientes->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  EXPECT_EQ(pessoas->caption(), QStringLiteral("Pessoas"));
  EXPECT_EQ(pessoas->findChildren<QToolButton*>().size(), 2);
}

TEST(Ribbon, ApplicationMenuCoversTheWorkingAreaUntilATabIsChosen) {
  RibbonWindow w;
  w.addTab(QStringLiteral("tabCadastro"), QStringLiteral("Cadastro"));
  w.addTab(QStringLiteral("tabMovimento"), QStringLiteral("Movimento"));
  w.setCentralWidget(new QLabel(QStringLiteral("área de trabalho")));
  auto* pagina = new QLabel(QStringLiteral("Mervo"));
  QToolButton* botao = w.setApplicationMenu(QStringLiteral("btnMenu"), QStringLiteral("Arquivo"), pagina);
  w.resize(640, 300);
  w.show();
  EXPECT_EQ(w.findChild<QToolButton*>(QStringLiteral("btnMenu")), botao);
  EXPECT_FALSE(w.applicationMenuVisible());

  botao->click();
  EXPECT_TRUE(w.applicationMenuVisible());
  // The page becomes a direct child of the window, so its geometry below is in window coordinates.
  EXPECT_EQ(pagina->parentWidget(), &w);
  EXPECT_EQ(pagina->width(), w.width());
  EXPECT_GE(pagina->geometry().top(), w.ribbon()->tabBar()->height());
  // QRect::bottom() is the last row inside, so in a window 300 high the page must end at row 299.
  EXPECT_EQ(pagina->geometry().bottom(), w.height() - 1);
  w.resize(800, 400);
  // Checked with no event turn after the resize: the page must follow during the resize itself.
  EXPECT_EQ(pagina->width(), 800) << "it follows the window";

  QTest::keyClick(pagina, Qt::Key_Escape);
  EXPECT_FALSE(w.applicationMenuVisible()) << "Esc closes it";
  botao->click();
  // The signal is raised directly to stand for a click on "Movimento"; choosing a tab must close
  // the page and release the button.
  emit w.ribbon()->tabBar()->tabBarClicked(1);
  EXPECT_FALSE(w.applicationMenuVisible());
  EXPECT_FALSE(botao->isChecked());
}

// Three groups of seven buttons each, "Bn" in group "Gn", more than a narrow window can show.
struct Faixa {
  RibbonWindow w;
  RibbonTab* aba;
  // Plain pointers to groups that belong to the window's widget tree; they live as long as `w`.
  RibbonGroup* g[3];
  Faixa() {
    aba = w.addTab(QStringLiteral("tabCadastro"), QStringLiteral("Cadastro"));
    for (int i = 0; i < 3; ++i) {
      g[i] = aba->addGroup(QStringLiteral("grp%1").arg(i), QStringLiteral("Grupo %1").arg(i));
      // For i = 1 and j = 2 the button is named "b12" and captioned "Botão 12"; tests look for
      // both forms.
      for (int j = 0; j < 7; ++j) g[i]->addButton(QStringLiteral("b%1%2").arg(i).arg(j), QStringLiteral("Botão %1%2").arg(i).arg(j));
    }
    w.setCentralWidget(new QLabel(QStringLiteral("área de trabalho")));
  }
  // Searches the whole window, not the group, so it also finds a button that is folded away.
  QToolButton* b(int i, int j) { return w.findChild<QToolButton*>(QStringLiteral("b%1%2").arg(i).arg(j)); }
  void largura(int x) {
    w.resize(x, 400);
    assenta();
  }
  // The layouts' requests and the refold they queue, run.
  static void assenta() {
    // Events queued by one pass may be left for the next, hence several passes. Static, so tests
    // without a Faixa can use it.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // The buttons a user sees in the strip, left to right.
  QStringList naFaixa() {
    QList<QToolButton*> vistos;
    for (QToolButton* t : aba->widget()->findChildren<QToolButton*>())
      if (t->isVisible() && t != aba->overflowButton()) vistos << t;
    std::sort(vistos.begin(), vistos.end(), [this](QToolButton* a, QToolButton* b) {
      // A button's own x is relative to its parent, so positions are mapped to the window before
      // buttons of different groups are compared.
      return a->mapTo(&w, QPoint()).x() < b->mapTo(&w, QPoint()).x();
    });
    QStringList r;
    for (QToolButton* t : vistos) r << t->objectName();
    return r;
  }
  // Whether the widget lies whole inside the window and inside its tab's width.
  bool dentro(QWidget* x) {
    const QRect r(x->mapTo(&w, QPoint()), x->size());
    return QRect(QPoint(), w.size()).contains(r);
  }
};

TEST(Ribbon, WhatDoesNotFitFoldsIntoTheOverflowAndComesBackInOrder) {
  Faixa f;
  f.largura(1400);
  f.w.show();
  f.largura(1800);
  ASSERT_EQ(f.aba->overflowButton(), nullptr) << "all fit";
  const QStringList todos = f.naFaixa();
  // Three groups of seven; this full order is the reference for the folded and unfolded strips
  // below.
  ASSERT_EQ(todos.size(), 21);
  // Taken while nothing is folded, to compare with the folded height.
  const int alturaInteira = f.w.ribbon()->height();

  f.largura(700);
  EXPECT_EQ(f.w.ribbon()->height(), alturaInteira) << "folded, the ribbon keeps its height: the page below does not jump";
  QToolButton* mais = f.aba->overflowButton();
  ASSERT_NE(mais, nullptr);
  EXPECT_TRUE(mais->isVisible());
  EXPECT_TRUE(f.dentro(mais)) << "the » button sits inside the window";
  const QStringList vistos = f.naFaixa();
  ASSERT_FALSE(vistos.isEmpty());
  EXPECT_LT(vistos.size(), 21);
  EXPECT_EQ(vistos, todos.mid(0, vistos.size())) << "the strip keeps the first buttons, in order";
  for (const QString& n : vistos) EXPECT_TRUE(f.dentro(f.w.findChild<QToolButton*>(n))) << n.toStdString();
  EXPECT_EQ(f.aba->widget()->geometry().width(), f.aba->width()) << "no strip wider than the tab, nothing to scroll";

  // Every folded command is still the window's own button, named and told to a screen reader.
  const QString descricao = mais->accessibleDescription();
  for (const QString& n : todos.mid(vistos.size())) {
    QToolButton* b = f.w.findChild<QToolButton*>(n);
    ASSERT_NE(b, nullptr) << n.toStdString();
    EXPECT_FALSE(b->isVisible());
    // The description joins captions with "; ". Splitting it compares whole captions instead of
    // accepting a partial match.
    EXPECT_TRUE(descricao.split(QStringLiteral("; ")).contains(b->text())) << descricao.toStdString();
  }
  EXPECT_EQ(f.g[2]->buttons().size(), 7) << "a group still lists the buttons folded away from it";

  // Dropped, the panel shows them below the ribbon, inside the window; pressing one runs it and closes.
  mais->click();
  ASSERT_TRUE(f.aba->overflowVisible());
  QWidget* painel = f.aba->overflowPanel();
  EXPECT_TRUE(f.dentro(painel));
  // Both points are mapped to the window: the panel's top must be at or below the tab's bottom
  // edge.
  EXPECT_GE(painel->mapTo(&f.w, QPoint()).y(), f.aba->mapTo(&f.w, QPoint(0, f.aba->height())).y());
  // The last button of the last group. Since the strip keeps a prefix and not everything fits,
  // this one is certain to be folded.
  QToolButton* ultimo = f.b(2, 6);
  EXPECT_TRUE(ultimo->isVisible());
  EXPECT_TRUE(f.dentro(ultimo));
  // Shows that the panel offers the original button: whoever connected to its clicked signal still
  // gets the press.
  QSignalSpy pressionado(ultimo, &QToolButton::clicked);
  ultimo->click();
  EXPECT_EQ(pressionado.count(), 1);
  EXPECT_FALSE(f.aba->overflowVisible());

  f.largura(1800);
  EXPECT_EQ(f.aba->overflowButton(), nullptr);
  EXPECT_EQ(f.naFaixa(), todos) << "widened, every button is back in its place";
}

// A window gives a ribbon button its menu after adding it ("Opções Ordem Serviço"). The style draws
// the menu's arrow in the button's corner, PM_MenuButtonIndicator wide, where a button sized to its
// caption alone has the caption's last letters: the button keeps that room beside its caption, and is
// that much wider than the same caption without a menu.
TEST(Ribbon, AButtonGivenItsMenuLaterKeepsRoomForTheArrowBesideItsCaption) {
  RibbonWindow w;
  RibbonTab* aba = w.addTab(QStringLiteral("tabOs"), QStringLiteral("Ordem"));
  RibbonGroup* g = aba->addGroup(QStringLiteral("grpPesquisa"), QStringLiteral("Pesquisa"));
  const QString legenda = QStringLiteral("Opções Ordem Serviço");
  // Same caption as the button that gets a menu, so the difference in width comes from the menu
  // alone.
  QToolButton* semMenu = g->addButton(QStringLiteral("btnSemMenu"), legenda);
  QToolButton* opcoes = g->addButton(QStringLiteral("btnOpcoes"), legenda);
  w.resize(900, 300);
  w.show();
  auto* menu = new QMenu(opcoes);
  menu->addAction(QStringLiteral("Imprimir"));
  // Set after the window is shown, when the button has already been measured once without a menu.
  opcoes->setMenu(menu);
  opcoes->setPopupMode(QToolButton::InstantPopup);
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
  QStyleOptionToolButton o;
  o.initFrom(opcoes);
  // Asked of the button's own style, because the arrow's width differs between styles.
  const int seta = opcoes->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &o, opcoes);
  EXPECT_GE(opcoes->width(), semMenu->width() + seta);
  EXPECT_GE(semMenu->width(), semMenu->fontMetrics().horizontalAdvance(legenda));
}

TEST(Ribbon, TheWindowsOwnHidingAndDisablingHoldWhileFolded) {
  Faixa f;
  f.w.show();
  f.largura(700);
  ASSERT_NE(f.aba->overflowButton(), nullptr);
  f.b(2, 3)->hide();  // a command the user has no right to
  // Disabling the group must reach its buttons wherever the fold has put them.
  f.g[2]->setEnabled(false);
  Faixa::assenta();
  f.aba->setOverflowVisible(true);
  EXPECT_FALSE(f.b(2, 3)->isVisible());
  EXPECT_TRUE(f.b(2, 4)->isVisible());
  EXPECT_FALSE(f.b(2, 4)->isEnabled());
  // "Botão 23" is the caption of b(2, 3), hidden above: the overflow must not announce a command
  // the user cannot see.
  EXPECT_FALSE(f.aba->overflowButton()->accessibleDescription().contains(QStringLiteral("Botão 23")));
  f.aba->setOverflowVisible(false);

  // The group the cut fell in follows its own enabling in the panel too.
  f.g[1]->setEnabled(false);
  Faixa::assenta();
  f.aba->setOverflowVisible(true);
  // The cut may leave part of this group in the strip and part in the panel, so whichever buttons
  // are visible are checked.
  for (int j = 0; j < 7; ++j)
    if (f.b(1, j)->isVisible()) EXPECT_FALSE(f.b(1, j)->isEnabled()) << j;
  f.aba->setOverflowVisible(false);
  f.g[1]->setEnabled(true);

  f.g[0]->hide();  // a page that has no use for the group
  Faixa::assenta();
  EXPECT_TRUE(f.b(1, 0)->isVisible()) << "the room it left takes the next group";
  f.largura(1800);
  EXPECT_FALSE(f.g[0]->isVisible());
  // isVisible is also false when a parent is hidden; isHidden shows that the group itself keeps
  // the window's explicit hide.
  EXPECT_TRUE(f.g[0]->isHidden()) << "what the window hid stays hidden once unfolded";
  EXPECT_TRUE(f.b(2, 3)->isHidden());
  // The third group was never enabled again, so unfolding must not enable its buttons by itself.
  EXPECT_FALSE(f.b(2, 4)->isEnabled());
  f.g[0]->show();
  Faixa::assenta();
  // Shown again, the first group goes back to the front, not after the groups that took its room.
  EXPECT_EQ(f.naFaixa().first(), QStringLiteral("b00"));
}

// A change of company brings other rights: commands the last user could not see show in the part of
// the strip the fold kept. The strip folds again; its buttons never lie over one another or past it.
TEST(Ribbon, CommandsTheRightsShowInTheKeptStripFoldItAgain) {
  Faixa f;
  // Hidden before the first fold, so these two take no width when the cut is worked out.
  f.b(1, 0)->hide();
  f.b(1, 1)->hide();
  f.w.show();
  f.largura(700);
  ASSERT_NE(f.aba->overflowButton(), nullptr);
  ASSERT_TRUE(f.b(1, 2)->isVisible()) << "the cut falls in the second group, after its hidden commands";
  // Both return to a strip already cut to fit, making it wider than the room it was folded for,
  // with no resize to trigger a new fold.
  f.b(1, 0)->show();
  f.b(1, 1)->show();
  Faixa::assenta();
  QList<QToolButton*> vistos;
  for (QToolButton* t : f.aba->widget()->findChildren<QToolButton*>())
    if (t->isVisible() && t != f.aba->overflowButton() && t->parentWidget() && t->window() == &f.w &&
        !f.aba->overflowVisible())
      vistos << t;
  std::sort(vistos.begin(), vistos.end(), [&f](QToolButton* a, QToolButton* b) {
    return a->mapTo(&f.w, QPoint()).x() < b->mapTo(&f.w, QPoint()).x();
  });
  ASSERT_FALSE(vistos.isEmpty());
  // Left edge of the overflow button, the limit the visible commands must keep to.
  const int mais = f.aba->overflowButton()->mapTo(&f.w, QPoint()).x();
  for (int i = 0; i < vistos.size(); ++i) {
    const QRect r(vistos[i]->mapTo(&f.w, QPoint()), vistos[i]->size());
    EXPECT_LE(r.right(), mais) << vistos[i]->objectName().toStdString() << " lies under the overflow button";
    // The list is sorted from left to right, so each button is compared with its left neighbour.
    if (i > 0) {
      const QRect antes(vistos[i - 1]->mapTo(&f.w, QPoint()), vistos[i - 1]->size());
      EXPECT_FALSE(antes.intersects(r)) << vistos[i - 1]->objectName().toStdString() << " and "
                                        << vistos[i]->objectName().toStdString() << " lie over one another";
    }
  }
  // The new fold may place the command on either side of the cut, but it must not vanish from
  // both.
  EXPECT_TRUE(f.b(1, 0)->isVisible() || f.aba->overflowButton()->accessibleDescription().contains(QStringLiteral("Botão 10")))
      << "the command the rights showed is in the strip or in the fold";
}

TEST(Ribbon, TheOverflowIsWalkedFromTheKeyboard) {
  Faixa f;
  f.w.show();
  f.largura(700);
  QToolButton* mais = f.aba->overflowButton();
  ASSERT_NE(mais, nullptr);
  EXPECT_NE(mais->focusPolicy() & Qt::TabFocus, 0);
  EXPECT_EQ(mais->accessibleName(), QStringLiteral("Mais comandos"));
  // Qt reports a focus widget only in the active window, and the keys below are sent to that
  // widget.
  f.w.activateWindow();
  mais->setFocus();
  QTest::keyClick(mais, Qt::Key_Space);
  ASSERT_TRUE(f.aba->overflowVisible());
  QWidget* primeiro = QApplication::focusWidget();
  ASSERT_NE(primeiro, nullptr);
  EXPECT_TRUE(f.aba->overflowPanel()->isAncestorOf(primeiro)) << "the keyboard goes into the panel";
  // Tab walks the panel's buttons and comes round, never leaving for the window behind.
  QSet<QWidget*> andados;
  // Forty steps are more than the fixture's 21 commands, so the walk has to pass the end of the
  // panel and wrap.
  for (int i = 0; i < 40; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(f.aba->overflowPanel()->isAncestorOf(QApplication::focusWidget()));
    andados << QApplication::focusWidget();
  }
  // Guards against a Tab that stays on one button, which would also pass the check inside the
  // loop.
  EXPECT_GT(andados.size(), 1);
  // Whichever button the walk ended on: Space must press it once and close the panel, as a mouse
  // click does.
  QSignalSpy pressionado(qobject_cast<QToolButton*>(QApplication::focusWidget()), &QToolButton::clicked);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(pressionado.count(), 1);
  EXPECT_FALSE(f.aba->overflowVisible());

  mais->setFocus();
  QTest::keyClick(mais, Qt::Key_Space);
  ASSERT_TRUE(f.aba->overflowVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(f.aba->overflowVisible()) << "Esc closes it";
  EXPECT_EQ(QApplication::focusWidget(), mais) << "and gives the keyboard back to the » button";
}

TEST(Ribbon, AWindowsOwnStripFoldsOnceWrapped) {
  QWidget janela;
  auto* raiz = new QVBoxLayout(&janela);
  auto* faixa = new QWidget;
  faixa->setObjectName(QStringLiteral("dxRibbon1"));
  // The strip brings its own horizontal layout, which is in place before wrap is called.
  new QHBoxLayout(faixa);
  raiz->addWidget(faixa);
  raiz->addStretch(1);
  RibbonTab* aba = RibbonTab::wrap(faixa);
  // A second wrap of the same strip returns the existing tab instead of building another around
  // it.
  EXPECT_EQ(RibbonTab::wrap(faixa), aba) << "wrapped once";
  QStringList nomes;
  for (int i = 0; i < 4; ++i) {
    RibbonGroup* g = aba->addGroup(QStringLiteral("g%1").arg(i), QStringLiteral("Grupo %1").arg(i));
    // Collects the 16 names in the order they are added, the order expected on screen.
    for (int j = 0; j < 4; ++j) nomes << g->addButton(QStringLiteral("x%1%2").arg(i).arg(j), QStringLiteral("Comando %1%2").arg(i).arg(j))->objectName();
  }
  janela.resize(2000, 300);
  janela.show();
  Faixa::assenta();
  // Groups go in the order they are added, with or without a closing stretch in the strip.
  QStringList ordem;
  QList<QToolButton*> botoes = faixa->findChildren<QToolButton*>();
  std::sort(botoes.begin(), botoes.end(), [&](QToolButton* a, QToolButton* b) {
    return a->mapTo(&janela, QPoint()).x() < b->mapTo(&janela, QPoint()).x();
  });
  // Leaves out buttons that are not showing, so the comparison is with what the strip displays.
  for (QToolButton* b : botoes)
    if (b->isVisible()) ordem << b->objectName();
  EXPECT_EQ(ordem, nomes);
  janela.resize(500, 300);
  Faixa::assenta();
  ASSERT_NE(aba->overflowButton(), nullptr);
  EXPECT_LE(aba->geometry().right(), janela.width());
  // A layout does not let a window shrink below its content's minimum, so the folded strip must
  // ask for less than the 500 given.
  EXPECT_LT(janela.minimumSizeHint().width(), 500) << "the ribbon no longer holds the window wide";
}

TEST(Ribbon, Screenshot) {
  RibbonWindow w;
  w.setWindowTitle(QStringLiteral("Quorvane"));
  RibbonTab* cadastro = w.addTab(QStringLiteral("tabCadastro"), QStringLiteral("Cadastro"));
  w.addTab(QStringLiteral("tabMovimento"), QStringLiteral("Movimento"));
  w.addTab(QStringLiteral("tabRelatorio"), QStringLiteral("Relatório"));
  RibbonGroup* pessoas = cadastro->addGroup(QStringLiteral("grpPessoas"), QStringLiteral("Pessoas"));
  // Icons come from the current style, so the picture needs no image files.
  const QIcon icone = w.style()->standardIcon(QStyle::SP_DirHomeIcon);
  pessoas->addButton(QStringLiteral("btnPessoas"), QStringLiteral("Pessoas"), icone);
  pessoas->addButton(QStringLiteral("btnFuncoes"), QStringLiteral("Funções"), icone);
  RibbonGroup* produtos = cadastro->addGroup(QStringLiteral("grpProdutos"), QStringLiteral("Produtos"));
  produtos->addButton(QStringLiteral("btnProdutos"), QStringLiteral("Produtos"), w.style()->standardIcon(QStyle::SP_FileIcon));
  produtos->addButton(QStringLiteral("btnGrupo"), QStringLiteral("Grupo"), w.style()->standardIcon(QStyle::SP_DirIcon));
  w.setCentralWidget(new QLabel(QStringLiteral("área de trabalho")));
  w.resize(640, 300);
  w.show();
  // Saving does not create folders, so the output folder is made first; mkpath also succeeds when
  // it already exists.
  QDir().mkpath(QStringLiteral(QV_UI_ARTEFACTS));
  ASSERT_TRUE(w.grab().save(QStringLiteral(QV_UI_ARTEFACTS "/ribbon.png")));
}

TEST(Ribbon, ScreenshotFolded) {
  Faixa f;
  f.w.show();
  f.largura(700);
  f.aba->setOverflowVisible(true);
  // Opening the panel causes layout requests of its own; they are run here so that the picture
  // shows the settled state.
  Faixa::assenta();
  ASSERT_TRUE(f.aba->overflowVisible()) << "the layouts' own requests leave it open";
  QDir().mkpath(QStringLiteral(QV_UI_ARTEFACTS));
  ASSERT_TRUE(f.w.grab().save(QStringLiteral(QV_UI_ARTEFACTS "/ribbon-dobrado.png")));
}

}  // namespace
}  // namespace qv::ui
