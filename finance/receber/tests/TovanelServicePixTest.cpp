// The Pix provider's refund client against its loopback fake: login, bearer token, refusals.
#include <gtest/gtest.h>

#include "core/base/Erros.h"
#include "finance/receber/DevolucaoPix.h"
#include "finance/receber/TovanelServicePix.h"
#include "finance/tests/MensagemDeFalha.h"
#include "platform/data/DateTime.h"
#include "platform/os/InstallRoot.h"
#include "standins/FakeTovanel.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace qv::finance {
namespace {

TEST(TovanelServicePix, RefundsWithOneLoginAndReportsTheProvidersRefusal) {
  qvfakes::FakeTovanel tovanel("CONTA 1", "12345678000195", "CHAVE PIX 1");
  const std::string base = "http://127.0.0.1:" + std::to_string(tovanel.start()) + "/";
  TTovanelServicePix::EsqueceTokens();
  TTovanelServicePix pix({base, "CONTA 1", "12345678000195", "CAIXA-01", "CHAVE PIX 1"});
  std::string erro;
  EXPECT_TRUE(pix.Devolver("E1", erro));
  tovanel.refuse("E-2", 400, "Transação inexistente");
  EXPECT_FALSE(pix.Devolver("E-2", erro));
  EXPECT_EQ(erro, "Transação inexistente");
  ASSERT_EQ(tovanel.refunds().size(), 1u);
  // The refund names the company's Pix key, not the login's account; the segments travel encoded.
  EXPECT_EQ(tovanel.refunds()[0].conta, "CHAVE PIX 1");
  EXPECT_EQ(tovanel.logins(), 1);

  // A login the provider refuses is an error of its own, with the provider's text.
  TTovanelServicePix outra({base, "OUTRA", "12345678000195", "CAIXA-01", "CHAVE PIX 1"});
  try {
    outra.Devolver("E3", erro);
    ADD_FAILURE() << "refused login accepted";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Tovanel:Resultado Erro do Tovanel:{\"message\":\"Conta ou CNPJ não autorizado\"}");
  }
  tovanel.stop();
  // The provider unreachable: a refusal with the transport's text, never a success.
  TTovanelServicePix::EsqueceTokens();
  EXPECT_THROW(pix.Devolver("E4", erro), qv::core::AppError);
}

// The QR code of a payment: a refusal (400) is the provider's message after "Tovanel: " and leaves
// its log named after the request's reference; another status is a QR code without success; a
// transaction the provider does not know is neither approved nor cancelled.
TEST(TovanelServicePix, AQrCodeRefusalIsLoggedAndAnUnknownTransactionKeepsTheWindowWaiting) {
  const auto raiz = std::filesystem::temp_directory_path() / ("qv-pix-" + std::to_string(::getpid()));
  qv::os::InstallRoot::SetCaminho(raiz);
  qvfakes::FakeTovanel tovanel("", "", "CHAVE");
  const std::string base = "http://127.0.0.1:" + std::to_string(tovanel.start()) + "/";
  TTovanelServicePix::EsqueceTokens();
  TTovanelServicePix pix({base, "CONTA", "12345678000195", "CAIXA-01", "CHAVE"});
  tovanel.refuseQr(400, R"({"erro":{"mensagem":"Valor abaixo do mínimo"}})");
  try {
    pix.GerarQrCode(R"({"referenciaExterna":"REF-1","valor":0.5})");
    ADD_FAILURE() << "refused QR code accepted";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Tovanel: Valor abaixo do mínimo");
  }
  EXPECT_TRUE(std::filesystem::exists(raiz / "Log" / "Pix" /
                                      (qv::data::Date::Hoje().Formata("yyyy_mm_dd") + "_ErrorGerarQrCode_REF-1_.json")));
  tovanel.refuseQr(503, "");
  EXPECT_FALSE(pix.GerarQrCode(R"({"referenciaExterna":"REF-2","valor":5})").sucesso);
  tovanel.refuseQr(0, "");
  const auto qr = pix.GerarQrCode(R"({"referenciaExterna":"REF-3","valor":5})");
  EXPECT_TRUE(qr.sucesso);
  EXPECT_FALSE(qr.pagamentoQrCode.empty());
  const auto t = pix.ConsultarTransacao("DESCONHECIDA");
  EXPECT_FALSE(t.Aprovada());
  EXPECT_FALSE(t.Cancelada());
  tovanel.stop();
  qv::os::InstallRoot::SetCaminho({});
  std::error_code ec;
  std::filesystem::remove_all(raiz, ec);
}

TEST(TovanelServicePix, RefundRefusalsAreTranslated) {
  const struct {
    const char* resposta;
    const char* texto;
  } casos[] = {
      {"", "Código: 1 - Duplicidade - Já foi estornado anteriormente."},
      {R"({"erro":{"mensagem":"Erro na integração:{\"error\":{\"code\":16,\"description\":\"x\"}}"}})",
       "Código: 16 - Não há saldo suficiente para estornar o pix."},
      {R"({"erro":{"mensagem":"Erro:{\"error\":{\"code\":\"5\",\"description\":\"Chave inválida\"}}"}})",
       "Código: 5 - Chave inválida."},
      {"Serviço indisponível", "Serviço indisponível"},
      {R"({"erro":{"mensagem":"sem detalhe"}})", R"({"erro":{"mensagem":"sem detalhe"}})"},
  };
  for (const auto& c : casos) EXPECT_EQ(TTovanelServicePix::TraduzMensagemDevolucao(c.resposta), c.texto) << c.resposta;
}

// The provider on loopback with the maker's service account, a clock the test moves and an install
// root of its own for the logs.
class ProvedorPix : public ::testing::Test {
 protected:
  void SetUp() override {
    raiz_ = std::filesystem::temp_directory_path() /
            ("qv-pix-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    qv::os::InstallRoot::SetCaminho(raiz_);
    tovanel_.setServiceAccount("SERVICO", "11222333000181");
    base_ = "http://127.0.0.1:" + std::to_string(tovanel_.start()) + "/";
    TTovanelToken::SetRelogio([this] { return agora_; });
    TTovanelServicePix::EsqueceTokens();
  }
  void TearDown() override {
    tovanel_.stop();
    TTovanelToken::SetRelogio({});
    TTovanelServicePix::EsqueceTokens();
    qv::os::InstallRoot::SetCaminho({});
    std::error_code ec;
    std::filesystem::remove_all(raiz_, ec);
  }
  TTovanelServicePix Servico(const std::string& base) const {
    TTovanelServicePix::Acesso a{base, "CONTA 1", "12345678000195", "CAIXA-01", "CHAVE PIX 1"};
    a.cnpjFabricante = "11222333000181";
    a.contaFabricante = "SERVICO";
    a.chaveFabricante = "CHAVE SERVICO";
    return TTovanelServicePix(a);
  }
  static std::string Falha(const std::function<void()>& f) { return qv::finance::teste::MensagemDeFalha(f); }
  std::filesystem::path Log(const std::string& nome) const {
    return raiz_ / "Log" / "Pix" / (qv::data::Date::Hoje().Formata("yyyy_mm_dd") + "_" + nome + "_.json");
  }
  // Everything the program wrote under its install root.
  std::string Escrito() const {
    std::string tudo;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(raiz_, ec))
      if (e.is_regular_file()) {
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        tudo += ss.str();
      }
    return tudo;
  }

  qvfakes::FakeTovanel tovanel_{"CONTA 1", "12345678000195", "CHAVE PIX 1"};
  std::string base_;
  std::filesystem::path raiz_;
  TTovanelToken::Relogio::time_point agora_ = TTovanelToken::Relogio::time_point{} + std::chrono::hours(10);
};

// One login per token lifetime, renewed at its last second; a reply without a lifetime logs in on
// every call; the kind lists log the service account in for each list; no token reaches a file.
TEST_F(ProvedorPix, TheCompanysTokenLastsItsLifetimeAndTheServiceAccountLogsInForEachList) {
  auto pix = Servico(base_);
  pix.ConsultarTransacao("X1");
  pix.ConsultarTransacao("X1");
  agora_ += std::chrono::milliseconds(3598999);
  pix.ConsultarTransacao("X1");
  EXPECT_EQ(tovanel_.logins(), 1);
  agora_ += std::chrono::milliseconds(1);
  pix.ConsultarTransacao("X1");
  EXPECT_EQ(tovanel_.logins(), 2);
  EXPECT_EQ(tovanel_.loginBodies().front(), R"({"cnpj":"12345678000195","conta":"CONTA 1","pdv":"CAIXA-01"})");

  tovanel_.setTokenLifetime(-1);  // no "expiracao": never valid
  TTovanelServicePix::EsqueceTokens();
  pix.ConsultarTransacao("X1");
  pix.ConsultarTransacao("X1");
  EXPECT_EQ(tovanel_.logins(), 4);
  tovanel_.setTokenLifetime(3600);

  tovanel_.setKinds("multa", 200, R"([{"id":1,"descricao":"Valor fixo"},{"id":12,"descricao":"Percentual"}])");
  const auto multa = pix.CarregaComboMulta();
  ASSERT_EQ(multa.size(), 2u);
  EXPECT_EQ(multa[0].Descricao, "Valor fixo");
  EXPECT_EQ(multa[1].Id, 12);
  EXPECT_TRUE(pix.CarregaComboJuros().empty());  // an empty array
  tovanel_.setKinds("reducao", 401, R"({"message":"não"})");
  EXPECT_TRUE(pix.CarregaComboReducao().empty());
  tovanel_.setKinds("desconto", 400, R"({"erro":{"mensagem":"Lista indisponível"}})");
  EXPECT_EQ(Falha([&] { pix.CarregaComboDesconto(); }), "Tovanel: Lista indisponível");
  EXPECT_TRUE(std::filesystem::exists(Log("ErrorCarregaCombo")));
  tovanel_.setKinds("desconto", 200, R"({"id":1})");
  EXPECT_EQ(Falha([&] { pix.CarregaComboDesconto(); }), "Tovanel: A resposta da Tovanel não é uma lista de objetos JSON.");
  EXPECT_EQ(tovanel_.serviceLogins(), 5);
  EXPECT_EQ(tovanel_.kindRequests(), 5);
  EXPECT_EQ(tovanel_.logins(), 9);

  const auto escrito = Escrito();
  ASSERT_FALSE(escrito.empty());
  for (const auto& t : tovanel_.issuedTokens()) EXPECT_EQ(escrito.find(t), std::string::npos) << "token in a log";
}

// What every operation does with each answer: the provider's refusals, a refused login and the
// provider out of reach. Every failure begins with "Tovanel:"; a refund without a reply is never
// taken for an earlier refund.
TEST_F(ProvedorPix, EveryOperationFollowsTheFailureTable) {
  auto pix = Servico(base_);
  const std::string duplicada = "Código: 1 - Duplicidade - Já foi estornado anteriormente.";
  std::string erro;
  // Refunds: 204 is a success for both forms; the second refund of one transaction is the
  // provider's duplicate; a refusal's body is handed over for translation.
  EXPECT_TRUE(pix.Devolver("T1", erro));
  EXPECT_FALSE(pix.Devolver("T1", erro));
  EXPECT_EQ(TTovanelServicePix::TraduzMensagemDevolucao(erro), duplicada);
  EXPECT_TRUE(pix.Devolver(std::string("T2")).Cancelada());
  tovanel_.refuse("T3", 400, R"({"erro":{"mensagem":"Erro na integração:{\"error\":{\"code\":16}}"}})");
  const auto t3 = pix.Devolver(std::string("T3"));
  EXPECT_FALSE(t3.Cancelada());
  EXPECT_EQ(TTovanelServicePix::TraduzMensagemDevolucao(t3.msg), "Código: 16 - Não há saldo suficiente para estornar o pix.");
  // A query the provider refuses is an empty transaction, its reply logged.
  tovanel_.refuse("T4", 400, R"({"erro":{"mensagem":"não"}})");
  EXPECT_EQ(pix.ConsultarTransacao("T4").status, "");
  EXPECT_TRUE(std::filesystem::exists(Log("Transacao_T4")));
  // A QR refusal without the provider's message is named by its status.
  tovanel_.refuseQr(400, R"({"message":"Bad Request"})");
  EXPECT_EQ(Falha([&] { pix.GerarQrCode(R"({"referenciaExterna":"R1"})"); }),
            "Tovanel: Requisição recusada pelo provedor Pix (HTTP 400).");
  EXPECT_TRUE(std::filesystem::exists(Log("ErrorGerarQrCode_R1")));
  tovanel_.refuseQr(0, "");

  // A refused login fails every operation with the provider's reply.
  TTovanelServicePix::EsqueceTokens();
  tovanel_.refuseLogin(401, R"({"message":"Conta bloqueada"})");
  const std::string recusa = R"(Tovanel:Resultado Erro do Tovanel:{"message":"Conta bloqueada"})";
  EXPECT_EQ(Falha([&] { pix.GerarQrCode(R"({"referenciaExterna":"R2"})"); }), recusa);
  EXPECT_EQ(Falha([&] { pix.ConsultarTransacao("T5"); }), recusa);
  EXPECT_EQ(Falha([&] { pix.Devolver("T5", erro); }), recusa);
  EXPECT_EQ(Falha([&] { pix.Devolver(std::string("T5")); }), recusa);
  EXPECT_EQ(Falha([&] { pix.CarregaComboMulta(); }), recusa);
  tovanel_.refuseLogin(0, "");

  // The provider out of reach once the token is held: the refund reports the transport, never a
  // duplicate; the other operations fail.
  pix.ConsultarTransacao("T6");
  tovanel_.stop();
  erro.clear();
  EXPECT_FALSE(pix.Devolver("T6", erro));
  EXPECT_EQ(erro.rfind("Tovanel: ", 0), 0u) << erro;
  EXPECT_NE(TTovanelServicePix::TraduzMensagemDevolucao(erro), duplicada);
  EXPECT_EQ(pix.Devolver(std::string("T6")).msg.rfind("Tovanel: ", 0), 0u);
  for (const auto& f : std::vector<std::function<void()>>{[&] { pix.GerarQrCode("{}"); },
                                                           [&] { pix.ConsultarTransacao("T6"); },
                                                           [&] { pix.CarregaComboJuros(); }})
    EXPECT_EQ(Falha(f).rfind("Tovanel:", 0), 0u);
}

// The refund log: named by the moment and the user (nothing in the name leaves the folder), the
// transfer and the message on two lines.
TEST_F(ProvedorPix, TheRefundLogIsNamedByTheMomentAndTheUser) {
  const qv::data::DateTime quando(qv::data::Date(2026, 3, 3), qv::data::Time(9, 7, 5));
  const auto a = GravaLogDevolucao(R"({"autorizacao":"TX1"})", "Código: 5 - Chave inválida.", "ANA", quando);
  EXPECT_EQ(a, raiz_ / "Log" / "Pix" / "TDevolucao_pix_03032026090705_ANA.json");
  std::ifstream in(a, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "{\"autorizacao\":\"TX1\"}\r\nCódigo: 5 - Chave inválida.\r\n");
  EXPECT_EQ(GravaLogDevolucao("{}", "x", "../JOÃO:1", quando).filename().string(),
            "TDevolucao_pix_03032026090705_.._JOÃO_1.json");
}

}  // namespace
}  // namespace qv::finance
