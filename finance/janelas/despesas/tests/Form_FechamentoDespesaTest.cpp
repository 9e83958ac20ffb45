// The monthly expense closing against the real server: the month's money from the account
// movements, the percentage, a month refused when generated twice or already closed, the save of
// every generated month together, and deletion.
#include <QApplication>
#include <QDir>
#include <QPointer>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/despesas/Form_Cadastro_Fechamento_Despesa.h"
#include "finance/pagar/FechamentoDespesa.h"
#include "finance/receber/tests/ReceberTeste.h"
#include "finance/tests/FotoJanela.h"

namespace qv::finance::teste {
namespace {

using qv::data::Date;

// Adds the GUI services, full permissions and the window registration to the receivables fixture,
// and removes the closings that a test saved.
class Form_FechamentoDespesaTest : public ReceberDbTest {
 protected:
  void SetUp() override {
    ReceberDbTest::SetUp();
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasFinanceiro();
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
  }
  void TearDown() override {
    // dao_ is null when the setup did not get as far as a connection, and then there is nothing to
    // delete. A failed delete is swallowed so that the base TearDown still runs.
    if (dao_) {
      try {
        Executa({"DELETE FROM fechamento_despesa WHERE fed_cd_empresa = " + E()});
      } catch (...) {
      }
    }
    ReceberDbTest::TearDown();
  }

  // Gives an empty string when no box was shown, so a comparison fails cleanly instead of reading
  // from an empty list.
  std::string UltimaMensagem() const { return ui_->boxes().empty() ? "" : ui_->boxes().back().text.toStdString(); }
};

// Checks the two pure functions; it uses no fixture and so needs no server.
TEST(FechamentoDespesaRegras, ProposesThePreviousMonthAndDividesOnlyWhatWasReceived) {
  // January has to step back into December of the year before.
  EXPECT_EQ(MesPropostoFechamento(Date(2025, 1, 15)), (std::pair{12, 2024}));
  EXPECT_EQ(MesPropostoFechamento(Date(2025, 3, 15)), (std::pair{2, 2025}));
  using qv::data::Currency;
  EXPECT_DOUBLE_EQ(PercentualDespesa(*Currency::Parse("1000"), *Currency::Parse("250")), 25.0);
  // With nothing received the result is 0, not a division by zero.
  EXPECT_DOUBLE_EQ(PercentualDespesa(Currency(), *Currency::Parse("250")), 0.0);
  EXPECT_NEAR(PercentualDespesa(*Currency::Parse("3"), *Currency::Parse("1")), 33.333333333, 1e-8);
}

TEST_F(Form_FechamentoDespesaTest, GeneratesMonthsOnceSavesThemTogetherAndDeletes) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Fechamento_Despesa"));
  const auto conta = NovaConta("CAIXA");
  Movimenta(conta, "C", "1000");
  Movimenta(conta, "D", "250");
  // This debit is flagged as reversed below and must not count: with it the percentage would be
  // 340 / 1000 = 34 instead of 25.
  const auto estornado = Movimenta(conta, "D", "90");
  Movimenta(conta, "D", "40");  // another month
  // Moves all four movements to March 2025; the 40 is then sent to February 2024. In the opposite
  // order this update would bring it back to March.
  Insere("UPDATE conta_movimento SET com_dt_conta_movimento = '2025-03-10' WHERE com_cd_empresa = " + E());
  Insere("UPDATE conta_movimento SET com_fl_estornado = 'S' WHERE com_cd_conta_movimento = " + std::to_string(estornado));
  Insere("UPDATE conta_movimento SET com_dt_conta_movimento = '2024-02-29' WHERE com_cd_empresa = " + E() +
         " AND com_vl_conta_movimento = 40");

  QPointer<TForm_Cadastro_Fechamento_Despesa> j(new TForm_Cadastro_Fechamento_Despesa);
  j->resize(1024, 640);
  j->show();
  QApplication::processEvents();
  j->BT_INSERIRClick();
  // The expected month depends on the day of the run, so it is calculated instead of written out.
  const auto [mes, ano] = MesPropostoFechamento(Date::Hoje());
  EXPECT_EQ(j->Mes(), mes);
  EXPECT_EQ(j->Ano(), ano);
  j->SetMesAno(3, 2025);
  j->GerarDados();
  ASSERT_EQ(j->Pendentes().size(), 1u) << UltimaMensagem() << mensagens_;
  // 250 paid out of 1000 received.
  EXPECT_EQ(j->TextoPercentual().toStdString(), "25,00 %");
  // A closing is dated on the last day of its month.
  EXPECT_EQ(j->Pendentes()[0].data, Date(2025, 3, 31));
  ui_->clear();
  // Nothing is saved yet, so this refusal comes from the pending list.
  j->GerarDados();
  EXPECT_EQ(UltimaMensagem(), "Mês já inserido anteriormente. Não é possível gerar novamente!");
  EXPECT_EQ(j->Pendentes().size(), 1u);
  // February of a leap year ends on the 29th, whose payment counts; nothing received gives 0.
  j->SetMesAno(2, 2024);
  j->GerarDados();
  ASSERT_EQ(j->Pendentes().size(), 2u);
  EXPECT_EQ(j->Pendentes()[1].data, Date(2024, 2, 29));
  EXPECT_EQ(j->Pendentes()[1].pago, *qv::data::Currency::Parse("40"));
  EXPECT_EQ(j->TextoPercentual().toStdString(), "0,00 %");
  FotoJanela(*j, "fechamento_despesa_dados_1024.png");
  j->btnSalvarClick();
  // The dates are written year first, so sorting them as text is also sorting them by time.
  // February was generated second but comes out first.
  EXPECT_EQ(Linhas("SELECT to_char(fed_dt_fechamento_despesa, 'YYYY-MM-DD') || ' ' || fed_vl_percent_despesa_mensal "
                   "FROM fechamento_despesa WHERE fed_cd_empresa = " + E() + " ORDER BY 1"),
            "2024-02-29 0\n2025-03-31 25");
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 2);
  // The search run after the save stops on its last row, which is March.
  EXPECT_EQ(j->cdsPesquisa.FieldByName("MESANOREFERENCIA").AsString(), "03/2025");
  FotoJanela(*j, "fechamento_despesa_pesquisa_1024.png");

  // A closed month is refused; nothing generated cannot be saved.
  j->BT_INSERIRClick();
  j->SetMesAno(3, 2025);
  ui_->clear();
  // The new insert emptied the pending list, so this time the refusal comes from the saved
  // closing.
  j->GerarDados();
  EXPECT_EQ(UltimaMensagem(), "Mês já inserido anteriormente. Não é possível gerar novamente!");
  // The refused month was not added, so there is nothing to save.
  j->btnSalvarClick();
  EXPECT_EQ(UltimaMensagem(), "Gere os Dados antes de salvar!");
  ui_->answer(true);
  j->btnCancelarClick();

  ASSERT_TRUE(j->Pesquisar());
  // Moves off the last row, so the closing deleted is the one of February 2024 and March remains.
  j->cdsPesquisa.First();
  ui_->answer(true);
  j->BT_EXCLUIRClick();
  EXPECT_EQ(Valor("SELECT count(*) FROM fechamento_despesa WHERE fed_cd_empresa = " + E()), "1");
  j->close();
}

}  // namespace
}  // namespace qv::finance::teste
