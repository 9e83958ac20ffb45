// The cost-centre register, the chart search and the account picker against the real server, with
// screenshots for a person to look at.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "finance/CentroCusto.h"
#include "finance/janelas/Form_Cadastro_CentroCusto.h"
#include "finance/janelas/Form_Pesquisa_PlanoConta.h"
#include "finance/janelas/Form_Seleciona_Conta.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/tests/FinanceiroTeste.h"
#include "finance/tests/FotoJanela.h"

namespace qv::finance::teste {
namespace {

// Opens the finance windows in the test process, drives them by calling their click handlers and
// then checks both what they show and what reached the database. Each test seeds its own rows for
// the company in empresa_, through the base fixture's SQL helpers, and reads results back with
// Valor. Window registration and the interface services come after the database set-up, and are
// left out when that set-up skips the test. Screenshots are taken along the way, but the
// assertions don't compare their contents.
class JanelasFinanceiroTest : public FinanceiroDbTest {
 protected:
  void SetUp() override {
    FinanceiroDbTest::SetUp();
    // A skip in the base set-up only returns from that function, so it has to be checked here
    // before going on.
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasFinanceiro();
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
  }

  // The ASSERTs in FotoJanela return from that function alone: a picture that can't be saved marks
  // the test failed, yet the steps after it still run.
  static void Foto(QWidget& w, const char* nome) { FotoJanela(w, nome); }

  // Adds one chart entry for the company. The texts are spliced into the SQL as they are, so they
  // can't contain a quote.
  void Plano(const char* codigo, const char* descricao, int nivel, int pai, const char* tipo = "S") {
    Executa({"INSERT INTO plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_cd_empresa, "
             "plc_cd_plano_conta_pai, plc_fl_tipo, plc_cd_nivel) VALUES ('" +
             std::string(codigo) + "', '" + descricao + "', " + std::to_string(empresa_) + ", " +
             std::to_string(pai) + ", '" + tipo + "', " + std::to_string(nivel) + ")"});
  }

  // Lists what is below a node, parent before children, without the node itself. Each level of
  // recursion puts two spaces in front: seen from the root, "1.01.001" gets two on the way through
  // "1.01" and "1" each time a list is handed up, four in all.
  std::vector<std::string> Textos(QTreeWidgetItem* no) {
    std::vector<std::string> r;
    for (int i = 0; i < no->childCount(); ++i) {
      r.push_back(no->child(i)->text(0).toStdString());
      for (auto& t : Textos(no->child(i))) r.push_back("  " + t);
    }
    return r;
  }
};

TEST_F(JanelasFinanceiroTest, CostCentresAreRegisteredAndFixedOnesCannotBeDeleted) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_CentroCusto"));
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Pesquisa_PlanoConta"));
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Seleciona_Conta"));
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_EmiteRecibo"));
  // The ribbon's "Cadastro › Outros › Centro de Custo" opens the window by its name.
  QWidget* aberta = nullptr;
  // The window is created from its registered name alone, and the pointer is filled by the call.
  ASSERT_TRUE(qv::core::gui::API::CriaForm(aberta, "TForm_Cadastro_CentroCusto"));
  ASSERT_NE(aberta, nullptr);
  EXPECT_EQ(aberta->windowTitle().toStdString(), "Cadastro de Centro de Custo");
  aberta->close();
  QApplication::processEvents();

  auto* j = new TForm_Cadastro_CentroCusto;
  QPointer<TForm_Cadastro_CentroCusto> guarda(j);
  j->resize(1024, 640);
  j->show();
  EXPECT_EQ(j->windowTitle().toStdString(), "Cadastro de Centro de Custo");
  j->BT_INSERIRClick();
  // A new record starts out active before anything is typed.
  EXPECT_EQ(j->cdsDados.FieldByName("ATIVO").AsString(), "S");
  j->findChild<QLineEdit*>(QStringLiteral("edtDescricao"))->setText(QStringLiteral("ADMINISTRATIVO"));
  // Set in the dataset as well as in the box, so the saved description doesn't depend on the box
  // passing its text on.
  j->cdsDados.FieldByName("DESCRICAO").SetValue(qv::core::Variant("ADMINISTRATIVO"));
  j->cdsDados.FieldByName("FIXO").SetValue(qv::core::Variant("S"));  // the class decides, not the window
  Foto(*j, "centro_custo_dados.png");
  j->btnSalvarClick();
  const std::string e = std::to_string(empresa_);
  // Three columns joined into one text: fixed "N" although "S" was set above, active "S", and
  // external code 1 for the company's first centre.
  EXPECT_EQ(Valor("SELECT cec_fl_fixo || cec_fl_ativo || cec_cd_codigo_externo FROM centro_custo WHERE "
                  "cec_cd_empresa = " + e),
            "NS1") << mensagens_;
  // Saving through the window stored "N", so the fixed centre has to be put in by SQL.
  Executa({"INSERT INTO centro_custo (cec_ds_centro_custo, cec_fl_ativo, cec_cd_empresa, cec_fl_fixo) VALUES "
           "('GERAL', 'S', " + e + ", 'S')"});
  j->ExibeAbaPesquisa(true);
  j->btnNovaPesquisaClick();
  Foto(*j, "centro_custo_pesquisa.png");

  const std::string fixo = Valor("SELECT cec_cd_centro_custo FROM centro_custo WHERE cec_fl_fixo = 'S' AND "
                                 "cec_cd_empresa = " + e);
  TCentroCusto centro;
  ASSERT_TRUE(centro.Read(fixo));
  // ADD_FAILURE records the failure without throwing, and is reached only if Apagar returns
  // instead of refusing.
  try {
    centro.Apagar();
    ADD_FAILURE() << "a fixed centre was deleted";
  } catch (const qv::core::AppError& erro) {
    EXPECT_EQ(erro.Mensagem(), "Este centro de custo não pode ser excluído");
    EXPECT_EQ(erro.Detalhe(), "Operação negada");
  }
  // The filter finds the centre saved through the window, the only one that isn't fixed; once it
  // is deleted, the count of 1 below is the fixed one.
  TCentroCusto livre;
  livre.SetFiltro("FIXO", qv::core::tcIgual, "N");
  ASSERT_TRUE(livre.Read());
  EXPECT_TRUE(livre.Apagar());
  EXPECT_EQ(Valor("SELECT count(*) FROM centro_custo WHERE cec_cd_empresa = " + e), "1");
  j->close();
  QApplication::processEvents();
}

TEST_F(JanelasFinanceiroTest, TheChartSearchShowsTheTreeAndTakesOnlyThirdLevelEntries) {
  // Three branches of three levels each. The second and third levels of a branch are given the
  // same parent number, yet the tree must nest them one under the other, so that number alone
  // can't decide the nesting.
  Plano("1", "RECEITAS", 1, 0, "E");
  Plano("1.01", "VENDAS", 2, 1, "E");
  Plano("1.01.001", "VENDAS A VISTA", 3, 1, "E");
  Plano("2", "DESPESAS", 1, 0);
  Plano("2.01", "ADMINISTRATIVAS", 2, 2);
  Plano("2.01.001", "ALUGUEL", 3, 2);
  Plano("3", "TRANSFERENCIAS", 1, 0);
  Plano("3.01", "ENTRE CONTAS", 2, 3);
  Plano("3.01.001", "TRANSFERENCIA", 3, 3);

  TForm_Pesquisa_PlanoConta todos;
  todos.Pesquisar("");
  ASSERT_EQ(todos.Arvore()->topLevelItemCount(), 1);
  EXPECT_EQ(todos.Arvore()->topLevelItem(0)->text(0).toStdString(), "PLANO DE CONTAS CONTÁBIL");
  // The third branch shows only its top entry, although 3.01 and 3.01.001 are in the table.
  EXPECT_EQ(Textos(todos.Arvore()->topLevelItem(0)),
            (std::vector<std::string>{"1 - RECEITAS", "  1.01 - VENDAS", "    1.01.001 - VENDAS A VISTA",
                                      "2 - DESPESAS", "  2.01 - ADMINISTRATIVAS", "    2.01.001 - ALUGUEL",
                                      "3 - TRANSFERENCIAS"}));
  todos.resize(560, 480);
  todos.show();
  todos.Arvore()->expandAll();
  // A second-level entry: confirming it must show the message, leave the window open and keep the
  // code at 0.
  ASSERT_TRUE(todos.SelecionaCodigo("2.01"));
  Foto(todos, "pesquisa_plano_conta.png");
  todos.btnSelecionarClick();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "É permitido somente selecionar plano de contas nível 3!");
  EXPECT_TRUE(todos.isVisible());
  EXPECT_EQ(todos.vCodigoPlanoConta, 0);
  ASSERT_TRUE(todos.SelecionaCodigo("2.01.001"));
  todos.btnSelecionarClick();
  EXPECT_GT(todos.vCodigoPlanoConta, 0);
  EXPECT_EQ(todos.vDsCodigoPlanoConta, "2.01.001");
  EXPECT_EQ(todos.vDescricaoPlanoConta, "ALUGUEL");

  // With "S" the income branch is gone, so expenses come first; with "E" only the three entries of
  // the income branch remain.
  TForm_Pesquisa_PlanoConta saidas;
  saidas.Pesquisar("S");
  EXPECT_EQ(Textos(saidas.Arvore()->topLevelItem(0)).front(), "2 - DESPESAS");
  TForm_Pesquisa_PlanoConta entradas;
  entradas.Pesquisar("E");
  EXPECT_EQ(Textos(entradas.Arvore()->topLevelItem(0)).size(), 3u);

  // Cancelling still hands a result over: code 0.
  int chamadas = 0;
  // Filled with values that can't be the answer, so a code of 0 and an empty text prove that the
  // callback wrote them.
  TPesquisaPlanoContas recebido{99, "x", "y"};
  // Queued before ShowForm because that call doesn't return until the window is done; the timer
  // fires in the window's own event loop. If no such window is modal then, the cast gives null and
  // nothing is clicked.
  QTimer::singleShot(0, [] {
    if (auto* w = qobject_cast<TForm_Pesquisa_PlanoConta*>(QApplication::activeModalWidget())) w->btnCancelarClick();
  });
  TForm_Pesquisa_PlanoConta::ShowForm("S", [&](const TPesquisaPlanoContas& r) {
    ++chamadas;
    recebido = r;
  });
  EXPECT_EQ(chamadas, 1);
  EXPECT_EQ(recebido.CodigoPlanoConta, 0);
  EXPECT_TRUE(recebido.DsCodigoPlanoConta.empty());
}

TEST_F(JanelasFinanceiroTest, TheAccountPickerListsOnlyActiveBankAccountsThatIssueSlips) {
  const std::string e = std::to_string(empresa_);
  auto conta = [&](const char* nome, const char* ativo, const char* banco, const char* boleto) {
    Executa({"INSERT INTO conta (con_ds_conta, con_fl_ativo, con_fl_conta_bancaria, con_fl_gera_boleto, "
             "con_cd_empresa) VALUES ('" + std::string(nome) + "', '" + ativo + "', '" + banco + "', '" + boleto +
             "', " + e + ")"});
  };
  // Each of the first three accounts fails exactly one of the three conditions (bank account,
  // active, issues slips), so dropping any one condition from the query would add a line to the
  // list.
  conta("CAIXA", "S", "N", "S");
  conta("BANCO INATIVO", "N", "S", "S");
  conta("BANCO SEM BOLETO", "S", "S", "N");
  conta("BANCO DO BRASIL 1234-5", "S", "S", "S");
  // Another company's account, which this company's session cannot write: as the schema owner.
  Insere("INSERT INTO conta (con_ds_conta, con_fl_ativo, con_fl_conta_bancaria, con_fl_gera_boleto, con_cd_empresa) "
         "VALUES ('OUTRA EMPRESA', 'S', 'S', 'S', " + std::to_string(empresa_ + 100000) + ")");
  TForm_Seleciona_Conta j;
  // The list is already filled once the window is constructed, before it is shown.
  ASSERT_EQ(j.Contas()->count(), 1);
  EXPECT_EQ(j.Contas()->itemText(0).toStdString(), "BANCO DO BRASIL 1234-5");
  j.show();
  Foto(j, "seleciona_conta.png");
  // Nothing is picked by hand: the first item added to an empty combo box becomes the current one,
  // and its code must be the one in the table.
  j.cxButton2Click();
  EXPECT_EQ(j.RespostaForm, qv::core::TRespostaForm::rfConfirma);
  EXPECT_EQ(std::to_string(j.Codigo), Valor("SELECT con_cd_conta FROM conta WHERE con_ds_conta = 'BANCO DO BRASIL "
                                            "1234-5' AND con_cd_empresa = " + e));
  TForm_Seleciona_Conta cancela;
  cancela.cxButton1Click();
  EXPECT_EQ(cancela.RespostaForm, qv::core::TRespostaForm::rfCancelar);
  // Removed the same way it was written, since this company's session can't touch the other
  // company's rows.
  Insere("DELETE FROM conta WHERE con_cd_empresa = " + std::to_string(empresa_ + 100000));
}

}  // namespace
}  // namespace qv::finance::teste
