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

// What the server keeps of a save is bounded whatever the save carries: its identity, when, the
// digest of its statements (SHA-256: 32 bytes) and its answer while that is within 16 KiB, never the
// request's body. A save of 200 KB whose answer is 40 KB keeps a row of well under a kilobyte (its
// copy is told it was made); the same identity brought by other statements is another request, refused
// with nothing written; and past a network's bytes the housekeeping takes its oldest records, none of
// another network's.
TEST(GravacaoUnica, AStoredSaveIsItsDigestAndASmallAnswerAndANetworksRecordsAreBoundedInBytes) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  Gravacoes g(*env, 0);
  const auto linha = [&](const std::string& pedido) {
    return qvtest::ownerSql(*env, "SELECT octet_length(ped_bl_resumo), ped_bl_resposta IS NULL, pg_column_size(g.*) "
                                  "FROM sigilo.pedido_gravado g WHERE ped_ds_pedido = '" + pedido + "'");
  };
  const std::string grande = identidade("grande");
  const std::string texto(200000, 'q');
  json corpo{{"empresa", 0}, {"maquina", 0}, {"usuario", 0}, {"modulo", "teste"}, {"pedido", grande},
             {"comandos", json::array({{{"nome", "g"},
                                        {"sql", "INSERT INTO " + g.t + " SELECT 7 WHERE length('" + texto +
                                                    "') > 0 RETURNING valor, repeat('r', 40000)"}}})}};
  const auto primeira = client.post("antigoservidor/cadeia", corpo.dump());
  ASSERT_EQ(primeira.status, 200) << primeira.body.dump().substr(0, 300);
  auto r = linha(grande);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0][0], "32") << "the digest of its statements";
  EXPECT_EQ(r[0][1], "t") << "an answer of 40 KB is not kept";
  EXPECT_LT(std::stoi(r[0][2]), 1024) << "a record of a 200 KB save";
  const auto copia = client.post("antigoservidor/cadeia", corpo.dump());
  EXPECT_EQ(copia.status, 422);
  EXPECT_EQ(copia.body.value("sqlstate", ""), "55000") << copia.body.dump();
  EXPECT_EQ(g.conta(7), 1);

  // The identity of a save made, with other statements: refused, nothing of it written.
  const std::string pedido = identidade("reusada");
  ASSERT_EQ(client.post("antigoservidor/executa", g.executa(8, pedido)).status, 200);
  const auto outra = client.post("antigoservidor/executa", g.executa(9, pedido));
  EXPECT_EQ(outra.status, 422) << outra.body.dump();
  EXPECT_EQ(outra.body.value("sqlstate", ""), "23505") << outra.body.dump();
  EXPECT_NE(outra.body.value("erro", "").find("já é de outra gravação"), std::string::npos) << outra.body.dump();
  EXPECT_EQ(g.conta(8), 1);
  EXPECT_EQ(g.conta(9), 0);

  // Two networks' records of a kilobyte each, fifty apiece, a second apart; bounded at 10,000 bytes a
  // network, the first keeps its newest within them, the second none fewer than the first.
  const std::string a = std::to_string(990000000 + qvtest::uniqueNumber()), b = std::to_string(std::stoll(a) + 1);
  for (const auto& rede : {a, b})
    qvtest::ownerSql(*env, "INSERT INTO sigilo.pedido_gravado (red_cd_rede, usu_cd_usuario, ped_ds_pedido, ped_ts_gravado, "
                           "ped_bl_resumo, ped_bl_resposta) SELECT " + rede + ", 1, 'limite-bytes-' || i, now() - i * "
                           "interval '1 second', sha256(i::text::bytea), convert_to(repeat(md5(i::text), 32), 'UTF8') "
                           "FROM generate_series(1, 50) i");
  qvtest::ownerSql(*env, "SELECT sigilo.arruma_pedidos(200000, 10000)");
  const auto restam = [&](const std::string& rede) {
    return qvtest::ownerSql(*env, "SELECT count(*), coalesce(sum(pg_column_size(g.*)), 0), coalesce(max(substr(ped_ds_pedido, "
                                  "14)::int), 0) FROM sigilo.pedido_gravado g WHERE red_cd_rede = " + rede)[0];
  };
  const auto ra = restam(a), rb = restam(b);
  EXPECT_LE(std::stoi(ra[1]), 10000) << "bytes kept of the network";
  EXPECT_GT(std::stoi(ra[0]), 0);
  EXPECT_EQ(ra[2], ra[0]) << "its newest records kept (the first ones, a second apart)";
  EXPECT_EQ(rb, ra) << "the other network's records are bounded by their own bytes alone";
  qvtest::ownerSql(*env, "DELETE FROM sigilo.pedido_gravado WHERE red_cd_rede IN (" + a + ", " + b + ")");
}

// A network's reports (reads the program marks as long) run on connections of their own, beside
// the pool: ten heavy reports of the network fill their lane while twelve of its workstations save
// at once, each save a second long at its commit. The network's share of the pool (6 of 8) and its
// line hold the twelve, so none is refused; with the reports inside its share (half of it)
// three connections were left to the saves and three of the twelve were refused at once.
TEST_F(OwnServer, ANetworksReportsTakeNoneOfTheConnectionsItsSavesWaitFor) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.poolSize = 8;  // the network's share: 6, with 24 waiting; the reports' own lane: 4, the network's 3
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
      const auto a = clientes[static_cast<std::size_t>(i)]->post("antigoservidor/executa", g.executa(1000 + i, identidade("estacao" + std::to_string(i))));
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
