// The account statement against the real server: its total, the transfer pair, the reversal's
// refusals and the printout, with screenshots for a person to look at.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPointer>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "finance/Estorno.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/contas/Form_Cadastro_ContaMovimento.h"
#include "finance/janelas/contas/MovimentoContaFiltrados.h"
#include "finance/tests/FinanceiroTeste.h"
#include "finance/tests/FotoJanela.h"
#include "platform/report/ReportRenderer.h"

namespace qv::finance::teste {
namespace {

// Adds the window services to the database fixture, plus helpers that open the statement window,
// read the message boxes shown and create the chart account a transfer uses.
class Form_ContaMovimentoTest : public FinanceiroDbTest {
 protected:
  void SetUp() override {
    FinanceiroDbTest::SetUp();
    // A skip raised in the base SetUp returns only from that function, so it has to be checked
    // here before the window setup goes on.
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    // Grants every permission, so the tests exercise the window's own rules and not the user's
    // rights.
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasFinanceiro();
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
  }

  // The window on `conta` over the fixture's movement date.
  TForm_Cadastro_ContaMovimento* Abre(std::int64_t conta) {
    // Account and period are set before Pesquisar so that the search runs with them. An account
    // the combo does not hold gives index -1, which clears the selection. The window has no
    // parent; callers keep it in a QPointer, which turns null if the window is destroyed, and
    // close it at the end of the test.
    auto* j = new TForm_Cadastro_ContaMovimento;
    j->resize(1280, 800);
    j->ContaFiltro()->setCurrentIndex(j->ContaFiltro()->findData(QVariant::fromValue<qlonglong>(conta)));
    j->DataInicio()->setDate(QDate(2026, 12, 1));
    j->DataFim()->setDate(QDate(2026, 12, 31));
    j->show();
    QApplication::processEvents();
    j->Pesquisar();
    return j;
  }

  // Ends each text with a bar, so one string comparison checks the wording, the order and the
  // number of boxes. Since boxes accumulate, tests clear the list before the step they want to
  // observe.
  std::string Caixas() const {
    std::string r;
    for (const auto& b : ui_->boxes()) r += b.text.toStdString() + "|";
    return r;
  }

  // Inserts a third-level account of type S for the test company and returns its key, which the
  // transfer test expects to find filled in on the window.
  std::int64_t PlanoTransferencia() {
    return std::stoll(Insere("INSERT INTO plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_cd_empresa, "
                             "plc_cd_plano_conta_pai, plc_fl_tipo, plc_cd_nivel) VALUES ('3.01.001', "
                             "'TRANSFERENCIAS', " +
                             std::to_string(empresa_) + ", 0, 'S', 3) RETURNING plc_cd_plano_conta"));
  }
};

TEST_F(Form_ContaMovimentoTest, StatementTotalsLeaveReversedRowsOutAndShowTheBalance) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_ContaMovimento"));
  const auto conta = NovaConta("CAIXA LOJA");
  Movimenta(conta, "C", "50");
  Movimenta(conta, "D", "20");
  TEstorno::ContaMovimento(Movimenta(conta, "C", "30"));
  QPointer<TForm_Cadastro_ContaMovimento> j(Abre(conta));
  // Three movements were entered, but reversing the credit of 30 adds a counter-movement, hence
  // four rows. The total skips both halves of that pair: 50 - 20 = 30.
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 4);
  EXPECT_EQ(j->TextoConsultado().toStdString(), "Consultado: R$ 30,00");
  EXPECT_EQ(j->TextoConta().toStdString(), "Conta: CAIXA LOJA");
  EXPECT_EQ(j->TextoDisponivel().toStdString(), "Disponível:   R$ 30,00");
  // The printed texts and columns follow the rows.
  j->cdsPesquisa.First();
  EXPECT_EQ(j->cdsPesquisa.FieldByName("TIPOIMPRESSAO").AsString(), "Crédito");
  const auto c = j->CabecalhoImpressao();
  EXPECT_EQ(c.conta.toStdString(), "Conta: CAIXA LOJA");
  EXPECT_EQ(c.data.toStdString(), "Data: 01/12/2026 a 31/12/2026");
  EXPECT_EQ(c.descricao.toStdString(), "Descrição: Todos");
  const auto relatorio = MontaMovimentoContaFiltrados(
      j->cdsPesquisa, {c.descricao.toStdString(), c.conta.toStdString(), c.data.toStdString(), c.total.toStdString()});
  // The printout has one band for each of the four rows, reversed ones included, so a fifth must
  // not exist.
  EXPECT_NE(relatorio.FindBand("ppLinha4"), nullptr);
  EXPECT_EQ(relatorio.FindBand("ppLinha5"), nullptr);
  EXPECT_GT(relatorio.pageWidth, relatorio.pageHeight);
  FotoJanela(*j, "movimento_conta_1280.png");
  j->resize(1024, 640);
  FotoJanela(*j, "movimento_conta_1024.png");

  // A description filter narrows the list.
  j->FiltroDescricao()->setChecked(true);
  j->DescricaoFiltro()->setText(QStringLiteral("NADA DISSO"));
  j->Pesquisar();
  EXPECT_EQ(j->TextoConsultado().toStdString(), "Consultado: R$ 0,00");
  ui_->clear();
  // With an empty list the print button answers with a message; the exact match also proves that
  // no other box appeared.
  j->dxBarLargeButton1Click();
  EXPECT_EQ(Caixas(), "Sem dados filtrados para impressão!|");
  j->close();
}

// A long statement opens on its 500 latest movements; the total consulted and the footer count
// the whole period, "Mais movimentos" reads the rest, and the printout lists every movement.
TEST_F(Form_ContaMovimentoTest, ALongStatementOpensOnItsLatestPageAndTotalsTheWholePeriod) {
  const auto conta = NovaConta("CAIXA LONGO");
  // Rows 1 to 10 fall on 1 December and rows 11 to 510 on the 2nd to the 20th, since g % 19 runs
  // from 0 to 18. That leaves exactly 500 rows after the first day, one full page. Each row is a
  // credit of 1, so the period's total equals its row count.
  Insere("INSERT INTO conta_movimento (com_cd_conta, com_fl_tipo, com_vl_conta_movimento, com_dt_conta_movimento, "
         "com_ds_conta_movimento, com_fl_doc_origem, com_cd_doc_origem, com_cd_centro_custo, com_cd_plano_contas, "
         "com_cd_usuario, com_fl_estornado, com_cd_empresa) SELECT " +
         std::to_string(conta) + ", 'C', 1, CASE WHEN g <= 10 THEN DATE '2026-12-01' ELSE DATE '2026-12-02' + g % 19 END, "
         "'LINHA ' || g, 'I', 0, 1, 1, 1, 'N', " +
         std::to_string(empresa_) + " FROM generate_series(1, 510) g");
  QPointer<TForm_Cadastro_ContaMovimento> j(Abre(conta));
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 500);
  EXPECT_EQ(j->TextoConsultado().toStdString(), "Consultado: R$ 510,00");
  EXPECT_EQ(j->TextoPagina().toStdString(), "Exibindo 500 de 510 movimentos");
  // The page read first holds the latest days: none of the ten movements of the first day.
  bool primeiroDia = false;
  // The flag gathers over the whole page, so a single row of the first day anywhere in it fails
  // the test.
  for (j->cdsPesquisa.First(); !j->cdsPesquisa.Eof(); j->cdsPesquisa.Next())
    primeiroDia |= j->cdsPesquisa.FieldByName("DATA").AsDate() == qv::data::Date(2026, 12, 1);
  EXPECT_FALSE(primeiroDia);
  // The remaining ten rows join those already listed. The total stays at 510,00 because it covered
  // the whole period from the start.
  j->MaisMovimentos();
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 510);
  EXPECT_EQ(j->TextoPagina().toStdString(), "Exibindo 510 de 510 movimentos");
  EXPECT_EQ(j->TextoConsultado().toStdString(), "Consultado: R$ 510,00");
  j->close();
}

TEST_F(Form_ContaMovimentoTest, ReversalIsRefusedForReversedTransferAndManualCreditRows) {
  // Each case holds a document type, the reversed flag and the beginning of the expected refusal.
  // The first uses type I, which is accepted when not reversed, so there the flag alone causes the
  // refusal.
  struct Caso {
    const char* tipo;
    const char* estornado;
    const char* inicio;
  } casos[] = {{"I", "S", "Este Movimento é um estorno"},
               {"F", "N", "Não é possível estornar uma Transferência!"},
               {"M", "N", "Não é possível estornar um crédito pessoal manual"},
               {"P", "N", "Não é possível estornar um crédito de produto devolução"}};
  for (const auto& c : casos) {
    const auto r = RecusaEstornoMovimento(c.tipo, c.estornado);
    // Must be an ASSERT: the next line dereferences the result, which is empty when the reversal
    // is allowed.
    ASSERT_TRUE(r) << c.tipo;
    // rfind with position 0 can match only at the start of the text, so this is a prefix test and
    // the rest of the message may vary.
    EXPECT_EQ(r->rfind(c.inicio, 0), 0u) << *r;
  }
  EXPECT_FALSE(RecusaEstornoMovimento("I", "N"));
  EXPECT_FALSE(RecusaEstornoMovimento("T", "N"));

  // On the window: a counter-movement is refused, a live manual entry is reversed after Yes.
  const auto conta = NovaConta();
  const auto estornado = Movimenta(conta, "C", "30");
  TEstorno::ContaMovimento(estornado);
  const auto vivo = Movimenta(conta, "C", "12.50");
  QPointer<TForm_Cadastro_ContaMovimento> j(Abre(conta));
  // The button acts on the current row, so Locate picks the target. This one is the credit of 30
  // that has already been reversed, and the refusal arrives as an exception.
  ASSERT_TRUE(j->cdsPesquisa.Locate("CODIGO", {qv::core::Variant(estornado)}));
  EXPECT_THROW(j->btnEstornarClick(), qv::core::AppError);
  ASSERT_TRUE(j->cdsPesquisa.Locate("CODIGO", {qv::core::Variant(vivo)}));
  // The reply is set before the click that asks for it. No must leave the movement's flag at N in
  // the database.
  ui_->answer(false);
  j->btnEstornarClick();
  EXPECT_EQ(Valor("SELECT com_fl_estornado FROM conta_movimento WHERE com_cd_conta_movimento = " +
                  std::to_string(vivo)),
            "N");
  // Located again so that the second attempt does not depend on where the first click left the
  // cursor.
  ASSERT_TRUE(j->cdsPesquisa.Locate("CODIGO", {qv::core::Variant(vivo)}));
  ui_->answer(true);
  j->btnEstornarClick();
  EXPECT_EQ(Valor("SELECT com_fl_estornado FROM conta_movimento WHERE com_cd_conta_movimento = " +
                  std::to_string(vivo)),
            "S");
  // Both credits are now cancelled by their counter-movements: 30 - 30 + 12.50 - 12.50 = 0. The
  // consulted total is zero too, as reversed rows do not count.
  EXPECT_EQ(Saldo(conta), "0.00");
  EXPECT_EQ(j->TextoConsultado().toStdString(), "Consultado: R$ 0,00");
  j->close();
}

TEST_F(Form_ContaMovimentoTest, ATransferWritesTheDebitAndItsTwinCreditOrNothing) {
  // Created before the transfer button is clicked, because the new entry is expected to carry this
  // account in CODPLANOCONTAS.
  const auto plano = PlanoTransferencia();
  const auto origem = NovaConta("ORIGEM"), destino = NovaConta("DESTINO");
  Movimenta(origem, "C", "40");
  QPointer<TForm_Cadastro_ContaMovimento> j(Abre(origem));
  j->btnTranferenciaClick();
  ASSERT_TRUE(j->PaginaTransferencia());
  EXPECT_EQ(j->cdsDados.FieldByName("TIPODOCUMENTO").AsString(), "F");
  EXPECT_EQ(j->cdsDados.FieldByName("CODPLANOCONTAS").AsInteger(), plano);
  EXPECT_EQ(j->SaldoOrigem()->text().toStdString(), "Saldo Atual: R$ 40,00");
  FotoJanela(*j, "movimento_conta_transferencia_1280.png");

  // Origin and destination alike: refused before anything is written.
  j->cdsDados.FieldByName("VALOR").SetValue(qv::core::Variant(*qv::data::Currency::Parse("100")));
  j->cdsDados.FieldByName("CODCENTROCUSTO").SetValue(qv::core::Variant(std::int64_t{1}));
  ui_->clear();
  j->btnSalvarClick();
  EXPECT_NE(Caixas().find("Selecione contas diferentes para realizar a transferência!"), std::string::npos)
      << Caixas();
  // Baseline for the No answer below. Counting the company's movements also catches a credit
  // written alone to the destination, which the origin's balance would not show.
  const auto antes = Valor("SELECT count(*) FROM conta_movimento WHERE com_cd_empresa = " + std::to_string(empresa_));

  // Above the balance, No writes neither side.
  j->ContaDestino()->setCurrentIndex(j->ContaDestino()->findData(QVariant::fromValue<qlonglong>(destino)));
  EXPECT_EQ(j->SaldoDestino()->styleSheet().toStdString(), "color: red;");  // a balance of 0
  ui_->clear();
  ui_->answer(false);
  j->btnSalvarClick();
  EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE com_cd_empresa = " + std::to_string(empresa_)), antes);
  EXPECT_EQ(Saldo(origem), "40.00");

  // Yes: the debit and the credit pointing to it, in one batch.
  ui_->clear();
  ui_->answer(true);
  j->btnSalvarClick();
  // After Yes the origin may go negative: 40 - 100 = -60, while the destination goes from 0 to
  // 100.
  EXPECT_EQ(Saldo(origem), "-60.00");
  EXPECT_EQ(Saldo(destino), "100.00");
  // The origin also holds the opening credit of 40, so the type F filter is needed to single out
  // the debit. Its key is then used to check the link from the other side.
  const auto debito = Valor("SELECT com_cd_conta_movimento FROM conta_movimento WHERE com_cd_conta = " +
                            std::to_string(origem) + " AND com_fl_doc_origem = 'F'");
  EXPECT_EQ(Valor("SELECT com_ds_conta_movimento FROM conta_movimento WHERE com_cd_conta_movimento = " + debito),
            "TRANSFERÊNCIA PARA A CONTA DESTINO");
  // The destination has a single movement, so the account alone identifies it. Its
  // com_cd_doc_origem must hold the debit's key, which ties the two halves together.
  EXPECT_EQ(Valor("SELECT com_ds_conta_movimento || '|' || com_cd_doc_origem FROM conta_movimento WHERE com_cd_conta = " +
                  std::to_string(destino)),
            "TRANSFERÊNCIA DA CONTA ORIGEM|" + debito);
  j->close();
}

TEST_F(Form_ContaMovimentoTest, TheChartButtonNeedsATypeAndBalancesAtZeroAreRed) {
  QLabel l;
  // The three calls cover the display rules: zero is shown in red, a positive balance in blue with
  // Brazilian separators, and no value at all hides the label.
  TForm_Cadastro_ContaMovimento::MostraSaldo(&l, qv::data::Currency());
  EXPECT_EQ(l.text().toStdString(), "Saldo Atual: R$ 0,00");
  EXPECT_EQ(l.styleSheet().toStdString(), "color: red;");
  TForm_Cadastro_ContaMovimento::MostraSaldo(&l, *qv::data::Currency::Parse("1234.5"));
  EXPECT_EQ(l.text().toStdString(), "Saldo Atual: R$ 1.234,50");
  EXPECT_EQ(l.styleSheet().toStdString(), "color: rgb(62, 109, 181);");
  TForm_Cadastro_ContaMovimento::MostraSaldo(&l, std::nullopt);
  EXPECT_TRUE(l.isHidden());

  const auto conta = NovaConta();
  QPointer<TForm_Cadastro_ContaMovimento> j(Abre(conta));
  j->BT_INSERIRClick();
  EXPECT_FALSE(j->PaginaTransferencia());
  EXPECT_EQ(j->cdsDados.FieldByName("TIPO").AsString(), "D");
  EXPECT_EQ(j->cdsDados.FieldByName("TIPODOCUMENTO").AsString(), "I");
  EXPECT_EQ(j->cdsDados.FieldByName("CODCONTA").AsInteger(), conta);
  FotoJanela(*j, "movimento_conta_lancamento_1280.png");
  j->resize(1024, 640);
  FotoJanela(*j, "movimento_conta_lancamento_1024.png");
  // Blanks the default type, since the chart search needs to know the kind of operation first.
  j->cdsDados.FieldByName("TIPO").SetValue(qv::core::Variant(""));
  try {
    j->btnPesquisaPlanoContasClick();
    // Reached only if the click did not throw. The explicit try block is there because the
    // exception's detail text is compared as well as its type.
    ADD_FAILURE();
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Detalhe(), "Informe o tipo de operação para selecione o plano de contas");
  }
  j->close();
}

}  // namespace
}  // namespace qv::finance::teste
