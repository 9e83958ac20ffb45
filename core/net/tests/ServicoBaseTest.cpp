// REST services, controllers and the statement client against small loopback servers that can
// fail on purpose.
#include "core/net/ServicoBase.h"
#include "tests/support/Loopback.h"

#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/net/Configuracao.h"
#include "core/net/ControleServidorAntigo.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "platform/text/Arquivo.h"

using namespace qv::core;

namespace {

// A port nothing listens on.
int PortaMorta() {
  // The address is zeroed, so its port is 0 and bind lets the system pick a free one; getsockname
  // reads that number back. The socket is bound but never listens, and once it is closed a
  // connection to the port on the loopback address is refused at once instead of waiting for a
  // timeout.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  // In and out: getsockname needs the buffer's size going in and writes the address's real size
  // over it.
  socklen_t n = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  ::close(fd);
  // The port sits in the address in network byte order, while the servers and clients here take a
  // plain int.
  return ntohs(a.sin_port);
}

// Answers every request with the given status and body, counting hits and keeping the last request;
// `retido`: the answers wait until the server goes.
class Servidor {
 public:
  // The handler runs on the server's thread long after the constructor has returned, so status,
  // body and `retido` are captured by value. It also keeps `this`, so the object must stay where
  // it was built.
  Servidor(int status, std::string corpo, bool retido = false) {
    auto h = [this, status, corpo, retido](const httplib::Request& req, httplib::Response& res) {
      // Counted before the wait on the gate below, so a request whose answer is held back already
      // shows in `hits`.
      ++hits;
      {
        // The lock covers the copies alone and is released before the gate: a held answer must not
        // keep Caminho() blocked on the test's thread.
        std::lock_guard l(m);
        // `target` is the path and query as they came over the wire, still percent-encoded, which
        // is what lets a test check the encoding.
        ultimoCaminho = req.target;
        ultimoCorpo = req.body;
        corpos.push_back(req.body);
        ultimaSecao = req.get_header_value("SecaoID");
        ultimaAutorizacao = req.get_header_value("Authorization");
        ultimaFaixa = req.get_header_value("Faixa");
      }
      if (retido) retencao.wait();
      // With falhasAntes = 3 the hits 1, 2 and 3 are answered with statusFalha and hit 4 with the
      // status given to the constructor; at 0 no hit fails.
      const bool falha = hits.load() <= falhasAntes.load();
      res.status = falha ? statusFalha.load() : status;
      if (falha && !esperaPedida.empty()) res.set_header("Retry-After", esperaPedida);
      // Each answer brings another session id, "secao-1" for the first hit and "secao-2" for the
      // second, so a test can tell which answer the session's id came from.
      res.set_header("SecaoID", "secao-" + std::to_string(hits.load()));
      res.set_content(corpo, "application/json");
    };
    http.Get(".*", h);
    http.Post(".*", h);
    http.Put(".*", h);
    http.Delete(".*", h);
    // Bound here and not on the background thread, so `porta` is known when the constructor
    // returns and a test can build its session and client from it at once.
    porta = http.bind_to_any_port("127.0.0.1");
    fio = qvtest::serveInBackground(http);
  }
  ~Servidor() {
    // The gate opens first: a handler still waiting in it would keep the server's thread from
    // ending and the join would hang. The join comes before the members go, since the handlers use
    // the mutex, the strings and the counters.
    retencao.open();
    http.stop();
    fio.join();
  }
  std::string Caminho() {
    std::lock_guard l(m);
    return ultimoCaminho;
  }

  qvtest::Gate retencao;
  qvtest::LoopbackHttp http;
  int porta = 0;
  std::atomic<int> hits{0};
  std::atomic<int> falhasAntes{0};  // the first ones are answered 503, as a server whose database is lost
  std::atomic<int> statusFalha{503};
  std::string esperaPedida;  // their Retry-After, when set (before the first request)
  // Guards the strings of the last request and `corpos`, which the handler writes on the server's
  // side. The tests that read them without it do so after the call that caused the request has
  // returned.
  std::mutex m;
  std::string ultimoCaminho, ultimoCorpo, ultimaSecao, ultimaAutorizacao, ultimaFaixa;
  // Every body in order of arrival, so that the copies of a save sent again can be compared with
  // one another.
  std::vector<std::string> corpos;

 private:
  std::thread fio;
};

// Gives each test a scratch install root, the credential pair "qv"/"segredo" and a repeat window
// of 3 seconds. All three are process-wide settings, so TearDown has to put them back or the next
// test in the program would run with them.
class ServicoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = qvnettest::Scratch("qvnet_servico");
    qv::os::InstallRoot::SetCaminho(root_);
    ConfiguracaoRede cfg;
    cfg.servidorUsuario = "qv";
    cfg.servidorSenha = "segredo";
    SetConfiguracaoRede(cfg);
    // A save sent again waits seconds between its copies: these servers answer at once.
    TServicoBase::SetJanelaRepeticao(std::chrono::seconds(3));
  }
  void TearDown() override {
    TServicoBase::SetJanelaRepeticao(std::chrono::seconds(30));
    SetConfiguracaoRede({});
    // The root is unset before its directory is deleted, so that the process isn't left pointing
    // at a directory that is gone.
    qv::os::InstallRoot::SetCaminho({});
    std::filesystem::remove_all(root_);
  }
  // The session's server: its name on `portaUrl`, its direct address on `portaIp`.
  static TServidor Em(int portaUrl, int portaIp, std::string ip = "127.0.0.1") {
    // The two ports decide where a request goes first and where its repeat goes: a test gives a
    // dead port as `portaUrl` to force the direct address. Tests that count the copies sent to one
    // server pass an empty `ip`, so that the session names no direct address.
    TServidor s;
    // Shows up in the expected paths as "srv5".
    s.codigo = 5;
    s.url = "http://localhost";
    s.porta_url = portaUrl;
    s.ip = std::move(ip);
    s.porta_ip = portaIp;
    return s;
  }
  std::filesystem::path root_;
};

TEST_F(ServicoTest, GetBuildsThePathSendsTheSessionIdAndKeepsTheOneReturned) {
  Servidor srv(200, R"({"status":"ok"})");
  qvnettest::FakeSessao sessao(Em(srv.porta, srv.porta));
  sessao.SetSecaoID("minha");
  TRESTClient cliente("http://localhost", srv.porta);
  cliente.Usuario = "qv";
  cliente.Senha = "segredo";
  TServicoBase servico(&cliente);
  EXPECT_EQ(servico.Prefixo(), "/quorvane/srv5/");

  // The list's items become path segments, each encoded by itself: the space of "11 222/333" turns
  // into %20 and its slash into %2F, so the document number stays one segment instead of splitting
  // in two.
  const TRESTResponse r = servico.get("servidor_empresa", {"documento", "11 222/333"});
  EXPECT_EQ(r.ResponseCode, 200);
  EXPECT_EQ(r.BodyAsString, R"({"status":"ok"})");
  EXPECT_EQ(srv.Caminho(), "/quorvane/srv5/servidor_empresa/documento/11%20222%2F333");
  EXPECT_EQ(srv.ultimaSecao, "minha");
  // rfind with position 0 looks at the start alone, so this is a "starts with" test; the encoded
  // pair after it is left unchecked.
  EXPECT_EQ(srv.ultimaAutorizacao.rfind("Basic ", 0), 0u);
  // The first answer's id has replaced "minha" in the session, and the next request below must
  // carry it.
  EXPECT_EQ(sessao.SecaoID(), "secao-1");

  servico.Pesquisar("servidor_empresa", {"documento", "1"}, {{"IR", "12 3"}});
  EXPECT_EQ(srv.ultimaSecao, "secao-1");
  EXPECT_EQ(srv.Caminho(), "/quorvane/srv5/servidor_empresa/documento/1?IR=12%203");
}

// The server no longer knows the session: before a login the request goes once more on the new session
// the answer brought; after one the refusal is handed back for its message (log in again), not repeated.
// The commit position a server answers is sent back with every later request of the session, to any
// server: the furthest answered is kept (positions compare as two hexadecimal halves, so "A/0" lies
// past "9/FFFFFFFF"), an earlier or missing one leaves it as it is. A new session id starts with none.
TEST_F(ServicoTest, TheFurthestCommitPositionAnsweredGoesBackWithEveryRequestOfTheSession) {
  // One answer per request, "" standing for an answer without the header. Request k + 1 shows what
  // was kept after answer k: 9/FFFFFFFF, then A/0, still A/0 after the earlier 9/FFFFFFFF and
  // after the missing one, then A/10.
  const std::vector<std::string> respostas = {"9/FFFFFFFF", "A/0", "9/FFFFFFFF", "", "A/10"};
  std::vector<std::string> enviadas;
  std::mutex m;
  qvtest::LoopbackHttp http;
  std::size_t n = 0;
  // The handler holds the locals by reference, which works because the server is stopped and its
  // thread joined before any of them goes out of scope.
  http.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard l(m);
    enviadas.push_back(req.get_header_value("SecaoPosicao"));
    // Requests past the end of the list get no position, so the sixth and seventh answers change
    // nothing.
    if (n < respostas.size() && !respostas[n].empty()) res.set_header("SecaoPosicao", respostas[n]);
    ++n;
    res.set_content("{}", "application/json");
  });
  const int porta = http.bind_to_any_port("127.0.0.1");
  std::thread fio = qvtest::serveInBackground(http);
  {
    qvnettest::FakeSessao sessao(Em(porta, porta));
    TRESTClient cliente("http://localhost", porta);
    TServicoBase servico(&cliente);
    // Runs one time more than there are answers (6 for 5), because the position of the fifth
    // answer can only be seen in the sixth request.
    for (std::size_t k = 0; k <= respostas.size(); ++k) EXPECT_EQ(servico.get("servidor").ResponseCode, 200);
    // Another session (a new login's id): nothing of the last one's goes with it.
    sessao.SetSecaoID("outra");
    EXPECT_EQ(servico.get("servidor").ResponseCode, 200);
  }
  http.stop();
  fio.join();
  // Six requests of the loop and one of the other session make 7. An ASSERT, since the indexing
  // below would read out of bounds if fewer had arrived.
  ASSERT_EQ(enviadas.size(), respostas.size() + 2);
  EXPECT_EQ(enviadas.back(), "");
  // The first request may carry what an earlier test left: from the second on, what was answered.
  EXPECT_EQ(enviadas[1], "9/FFFFFFFF");
  EXPECT_EQ(enviadas[2], "A/0");
  EXPECT_EQ(enviadas[3], "A/0");
  EXPECT_EQ(enviadas[4], "A/0");
  EXPECT_EQ(enviadas[5], "A/10");
}

// Runs the same exchange twice, the user id alone deciding the outcome. Before the login "velha"
// is refused and the request goes again with "nova", giving 200 after two hits; after it the 401
// comes back after one hit. The session ends with "nova" both times, as even a refusal's id is
// kept.
TEST_F(ServicoTest, ALostSessionIsReplacedOnceBeforeALoginAndReportedAfterOne) {
  struct Anonima : qvnettest::FakeSessao {
    using FakeSessao::FakeSessao;
    // User 0 is what makes the session count as not yet logged in; FakeSessao answers 7.
    std::int64_t IDUsuario() const override { return 0; }
  };
  for (const bool logada : {false, true}) {
    SCOPED_TRACE(logada ? "logged in" : "before the login");
    std::atomic<int> hits{0};
    std::vector<std::string> enviadas;
    std::mutex m;
    qvtest::LoopbackHttp http;
    http.Post(".*", [&](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard l(m);
        enviadas.push_back(req.get_header_value("SecaoID"));
      }
      // Hit 1 is refused and brings the new id; a later one is accepted and echoes the id it came
      // with, so a repeat that still carried "velha" would leave "velha" in the session.
      const bool primeira = ++hits == 1;
      res.set_header("SecaoID", primeira ? "nova" : req.get_header_value("SecaoID"));
      if (primeira) {
        res.status = 401;
        res.set_content(R"({"erro":"Sua sessão no servidor expirou. Entre no sistema de novo.","sessao":"expirada"})",
                        "application/json");
      } else {
        res.set_content(R"({"ok":true})", "application/json");
      }
    });
    const int porta = http.bind_to_any_port("127.0.0.1");
    auto fio = qvtest::serveInBackground(http);
    // An Anonima may be held and deleted through a pointer to its base because FakeSessao's
    // destructor is virtual.
    std::unique_ptr<qvnettest::FakeSessao> sessao = logada ? std::make_unique<qvnettest::FakeSessao>(Em(porta, porta))
                                                           : std::make_unique<Anonima>(Em(porta, porta));
    sessao->SetSecaoID("velha");
    TRESTClient cliente("http://localhost", porta);
    TServicoBase servico(&cliente);
    const TRESTResponse r = servico.post("antigoservidor/consulta", "{}");
    // The server's thread is joined before the checks, so `enviadas` can be read below without the
    // lock.
    http.stop();
    fio.join();
    EXPECT_EQ(r.ResponseCode, logada ? 401 : 200);
    EXPECT_EQ(hits, logada ? 1 : 2);
    const std::vector<std::string> esperadas = logada ? std::vector<std::string>{"velha"}
                                                      : std::vector<std::string>{"velha", "nova"};
    EXPECT_EQ(enviadas, esperadas);
    EXPECT_EQ(sessao->SecaoID(), "nova");
  }
}

// Each case counts the requests that reach the direct address. A failed connection is repeated
// there even without the flag, a 503 with it, a 502 without it is not, and a 404 or 401 is not
// even with it: those are answers.
TEST_F(ServicoTest, RetriesExactlyOnceOnTheDirectAddressAndNeverOnA4xx) {
  struct Caso {
    const char* nome;
    int statusPrimeiro;  // 0: nothing listens on the server's address
    bool repete;
    int hitsDireto;
  } casos[] = {
      {"transport error", 0, false, 1},
      {"503 with the repeat flag", 503, true, 1},
      {"502 without the repeat flag", 502, false, 0},
      {"404", 404, true, 0},
      {"401", 401, true, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The direct server fails too, so a service that went on trying would show as more than one
    // hit, and the status says which server's answer was handed back.
    Servidor direto(503, R"({"erro":"ainda fora"})");
    std::unique_ptr<Servidor> primeiro;
    if (c.statusPrimeiro) primeiro = std::make_unique<Servidor>(c.statusPrimeiro, "{}");
    // The dead port stands in for the session's server in the case whose status is 0; there the
    // repeat is the only request that any server sees.
    const int portaUrl = primeiro ? primeiro->porta : PortaMorta();
    qvnettest::FakeSessao sessao(Em(portaUrl, direto.porta));
    TRESTClient cliente("http://localhost", portaUrl);
    TServicoBase servico(&cliente);
    const TRESTResponse r = servico.get("servidor", {}, {}, c.repete);
    EXPECT_EQ(direto.hits, c.hitsDireto);
    if (primeiro) {
      EXPECT_EQ(primeiro->hits, 1);
    }
    EXPECT_EQ(r.ResponseCode, c.hitsDireto ? 503 : c.statusPrimeiro) << "the failing repeat is handed back as it is";
  }
}

// Tells two failures of a write apart. A 503 came from a server that had the request, so it is
// handed back and the direct address sees nothing; a refused connection proves nothing was
// delivered, so the write goes to the direct address and succeeds there.
TEST_F(ServicoTest, AWriteIsRepeatedOnlyWhenItNeverReachedTheServer) {
  Servidor direto(200, R"({"ok":true})");
  {
    Servidor primeiro(503, R"({"erro":"resultado incerto"})");
    qvnettest::FakeSessao sessao(Em(primeiro.porta, direto.porta));
    TRESTClient cliente("http://localhost", primeiro.porta);
    TServicoBase servico(&cliente);
    EXPECT_EQ(servico.post("antigoservidor/executa", "{}").ResponseCode, 503);
    EXPECT_EQ(direto.hits, 0) << "the write may have been committed: never sent twice";
  }
  // Built after the block above has ended, on purpose: FakeSessao's destructor clears the current
  // session whichever it is, so an earlier one dying later would leave this test without a
  // session.
  qvnettest::FakeSessao sessao(Em(PortaMorta(), direto.porta));
  TRESTClient cliente("http://localhost", sessao.servidor_.porta_url);
  TServicoBase servico(&cliente);
  EXPECT_EQ(servico.post("antigoservidor/executa", "{}").ResponseCode, 200);
  EXPECT_EQ(direto.hits, 1);
}

// A save carries an identity of its own; unanswered (the server lost its database, or the connection
// dropped), it is sent again with the same identity until an answer comes, since the server answers a
// copy of a committed save with its first answer. A 4xx is an answer: never sent again.
TEST_F(ServicoTest, ASaveWithItsIdentityIsSentAgainUntilAnsweredAlwaysWithTheSameIdentity) {
  Servidor servidor(200, R"({"ok":true,"linhas":[1]})");
  // The first three copies are answered 503 and the fourth 200, hence the 4 hits expected below.
  servidor.falhasAntes = 3;
  qvnettest::FakeSessao sessao(Em(servidor.porta, servidor.porta, ""));
  TControleServidorAntigo controle;
  controle.executa({{"INSERT INTO x VALUES (1)", false}}, 1, 2, 3, "teste");
  ASSERT_EQ(servidor.hits, 4);
  // A set, so equal identities fall together and one element means every copy had the same. A body
  // without the member would add "", which the length check below rules out.
  std::set<std::string> identidades;
  for (const auto& corpo : servidor.corpos) identidades.insert(nlohmann::json::parse(corpo).value("pedido", ""));
  ASSERT_EQ(identidades.size(), 1u) << "every copy carries the first's identity";
  const std::string id = *identidades.begin();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;

  // This is hit 5, past the three failures, so it is answered the first time and `ultimoCorpo` is
  // the body of this save.
  controle.executa({{"INSERT INTO x VALUES (2)", false}}, 1, 2, 3, "teste");
  EXPECT_NE(nlohmann::json::parse(servidor.ultimoCorpo).value("pedido", ""), id) << "another save, another identity";

  Servidor recusa(422, R"({"erro":"recusado"})");
  // Takes over as the current session, so the controller built next talks to the refusing server.
  // The first session is not used again after this.
  qvnettest::FakeSessao outra(Em(recusa.porta, recusa.porta, ""));
  TControleServidorAntigo controleRecusa;
  EXPECT_ANY_THROW(controleRecusa.executa({{"INSERT INTO x VALUES (3)", false}}, 1, 2, 3, "teste"));
  EXPECT_EQ(recusa.hits, 1);
}

// Refused for the network's share of the server (429 with Retry-After: nothing of it ran), a read and a
// save with its identity are sent again after the wait asked, the save with the same identity, until
// answered; a wait past the window, a 429 without one and any other write's 429 (a login's, whose
// wait is a guesser's) are handed back at once, with the server's words for the user.
TEST_F(ServicoTest, ARefusalForTheNetworksShareIsWaitedAsAskedAndSentAgain) {
  {
    Servidor servidor(200, R"({"ok":true,"linhas":[1]})");
    servidor.falhasAntes = 2;
    servidor.statusFalha = 429;
    // Two refusals that each ask for 1 second fit into the 3 seconds the fixture allows; the third
    // copy is answered.
    servidor.esperaPedida = "1";
    qvnettest::FakeSessao sessao(Em(servidor.porta, servidor.porta, ""));
    TControleServidorAntigo controle;
    controle.executa({{"INSERT INTO x VALUES (1)", false}}, 1, 2, 3, "teste");
    ASSERT_EQ(servidor.hits, 3);
    std::set<std::string> identidades;
    for (const auto& corpo : servidor.corpos) identidades.insert(nlohmann::json::parse(corpo).value("pedido", ""));
    EXPECT_EQ(identidades.size(), 1u) << "every copy carries the first's identity";
  }
  {
    Servidor servidor(200, R"({"resultados":[]})");
    servidor.falhasAntes = 1;
    servidor.statusFalha = 429;
    servidor.esperaPedida = "1";
    qvnettest::FakeSessao sessao(Em(servidor.porta, servidor.porta, ""));
    TRESTClient cliente("http://localhost", servidor.porta);
    TServicoBase servico(&cliente);
    // A post counts as a write unless told otherwise: Idempotente is what lets this query be sent
    // again after its refusal.
    EXPECT_EQ(servico.post("antigoservidor/consulta", "{}", {}, TRepeticao::Idempotente).ResponseCode, 200);
    EXPECT_EQ(servidor.hits, 2);
  }
  // Each case breaks one condition for a repeat: 3600 seconds exceed the window of 3, an empty
  // wait sends no Retry-After at all, and SemEnvio forbids the repeat although its wait of 1
  // second would fit.
  struct Caso {
    const char* nome;
    const char* espera;
    TRepeticao repeticao;
  } casos[] = {
      {"a wait past the window", "3600", TRepeticao::ComIdentidade},
      {"no wait asked", "", TRepeticao::ComIdentidade},
      {"a login's refusal", "1", TRepeticao::SemEnvio},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::string aviso = "servidor ocupado: a sua rede já usa as conexões com o banco de dados que lhe cabem";
    Servidor servidor(200, nlohmann::json{{"erro", aviso}}.dump());
    // More failures than the service could reach, so that a wrong repeat is refused again and
    // shows in `hits` instead of turning into a 200.
    servidor.falhasAntes = 1000;
    servidor.statusFalha = 429;
    servidor.esperaPedida = c.espera;
    qvnettest::FakeSessao sessao(Em(servidor.porta, servidor.porta, ""));
    TRESTClient cliente("http://localhost", servidor.porta);
    TServicoBase servico(&cliente);
    const auto r = servico.post("antigoservidor/executa", "{}", {}, c.repeticao);
    EXPECT_EQ(r.ResponseCode, 429);
    EXPECT_EQ(servidor.hits, 1);
    // The refusal's text must reach the user unchanged: VerificaResposta throws it as the message
    // of an ErroServidor, taken from the body's "erro".
    try {
      TControleServidorAntigo::VerificaResposta(r);
      ADD_FAILURE() << "a refusal taken as an answer";
    } catch (const ErroServidor& e) {
      EXPECT_EQ(std::string(e.what()), aviso);
    }
  }
}

// A report's reads, from whatever thread, ask for the lane of long reads; the others do not.
TEST_F(ServicoTest, AReportsReadsAskForTheLaneOfLongReads) {
  Servidor servidor(200, R"({"resultados":[{"colunas":[{"nome":"x","tipo":"int4"}],"linhas":[[1]]}]})");
  qvnettest::FakeSessao sessao(Em(servidor.porta, servidor.porta, ""));
  TControleServidorAntigo controle;
  controle.consulta({"SELECT 1"});
  EXPECT_EQ(servidor.ultimaFaixa, "");
  {
    // Marks reads as long ones while it lives. The mark is made on this thread and the read on
    // another, so it has to hold across threads; the join keeps the read inside the mark's
    // lifetime.
    TLeituraLonga relatorio;
    std::thread([&] { controle.consulta({"SELECT 2"}); }).join();
    EXPECT_EQ(servidor.ultimaFaixa, "longa");
  }
  // The mark has gone with the block, so the same controller is back to sending no lane.
  controle.consulta({"SELECT 3"});
  EXPECT_EQ(servidor.ultimaFaixa, "");
}

// The controller owns the client; after a retry it owns the replacement, and uses it from then on.
TEST_F(ServicoTest, ControllerAdoptsTheReplacementClient) {
  Servidor direto(200, R"({"resultados":[{"colunas":[{"nome":"x","tipo":"int4"}],"linhas":[[1]]}]})");
  qvnettest::FakeSessao sessao(Em(PortaMorta(), direto.porta));
  TControleServidorAntigo controle;
  // Read before the first query only: that query replaces the client, and the controller owns
  // both, so this pointer must not be followed afterwards.
  const TRESTClient* primeiro = &controle.RESTClient();
  EXPECT_EQ(primeiro->Porta(), sessao.servidor_.porta_url);
  EXPECT_EQ(primeiro->ReadTimeout, 300000);
  EXPECT_EQ(primeiro->Usuario, "qv");

  ASSERT_EQ(controle.consulta({"SELECT 1"}).size(), 1u);
  EXPECT_EQ(direto.hits, 1);
  EXPECT_EQ(controle.RESTClient().Porta(), direto.porta);
  EXPECT_EQ(controle.RESTClient().EnderecoFixo, "127.0.0.1");
  EXPECT_EQ(controle.RESTClient().Usuario, "qv") << "the replacement keeps the basic-authentication pair";
  // The service must follow the controller to the replacement: left with the old client, its next
  // request would go through an object no longer there.
  EXPECT_EQ(controle.Servico().RESTClient(), &controle.RESTClient());
  controle.consulta({"SELECT 1"});
  EXPECT_EQ(direto.hits, 2) << "the direct address stays in use";
}

// Sets a read timeout of 300, against the 300000 the test above finds on a normal controller's
// client, so the case of the server that never answers ends quickly.
class ControleCurto : public TControleServidorAntigo {
 public:
  ControleCurto() { FReadTimeout = 300; }
};

TEST_F(ServicoTest, GateTurnsServerDownTimeoutAndGarbageIntoClearErrors) {
  // Runs one statement through the gate and returns the error's message and detail. When nothing
  // is thrown both are empty, so a missing error fails the comparison. A write gets no data set as
  // its destination, a read gets `ds`.
  auto erroDe = [](TDAOConexao& dao, bool escrita) -> std::pair<std::string, std::string> {
    qv::data::DataSet ds;
    try {
      dao.SQLOpenExecute("SELECT 1", escrita, escrita ? DestinoSQL() : DestinoSQL(ds), "TProduto");
    } catch (const AppError& e) {
      return {e.Mensagem(), e.Detalhe()};
    }
    return {};
  };
  {
    qvnettest::FakeSessao sessao(Em(PortaMorta(), PortaMorta()));
    TDAOConexao dao;
    EXPECT_EQ(erroDe(dao, false), std::make_pair(std::string("Erro ao acessar Servidor"),
                                                  std::string("Verifique a conexão com a Internet")));
    EXPECT_EQ(erroDe(dao, true).first, "Erro ao acessar Servidor");
  }
  {
    // Declared first and so destroyed last: the gate and the session are gone by the time its
    // destructor releases the held answer.
    Servidor lento(200, "{}", true);
    qvnettest::FakeSessao sessao(Em(lento.porta, lento.porta, ""));
    TDAOConexao dao(std::make_unique<ControleCurto>());
    // A server that took the request and gave no answer in time is told apart from one that can't
    // be reached: the message speaks of the database and the detail is the module's name.
    EXPECT_EQ(erroDe(dao, false), std::make_pair(std::string("Erro ao acessar Banco de Dados"), std::string("TProduto")));
  }
  // Each comes with status 200, so the body alone must give it away: a page that is no JSON, no
  // result for the one statement sent, a row that is a number instead of a list, and nothing at
  // all.
  for (const char* lixo : {"<html>proxy</html>", R"({"resultados":[]})", R"({"resultados":[{"linhas":[1]}]})", ""}) {
    SCOPED_TRACE(lixo);
    Servidor torto(200, lixo);
    qvnettest::FakeSessao sessao(Em(torto.porta, torto.porta));
    TDAOConexao dao;
    qv::data::DataSet ds;
    ds.AddFieldDef("X", ftInteger);
    ds.CreateDataSet();
    ds.Append();
    ds.Fields(0).SetValue(7);
    ds.Post();
    EXPECT_EQ(erroDe(dao, false).first, "Erro ao acessar Banco de Dados");
    EXPECT_EQ(erroDe(dao, true).first, "Erro ao acessar Banco de Dados") << "an unconfirmed write is not a success";
  }
  std::error_code ec;
  EXPECT_TRUE(std::filesystem::exists(root_ / "Log", ec)) << "failures are written to the SQL error log";
}

TEST(ControleServidorAntigo, BodiesAreRealJsonAndAnswersKeepOrderAndDuplicates) {
  const std::string sql = "SELECT 'a\"b', 'c\\u0027d', E'\\n'" + std::string("\n\r\t") + "FROM x";
  const auto corpo = nlohmann::json::parse(TControleServidorAntigo::CorpoConsulta({sql, "SELECT 2"}));
  ASSERT_EQ(corpo["comandos"].size(), 2u);
  EXPECT_EQ(corpo["comandos"][0]["sql"], sql) << "the server decodes exactly the composed statement";

  auto exec = nlohmann::json::parse(
      TControleServidorAntigo::CorpoExecuta({{"UPDATE usuario SET senha = 'x'", true}}, 1, 3, 7, "TUsuario"));
  EXPECT_TRUE(exec["pedido"].is_string()) << "every save carries its identity";
  // The identity differs from save to save, so its type is checked and it is taken out before the
  // whole object is compared.
  exec.erase("pedido");
  EXPECT_EQ(exec, nlohmann::json::parse(
                      R"({"empresa":1,"maquina":3,"usuario":7,"modulo":"TUsuario",
                          "comandos":[{"sql":"UPDATE usuario SET senha = 'x'","sigilo":true}]})"));

  const auto r = TControleServidorAntigo::LeResposta(
      R"({"resultados":[{"colunas":[{"nome":"a","tipo":"int4"},{"nome":"a","tipo":"numeric"},{"nome":"?column?","tipo":"bool"}],
          "linhas":[[1,"1.10",true],[null,"2",false]]}]})",
      1);
  // Two columns share the name "a" and both must survive in their order, as cells are matched to
  // columns by position. A reader that keyed them by name would return two columns.
  ASSERT_EQ(r[0].colunas.size(), 3u);
  EXPECT_EQ(r[0].colunas[1].nome, "a");
  // The numeric arrives as text and stays text, so its final zero is kept.
  EXPECT_EQ(r[0].linhas[0][1], Variant("1.10"));
  EXPECT_TRUE(r[0].linhas[1][0].IsNull());
  EXPECT_EQ(r[0].linhas[0][2], Variant(true));
}

// Answers read to the same values whatever their spacing, key order, escapes and numbers, and a
// cell that is a list or an object keeps its JSON text; malformed answers are refused.
TEST(ControleServidorAntigo, AnswersReadTheSameWhateverTheirForm) {
  struct Caso {
    std::string corpo;
    std::vector<Variant> linha;  // the first row of the only answer
  } casos[] = {
      {R"({"resultados":[{"linhas":[["a\"b\\c\/d\b\f\n\r\t","\u00e7\u00E3o","\ud83d\ude00","São"]],"colunas":[]}]})",
       {Variant("a\"b\\c/d\b\f\n\r\t"), Variant("ção"), Variant("\xF0\x9F\x98\x80"), Variant("São")}},
      {R"({"resultados":[{"linhas":[[0,-0,-12,9223372036854775807,9223372036854775808,-9223372036854775809,1.5,-2.5e3,1E2]]}]})",
       {Variant(0), Variant(0), Variant(-12), Variant(INT64_MAX), Variant("9223372036854775808"),
        Variant(-9223372036854775809.0), Variant(1.5), Variant(-2500.0), Variant(100.0)}},
      {R"({"resultados":[{"linhas":[[[1,2],{"a":1},null,true]]}]})",
       {Variant("[1,2]"), Variant(R"({"a":1})"), Variant::Null(), Variant(true)}},
      {" {\n \"resultados\" : [ { \"colunas\" : [ \"x\" , {\"tipo\":\"int4\",\"nome\":\"y\"} ] ,\r\n"
       " \"linhas\" : [ [ 1 , \"\" ] , [ ] ] } ] } \n",
       {Variant(1), Variant("")}},
  };
  // The number row sets the limits: 9223372036854775807 is the largest 64-bit integer, one more is
  // kept as its digits in text, and one below the smallest becomes a double. A fraction or an
  // exponent makes a double as well, so 1E2 is 100.0 and not the integer 100.
  for (const auto& c : casos) {
    const auto r = TControleServidorAntigo::LeResposta(c.corpo, 1);
    ASSERT_EQ(r.size(), 1u) << c.corpo;
    ASSERT_FALSE(r[0].linhas.empty()) << c.corpo;
    const auto& linha = r[0].linhas[0];
    ASSERT_EQ(linha.size(), c.linha.size()) << c.corpo;
    for (std::size_t i = 0; i < linha.size(); ++i) {
      // The type is compared apart from the value, so that a number read as another kind fails
      // even where the two would compare equal.
      EXPECT_EQ(linha[i].Type(), c.linha[i].Type()) << c.corpo << " cell " << i;
      EXPECT_EQ(linha[i], c.linha[i]) << c.corpo << " cell " << i;
    }
  }
  // The last case mixes both forms of a column, a bare name and an object with its members in
  // either order, and has an empty second row, which must stay in the answer as a row without
  // cells.
  const auto colunas = TControleServidorAntigo::LeResposta(casos[3].corpo, 1)[0];
  ASSERT_EQ(colunas.colunas.size(), 2u);
  EXPECT_EQ(colunas.colunas[1].nome, "y");
  EXPECT_EQ(colunas.colunas[1].tipo, "int4");
  EXPECT_TRUE(colunas.linhas[1].empty());
  // No results for no statements is a good answer; the same body for one statement is refused.
  EXPECT_TRUE(TControleServidorAntigo::LeResposta(R"({"resultados":[]})", 0).empty());

  // All are read as the answer to 2 statements. Where the fault is elsewhere an empty {} makes up
  // the count, so that the count isn't what gets reported: a row that is no list, a UTF-8
  // character cut short, half a surrogate pair, and text after the end.
  const std::pair<std::string, std::string> recusados[] = {
      {R"({"resultados":[{"linhas":[[1]]}]})", "1 resultados para 2 comandos"},
      {R"({"resultados":[{"linhas":[1]},{}]})", "linha não é uma lista"},
      {"{\"resultados\":[{\"linhas\":[[\"S\xC3\"]]},{}]}", "não é um objeto JSON"},
      {R"({"resultados":[{"linhas":[["\ud800"]]},{}]})", "não é um objeto JSON"},
      {R"({"resultados":[{"linhas":[[1]]},{}]} x)", "não é um objeto JSON"},
      {R"({"outros":[]})", "sem \"resultados\""},
  };
  for (const auto& [corpo, motivo] : recusados) {
    try {
      TControleServidorAntigo::LeResposta(corpo, 2);
      ADD_FAILURE() << corpo;
    } catch (const ErroServidor& e) {
      EXPECT_NE(std::string(e.what()).find(motivo), std::string::npos) << corpo << ": " << e.what();
    }
  }
}

// An answer read while it arrives reads as the whole body does, wherever its pieces end: inside a
// text, an escape, a character of several bytes or a number. A failure told in an answer's last
// members is that failure, whatever rows came before it; an answer cut before its end is never taken
// for whole.
TEST(ControleServidorAntigo, AnAnswerReadAsItArrivesReadsAsTheWholeBody) {
  // The 300 rows differ in length and mix integers, accents, escaped quotes, a surrogate pair,
  // fractions, nulls and booleans, so that the ends of the pieces fall in every kind of place. The
  // rows stand before their columns, which forces the reader to take rows before it knows what
  // they are called.
  std::string corpo = R"({"resultados":[{"linhas":[)";
  for (int n = 1; n <= 300; ++n) {
    if (n > 1) corpo += ',';
    corpo += "[" + std::to_string(n * 1013) + R"(,"Conceição \")" + std::to_string(n) + R"(\"\u00e7\ud83d\ude00",)" +
             (n % 5 ? std::to_string(n) + ".25" : "null") + "," + (n % 2 ? "true" : "false") + "]";
  }
  corpo += R"(],"colunas":[{"nome":"n","tipo":"int4"},{"nome":"t","tipo":"text"},{"nome":"v","tipo":"float8"},)"
           R"({"nome":"b","tipo":"bool"}]},{"linhas":[],"colunas":[]},{"colunas":["x"],"linhas":[[1]]}]})";
  const auto inteira = TControleServidorAntigo::LeResposta(corpo, 3);
  ASSERT_EQ(inteira[0].linhas.size(), 300u);
  // Index 299 is the row built with n = 300, which gives the text its "300".
  EXPECT_EQ(inteira[0].linhas[299][1], Variant("Conceição \"300\"ç\xF0\x9F\x98\x80"));
  // Pieces of 1 byte split every escape and every character of several bytes; the last size
  // delivers the body in one piece.
  for (const std::size_t parte : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{100},
                                  std::size_t{4096}, corpo.size()}) {
    SCOPED_TRACE(parte);
    bool aoChegar = false;
    const auto r = TControleServidorAntigo::LeRespostaEmPartes(corpo, 3, parte, &aoChegar);
    EXPECT_TRUE(aoChegar) << "read as it came, not from the whole body at the end";
    ASSERT_EQ(r.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      ASSERT_EQ(r[i].linhas, inteira[i].linhas);
      ASSERT_EQ(r[i].colunas.size(), inteira[i].colunas.size());
      for (std::size_t c = 0; c < r[i].colunas.size(); ++c) {
        EXPECT_EQ(r[i].colunas[c].nome, inteira[i].colunas[c].nome);
        EXPECT_EQ(r[i].colunas[c].tipo, inteira[i].colunas[c].tipo);
      }
    }
  }

  // Two well-formed rows come first and the failure after them, as when a statement breaks while
  // its answer is already being written. The reader must drop the rows and throw the failure with
  // its code, statement index and status.
  const std::string cortada = R"({"resultados":[{"linhas":[[1],[2]],"colunas":[]}],"erro":"divisão por zero",)"
                              R"("sqlstate":"22012","indice":0,"status":422})";
  for (const std::size_t parte : {std::size_t{1}, std::size_t{5}, cortada.size()}) {
    try {
      TControleServidorAntigo::LeRespostaEmPartes(cortada, 1, parte);
      ADD_FAILURE() << "an answer ending in a failure is not rows";
    } catch (const ErroServidor& e) {
      EXPECT_EQ(e.tipo(), ErroServidor::Tipo::Servidor);
      EXPECT_STREQ(e.what(), "divisão por zero");
      EXPECT_EQ(e.sqlstate(), "22012");
      EXPECT_EQ(e.indice(), 0);
      EXPECT_EQ(e.status(), 422);
    }
  }
  // Cut by the final brace alone, in the middle, and after 20 bytes, inside the first "linhas"
  // key. Even the first, where every row has arrived, must be refused.
  for (const std::size_t fim : {corpo.size() - 1, corpo.size() / 2, std::size_t{20}}) {
    EXPECT_THROW(TControleServidorAntigo::LeRespostaEmPartes(corpo.substr(0, fim), 3, 64), ErroServidor) << fim;
  }
  // An index no int holds points at no statement (cut to an int, 4294967297 pointed at the second, 1).
  std::string longe = cortada;
  // 10 is the length of "indice":0 with its quotes, so the comma after it stays and the body is
  // still valid JSON.
  longe.replace(longe.find(R"("indice":0)"), 10, R"("indice":4294967297)");
  try {
    TControleServidorAntigo::LeRespostaEmPartes(longe, 1, longe.size());
    ADD_FAILURE() << "an answer ending in a failure is not rows";
  } catch (const ErroServidor& e) {
    EXPECT_STREQ(e.what(), "divisão por zero");
    EXPECT_EQ(e.indice(), -1);
  }
}

// A mapping that knows two tables with secrets, under names no pattern would catch.
const std::vector<std::string>& SigilosasDeTeste(std::string_view tabela) {
  // Static, because the function returns references that have to outlive the call. The name is
  // compared exactly, so the statements below that write "CFG" or public.cfg are recognised only
  // if the gate hands over the bare name in lower case.
  static const std::vector<std::string> cfg{"cfg_tx_certificado", "cfg_tx_email"}, nenhuma;
  return tabela == "cfg" ? cfg : nenhuma;
}

// Installs the test mapping for as long as it lives. The mapping is process-wide, so the
// destructor takes it out even when a test stops early, and later tests see none.
struct ComSigilosasDeTeste {
  ComSigilosasDeTeste() { TDAOConexao::SetColunasSigilosas(&SigilosasDeTeste); }
  ~ComSigilosasDeTeste() { TDAOConexao::SetColunasSigilosas(nullptr); }
};

TEST(ComandoSigiloso, TheMappingsSecretColumnsWhateverTheirNamesAndThePatternsForOtherTables) {
  ComSigilosasDeTeste mapa;
  for (const char* sql : {
           "UPDATE cfg SET cfg_tx_certificado = 'abc' WHERE id = 1",
           "INSERT INTO public.cfg (id, cfg_tx_certificado) SELECT 1, 'abc'",
           "UPDATE \"CFG\" SET (nome, \"Cfg_Tx_Email\") = ('x', 'abc') WHERE id = 1",
           "SELECT c.cfg_tx_certificado FROM cfg c WHERE c.cfg_tx_certificado = 'abc'",
           "WITH n AS (SELECT 1) UPDATE cfg SET cfg_tx_email = (SELECT 'abc' FROM n)",
           // Without a column list the values fill the secret columns too.
           "INSERT INTO cfg VALUES (1, 'x', 'abc')",
           "insert into cfg select 1, 'x', 'abc'",
           "INSERT INTO cfg ( SELECT 1, 'x', 'abc')",
           "INSERT INTO public.\"cfg\" AS c VALUES (1, 'x', 'abc')",
           // Tables the mapping does not know: the name patterns.
           "INSERT INTO outra (id, senha) SELECT 2, 'abc'",
           "UPDATE outra SET (nome, usu_ds_senha) = ('x', 'abc') WHERE id = 2",
           "UPDATE outra SET usr_pwd = 'abc', emp_ds_csc = 'abc' WHERE id = 2",
           "INSERT INTO outra (id, cre_ds_hash) VALUES (3, 'abc')",
           "UPDATE outra SET api_token = 'abc'",
       })
    EXPECT_TRUE(TDAOConexao::ComandoSigiloso(sql)) << sql;
  // The mapping must not flag too much: a listed insert or an update that leaves the secret
  // columns out is plain, and so is an insert without a column list into a table the mapping
  // doesn't know.
  for (const char* sql : {
           "UPDATE cfg SET nome = 'x' WHERE id = 1",
           "INSERT INTO cfg (id, nome) VALUES (1, 'x')",
           "INSERT INTO cfg (id, nome) SELECT 1, 'x'",
           "INSERT INTO cfg AS c (id, nome) VALUES (1, 'x')",
           "SELECT id, nome FROM cfg ORDER BY 1",
           "SELECT cfg_tx_certificado FROM outra",  // a column of that name, but not of the mapped table
           "INSERT INTO outra VALUES (1, 'x')",
           "DELETE FROM cfg WHERE id = 1",
       })
    EXPECT_FALSE(TDAOConexao::ComandoSigiloso(sql)) << sql;

  // Takes the mapping out while `mapa` still lives; its destructor merely sets null again.
  TDAOConexao::SetColunasSigilosas(nullptr);
  EXPECT_FALSE(TDAOConexao::ComandoSigiloso("UPDATE cfg SET cfg_tx_certificado = 'abc'"))
      << "the name tells nothing: only the mapping knows that column";
}

TEST_F(ServicoTest, StatementsNamingSecretColumnsGoFlaggedSigiloAndAreNotLogged) {
  ComSigilosasDeTeste mapa;
  Servidor srv(200, R"({"ok":true})");
  qvnettest::FakeSessao sessao(Em(srv.porta, srv.porta));
  TDAOConexao dao;
  // Reads the flags of the last request, one for each of its statements and in their order, so a
  // transaction sent as one body gives one vector.
  auto sigilos = [&] {
    std::lock_guard l(srv.m);
    std::vector<bool> r;
    const auto corpo = nlohmann::json::parse(srv.ultimoCorpo);
    for (const auto& c : corpo["comandos"]) r.push_back(c["sigilo"].get<bool>());
    return r;
  };
  Log::SetGeraLogBanco(true);
  dao.UpdateBD("UPDATE cfg SET cfg_tx_certificado = 'segredo-1' WHERE id = 1", "TEmpresaConfiguracao");
  EXPECT_EQ(sigilos(), std::vector<bool>{true});
  dao.UpdateBD("UPDATE cfg SET nome = 'visivel' WHERE id = 1", "TEmpresaConfiguracao");
  EXPECT_EQ(sigilos(), std::vector<bool>{false});

  // Inserts made from here on are held back and sent together by ComiteWeb, which is why a single
  // body then shows three flags. The third is flagged because its values, without a column list,
  // fill the secret columns too.
  dao.AbreTransacaoWeb();
  dao.InsertBD("INSERT INTO cfg (id, cfg_tx_email) SELECT 2, 'segredo-2'", "TEmpresaConfiguracao");
  dao.InsertBD("INSERT INTO cfg (id, nome) VALUES (3, 'visivel-3')", "TEmpresaConfiguracao");
  dao.InsertBD("INSERT INTO cfg VALUES (4, 'x', 'segredo-3')", "TEmpresaConfiguracao");
  EXPECT_TRUE(dao.ComiteWeb("TEmpresaConfiguracao"));
  EXPECT_EQ(sigilos(), (std::vector<bool>{true, false, true}));
  // Switched off again because the setting is process-wide and would have the following tests
  // write statement logs.
  Log::SetGeraLogBanco(false);

  std::string exec;
  std::error_code ec;
  // With the error code a missing directory gives an empty loop instead of an exception, and the
  // searches below then fail with a readable message.
  for (const auto& e : std::filesystem::directory_iterator(root_ / "Log", ec)) {
    if (e.path().filename().string().rfind("EXEC_", 0) != 0) continue;
    exec += qv::text::LeArquivo(e.path()).value_or("");
  }
  EXPECT_NE(exec.find("UPDATE cfg SET nome = 'visivel' WHERE id = 1"), std::string::npos) << exec;
  EXPECT_NE(exec.find("INSERT INTO cfg (id, nome) VALUES (3, 'visivel-3')"), std::string::npos) << exec;
  EXPECT_NE(exec.find("[comando sigiloso]"), std::string::npos) << exec;
  // All three secret values contain this word, and so does the fixture's password, so one search
  // covers them all. The plain statements found above show that the log was really written.
  EXPECT_EQ(exec.find("segredo"), std::string::npos) << exec;
}

}  // namespace
