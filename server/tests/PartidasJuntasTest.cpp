// Servers that start on one database together, and beside servers that already serve it: a balanced
// installation's restart, a failover. Each test has a database of its own in the fixture's cluster (a
// start classifies every table, and other tests make tables of no class for a while), made with the
// superuser's part (server/privilegios.sql) as an installation's is, and dropped at its end. The starting
// servers are the built server's program itself (`--migrate-only`: the whole start, then it stops).
#include "server/AppServer.h"
#include "server/tests/BancoProprio.h"
#include "server/tests/Documentos.h"
#include "server/tests/ServerClient.h"
#include "platform/text/PasswordHash.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

using nlohmann::json;
using qvtest::ServerClient;

namespace {

std::string Servidor() { return qvtest::ServidorDasPartidas(); }

using qvtest::Aspas;
using qvtest::BancoProprio;

// A start of the server's program on the database; what it said when it failed.
struct Partida {
  int rc = -1;
  std::string disse;
};
Partida Parte(const std::string& configuracao) {
  const std::string saida = configuracao + "." + std::to_string(qvtest::uniqueNumber()) + ".err";
  Partida p;
  const int st = std::system((Aspas(Servidor()) + " --config " + Aspas(configuracao) + " --migrate-only >/dev/null 2>" +
                              Aspas(saida)).c_str());
  p.rc = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  if (p.rc != 0) {
    std::ifstream in(saida);
    p.disse.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::remove(saida);
  return p;
}

}  // namespace

// 20 rounds of three servers started at once on one database, the first on a fresh one (one of them
// takes the whole schema while the others wait for it): none fails (today 37 of 60 exited 1, on
// "deadlock detected" and "tuple concurrently updated" in the start's steps, none of which took turns).
// And a start on a database a start left whole writes no row of the catalog (today each start took every
// right away and gave it back, and made the row rules and the children's triggers again, all tables'
// rows rewritten).
TEST(PartidasJuntas, ThreeServersStartedTogetherTwentyTimesAllStart) {
  QV_REQUIRE_SERVER(env);
  if (env->sqlDsn.empty() || env->loginDsn.empty()) GTEST_SKIP() << "the fixture has no roles of the program's own";
  BancoProprio banco(*env);
  ASSERT_TRUE(banco.feito) << "no database of the test's own in the fixture's cluster";
  const std::string cfg = banco.Configuracao();
  int falhas = 0;
  for (int rodada = 1; rodada <= 20; ++rodada) {
    std::vector<Partida> partidas(3);
    std::vector<std::thread> juntas;
    for (auto& p : partidas) juntas.emplace_back([&p, &cfg] { p = Parte(cfg); });
    for (auto& t : juntas) t.join();
    for (const auto& p : partidas)
      if (p.rc != 0) {
        ++falhas;
        ADD_FAILURE() << "round " << rodada << ": a start exited " << p.rc << ": " << p.disse;
      }
  }
  EXPECT_EQ(falhas, 0) << "of 60 starts";
  // One more start: nothing of what the others left is written again.
  const std::string marco = banco.Um("SELECT txid_current()");
  ASSERT_EQ(Parte(cfg).rc, 0);
  const std::string escritas = banco.Um(
      "WITH escritas AS (SELECT 'pg_class ' || oid::regclass::text AS o FROM pg_class WHERE xmin::text::bigint >= " + marco +
      " AND relnamespace NOT IN (SELECT oid FROM pg_namespace WHERE nspname ~ '^pg_(toast_)?temp') "
      "UNION ALL SELECT 'pg_proc ' || oid::regprocedure::text FROM pg_proc WHERE xmin::text::bigint >= " + marco +
      " UNION ALL SELECT 'pg_policy ' || polname || ' de ' || polrelid::regclass::text FROM pg_policy WHERE xmin::text::bigint >= " + marco +
      " UNION ALL SELECT 'pg_trigger ' || tgname || ' de ' || tgrelid::regclass::text FROM pg_trigger WHERE xmin::text::bigint >= " + marco +
      " UNION ALL SELECT 'pg_attrdef de ' || adrelid::regclass::text FROM pg_attrdef WHERE xmin::text::bigint >= " + marco +
      " UNION ALL SELECT 'pg_namespace ' || nspname FROM pg_namespace WHERE xmin::text::bigint >= " + marco +
      " AND nspname !~ '^pg_(toast_)?temp' UNION ALL SELECT 'pg_database ' || datname FROM pg_database WHERE datname = current_database() "
      "AND xmin::text::bigint >= " + marco +
      " UNION ALL SELECT 'sigilo.chave_de_tabela ' || cht_cd_tabela::regclass::text FROM sigilo.chave_de_tabela WHERE xmin::text::bigint >= " +
      marco + ") SELECT coalesce(string_agg(o, ', ' ORDER BY o), '') FROM escritas");
  EXPECT_EQ(escritas, "") << "a start on a whole database wrote these";
  std::filesystem::remove(cfg);
}

// A server serving its saves while 20 other servers start on its database, one after another: its
// saves of rows with default keys, of rows its triggers write (each with a key drawn in the save) and
// in the program's form (a chain with a key step and its items) all pass, and saves ran during every
// start (today 15 of 43 saves failed during one start, "esta sessão não tem acesso à sequência
// pedido_ped_cd_pedido_seq": the mapping gave every key its sequence's default back for a moment of
// each start).
TEST(PartidasJuntas, ARunningServersSavesAllPassWhileTwentyOthersStart) {
  QV_REQUIRE_SERVER(env);
  if (env->sqlDsn.empty() || env->loginDsn.empty()) GTEST_SKIP() << "the fixture has no roles of the program's own";
  BancoProprio banco(*env);
  ASSERT_TRUE(banco.feito) << "no database of the test's own in the fixture's cluster";
  const std::string cfg = banco.Configuracao();
  ASSERT_EQ(Parte(cfg).rc, 0) << "the first start, on the fresh database";

  qvserver::ServerConfig c;
  c.port = 0;
  c.authUser = "teste";
  c.authPasswordHash = qv::text::hashPassword("segredo", 1000);
  c.databaseDsn = banco.proprio.pgDsn;
  c.databaseSqlDsn = banco.proprio.sqlDsn;
  c.databaseLoginDsn = banco.proprio.loginDsn;
  c.schemaDir = qvtest::EsquemaDasPartidas() + "/schema";
  c.poolSize = 8;
  c.threads = 32;
  c.housekeepingEvery = 0;
  c.listAllCompanies = true;
  qvserver::AppServer servidor(c);
  servidor.migrate();
  const int porta = servidor.bind();
  std::thread serve([&] { servidor.serve(); });

  const auto cliente = [&] { return std::make_unique<ServerClient>("127.0.0.1", porta, 1, "teste", "segredo"); };
  auto anonimo = cliente();
  anonimo->session.clear();
  const auto registrada =
      anonimo->post("cadastro/rede", qvtest::Rede(qvtest::Cnpj(880000 + qvtest::uniqueNumber()), "PARTIDAS", "PARTIDAS1").dump());
  ASSERT_EQ(registrada.status, 200) << registrada.body.dump();
  const std::string empresa = registrada.body["empresa"].dump(), rede = registrada.body["rede"].dump();
  const auto entra = [&](ServerClient& cl) {
    cl.session.clear();
    const auto a = cl.post("login/verifica", json{{"empresa", registrada.body["empresa"]}, {"login", "ADMIN"}, {"senha", "PARTIDAS1"}}.dump());
    return a.status == 200 && a.body.value("ok", false);
  };
  auto preparo = cliente();
  ASSERT_TRUE(entra(*preparo));
  ASSERT_EQ(preparo->executa({"INSERT INTO public.produto (pro_ds_nome, pro_cd_rede, pro_vl_preco) VALUES ('PRODUTO DAS PARTIDAS', " +
                              rede + ", 1)"}).status, 200);
  const auto achado = preparo->consulta({"SELECT pro_cd_produto FROM public.produto WHERE pro_ds_nome = 'PRODUTO DAS PARTIDAS'"});
  ASSERT_EQ(achado.status, 200) << achado.body.dump();
  const std::string produto = achado.body["resultados"][0]["linhas"][0][0].dump();

  // Each kind of save, as its workstation sends it.
  struct Tipo {
    const char* nome;
    std::function<ServerClient::Answer(ServerClient&)> grava;
  };
  const std::vector<Tipo> tipos{
      {"a key by its default", [&](ServerClient& cl) { return cl.executa({"INSERT INTO public.pedido (ped_cd_empresa) VALUES (" + empresa + ")"}); }},
      {"a row its trigger writes",
       [&](ServerClient& cl) {
         return cl.executa({"UPDATE public.produto SET pro_vl_preco = pro_vl_preco + 1 WHERE pro_cd_produto = " + produto});
       }},
      {"the program's form",
       [&](ServerClient& cl) {
         return cl.cadeia(json::array(
             {{{"nome", "k"}, {"chaves", {{"tabela", "public.pedido"}, {"quantas", 1}}}},
              {{"nome", "p"},
               {"sql", "INSERT INTO public.pedido (ped_cd_pedido, ped_cd_empresa) VALUES ($1, " + empresa + ") RETURNING ped_cd_pedido"},
               {"parametros", {"k.chave"}}},
              {{"sql", "INSERT INTO public.pedido_item (pei_cd_pedido, pei_cd_produto, pei_vl_quantidade) VALUES ($1, " + produto + ", 1)"},
               {"parametros", {"p.ped_cd_pedido"}}}}));
       }},
  };
  std::atomic<bool> fim{false};
  std::atomic<int> partidaEmCurso{0};
  std::mutex m;
  std::map<std::string, int> feitas, falhas, durante;
  std::map<std::string, std::string> primeira;
  std::vector<std::thread> estacoes;
  for (const auto& tipo : tipos)
    estacoes.emplace_back([&, tipo] {
      auto cl = cliente();
      if (!entra(*cl)) {
        std::lock_guard l(m);
        primeira[tipo.nome] = "no login";
        ++falhas[tipo.nome];
        return;
      }
      while (!fim) {
        const bool emPartida = partidaEmCurso > 0;
        const auto a = tipo.grava(*cl);
        std::lock_guard l(m);
        ++feitas[tipo.nome];
        if (a.status != 200) {
          ++falhas[tipo.nome];
          if (primeira[tipo.nome].empty()) primeira[tipo.nome] = std::to_string(a.status) + " " + a.body.dump();
        } else if (emPartida && partidaEmCurso > 0) {
          ++durante[tipo.nome];
        }
      }
    });
  int partidasFalhas = 0;
  for (int k = 0; k < 20; ++k) {
    ++partidaEmCurso;
    const auto p = Parte(cfg);
    --partidaEmCurso;
    if (p.rc != 0) {
      ++partidasFalhas;
      ADD_FAILURE() << "start " << k + 1 << " exited " << p.rc << ": " << p.disse;
    }
  }
  fim = true;
  for (auto& t : estacoes) t.join();
  EXPECT_EQ(partidasFalhas, 0);
  for (const auto& tipo : tipos) {
    EXPECT_EQ(falhas[tipo.nome], 0) << tipo.nome << ": " << falhas[tipo.nome] << " of " << feitas[tipo.nome]
                                    << " failed, the first: " << primeira[tipo.nome];
    EXPECT_GT(durante[tipo.nome], 0) << tipo.nome << ": no save ran while a server started";
    std::cout << "[gravações durante as partidas] " << tipo.nome << ": " << feitas[tipo.nome] << " gravações, "
              << durante[tipo.nome] << " durante uma partida, " << falhas[tipo.nome] << " falharam\n";
  }
  servidor.stop();
  serve.join();
  std::filesystem::remove(cfg);
}
