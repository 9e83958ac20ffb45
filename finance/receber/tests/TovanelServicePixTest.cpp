// The Pix provider's refund client against its loopback fake: login, bearer token, refusals.
#include <gtest/gtest.h>

#include "core/base/Erros.h"
#include "finance/receber/TovanelServicePix.h"
#include "server/fakes/FakeTovanel.h"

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

}  // namespace
}  // namespace qv::finance
