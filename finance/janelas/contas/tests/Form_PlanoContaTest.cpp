// The financial chart window against the real server: the codes it proposes, the buttons per level
// and a saved account, with screenshots for a person to look at.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/contas/Form_Cadastro_PlanoConta.h"
#include "finance/tests/FinanceiroTeste.h"
#include "finance/tests/FotoJanela.h"

namespace qv::finance::teste {
namespace {

// Fixture for the window tests. Each test writes its chart rows with Plano before it creates the
// window, drives the form through its own methods or real key presses, and then reads the table
// back with Valor to see what was stored.
class Form_PlanoContaTest : public FinanceiroDbTest {
 protected:
  void SetUp() override {
    FinanceiroDbTest::SetUp();
    // A skip raised in the base SetUp ends only that call, so this one has to return by itself
    // before it touches services the test will not use.
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasFinanceiro();
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
  }

  // Inserts one account for the test company. Parent id 1 and type 'E' are the same for every row,
  // so a test places an account by its code and level alone. The permite flag decides whether the
  // delete button may be enabled for it.
  void Plano(const char* codigo, const char* descricao, int nivel, const char* permite = "S") {
    Insere("INSERT INTO plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_cd_empresa, "
           "plc_cd_plano_conta_pai, plc_fl_tipo, plc_cd_nivel, plc_fl_permite_excluir) VALUES ('" +
           std::string(codigo) + "', '" + descricao + "', " + std::to_string(empresa_) + ", 1, 'E', " +
           std::to_string(nivel) + ", '" + permite + "')");
  }
};

TEST_F(Form_PlanoContaTest, ProposedCodesFollowTheLastSibling) {
  // The suffix has two digits at level 2 and three at level 3, and it grows as a number: below
  // "1.01" the last code is 1.01.009, so 1.01.010 comes next. A parent with nothing below it
  // starts at 01 or 001, even when the parent itself is absent from the list, as "2.01" and "1.05"
  // are here.
  const std::vector<std::string> codigos = {"1", "1.01", "1.01.009", "1.02", "1.02.003", "2"};
  struct Caso {
    int nivel;
    const char* pai;
    const char* esperado;
  } casos[] = {{2, "1", "1.03"}, {3, "1.01", "1.01.010"}, {3, "1.02", "1.02.004"}, {2, "2", "2.01"},
               {3, "2.01", "2.01.001"}, {3, "1.05", "1.05.001"}};
  for (const auto& c : casos) EXPECT_EQ(GeraProximoCodigoPlano(codigos, c.nivel, c.pai), c.esperado) << c.pai;
  // The parent's own code is in the list but does not count as one of its children, so numbering
  // starts at 001.
  EXPECT_EQ(GeraProximoCodigoPlano({"1", "1.01"}, 3, "1.01"), "1.01.001");
}

TEST_F(Form_PlanoContaTest, TheTreeShowsReceiptsAndPaymentsAndSavesANewAccount) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_PlanoConta"));
  Plano("1", "RECEITAS", 1, "N");
  Plano("1.01", "VENDAS", 2, "N");
  Plano("1.01.001", "VENDA A VISTA", 3);
  Plano("1.02", "OUTRAS", 2, "N");
  Plano("2", "DESPESAS", 1, "N");
  Plano("3", "TRANSFERENCIAS", 1, "N");
  auto* j = new TForm_Cadastro_PlanoConta;
  QPointer<TForm_Cadastro_PlanoConta> guarda(j);
  j->resize(1024, 640);
  j->show();
  // Lets the events queued by show() run before the tree and the buttons are inspected.
  QApplication::processEvents();
  // Opening the window must raise no message box; the text of one that appears becomes the failure
  // message.
  for (const auto& b : ui_->boxes()) ADD_FAILURE() << b.text.toStdString();
  auto* topo = j->Arvore()->topLevelItem(0);
  ASSERT_NE(topo, nullptr);
  ASSERT_EQ(topo->childCount(), 2);  // the transfer branch is not shown
  EXPECT_FALSE(j->BotaoInserir()->isEnabled());
  EXPECT_FALSE(j->BotaoExcluir()->isEnabled());
  j->Arvore()->expandAll();
  FotoJanela(*j, "plano_conta_1024.png");

  // A third-level account takes nothing below it, and its 'S' flag allows deletion. The
  // second-level one selected next is the reverse: it accepts children, and it was inserted with
  // 'N'.
  ASSERT_TRUE(j->SelecionaCodigo("1.01.001"));
  EXPECT_FALSE(j->BotaoInserir()->isEnabled());
  EXPECT_TRUE(j->BotaoExcluir()->isEnabled());
  ASSERT_TRUE(j->SelecionaCodigo("1.01"));
  EXPECT_TRUE(j->BotaoInserir()->isEnabled());
  EXPECT_FALSE(j->BotaoExcluir()->isEnabled());
  j->Novo();
  ASSERT_TRUE(j->EmEdicao());
  // 1.01.001 is the only account below 1.01, so 002 is proposed.
  EXPECT_EQ(j->cdsEdit.FieldByName("CODIGOPLANO").AsString(), "1.01.002");
  EXPECT_EQ(j->cdsEdit.FieldByName("APURADRE").AsString(), "S");
  j->cdsEdit.FieldByName("DESCRICAO").SetValue(qv::core::Variant("VENDA A PRAZO"));
  j->cdsEdit.FieldByName("IDGRUPODRE").SetValue(qv::core::Variant(std::int64_t{1}));
  j->resize(1280, 800);
  FotoJanela(*j, "plano_conta_edicao_1280.png");
  j->Gravar();
  EXPECT_FALSE(j->EmEdicao());
  // The level and the delete flag were not set by the test, so this also proves that saving fills
  // them in: level 3 below a second-level parent, and deletable.
  EXPECT_EQ(Valor("SELECT plc_ds_plano_conta || '|' || plc_cd_nivel || '|' || plc_fl_permite_excluir FROM plano_conta "
                  "WHERE plc_ds_codigo_plano = '1.01.002' AND plc_cd_empresa = " +
                  std::to_string(empresa_)),
            "VENDA A PRAZO|3|S");

  // From the root, only second-level codes are siblings: 1.01 and 1.02 lead to 1.03, and the
  // 1.01.002 just saved does not disturb the count.
  ASSERT_TRUE(j->SelecionaCodigo("1"));
  j->Novo();
  EXPECT_EQ(j->cdsEdit.FieldByName("CODIGOPLANO").AsString(), "1.03");
  j->CancelaEdicao();
  EXPECT_FALSE(j->EmEdicao());
  j->close();
}

// Capital accents and cedillas drawn whole in their rows: the glyphs of each account's text, centred in its row
// as the style draws them, lie inside the row's rectangle.
TEST_F(Form_PlanoContaTest, EveryRowShowsItsCapitalAccentsWhole) {
  Plano("1", "RECEITAS", 1, "N");
  Plano("1.01", "ÁÉÍÓÚ ÇÃÕ", 2, "N");
  Plano("2", "DESPESAS", 1, "N");
  auto* j = new TForm_Cadastro_PlanoConta;
  QPointer<TForm_Cadastro_PlanoConta> guarda(j);
  j->resize(1024, 640);
  j->show();
  QApplication::processEvents();
  QTreeWidget* arvore = j->Arvore();
  arvore->expandAll();
  // The row rectangles are read below, so the expanded tree gets a chance to lay itself out first.
  QApplication::processEvents();
  const QFontMetrics fm = arvore->fontMetrics();
  int vistos = 0;
  bool acentos = false;
  for (QTreeWidgetItemIterator it(arvore); *it; ++it) {
    const QString texto = (*it)->text(0);
    acentos = acentos || texto.contains(QStringLiteral("ÁÉÍÓÚ ÇÃÕ"));
    const QRect linha = arvore->visualItemRect(*it);
    const QRect glifos = fm.tightBoundingRect(texto);
    // Baseline of text centred in the row. With a 20 px row, a font height of 16 and an ascent of
    // 13, it lies 2 + 13 = 15 px below the row's top. The tight glyph rectangle is relative to
    // that baseline, so its top is negative: -14 still fits, while -16 would stick out by 1 px.
    const int base = linha.top() + (linha.height() - fm.height()) / 2 + fm.ascent();
    EXPECT_GE(base + glifos.top(), linha.top()) << texto.toStdString() << ": row " << linha.height() << " px";
    EXPECT_LE(base + glifos.bottom(), linha.bottom()) << texto.toStdString() << ": row " << linha.height() << " px";
    ++vistos;
  }
  // Guards against a loop that passes without having met the accented account. The minimum of four
  // rows is the tree's top item plus the three accounts inserted.
  EXPECT_TRUE(acentos);
  EXPECT_GE(vistos, 4);
  FotoJanela(*j, "plano_conta_acentos_1024.png");
  j->close();
}

// A third-level account's link to the accounting chart, which the accounting text file reads for each
// movement: each side's account code typed and taken on Enter (its description shown beside it) and
// saved with the account.
TEST_F(Form_PlanoContaTest, EachSidesAccountingAccountIsTakenByItsTypedCode) {
  Plano("2", "DESPESAS", 1, "N");
  Plano("2.01", "COMPRAS", 2, "N");
  Plano("2.01.001", "FRETES", 3);
  for (const auto& [codigo, descricao] : {std::pair{"1.1.1.01", "CAIXA GERAL"}, {"3.1.1.01", "DESPESAS COM FRETES"}})
    Insere("INSERT INTO plano_contas_contabil (pcc_ds_codigo_plano, pcc_ds_plano_conta, pcc_cd_plano_conta_pai, "
           "pcc_cd_nivel, pcc_fl_tipo, pcc_dt_inclusao, pcc_fl_permite_excluir, pcc_ds_natureza_operacao, "
           "pcc_cd_empresa, pcc_fl_ind_tipo) VALUES ('" + std::string(codigo) + "', '" + descricao +
           "', 0, 4, 'D', '2026-12-01', 'S', '01', " + std::to_string(empresa_) + ", 'A')");
  auto* j = new TForm_Cadastro_PlanoConta;
  QPointer<TForm_Cadastro_PlanoConta> guarda(j);
  j->show();
  QApplication::processEvents();
  ASSERT_TRUE(j->SelecionaCodigo("2.01.001"));
  j->Editar();
  ASSERT_TRUE(j->EmEdicao());
  // Types a code as a user would, so that the editor's own key handling runs; setting the field
  // directly would bypass it. selectAll makes the code replace whatever the editor holds. An
  // ASSERT inside the lambda leaves only the lambda, and the test goes on to the checks after it.
  const auto digita = [&](const char* editor, const char* codigo) {
    auto* e = j->findChild<QLineEdit*>(QString::fromLatin1(editor));
    ASSERT_NE(e, nullptr) << editor;
    ASSERT_FALSE(e->isReadOnly()) << editor;
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QString::fromLatin1(codigo));
    QTest::keyClick(e, Qt::Key_Return);
  };
  digita("CODIGOPLANODEBITO", "3.1.1.01");
  digita("CODIGOPLANOCREDITO", "1.1.1.01");
  // The descriptions were not typed, so they show that Enter found the accounting account of each
  // side and did not swap debit and credit.
  EXPECT_EQ(j->cdsEdit.FieldByName("DESCPLANOCONTASCONTABILDEBITO").AsString(), "DESPESAS COM FRETES");
  EXPECT_EQ(j->cdsEdit.FieldByName("DESCPLANOCONTASCONTABILCREDITO").AsString(), "CAIXA GERAL");
  for (const auto& b : ui_->boxes()) ADD_FAILURE() << b.text.toStdString();
  j->Gravar();
  EXPECT_FALSE(j->EmEdicao());
  // An unfinished subquery: the id column and the closing parenthesis are appended for each side.
  // It turns the stored ids back into codes, and a side left null makes the whole concatenation
  // null, which fails the comparison.
  const std::string plano = "(SELECT pcc_ds_codigo_plano FROM plano_contas_contabil WHERE pcc_cd_pcc = ";
  EXPECT_EQ(Valor("SELECT " + plano + "plc_cd_pc_debito) || '|' || " + plano +
                  "plc_cd_pc_credito) FROM plano_conta WHERE plc_ds_codigo_plano = '2.01.001' AND plc_cd_empresa = " +
                  std::to_string(empresa_)),
            "3.1.1.01|1.1.1.01");
  j->close();
}

// Escape closes the window as it closes every register; over an account being typed it asks first, and
// "Não" keeps the window and what was typed.
TEST_F(Form_PlanoContaTest, EscapeClosesTheWindowAskingFirstOverAnAccountBeingTyped) {
  Plano("1", "RECEITAS", 1, "N");
  Plano("1.01", "VENDAS", 2, "N");
  auto* j = new TForm_Cadastro_PlanoConta;
  QPointer<TForm_Cadastro_PlanoConta> guarda(j);
  j->show();
  QApplication::processEvents();
  ASSERT_TRUE(j->SelecionaCodigo("1.01"));
  j->Novo();
  j->cdsEdit.FieldByName("DESCRICAO").SetValue(qv::core::Variant("VENDA A PRAZO"));
  // Empties the recorded boxes so that the count of one below can only come from Escape. The
  // answer has to be set before the key press, because the question is asked while the key is
  // being handled.
  ui_->clear();
  ui_->answer(false);
  QTest::keyClick(j, Qt::Key_Escape);
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->boxes()[0].text, QStringLiteral("Deseja cancelar a operação?"));
  EXPECT_TRUE(j->isVisible());
  EXPECT_TRUE(j->EmEdicao());
  EXPECT_EQ(j->cdsEdit.FieldByName("DESCRICAO").AsString(), "VENDA A PRAZO");
  ui_->answer(true);
  QTest::keyClick(j, Qt::Key_Escape);
  // The window is still read after closing, so no events may be processed between the key press
  // and these checks: a deletion deferred by the close would run there.
  EXPECT_FALSE(j->isVisible());
  EXPECT_FALSE(j->EmEdicao());
  // If the window has already been destroyed, the QPointer is null and the delete does nothing.
  delete guarda.data();

  // With nothing being typed, Escape closes without a question.
  auto* k = new TForm_Cadastro_PlanoConta;
  QPointer<TForm_Cadastro_PlanoConta> guardaK(k);
  k->show();
  QApplication::processEvents();
  // The question from the first window is still recorded and would spoil the check for an empty
  // list.
  ui_->clear();
  QTest::keyClick(k, Qt::Key_Escape);
  EXPECT_TRUE(ui_->boxes().empty());
  EXPECT_FALSE(k->isVisible());
  delete guardaK.data();
}

// The development company, as scripts/run leaves it, comes with the starting chart a registered
// company gets: the user's first account goes below its roots, and can be deleted again.
TEST_F(Form_PlanoContaTest, TheDevelopmentCompanyTakesItsFirstAccountBelowTheStartingChart) {
  // Switches the session from the test company to company 1. No rows are inserted here, so the
  // test depends on the chart already stored for that company.
  sessao_->empresa = 1;
  auto* j = new TForm_Cadastro_PlanoConta;
  QPointer<TForm_Cadastro_PlanoConta> guarda(j);
  j->show();
  QApplication::processEvents();
  auto* topo = j->Arvore()->topLevelItem(0);
  ASSERT_NE(topo, nullptr);
  ASSERT_EQ(topo->childCount(), 2);
  EXPECT_EQ(topo->child(0)->text(0).toStdString(), "1 - RECEBIMENTOS");
  EXPECT_EQ(topo->child(1)->text(0).toStdString(), "2 - PAGAMENTOS");
  ASSERT_TRUE(j->SelecionaCodigo("1.01"));
  ASSERT_TRUE(j->BotaoInserir()->isEnabled());
  j->Novo();
  ASSERT_TRUE(j->EmEdicao());
  // Holds while the last account below 1.01 in the starting chart is 1.01.004; adding one to that
  // chart changes this code and the queries below.
  EXPECT_EQ(j->cdsEdit.FieldByName("CODIGOPLANO").AsString(), "1.01.005");
  j->cdsEdit.FieldByName("DESCRICAO").SetValue(qv::core::Variant("VENDAS EM PIX"));
  j->Gravar();
  EXPECT_FALSE(j->EmEdicao()) << mensagens_;
  const std::string conta = "SELECT plc_ds_plano_conta || '|' || plc_fl_tipo || '|' || plc_cd_plano_conta_pai FROM "
                            "plano_conta WHERE plc_cd_empresa = 1 AND plc_ds_codigo_plano = '1.01.005'";
  EXPECT_EQ(Valor(conta), "VENDAS EM PIX|E|1");
  ASSERT_TRUE(j->SelecionaCodigo("1.01.005"));
  EXPECT_TRUE(j->BotaoExcluir()->isEnabled());
  // Excluir asks for confirmation, so the answer is set beforehand.
  ui_->answer(true);
  j->Excluir();
  // The same query now gives an empty string, since no row matches. A row left behind would push
  // the next proposal to 1.01.006.
  EXPECT_EQ(Valor(conta), "");
  j->close();
}

}  // namespace
}  // namespace qv::finance::teste
