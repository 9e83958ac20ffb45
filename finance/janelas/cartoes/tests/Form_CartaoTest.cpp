// The card receipt window against the real server: selection per administrator, the receipt page's
// fee edits and "Aplicar em todos", a card changed elsewhere refused at save, the due-date receipt
// and the write-off's justification.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/cartoes/Form_Cadastro_Cartao.h"
#include "finance/receber/RecebimentoCartao.h"
#include "finance/receber/tests/ReceberTeste.h"
#include "finance/tests/FotoJanela.h"

namespace qv::finance::teste {
namespace {

using qv::data::Currency;
using qv::data::Date;

// Adds to the receipts fixture the window services and short helpers that create a card, read its
// stored status, place the search cursor on it and read the last message shown.
class Form_CartaoTest : public ReceberDbTest {
 protected:
  void SetUp() override {
    ReceberDbTest::SetUp();
    // The base's skip does not stop this function by itself, so it is checked before the GUI is
    // set up.
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasFinanceiro();
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
  }

  // Stores an open card and returns its key, read after Insere. The document number and due date
  // are set after PreencheCartao so that they win over its values. The default due date is in the
  // past, which makes a card due unless the test says otherwise.
  std::int64_t Cartao(std::int64_t adm, const char* documento, const char* valor, Date bomPara = Date(2025, 1, 10)) {
    TCartao c;
    PreencheCartao(c, adm, valor, 1);
    c.SetCampo("NUMERODOCUMENTO", documento);
    c.SetCampo("BOMPARA", bomPara);
    c.Insere();
    return c.GetCampo("CODIGO").AsInt64();
  }

  // Reads the status from the table and not from the window, so it shows what was really saved:
  // "A" open, "R" received, "B" written off.
  std::string Status(const char* documento) {
    return Valor("SELECT car_fl_status FROM cartao WHERE car_cd_empresa = " + E() + " AND car_ds_numerodocumento = '" +
                 documento + "'");
  }

  // MarcaAtual and the write-off act on the focused row, so the tests move the cursor with this
  // first and assert that the card was found.
  static bool Vai(TForm_Cadastro_Cartao& j, const char* documento) {
    return j.cdsPesquisa.Locate("NUMERODOCUMENTO", {qv::core::Variant(documento)});
  }

  // With no box recorded it gives an empty text, as back() on an empty list is undefined.
  std::string UltimaMensagem() const { return ui_->boxes().empty() ? "" : ui_->boxes().back().text.toStdString(); }
};

// Follows one selection through refusal, receipt page, failed save, cancel and a good save. The
// account balance is checked after the failed and the good save to prove what was posted.
TEST_F(Form_CartaoTest, SelectsOneAdministratorReceivesNetOfTheFeeAndRefusesACardChangedElsewhere) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Cartao"));
  const auto conta = NovaConta("ADQUIRENTE");
  const auto visa = NovaAdministradora(conta, 30);
  const auto master = NovaAdministradora(conta, 30);
  // The fee, chart entry and cost centre are put on the administrator: the receipt takes its 2.5 %
  // from here, and the last save goes through with just a remittance typed.
  Insere("UPDATE administradora SET adm_vl_comissao = 2.5, adm_cd_plano_conta = 1, adm_cd_centro_custo = 1 "
         "WHERE adm_cd_administradora = " + std::to_string(visa));
  // The selection keeps an administrator name beside each card code, so the second administrator
  // is given a name of its own.
  Insere("UPDATE administradora SET adm_ds_administradora = 'MASTER DEBITO' WHERE adm_cd_administradora = " +
         std::to_string(master));
  Cartao(visa, "D1", "100");
  Cartao(visa, "D2", "40");
  Cartao(master, "D3", "50");
  const auto recebido = Cartao(visa, "D4", "10");
  TCartao r;
  // D4 is received beforehand: it serves as the card that cannot be selected, and its 10.00 is the
  // opening balance in the later checks.
  RecebeRecebivel(r, recebido, "10", Date(2025, 1, 10));

  auto* j = new TForm_Cadastro_Cartao;
  QPointer<TForm_Cadastro_Cartao> guarda(j);
  j->resize(1024, 640);
  j->show();
  QApplication::processEvents();
  // Without the status filter the search also brings the received D4, hence four rows.
  j->FiltroStatus()->setChecked(false);
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 4);
  // The open cards make up the total: 100 + 40 + 50 = 190. D4 is listed but adds nothing.
  EXPECT_EQ(j->TextoTotalReceber().toStdString(), "Total a Receber R$ 190,00");

  // A received card, then a second administrator while the first is selected.
  ASSERT_TRUE(Vai(*j, "D4"));
  j->MarcaAtual();
  EXPECT_EQ(UltimaMensagem(), "Só é permitido selecionar Cartões em aberto");
  ASSERT_TRUE(Vai(*j, "D1"));
  j->MarcaAtual();
  ASSERT_TRUE(Vai(*j, "D3"));
  j->MarcaAtual();
  EXPECT_EQ(UltimaMensagem(), "Só é permitido selecionar cartões da mesma administradora");
  ASSERT_TRUE(Vai(*j, "D2"));
  j->MarcaAtual();
  EXPECT_EQ(j->QtdSelecionados(), 2);
  // D1 and D2 give 100 + 40 = 140; the refused D4 and D3 left no trace in the count or the sum.
  EXPECT_EQ(j->TextoTotalSelecionado().toStdString(), "Total Selecionado R$ 140,00");
  // "Marcar Todos" needs the administrator filter of the last search.
  j->MarcaTodosDaAdministradora();
  EXPECT_EQ(UltimaMensagem(), "Para utilizar esta opção você deve filtrar uma administradora!");
  EXPECT_EQ(j->QtdSelecionados(), 2);
  FotoJanela(*j, "cartoes_pesquisa_1024.png");

  // The receipt page: the administrator's 2.5 %, nets rounded to cents.
  j->AbreRecebimento();
  ASSERT_TRUE(j->Recebendo());
  ASSERT_EQ(j->Recebimento().size(), 2u);
  // 2.5 % of 100 is 2.50 and of 40 is 1.00, so the nets are 97.50 + 39.00 = 136.50.
  EXPECT_EQ(j->TotalReceber(), *Currency::Parse("136.50"));
  // A net above the card comes down to the card and leaves no fee; a fee gives the net back.
  const int d1 = j->Recebimento()[0].numeroDocumento == "D1" ? 0 : 1;
  j->EditaRecebido(d1, *Currency::Parse("150"));
  EXPECT_EQ(j->Recebimento()[d1].recebido, *Currency::Parse("100"));
  EXPECT_EQ(j->Recebimento()[d1].taxa, Currency());
  // 3 % of 100 is 3, so the net typed before is replaced by 97.
  j->EditaComissao(d1, *Currency::Parse("3"));
  EXPECT_EQ(j->Recebimento()[d1].recebido, *Currency::Parse("97"));
  // Column 7 shows the net, which proves that the edit reached the grid as well as the list behind
  // it.
  EXPECT_EQ(j->GradeRecebimento()->item(d1, 7)->text().toStdString(), "97,00");
  // Without a remittance nothing is saved.
  ui_->clear();
  // The refusal comes as a message, and D1 must still be open in the table afterwards.
  j->btnSalvarClick();
  EXPECT_EQ(UltimaMensagem(),
            "Preencha os dados necessários para o recebimento(Nº Remessa - Plano de Contas - Centro de Custo)!");
  EXPECT_EQ(Status("D1"), "A");
  // "Aplicar em todos": remittance and fee on every row.
  j->NumeroRemessa()->setText(QStringLiteral("12"));
  j->ValorComissao()->setText(QStringLiteral("2,5"));
  // The 2.5 % typed here replaces D1's 3 %, which brings the total back to 97.50 + 39.00.
  j->AplicaEmTodos();
  for (const auto& l : j->Recebimento()) EXPECT_EQ(l.remessa, 12);
  EXPECT_EQ(j->TotalReceber(), *Currency::Parse("136.50"));
  FotoJanela(*j, "cartoes_recebimento_1024.png");

  // Another workstation writes D2 off: the whole receipt is refused and nothing is posted.
  std::int64_t codD2 = 0;
  for (const auto& l : j->Recebimento())
    if (l.numeroDocumento == "D2") codD2 = l.codigo;
  // The write-off goes straight to the business function, so the window still holds D2 as an open
  // card when it saves.
  receber::BaixaCartao(codD2, "OUTRA ESTACAO");
  ui_->clear();
  j->btnSalvarClick();
  // rfind with position 0 tests that the message starts with this text; more may follow it.
  EXPECT_EQ(UltimaMensagem().rfind(
                "Documento D2 não pode ser recebido, possivelmente já foi recebido ou baixado por outra operação!\n"
                "Pesquise novamente os cartões e proceda com o recebimento",
                0),
            0u)
      << UltimaMensagem();
  EXPECT_EQ(Status("D1"), "A");
  // The balance is still D4's 10.00: D1 was fit to be received, but it is not posted when another
  // card of the batch is refused.
  EXPECT_EQ(Saldo(conta), "10.00");

  // Cancel, select D1 alone and receive it.
  ui_->clear();
  // The answer is queued before the click, because the question is asked while the click is being
  // handled.
  ui_->answer(true);
  j->btnCancelarClick();
  EXPECT_FALSE(j->Recebendo());
  EXPECT_EQ(j->QtdSelecionados(), 0);
  // Cancelling emptied the selection, so the cards are searched and D1 is marked afresh.
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_TRUE(Vai(*j, "D1"));
  j->MarcaAtual();
  j->AbreRecebimento();
  j->NumeroRemessa()->setText(QStringLiteral("13"));
  j->AplicaEmTodos();
  j->btnSalvarClick();
  EXPECT_EQ(Status("D1"), "R");
  // D4's 10.00 plus D1's net of 97.50.
  EXPECT_EQ(Saldo(conta), "107.50");
  // Remittance, net and fee as stored; 97.50 + 2.50 gives back the card's 100.
  EXPECT_EQ(Valor("SELECT car_cd_remessa || ' ' || to_char(car_vl_recebido, 'FM990.00') || ' ' || "
                  "to_char(car_vl_comissao, 'FM990.00') FROM cartao WHERE car_cd_empresa = " + E() +
                  " AND car_ds_numerodocumento = 'D1'"),
            "13 97.50 2.50");
  EXPECT_FALSE(j->Recebendo());
  j->close();
}

// Covers the two ways out of the open state that need no receipt page: the batch receipt by due
// date and the write-off.
TEST_F(Form_CartaoTest, DueCardsAreReceivedOnTheirDueDateAndAWriteOffTakesAtMost120Characters) {
  const auto conta = NovaConta("ADQUIRENTE");
  const auto visa = NovaAdministradora(conta, 30);
  const auto semPlano = NovaAdministradora(conta, 30);
  Insere("UPDATE administradora SET adm_vl_comissao = 2, adm_cd_plano_conta = 1, adm_cd_centro_custo = 1 "
         "WHERE adm_cd_administradora = " + std::to_string(visa));
  Cartao(visa, "V1", "33.33", Date(2025, 2, 3));
  Cartao(visa, "V2", "80", Date::Hoje().AddDias(5));  // not due yet
  // S1 is due as well, by the default date, so staying open can be put down to its administrator.
  Cartao(semPlano, "S1", "20");                        // its administrator has no chart entry

  auto* j = new TForm_Cadastro_Cartao;
  QPointer<TForm_Cadastro_Cartao> guarda(j);
  j->show();
  QApplication::processEvents();
  ui_->clear();
  // Two confirmations are queued, as the receipt asks twice; the second question, at index 1,
  // carries the number of cards.
  ui_->answer(true);
  ui_->answer(true);
  j->RecebeBomPara();
  ASSERT_GE(ui_->boxes().size(), 2u);
  EXPECT_EQ(ui_->boxes()[1].text.toStdString(), "Existe 1Cartão a ser baixado.\nDeseja realmente executar baixa?");
  EXPECT_EQ(Status("V1"), "R");
  EXPECT_EQ(Status("V2"), "A");
  EXPECT_EQ(Status("S1"), "A");
  // 33.33 less 2 % (0.6666 -> 0.67), dated on the due date.
  EXPECT_EQ(Valor("SELECT to_char(com_vl_conta_movimento, 'FM990.00') || ' ' || to_char(com_dt_conta_movimento, "
                  "'YYYY-MM-DD') FROM conta_movimento WHERE com_cd_empresa = " + E()),
            "32.66 2025-02-03");
  // Nothing left: said so.
  ui_->clear();
  ui_->answer(true);
  // Moves the cards still open five days ahead, so that S1 is no longer due and the second run has
  // nothing to take.
  Insere("UPDATE cartao SET car_dt_bompara = now() + interval '5 days' WHERE car_cd_empresa = " + E() +
         " AND car_fl_status = 'A'");
  j->RecebeBomPara();
  EXPECT_EQ(UltimaMensagem(), "Não existe cartão pra ser baixado! ");

  // The write-off: a received card is refused; 121 characters asked again, 120 taken.
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_TRUE(Vai(*j, "S1"));
  ui_->clear();
  ui_->answer(true);
  // The confirmation is answered first, then the two texts in order: the long one is refused and
  // the prompt comes back for the one that fits.
  ui_->answerText(QString(121, QLatin1Char('x')));
  ui_->answerText(QString(120, QLatin1Char('y')));
  j->BT_EXCLUIRClick();
  EXPECT_EQ(Status("S1"), "B");
  EXPECT_EQ(Valor("SELECT length(car_ds_motivobaixa) FROM cartao WHERE car_cd_empresa = " + E() +
                  " AND car_ds_numerodocumento = 'S1'"),
            "120");
  // The warning is looked for among the boxes recorded, since its position in the list is of no
  // interest.
  bool avisou = false;
  for (const auto& b : ui_->boxes())
    avisou |= b.text == QStringLiteral("É preciso ter no máximo 120 caracteres na mensagem para efetuar a baixa(Exclusão)");
  EXPECT_TRUE(avisou);
  // V1's receipt is still the one movement: a write-off changes the card and posts nothing to the
  // account.
  EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE com_cd_empresa = " + E()), "1");
  j->close();
}

}  // namespace
}  // namespace qv::finance::teste
