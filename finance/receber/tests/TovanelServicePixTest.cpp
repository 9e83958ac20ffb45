// The Pix provider's refund client against its loopback fake: login, bearer token, refusals.
#include <gtest/gtest.h>

#include "core/base/Erros.h"
#include "finance/receber/TovanelServicePix.h"
#include "platform/data/DateTime.h"
#include "platform/os/InstallRoot.h"
#include "server/fakes/FakeTovanel.h"

#include <filesystem>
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
    EXPECT_EQ(e.Mensagem(), "Tovanel:Resultdado Erro do Tovanel:{\"message\":\"Conta ou CNPJ não autorizado\"}");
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

}  // namespace
}  // namespace qv::finance
