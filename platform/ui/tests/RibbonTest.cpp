#include "platform/ui/Ribbon.h"

#include <QDir>
#include <QLabel>
#include <QStyle>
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
  EXPECT_EQ(w.tab(QStringLiteral("nada")), nullptr);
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
  EXPECT_EQ(pagina->parentWidget(), &w);
  EXPECT_EQ(pagina->width(), w.width());
  EXPECT_GE(pagina->geometry().top(), w.ribbon()->tabBar()->height());
  EXPECT_EQ(pagina->geometry().bottom(), w.height() - 1);
  w.resize(800, 400);
  EXPECT_EQ(pagina->width(), 800) << "it follows the window";

  QTest::keyClick(pagina, Qt::Key_Escape);
  EXPECT_FALSE(w.applicationMenuVisible()) << "Esc closes it";
  botao->click();
  emit w.ribbon()->tabBar()->tabBarClicked(1);
  EXPECT_FALSE(w.applicationMenuVisible());
  EXPECT_FALSE(botao->isChecked());
}

TEST(Ribbon, Screenshot) {
  RibbonWindow w;
  w.setWindowTitle(QStringLiteral("Quorvane"));
  RibbonTab* cadastro = w.addTab(QStringLiteral("tabCadastro"), QStringLiteral("Cadastro"));
  w.addTab(QStringLiteral("tabMovimento"), QStringLiteral("Movimento"));
  w.addTab(QStringLiteral("tabRelatorio"), QStringLiteral("Relatório"));
  RibbonGroup* pessoas = cadastro->addGroup(QStringLiteral("grpPessoas"), QStringLiteral("Pessoas"));
  const QIcon icone = w.style()->standardIcon(QStyle::SP_DirHomeIcon);
  pessoas->addButton(QStringLiteral("btnPessoas"), QStringLiteral("Pessoas"), icone);
  pessoas->addButton(QStringLiteral("btnFuncoes"), QStringLiteral("Funções"), icone);
  RibbonGroup* produtos = cadastro->addGroup(QStringLiteral("grpProdutos"), QStringLiteral("Produtos"));
  produtos->addButton(QStringLiteral("btnProdutos"), QStringLiteral("Produtos"), w.style()->standardIcon(QStyle::SP_FileIcon));
  produtos->addButton(QStringLiteral("btnGrupo"), QStringLiteral("Grupo"), w.style()->standardIcon(QStyle::SP_DirIcon));
  w.setCentralWidget(new QLabel(QStringLiteral("área de trabalho")));
  w.resize(640, 300);
  w.show();
  QDir().mkpath(QStringLiteral(QV_UI_ARTEFACTS));
  ASSERT_TRUE(w.grab().save(QStringLiteral(QV_UI_ARTEFACTS "/ribbon.png")));
}

}  // namespace
}  // namespace qv::ui
