// The accounting integration client against the web API fake: key creation and its error texts,
// documents sent intact, the sync mark, redirects followed, no session renewal.
#include "app/integracao/Dominio.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "core/net/Authorization.h"
#include "standins/Fakes.h"
#include "tests/support/Loopback.h"

using qv::app::TDominio;

// Gives each test its own fake web API and a session already logged in to it. The fake starts
// first, since its port is part of the session's address.
class DominioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    porta_ = api_.start();
    sessao_ = std::make_unique<qv::core::TAuthorization>("http://127.0.0.1:" + std::to_string(porta_) + "/");
    sessao_->CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
  }
  // The same credentials SetUp logs in with. Declared before sessao_, so the fake is destroyed
  // after the session that points at it.
  qvfakes::FakeWebApi api_{{{"11.222.333/0001-81", "ADMIN", "s3nha"}}};
  int porta_ = 0;
  std::unique_ptr<qv::core::TAuthorization> sessao_;
};

TEST_F(DominioTest, CriaChaveIntegracaoJudgesTheStatus) {
  struct Caso {
    int status;
    bool redireciona;
    bool ok;
    std::string erro;
  };
  // "antes" is the text erro holds before the call, so finding it afterwards proves the call did
  // not write to it. The rows with redireciona set check that the status judged is the one after
  // the redirect.
  const std::vector<Caso> casos = {
      {201, false, true, "antes"},
      {200, true, true, "antes"},
      {404, false, false, "Rota não localizada!"},
      {406, false, false, "Não foi possível gerar chave de integração, chave não pertence ao cnpj da empresa!"},
      {500, false, false, "Servidor não encontrado!"},
      {500, true, false, "Servidor não encontrado!"},
      {409, false, false, "antes"},  // any other status leaves the text as it was
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.status);
    api_.setIntegrationStatus(c.status, c.redireciona);
    std::string erro = "antes";
    TDominio d(*sessao_);
    EXPECT_EQ(d.CriaChaveIntegracao(erro), c.ok);
    EXPECT_EQ(erro, c.erro);
    EXPECT_EQ(d.UltimoStatus(), c.status);
  }
}

TEST_F(DominioTest, EnviaDocumentoKeepsTheXmlIntact) {
  // Mixes CRLF, a tab, a backslash, both kinds of quotes and accented letters, which JSON must
  // escape or carry as UTF-8 and give back unchanged.
  const std::string xml = "<?xml version=\"1.0\"?>\r\n<NFe a='1'>\n\t<x>ção \\ \"aspas\"</x></NFe>";
  EXPECT_TRUE(TDominio(*sessao_).EnviaDocumento(qv::app::kModuloNFCe, 4711, xml));
  // The second document goes through a redirect, so it is recorded only if the body is sent again
  // to the new address.
  api_.setIntegrationStatus(200, true);
  EXPECT_TRUE(TDominio(*sessao_).EnviaDocumento(qv::app::kModuloCTe, 12, "<CTe/>"));
  const auto enviados = api_.sentDocuments();
  ASSERT_EQ(enviados.size(), 2u);
  EXPECT_EQ(enviados[0].module, 2);
  EXPECT_EQ(enviados[0].document, 4711);
  EXPECT_EQ(enviados[0].xml, xml);
  EXPECT_EQ(enviados[1].module, 5);

  api_.setIntegrationStatus(500);
  EXPECT_FALSE(TDominio(*sessao_).EnviaDocumento(qv::app::kModuloNFe, 1, "<NFe/>"));
  EXPECT_EQ(api_.sentDocuments().size(), 2u);
}

TEST_F(DominioTest, ConsultaStatusDominioMarksOneDocument) {
  EXPECT_TRUE(TDominio(*sessao_).ConsultaStatusDominio("abc-123"));
  // An id travels encoded: it cannot add a query or reach another resource.
  EXPECT_TRUE(TDominio(*sessao_).ConsultaStatusDominio("a b?c=1"));
  // The fake reports the ids decoded. Sent raw, the second would end the path at its "?" and
  // arrive as a different id.
  EXPECT_EQ(api_.syncedIds(), (std::vector<std::string>{"abc-123", "a b?c=1"}));
  api_.setIntegrationStatus(404);
  EXPECT_FALSE(TDominio(*sessao_).ConsultaStatusDominio("abc-123"));
}

// TDominio has no retry loop, unlike the key window's Requisita: one request, no refresh, and the
// 401 is left for the caller to read.
TEST_F(DominioTest, AnExpiredTokenIsNotRenewed) {
  api_.expireAccessTokens();
  std::string erro;
  TDominio d(*sessao_);
  EXPECT_FALSE(d.CriaChaveIntegracao(erro));
  EXPECT_EQ(d.UltimoStatus(), 401);
  EXPECT_EQ(api_.refreshCount(), 0);
  EXPECT_EQ(api_.integrationRequests(), 1);
}

// Without an answer there is no status to judge, so the call raises instead of returning false.
TEST_F(DominioTest, ATransportFailureRaises) {
  api_.stop();
  std::string erro;
  EXPECT_ANY_THROW(TDominio(*sessao_).CriaChaveIntegracao(erro));
}

TEST(DominioRedirectTest, TheTokenDoesNotFollowARedirectToAnotherOrigin) {
  qvtest::LoopbackHttp outro, api;
  // "(nenhum)" tells a server never reached from one reached without the header, which leaves an
  // empty string.
  std::string vistoOutro = "(nenhum)", vistoApi;
  outro.Post("/recebe", [&](const httplib::Request& req, httplib::Response& res) {
    vistoOutro = req.get_header_value("Authorization");
    res.status = 201;
  });
  // Bound before the redirect is served, because the Location header needs the port. That server
  // handles only POST, so the 201 also shows that the method survived the redirect.
  const int portaOutro = outro.bind_to_any_port("127.0.0.1");
  api.Post("/sessions", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"accessToken":"tok","refreshToken":"r"})", "application/json");
  });
  api.Post("/integration/fiscal/create-key", [&](const httplib::Request& req, httplib::Response& res) {
    vistoApi = req.get_header_value("Authorization");
    res.status = 302;
    res.set_header("Location", "http://localhost:" + std::to_string(portaOutro) + "/recebe");
  });
  const int portaApi = api.bind_to_any_port("127.0.0.1");
  auto t1 = qvtest::serveInBackground(outro);
  auto t2 = qvtest::serveInBackground(api);

  qv::core::TAuthorization sessao("http://127.0.0.1:" + std::to_string(portaApi));
  sessao.CreateSession({"x", "y", "z"});
  std::string erro;
  EXPECT_TRUE(TDominio(sessao).CriaChaveIntegracao(erro));
  EXPECT_EQ(vistoApi, "Bearer tok");
  EXPECT_EQ(vistoOutro, "");

  // Both servers must stop before the joins, as their threads serve until then.
  outro.stop();
  api.stop();
  t1.join();
  t2.join();
}
