// The server list at start: the reply's two shapes, the cached copy and its round trip.
#include "app/abertura/ServidorAplicacao.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include "core/base/API.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "tests/support/Loopback.h"
#include "platform/os/SettingsStore.h"

using namespace qv::app;

namespace {

// Runs a loopback HTTP server whose answer each test picks through status_ and resposta_, with the
// session pointed at it and the install root in a scratch folder.
class ServidorAplicacaoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = qvnettest::Scratch("qv_servidores");
    qv::os::InstallRoot::SetCaminho(root_);
    // The handler reads both members when a request arrives, so a test changes the next answer by
    // assigning them, without registering the route again.
    http_.Get("/quorvane/srv1/servidor_aplicacao", [this](const httplib::Request&, httplib::Response& res) {
      res.status = status_;
      res.set_content(resposta_, "application/json");
    });
    // The system picks a free port, which must be known before the session's server address is
    // filled in below.
    porta_ = http_.bind_to_any_port("127.0.0.1");
    // Running before the test goes on: a stop that came first would leave the listener waiting for ever.
    thread_ = qvtest::serveInBackground(http_);
    qv::core::TServidor s;
    s.url = "http://127.0.0.1";
    s.porta_url = porta_;
    s.ip = "127.0.0.2";  // nothing answers there: a failed call stays failed
    sessao_ = std::make_unique<qvnettest::FakeSessao>(s);
    dao_ = std::make_unique<qv::core::TDAOConexao>();
  }
  // The listener has to be stopped before the join, which waits for its thread to end. The
  // connection goes before the session it was built under, and the folder is removed last.
  void TearDown() override {
    http_.stop();
    thread_.join();
    dao_.reset();
    sessao_.reset();
    qv::os::InstallRoot::SetCaminho({});
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path root_;
  qvtest::LoopbackHttp http_;
  std::thread thread_;
  int porta_ = 0;
  int status_ = 200;
  std::string resposta_;
  std::unique_ptr<qvnettest::FakeSessao> sessao_;
  std::unique_ptr<qv::core::TDAOConexao> dao_;
};

// The accents and the dash take several bytes each in UTF-8. The text is compared as stored, then
// again after parsing into the dataset, so a wrong conversion in either step shows.
TEST_F(ServidorAplicacaoTest, CacheRoundTripKeepsTheReplyWithItsAccents) {
  const std::string resposta =
      R"({"data":[{"codigo":2,"ip":"10.0.0.2","nome_exibicao":"São João – Produção","porta":9030,"codigo_tenante":7}]})";
  ASSERT_TRUE(qv::core::API::GravarServidores(resposta));
  EXPECT_EQ(qv::core::API::CarregaServidores(), resposta);
  ASSERT_TRUE(CarregaListaServidores(*dao_, qv::core::API::CarregaServidores()));
  dao_->cdsServidor.First();
  EXPECT_EQ(dao_->cdsServidor.FieldByName("nome_exibicao").AsString(), "São João – Produção");
  EXPECT_EQ(dao_->cdsServidor.FieldByName("codigo_tenante").AsInteger(), 7);
}

// A reply with rows wins, whether they sit under data or items. An empty list, an error status or
// a body that is not a list falls back to the cache, and without a cache the call returns false.
// The cached row has codigo 5, which no reply uses, so the code read tells the source.
TEST_F(ServidorAplicacaoTest, ReplyShapesAndTheCacheFallback) {
  const std::string cache =
      R"({"data":[{"codigo":5,"ip":"10.0.0.5","nome_exibicao":"Cache","porta":9030,"codigo_tenante":5}]})";
  struct Caso {
    const char* nome;
    int status;
    std::string resposta;
    bool comCache;
    bool ok;
    int codigo;  // first row's codigo
  } casos[] = {
      {"items only", 200,
       R"({"items":[{"codigo":3,"ip":"1.2.3.4","nome_exibicao":"B","porta":1,"codigo_tenante":3}]})", false, true, 3},
      {"empty data, rows under items", 200,
       R"({"data":[],"items":[{"codigo":4,"ip":"1.2.3.4","nome_exibicao":"C","porta":1,"codigo_tenante":4}]})", false,
       true, 4},
      {"200 with an empty list uses the cache", 200, R"({"data":[]})", true, true, 5},
      {"an error status uses the cache", 500, R"({"erro":"x"})", true, true, 5},
      {"not a list uses the cache", 200, "<html/>", true, true, 5},
      {"neither", 503, R"({"erro":"x"})", false, false, 0},
  };
  for (const auto& c : casos) {
    // A good reply is itself cached, so the rows of an earlier case would otherwise make the last
    // case, "neither", succeed.
    std::filesystem::remove(qv::os::SettingsStore::ArquivoPadrao());
    if (c.comCache) {
      ASSERT_TRUE(qv::core::API::GravarServidores(cache));
    }
    // Rows left from the previous case could pass for the result of this one.
    dao_->cdsServidor.EmptyDataSet();
    status_ = c.status;
    resposta_ = c.resposta;
    EXPECT_EQ(VerificaServidores(*dao_), c.ok) << c.nome;
    if (c.ok) {
      dao_->cdsServidor.First();
      EXPECT_EQ(dao_->cdsServidor.FieldByName("codigo").AsInteger(), c.codigo) << c.nome;
    }
    // Cases that start with a cache are left out: there the stored text is the seeded list and not
    // the reply.
    if (c.ok && !c.comCache) {
      EXPECT_EQ(qv::core::API::CarregaServidores(), c.resposta) << c.nome << ": a good reply replaces the cache";
    }
  }
}

// With the listener stopped the request gets no answer at all, unlike the error status above, and
// this test has written no cache to fall back on.
TEST_F(ServidorAplicacaoTest, UnreachableServerWithoutCacheGivesNoList) {
  http_.stop();
  EXPECT_FALSE(VerificaServidores(*dao_));
  EXPECT_TRUE(dao_->cdsServidor.IsEmpty());
}

}  // namespace
