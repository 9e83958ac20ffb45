// A save sent again with its identity, because its answer was lost, is answered with its first
// answer and written once: one after the other, several copies at once, and a copy sent after the
// first's answer was cut while the server was committing it.
#include "server/tests/OwnServer.h"
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using nlohmann::json;
using qvtest::OwnServer;
using qvtest::ServerClient;

namespace {

// A table with no unique key, so that a save run twice is seen as two rows; its commit takes
// `commitSeconds` (a deferred trigger sleeps in it), so a copy can come while the first commits.
struct Gravacoes {
  const qvtest::ServerEnv& env;
  std::string t = qvtest::uniqueName("grav_unica");
  Gravacoes(const qvtest::ServerEnv& e, double commitSeconds) : env(e) {
    qvtest::ownerSql(env, "CREATE TABLE " + t + " (valor bigint NOT NULL); GRANT ALL ON " + t + " TO PUBLIC");
    if (commitSeconds > 0)
      qvtest::ownerSql(env, "CREATE FUNCTION " + t + "_lenta() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN PERFORM "
                            "pg_sleep(" + std::to_string(commitSeconds) + "); RETURN NULL; END $$; "
                            "CREATE CONSTRAINT TRIGGER lenta AFTER INSERT ON " + t + " DEFERRABLE INITIALLY DEFERRED "
                            "FOR EACH ROW EXECUTE FUNCTION " + t + "_lenta()");
  }
  ~Gravacoes() { qvtest::ownerSql(env, "DROP TABLE " + t + "; DROP FUNCTION IF EXISTS " + t + "_lenta()"); }
  int conta(long long valor) {
    return std::stoi(qvtest::ownerSql(env, "SELECT count(*) FROM " + t + " WHERE valor = " + std::to_string(valor))[0][0]);
  }
  std::string executa(long long valor, const std::string& pedido) const {
    json corpo{{"empresa", 0}, {"maquina", 0}, {"usuario", 0}, {"modulo", "teste"},
               {"comandos", json::array({{{"sql", "INSERT INTO " + t + " VALUES (" + std::to_string(valor) + ")"}}})}};
    if (!pedido.empty()) corpo["pedido"] = pedido;
    return corpo.dump();
  }
  std::string cadeia(long long valor, const std::string& pedido) const {
    json corpo{{"empresa", 0}, {"maquina", 0}, {"usuario", 0}, {"modulo", "teste"},
               {"pedido", pedido},
               {"comandos", json::array({{{"nome", "g"},
                                          {"sql", "INSERT INTO " + t + " VALUES (" + std::to_string(valor) +
                                                      ") RETURNING valor * 2, clock_timestamp()"}}})}};
    return corpo.dump();
  }
};

std::string identidade(const std::string& marca) {
  return "teste-" + marca + "-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

TEST(GravacaoUnica, ACopyOfACommittedSaveGetsItsFirstAnswerAndWritesNothing) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  Gravacoes g(*env, 0);

  const std::string pedido = identidade("executa");
  const auto primeira = client.post("antigoservidor/executa", g.executa(1, pedido));
  ASSERT_EQ(primeira.status, 200) << primeira.body.dump();
  const auto copia = client.post("antigoservidor/executa", g.executa(1, pedido));
  ASSERT_EQ(copia.status, 200) << copia.body.dump();
  EXPECT_EQ(copia.body, primeira.body);
  EXPECT_EQ(g.conta(1), 1);

  // A chain's answer (its rows, here a time taken at its first run) comes back as it was.
  const std::string outro = identidade("cadeia");
  const auto c1 = client.post("antigoservidor/cadeia", g.cadeia(2, outro));
  ASSERT_EQ(c1.status, 200) << c1.body.dump();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const auto c2 = client.post("antigoservidor/cadeia", g.cadeia(2, outro));
  ASSERT_EQ(c2.status, 200) << c2.body.dump();
  EXPECT_EQ(c2.body["resultados"], c1.body["resultados"]);
  EXPECT_EQ(g.conta(2), 1);

  // Another identity is another save; no identity, as before, runs every time.
  ASSERT_EQ(client.post("antigoservidor/executa", g.executa(1, identidade("outra"))).status, 200);
  ASSERT_EQ(client.post("antigoservidor/executa", g.executa(1, "")).status, 200);
  ASSERT_EQ(client.post("antigoservidor/executa", g.executa(1, "")).status, 200);
  EXPECT_EQ(g.conta(1), 4);

  // An identity out of shape is refused, naming the field, before anything runs.
  for (const char* torta : {"curta", "com espaço no meio da identidade", "'; DROP TABLE x; --aaaaaaaaaaaaaaaa"}) {
    const auto r = client.post("antigoservidor/executa", g.executa(3, torta));
    EXPECT_EQ(r.status, 400) << torta;
    EXPECT_NE(r.body.dump().find("pedido"), std::string::npos) << r.body.dump();
  }
  EXPECT_EQ(g.conta(3), 0);
}

// Copies sent while the first still commits wait for it and answer as it did.
TEST(GravacaoUnica, CopiesSentAtOnceWriteOneRowAndAllGetTheSameAnswer) {
  QV_REQUIRE_SERVER(env);
  Gravacoes g(*env, 0.5);
  const std::string pedido = identidade("juntas");
  constexpr int kCopias = 6;
  std::vector<ServerClient::Answer> respostas(kCopias);
  std::vector<std::thread> fios;
  for (int i = 0; i < kCopias; ++i)
    fios.emplace_back([&, i] {
      ServerClient client(*env);
      respostas[i] = client.post("antigoservidor/cadeia", g.cadeia(7, pedido));
    });
  for (auto& f : fios) f.join();
  for (const auto& r : respostas) {
    ASSERT_EQ(r.status, 200) << r.body.dump();
    EXPECT_EQ(r.body["resultados"], respostas[0].body["resultados"]);
  }
  EXPECT_EQ(g.conta(7), 1);
}

// The workstation stops waiting while the server commits (its answer is lost on the way); the copy
// it sends then, with the same identity, is told the save's outcome, and the row is there once.
TEST(GravacaoUnica, ASaveWhoseAnswerWasCutAtTheCommitAndSentAgainIsWrittenOnce) {
  QV_REQUIRE_SERVER(env);
  Gravacoes g(*env, 1.5);
  const std::string pedido = identidade("cortada");
  {
    ServerClient impaciente(*env);
    impaciente.readTimeout(std::chrono::milliseconds(300));
    const auto cortada = impaciente.post("antigoservidor/executa", g.executa(9, pedido));
    EXPECT_LT(cortada.status, 0) << "the answer was to come after the client stopped waiting";
  }
  ServerClient client(*env);
  const auto copia = client.post("antigoservidor/executa", g.executa(9, pedido));
  ASSERT_EQ(copia.status, 200) << copia.body.dump();
  EXPECT_EQ(copia.body["linhas"], json::array({1}));
  EXPECT_EQ(g.conta(9), 1);
}

// An identity is its user's within the network: the same identity sent by a user of another network,
// or by another user of the same one, is another save. It runs and writes its row, is not answered
// with the first's answer, and is not held while the first commits (the first's commit lasts 5 s, the
// other is answered before it ends); each copy sent again afterwards gets its own save's answer.
TEST(GravacaoUnica, TheSameIdentityFromAnotherNetworkOrUserIsAnotherSaveNeitherSeenNorHeld) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t rede = 7600000 + qvtest::uniqueNumber();
  const struct {
    const char* quem;
    std::string sessao;
  } outros[] = {{"a user of another network", qvtest::sessionOfCompany(*env, rede, rede)},
                {"another user of the same network", qvtest::companySession(*env, 1)}};
  long long valor = 20;
  for (const auto& outro : outros) {
    SCOPED_TRACE(outro.quem);
    ASSERT_FALSE(outro.sessao.empty());
    Gravacoes g(*env, 5), rapida(*env, 0);  // the other's save goes to a table whose commit is quick
    const std::string pedido = identidade("alheia");
    const long long meu = ++valor, dele = ++valor;
    std::atomic<bool> primeiraRespondida{false};
    ServerClient::Answer primeira;
    std::thread t([&] {
      ServerClient client(*env);
      primeira = client.post("antigoservidor/executa", g.executa(meu, pedido));
      primeiraRespondida = true;
    });
    // Sent once the first's transaction has written its row (it holds the table's lock until its
    // slow commit ends).
    for (int i = 0; i < 100 && qvtest::ownerSql(*env, "SELECT count(*) FROM pg_locks WHERE granted AND relation = '" + g.t +
                                                      "'::regclass AND mode = 'RowExclusiveLock'")[0][0] == "0"; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ServerClient alheio(*env);
    alheio.session = outro.sessao;
    const auto segunda = alheio.post("antigoservidor/executa", rapida.executa(dele, pedido));
    EXPECT_FALSE(primeiraRespondida) << "held until the first save committed";
    t.join();
    ASSERT_EQ(primeira.status, 200) << primeira.body.dump();
    ASSERT_EQ(segunda.status, 200) << segunda.body.dump();
    EXPECT_EQ(g.conta(meu), 1);
    EXPECT_EQ(rapida.conta(dele), 1) << "the other's save was taken for a copy of the first";
    // Each copy sent again is its own save's: it runs nothing more.
    ServerClient client(*env);
    EXPECT_EQ(client.post("antigoservidor/executa", g.executa(meu, pedido)).body, primeira.body);
    EXPECT_EQ(alheio.post("antigoservidor/executa", rapida.executa(dele, pedido)).body, segunda.body);
    EXPECT_EQ(g.conta(meu), 1);
    EXPECT_EQ(rapida.conta(dele), 1);
  }
}

// A network's reports (reads the program marks as long) run on connections of their own, beside
// the pool: ten heavy reports of the network fill their lane while twelve of its workstations save
// at once, each save a second long at its commit. The network's share of the pool (6 of 8) and its
// line (6 more) hold the twelve, so none is refused; with the reports inside its share (half of it)
// three connections were left to the saves and three of the twelve were refused at once.
TEST_F(OwnServer, ANetworksReportsTakeNoneOfTheConnectionsItsSavesWaitFor) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.poolSize = 8;  // the network's share: 6, with 6 waiting; the reports' own lane: 4, the network's 3
  c.poolWait = 10;
  c.threads = 64;
  start(c);
  Gravacoes g(*env, 1.0);
  constexpr int kRelatorios = 10, kEstacoes = 12;
  std::atomic<bool> fim{false};
  std::atomic<int> relatoriosFeitos{0}, relatoriosNaLinha{0};
  std::vector<std::thread> relatorios;
  for (int i = 0; i < kRelatorios; ++i)
    relatorios.emplace_back([&] {
      ServerClient r("127.0.0.1", port, 1, "teste", "segredo");
      if (!logIn(r, *env)) return;
      r.lane = "longa";
      ++relatoriosNaLinha;
      while (!fim) {
        const auto a = r.consulta({"SELECT pg_sleep(1.5), count(*) FROM generate_series(1, 1000)"});
        if (a.status == 200) ++relatoriosFeitos;
        // Refused for the reports' own line: back after a moment, as the program's wait would.
        if (a.status == 429) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
    });
  // Every report client in, and the lane's first reports running.
  for (int i = 0; i < 200 && relatoriosNaLinha < kRelatorios; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  std::vector<std::unique_ptr<ServerClient>> clientes;
  for (int i = 0; i < kEstacoes; ++i) {
    clientes.push_back(std::make_unique<ServerClient>("127.0.0.1", port, 1, "teste", "segredo"));
    ASSERT_TRUE(logIn(*clientes.back(), *env));
  }
  std::atomic<int> gravadas{0}, prontas{0};
  std::mutex m;
  std::vector<std::string> recusas;
  std::vector<std::thread> estacoes;
  for (int i = 0; i < kEstacoes; ++i)
    estacoes.emplace_back([&, i] {
      ++prontas;
      while (prontas < kEstacoes) std::this_thread::yield();
      const auto a = clientes[static_cast<std::size_t>(i)]->post("antigoservidor/executa", g.executa(1000 + i, identidade("estacao")));
      if (a.status == 200) {
        ++gravadas;
      } else {
        std::lock_guard l(m);
        recusas.push_back(std::to_string(a.status) + " " + a.body.dump());
      }
    });
  for (auto& e : estacoes) e.join();
  fim = true;
  for (auto& r : relatorios) r.join();
  EXPECT_TRUE(recusas.empty()) << recusas.size() << " refused, the first: " << (recusas.empty() ? "" : recusas.front());
  EXPECT_EQ(gravadas, kEstacoes);
  EXPECT_GT(relatoriosFeitos, 0) << "the reports ran beside the saves";
}
