// The wallet receivables window against the real server: marks and totals, the receipt net of the
// configured fee into the wallet account (PicPay and Mercado Pago alike), a receivable changed
// elsewhere refusing the batch, and the write-off's justification in upper case.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPointer>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/carteiras/Form_Cadastro_CarteiraDigital.h"
#include "finance/receber/CarteiraDigital.h"
#include "finance/receber/RecebimentoCartao.h"
#include "finance/receber/tests/ReceberTeste.h"
#include "finance/tests/FotoJanela.h"

namespace qv::finance::teste {
namespace {

using qv::data::Date;

// Adds to the database fixture what a window needs before it can open: the GUI services, a
// permission object and the registered finance windows. The helpers find a receivable by its
// transaction text, so a test must give each one a different text.
class Form_CarteiraDigitalTest : public ReceberDbTest {
 protected:
  void SetUp() override {
    ReceberDbTest::SetUp();
    // A skip raised in the base SetUp returns only from that function, so without this check the
    // window set-up would still run.
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasFinanceiro();
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
  }

  // The fee is a percentage: 2.5 turns 100 into 97.50. An account of 0 counts as none, which the
  // second test uses to have a receipt refused. The section is rebuilt after the setters and
  // before Salva.
  void Configura(std::int64_t conta, double taxa) {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocPicPay);
    cfg.PicPay().Setconta(conta);
    cfg.PicPay().Settaxa(taxa);
    cfg.PicPay().Setplanodecontas(1);
    cfg.PicPay().Setcentrocusto(1);
    cfg.MontaJsonSecao("PICPAY");
    cfg.Salva();
  }

  // Inserts an open receivable (status A) dated today and returns the CODIGO it holds after
  // Insere, the key that the receipt and write-off calls take. Type 0 is PicPay and 1 is Mercado
  // Pago.
  std::int64_t Carteira(const char* transacao, const char* valor, int tipo) {
    TCarteiraDigital c;
    c.SetCampo("TIPOCARTEIRA", tipo);
    c.SetCampo("CODEMPRESA", empresa_);
    c.SetCampo("TRANSACAO", transacao);
    c.SetCampo("AUTORIZACAO", std::string("AUT") + transacao);
    c.SetCampo("DATATRANSACAO", Date::Hoje());
    c.SetCampo("VALOR", *qv::data::Currency::Parse(valor));
    c.SetCampo("STATUS", "A");
    c.Insere();
    return c.GetCampo("CODIGO").AsInt64();
  }

  // Reads the table directly, so a check sees what was stored and not what the window's dataset
  // still holds. A is open, R received and B written off.
  std::string Status(const char* transacao) {
    return Valor("SELECT cad_fl_status FROM carteira_digital WHERE cad_cd_empresa = " + E() +
                 " AND cad_ds_transacao = '" + transacao + "'");
  }

  // Moves the window's search cursor. MarcaAtual and BT_EXCLUIRClick act on the row it stands on,
  // so this has to come first; false means the search did not bring that transaction.
  static bool Vai(TForm_Cadastro_CarteiraDigital& j, const char* transacao) {
    return j.cdsPesquisa.Locate("TRANSACAO", {qv::core::Variant(transacao)});
  }

  std::string UltimaMensagem() const { return ui_->boxes().empty() ? "" : ui_->boxes().back().text.toStdString(); }
};

TEST_F(Form_CarteiraDigitalTest, ReceivesTheMarkedNetOfTheFeeAndRefusesWhatChangedElsewhere) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_CarteiraDigital"));
  const auto conta = NovaConta("CARTEIRA");
  Configura(conta, 2.5);
  Carteira("T100", "100", 0);
  Carteira("T40", "40", 1);  // Mercado Pago: the same terms
  const auto outra = Carteira("T7", "7", 0);
  const auto recebida = Carteira("T9", "9", 0);
  receber::LinhaRecebivel r;
  r.codigo = recebida;
  r.numeroDocumento = "T9";
  r.recebido = *qv::data::Currency::Parse("9");
  r.planoConta = r.centroCusto = 1;
  r.data = Date::Hoje();
  // T9 is received through the service before the window opens. The amount is booked as given,
  // 9.00 with no 2.5% taken off, because the net value is worked out by the window.
  receber::GravaRecebimentoCarteiras({r});

  auto* j = new TForm_Cadastro_CarteiraDigital;
  QPointer<TForm_Cadastro_CarteiraDigital> guarda(j);
  j->resize(1024, 640);
  j->show();
  QApplication::processEvents();
  // With the status filter off the search also brings T9, already received, which the refusal
  // below needs.
  j->FiltroStatus()->setChecked(false);
  ASSERT_TRUE(j->Pesquisar());
  // 100 + 40 + 7 = 147; the 9 of T9 is listed but no longer owed.
  EXPECT_EQ(j->TextoTotalReceber().toStdString(), "Total a Receber R$ 147,00");
  ASSERT_TRUE(Vai(*j, "T9"));
  j->MarcaAtual();
  EXPECT_EQ(UltimaMensagem(), "Só é permitido selecionar Carteira Digital em aberto");
  EXPECT_EQ(j->QtdSelecionados(), 0);
  for (const char* t : {"T100", "T40", "T7"}) {
    ASSERT_TRUE(Vai(*j, t));
    j->MarcaAtual();
  }
  // Writing off is disabled while rows are marked for receipt.
  EXPECT_EQ(j->findChild<QToolButton*>(QStringLiteral("BT_EXCLUIR"))->isEnabled(), false);
  EXPECT_EQ(j->TextoTotalSelecionado().toStdString(), "Total Selecionado R$ 147,00");
  ASSERT_TRUE(Vai(*j, "T7"));
  j->MarcaAtual();  // unmarked again
  EXPECT_EQ(j->QtdSelecionados(), 2);
  FotoJanela(*j, "carteiras_pesquisa_1024.png");

  j->PreparaRecebimento();
  EXPECT_EQ(j->TotalSelecionadoPagina().toStdString(), "R$ 140,00");
  // 140 less 2.5% is 136.50, the sum of 97.50 for T100 and 39.00 for T40.
  EXPECT_EQ(j->TotalReceberPagina().toStdString(), "R$ 136,50");
  FotoJanela(*j, "carteiras_recebimento_1024.png");
  // "Aplicar" needs both choices.
  j->btnAplicarClick();
  EXPECT_EQ(UltimaMensagem(), "Preencha o centro de custo");

  // T7, unmarked, is written off elsewhere: the receipt of the other two goes through.
  receber::BaixaCarteira(outra, "cliente desistiu");
  // The reason went in as lower case through the service, so the upper case comes from there and
  // not from an editor in the window.
  EXPECT_EQ(Valor("SELECT cad_ds_motivo_baixa FROM carteira_digital WHERE cad_cd_carteira_digital = " +
                  std::to_string(outra)),
            "CLIENTE DESISTIU");
  // With a receipt prepared, the ordinary save button books the receipt.
  j->btnSalvarClick();
  EXPECT_EQ(Status("T100"), "R");
  EXPECT_EQ(Status("T40"), "R");
  // One credit per receivable, in the order booked: T9 from the set-up, then T100 and T40 net of
  // the fee.
  EXPECT_EQ(Linhas("SELECT com_fl_tipo || ' ' || to_char(com_vl_conta_movimento, 'FM990.00') || ' ' || "
                   "com_fl_doc_origem FROM conta_movimento WHERE com_cd_empresa = " + E() +
                   " ORDER BY com_cd_conta_movimento"),
            "C 9.00 Y\nC 97.50 Y\nC 39.00 Y");
  // 9.00 + 97.50 + 39.00 = 145.50. The Mercado Pago receipt lands in the account set in the PICPAY
  // section too.
  EXPECT_EQ(Saldo(conta), "145.50");
  EXPECT_FALSE(j->Recebendo());
  j->close();
}

TEST_F(Form_CarteiraDigitalTest, AReceiptOfSomethingChangedElsewhereOrWithoutAnAccountWritesNothing) {
  const auto conta = NovaConta("CARTEIRA");
  Configura(0, 0);
  const auto a = Carteira("A1", "10", 0);
  const auto b = Carteira("B1", "20", 0);
  receber::LinhaRecebivel l;
  l.codigo = a;
  l.numeroDocumento = "A1";
  l.recebido = *qv::data::Currency::Parse("10");
  l.planoConta = l.centroCusto = 1;
  l.data = Date::Hoje();
  try {
    receber::GravaRecebimentoCarteiras({l});
    ADD_FAILURE() << "received without a wallet account";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Conta para Carteira Digital em PicPay não configurada.");
  }
  EXPECT_EQ(Status("A1"), "A");
  Configura(conta, 0);
  auto l2 = l;
  // The copy keeps every other value of A1's line, so only the state of B1 can make the
  // difference.
  l2.codigo = b;
  l2.numeroDocumento = "B1";
  receber::BaixaCarteira(b, "x");
  try {
    // A1 comes first and could be received on its own. The checks below prove that B1's refusal
    // leaves it open and books no movement, so the batch is all or nothing.
    receber::GravaRecebimentoCarteiras({l, l2});
    ADD_FAILURE() << "a written-off receivable was received";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Transação B1 não pode ser recebido, possivelmente já foi recebido ou baixado por outra "
                            "operação!\r\nPesquise novamente os picpay e proceda com o recebimento");
  }
  EXPECT_EQ(Status("A1"), "A");
  EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE com_cd_empresa = " + E()), "0");

  // The window's write-off: 121 characters asked again, 120 taken.
  auto* j = new TForm_Cadastro_CarteiraDigital;
  QPointer<TForm_Cadastro_CarteiraDigital> guarda(j);
  j->show();
  QApplication::processEvents();
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_TRUE(Vai(*j, "A1"));
  // Earlier boxes are dropped before the replies are queued: yes to the confirmation, then two
  // reasons used in turn. The one of 121 characters is turned down and the one of 120 is accepted.
  ui_->clear();
  ui_->answer(true);
  ui_->answerText(QString(121, QLatin1Char('x')));
  ui_->answerText(QString(120, QLatin1Char('y')));
  j->BT_EXCLUIRClick();
  EXPECT_EQ(Status("A1"), "B");
  // The stored letters are Y, so it is the second reason that was kept, in upper case.
  EXPECT_EQ(Valor("SELECT cad_ds_motivo_baixa FROM carteira_digital WHERE cad_cd_carteira_digital = " +
                  std::to_string(a)),
            std::string(120, 'Y'));
  EXPECT_EQ(UltimaMensagem(), "Registro baixado(excluído) com sucesso!");
  j->close();
}

}  // namespace
}  // namespace qv::finance::teste
