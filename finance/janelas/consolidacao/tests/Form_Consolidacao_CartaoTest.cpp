// "Consolidação de Cartão" against the real server and the web API's stand-in: the acquirer's file
// walked into rows, a row dropped and taken again, the receipt refused without its data, the chosen
// cards received in one batch with their movements, the history workbook; a card received by
// another workstation meanwhile refusing the whole receipt.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/data/GatewaySQL.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/Authorization.h"
#include "core/base/Erros.h"
#include "finance/CentroCusto.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/consolidacao/Form_Consolidacao_Cartao.h"
#include "finance/receber/Cartao.h"
#include "finance/janelas/consolidacao/tests/ConsolidacaoTeste.h"
#include "finance/tests/FotoJanela.h"
#include "platform/text/Texto.h"
#include "standins/Fakes.h"
#include "tests/support/Zip.h"

namespace qv::finance::teste {
namespace {

using qv::data::Currency;
using qv::data::Date;

class Form_Consolidacao_CartaoTest : public ConsolidacaoDbTest {
 protected:
  // The document number is set after PreencheCartao and before Insere, so that it is part of the
  // inserted row. CODIGO is read after Insere, once the card has its key. The value travels as
  // text, which keeps "40.10" exact.
  std::int64_t Cartao(std::int64_t adm, const char* documento, const char* valor) {
    TCartao c;
    PreencheCartao(c, adm, valor, 1);
    c.SetCampo("NUMERODOCUMENTO", documento);
    c.Insere();
    return c.GetCampo("CODIGO").AsInt64();
  }
  // Reads the column itself rather than the window's rows, so a check on it tells what was stored.
  std::string Status(std::int64_t cartao) {
    return Valor("SELECT car_fl_status FROM cartao WHERE car_cd_cartao = " + std::to_string(cartao));
  }

  // The acquirer's file, and the web API's answer to it.
  std::string Arquivo(const std::string& nome, const nlohmann::json& resposta) {
    const std::string bytes = "Data;Autorizacao;Valor\r\n" + nome + "\r\n";
    api_.setUploadAnswer(qv::text::Sha256Hex(bytes), {200, resposta.dump()});
    return ConsolidacaoDbTest::Arquivo(nome + ".csv", bytes);
  }
  // The discount and its rate are derived from the two values: 100 gross and 97.5 net give a
  // discount of 2.5 and a rate of 2.5 %. A gross value of zero gives rate 0 instead of a division
  // by zero.
  static nlohmann::json Pagamento(const char* autorizacao, double valor, double liquido, int parcela = 1) {
    return {{"date", "10/03/2024"},        {"authorization", autorizacao}, {"paymentDate", "10/04/2024"},
            {"numberInstallments", 1},     {"status", "Pago"},             {"description", "Venda crédito"},
            {"value", valor},              {"brand", "VISA"},              {"installments", parcela},
            {"paymentValue", liquido},     {"discountValue", valor - liquido},
            {"discountRates", valor ? (valor - liquido) * 100 / valor : 0}};
  }
  static nlohmann::json Card(std::int64_t id, const char* documento, double valor) {
    return {{"id", id},      {"document", documento}, {"value", valor},  {"status", "A"},
            {"accountPlanId", 0}, {"costCenterId", 0}, {"brand", "VISA"}, {"description", "VISA CREDITO"}};
  }

};

// One window goes through the four steps in order, and each block starts from the state the one
// before it left. A block moved or removed changes what the later ones see.
TEST_F(Form_Consolidacao_CartaoTest, TheFileIsWalkedIntoRowsAndTheChosenCardsAreReceivedInOneBatch) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Consolidacao_Cartao"));
  const auto conta = NovaConta("ADQUIRENTE");
  const auto visa = NovaAdministradora(conta, 30);
  // c3 stays open in the database although the API's answers call it reconciled. Its state at the
  // end thus shows whether the window touched a card it gave no row to.
  const auto c1 = Cartao(visa, "D1", "100"), c2 = Cartao(visa, "D2", "40.10"), c3 = Cartao(visa, "D3", "50");
  const std::string saldoAntes = Saldo(conta);

  auto* j = new TForm_Consolidacao_Cartao;
  // The unique_ptr below owns the window. Were it also deleted on close, it would be destroyed
  // twice.
  j->setAttribute(Qt::WA_DeleteOnClose, false);
  std::unique_ptr<TForm_Consolidacao_Cartao> dono(j);
  j->UsaSessao(sessao_.get());
  j->show();
  EXPECT_EQ(j->Passo(), 1);
  FotoJanela(*j, "Form_Consolidacao_Cartao_passo1.png");

  // Files the walk stops at, and ones with nothing to reconcile: the window stays on step 1.
  struct Parada {
    // The refusals for a missing field start from a valid payment and spoil a single field, so the
    // message can come from that field alone.
    nlohmann::json resposta;
    const char* mensagem;
  } paradas[] = {
      {nlohmann::json::array({{{"payment", Pagamento("A9", 10, 9)}, {"card", nullptr}, {"consolidated", nullptr}}}),
       "Não existem cartões a serem consolidados nesse arquivo!"},
      {nlohmann::json::array(), "Não existe nenhum cartão nesse arquivo!"},
      {nlohmann::json::array({{{"payment", [] { auto p = Pagamento("A1", 10, 9); p["paymentDate"] = ""; return p; }()},
                               {"card", Card(c1, "D1", 100)}}}),
       "No arquivo possui um cartão data de pagamento. Entre em contato com a operadora!"},
      {nlohmann::json::array({{{"payment", [] { auto p = Pagamento("A1", 10, 9); p["description"] = ""; return p; }()}}}),
       "No arquivo possui um cartão tipo de lançamento. Entre em contato com a operadora!"},
      {nlohmann::json::array({{{"payment", [] { auto p = Pagamento("A1", 10, 9); p["date"] = nullptr; return p; }()}}}),
       "No arquivo possui um cartão sem data de lançamento. Entre em contato com a operadora!"},
      {nlohmann::json::array({{{"payment", Pagamento("A1", 10, 9)},
                               {"card", nullptr},
                               {"consolidated", Card(c3, "D3", 50)}}}),
       "Não existem cartões a serem consolidados nesse arquivo!"},
  };
  // The counter gives each file its own name, hence its own hash and its own answer.
  int n = 0;
  for (const auto& p : paradas) {
    SCOPED_TRACE(p.mensagem);
    // Cleared for each file, or a walk that said nothing would pass on the message of the file
    // before.
    ui_->clear();
    j->CarregaArquivo(Arquivo("parada" + std::to_string(++n), p.resposta));
    EXPECT_EQ(UltimaMensagem(), p.mensagem);
    EXPECT_EQ(j->Passo(), 1);
  }

  // Two payments of the same card give one row, counted once; a card already reconciled and a
  // payment without a card give none.
  ui_->clear();
  // The function takes the place of the file dialog. It runs at the click, and the answer is
  // registered there, before the window uploads the file.
  j->EscolheArquivo = [&] {
    return QString::fromStdString(Arquivo(
        "cielo",
        nlohmann::json::array({{{"payment", Pagamento("A1", 100, 97.5)}, {"card", Card(c1, "D1", 100)}, {"consolidated", nullptr}},
                               {{"payment", Pagamento("A2", 40.10, 39.1)}, {"card", Card(c2, "D2", 40.10)}},
                               {{"payment", Pagamento("A2", 40.10, 39.1)}, {"card", Card(c2, "D2", 40.10)}},
                               {{"payment", Pagamento("A3", 50, 49)}, {"consolidated", Card(c3, "D3", 50)}},
                               {{"payment", Pagamento("A4", 7, 6.8)}, {"card", nullptr}}})));
  };
  j->findChild<QToolButton*>(QStringLiteral("imgEnviarCsv"))->click();
  EXPECT_EQ(UltimaMensagem(), "");
  ASSERT_EQ(j->Passo(), 2);
  ASSERT_EQ(j->QtdLinhas(), 2);
  // 100 + 40.10: card D2 counts once although two payments name it.
  EXPECT_EQ(j->TextoTotalSelecionado().toStdString(), "Total selecionado: R$ 140,10");
  // This total takes in the five payments of the file, with or without a row: 100 + 40.10 + 40.10
  // + 50 + 7 = 237.20.
  EXPECT_EQ(j->TextoTotalConciliar().toStdString(), "Total a Conciliar: R$ 237,20");
  j->resize(1024, 640);
  FotoJanela(*j, "Form_Consolidacao_Cartao_passo2_1024x640.png");

  // Dropping a row takes its card from the total; taking it again puts it back.
  j->Linha(1)->findChild<QToolButton*>(QStringLiteral("Image3"))->click();
  EXPECT_EQ(j->TextoTotalSelecionado().toStdString(), "Total selecionado: R$ 100,00");
  j->Linha(0)->findChild<QToolButton*>(QStringLiteral("Image3"))->click();
  EXPECT_EQ(j->TextoTotalSelecionado().toStdString(), "Total selecionado: R$ 0,00");
  ui_->clear();
  // With both rows dropped the step cannot be left; the rows are taken again before the second
  // try.
  j->findChild<QToolButton*>(QStringLiteral("Image1"))->click();
  EXPECT_EQ(UltimaMensagem(), "Nenhum cartão foi selecionado");
  EXPECT_EQ(j->Passo(), 2);
  j->Linha(0)->findChild<QToolButton*>(QStringLiteral("Image3"))->click();
  j->Linha(1)->findChild<QToolButton*>(QStringLiteral("Image3"))->click();
  EXPECT_EQ(j->TextoTotalSelecionado().toStdString(), "Total selecionado: R$ 140,10");
  j->findChild<QToolButton*>(QStringLiteral("Image1"))->click();
  ASSERT_EQ(j->Passo(), 3);
  ASSERT_EQ(j->Recebimento().size(), 2u);
  EXPECT_EQ(j->TextoTotalBruto().toStdString(), "Total bruto: R$ 140,10");
  // Net values of the two chosen cards: 97.50 + 39.10 = 136.60.
  EXPECT_EQ(j->TextoTotalLiquido().toStdString(), "Total líquido: R$ 136,60");
  // The discount of the first card, 100 - 97.50.
  EXPECT_EQ(j->grRecebimento->item(0, 7)->text().toStdString(), "R$ 2,50");

  // Without remittance, chart entry and cost centre nothing is written.
  ui_->clear();
  j->findChild<QToolButton*>(QStringLiteral("Image4"))->click();
  // rfind with position 0 is a prefix test: the list of missing data that follows the heading may
  // change without breaking this.
  EXPECT_EQ(UltimaMensagem().rfind("Dados Inválidos!", 0), 0u) << UltimaMensagem();
  EXPECT_EQ(Status(c1), "A");

  // "Aplicar em todos" with a remittance, a cost centre and a chart entry.
  j->edtRemessa->setText(QStringLiteral("12"));
  j->lcbCentrodeCusto->setCurrentIndex(1);
  j->SetPlanoContaAplicar(1, QStringLiteral("1.1.01"), QStringLiteral("RECEITAS"));
  j->findChild<QToolButton*>(QStringLiteral("btnConfirmar"))->click();
  for (const auto& l : j->Recebimento()) {
    EXPECT_EQ(l.remessa, 12);
    EXPECT_EQ(l.planoConta, 1);
    // The key of the chosen cost centre depends on the database, so the check asks just for one
    // that is set.
    EXPECT_GT(l.centroCusto, 0);
  }
  FotoJanela(*j, "Form_Consolidacao_Cartao_passo3_1024x640.png");
  ui_->clear();
  ui_->answer(true);
  // Set before the click because a successful receipt goes straight on to export the workbook and
  // asks for a folder. The confirmation is answered beforehand for the same reason.
  j->EscolhePasta = [&] { return QString::fromStdString(pasta_); };
  j->findChild<QToolButton*>(QStringLiteral("Image4"))->click();
  ASSERT_EQ(j->Passo(), 4) << UltimaMensagem();
  EXPECT_EQ(Status(c1), "R");
  EXPECT_EQ(Status(c2), "R");
  EXPECT_EQ(Status(c3), "A");
  // c2 is the card the file names twice: 39.10 received, not 78.20, and a commission of 40.10 -
  // 39.10 = 1.00.
  EXPECT_EQ(Valor("SELECT car_cd_remessa || ' ' || to_char(car_vl_recebido, 'FM990.00') || ' ' || "
                  "to_char(car_vl_comissao, 'FM990.00') FROM cartao WHERE car_cd_cartao = " + std::to_string(c2)),
            "12 39.10 1.00");
  // Each card posted its net value to the administrator's account.
  EXPECT_EQ(saldoAntes, "0.00");
  EXPECT_EQ(Saldo(conta), "136.60");
  EXPECT_EQ(UltimaMensagem(), "Arquivo gerado com sucesso!");
  ASSERT_FALSE(j->UltimaPlanilha().empty());
  EXPECT_NE(j->UltimaPlanilha().find("log_consolidacao_de_cartao_"), std::string::npos);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(j->UltimaPlanilha())));
  // Binary mode, since a translated line end would corrupt the zip.
  std::ifstream planilha(j->UltimaPlanilha(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(planilha)), std::istreambuf_iterator<char>());
  // The three sheets in order; the not-found one lists the payment without a card and the second
  // payment of a card the file names twice.
  const auto partes = qvtest::MembrosZip(bytes);
  ASSERT_TRUE(partes.count("xl/workbook.xml"));
  const std::string livro = partes.at("xl/workbook.xml");
  // npos is the largest value of its type, so a missing first or second sheet breaks the ascending
  // order by itself. The third has nothing after it to be compared with and is tested against
  // npos.
  const auto a = livro.find("name=\"Cartões não encontrados\""), b = livro.find("name=\"Cartões não consolidados\""),
             c = livro.find("name=\"Cartões consolidados\"");
  EXPECT_TRUE(a != std::string::npos && a < b && b < c && c != std::string::npos) << livro;
  const std::string textos = partes.count("xl/sharedStrings.xml") ? partes.at("xl/sharedStrings.xml") : "";
  // A2 and A4 are authorizations from the not-found sheet, D1 and D2 documents of the received
  // cards, and the last two are column headings.
  for (const char* t : {"A2", "A4", "D1", "D2", "VALORCOMISSAO", "BANDEIRA"})
    EXPECT_NE(textos.find(t), std::string::npos) << t;
  EXPECT_EQ(textos.find("A3"), std::string::npos) << "a card already reconciled is in no sheet";
  const std::string consolidados = partes.at("xl/worksheets/sheet3.xml");
  // The value is a numeric cell, 40.1, and not the formatted text "40,10".
  EXPECT_NE(consolidados.find("<v>40.1</v>"), std::string::npos) << consolidados;
  FotoJanela(*j, "Form_Consolidacao_Cartao_passo4.png");
  j->findChild<QToolButton*>(QStringLiteral("Image10"))->click();
  EXPECT_EQ(j->Passo(), 1);

  // A cancelled folder picker writes nothing and says nothing.
  ui_->clear();
  // An empty path is how the picker reports that it was cancelled.
  j->EscolhePasta = [] { return QString(); };
  const std::string antes = j->UltimaPlanilha();
  j->ExportaHistorico();
  EXPECT_EQ(j->UltimaPlanilha(), antes);
  EXPECT_TRUE(ui_->boxes().empty());
}

TEST_F(Form_Consolidacao_CartaoTest, ACardReceivedByAnotherWorkstationMeanwhileRefusesTheWholeReceipt) {
  const auto conta = NovaConta("ADQUIRENTE");
  const auto visa = NovaAdministradora(conta, 30);
  const auto c1 = Cartao(visa, "D1", "100"), c2 = Cartao(visa, "D2", "40");
  // Taken once both cards exist, so a later difference could come from a receipt alone.
  const std::string saldoAntes = Saldo(conta);
  // This workstation's batch is queued after it read both cards open, as the receipt does; the
  // other one receives D2 before the batch reaches the server.
  auto& gw = qv::core::GatewaySQL();
  gw.AbreTransacaoWeb();
  for (const auto c : {c1, c2}) {
    // The state check is queued ahead of the card's own update and in the same batch. It is
    // therefore judged when the batch runs, not when this line does.
    gw.Executa("SELECT financeiro.exige_situacao_cartao(" + std::to_string(c) + ", ARRAY['A'])", "TCartao");
    TCartao cartao;
    // The read still finds D2 open, as the other workstation's change comes after the loop.
    ASSERT_TRUE(cartao.Read(std::to_string(c)));
    cartao.SetCampo("STATUS", "R");
    cartao.SetCampo("DATAREMESSA", Date(2024, 4, 10));
    cartao.SetCampo("REMESSA", 1);
    cartao.SetCampo("VALRECEBIDO", cartao.GetCampo("VALOR"));
    cartao.SetCampo("CODPLANOCONTA", 1);
    cartao.SetCampo("CODCENTROCUSTO", 1);
    cartao.Atualiza();
  }
  // Changes the state and nothing else, outside the queued batch, as the other workstation's
  // receipt.
  Insere("UPDATE cartao SET car_fl_status = 'R' WHERE car_cd_cartao = " + std::to_string(c2));
  mensagens_.clear();
  // A refusal may come back as false or as SilentAbort; both end as false here, and a commit that
  // went through leaves true.
  bool gravou = true;
  try {
    gravou = gw.ComiteWeb("TCartao");
  } catch (const qv::core::SilentAbort&) {  // the refusal was told through the notifier
    gravou = false;
  }
  EXPECT_FALSE(gravou);
  // The gateway outlives this test, so a transaction still open is closed before the checks go on.
  if (gw.EmTransacao()) gw.RollbackWeb();
  // The text may reach the notifier or a message box, so the two are searched together.
  EXPECT_NE((mensagens_ + UltimaMensagem()).find("O cartão " + std::to_string(c2) + " foi alterado por outra operação"),
            std::string::npos)
      << mensagens_ << UltimaMensagem();
  // D1 was still open and passed its own check. That it stays "A" shows the batch is undone as a
  // whole and not card by card.
  EXPECT_EQ(Status(c1), "A");
  EXPECT_EQ(Saldo(conta), saldoAntes);
}

}  // namespace
}  // namespace qv::finance::teste
