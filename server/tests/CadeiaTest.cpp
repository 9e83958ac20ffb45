// A chain: one request whose later statements take values from the answers of earlier ones, in one
// transaction, every statement checked as executa's are.
#include "server/tests/OwnServer.h"
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using nlohmann::json;
using qvtest::OwnServer;
using qvtest::ServerClient;

namespace {

struct Tabelas {
  const qvtest::ServerEnv& env;
  std::string pai = qvtest::uniqueName("cad_pai"), filho = qvtest::uniqueName("cad_filho");
  explicit Tabelas(const qvtest::ServerEnv& e) : env(e) {
    // Keys of 64 bits drawn by the program's role alone, as every key sequence of the schema is: the
    // catalog's checks, running beside this test, read every sequence of the database.
    qvtest::ownerSql(env, "CREATE TABLE " + pai + " (id bigserial PRIMARY KEY, nome text NOT NULL, empresa_vista text); "
                          "CREATE TABLE " + filho + " (id bigserial PRIMARY KEY, pai bigint NOT NULL REFERENCES " + pai +
                          ", produto text NOT NULL, qtd numeric(10,3) CHECK (qtd > 0)); "
                          "GRANT ALL ON " + pai + ", " + filho + " TO PUBLIC; GRANT USAGE ON SEQUENCE " + pai +
                          "_id_seq, " + filho + "_id_seq TO quorvane_sql");
  }
  ~Tabelas() { qvtest::ownerSql(env, "DROP TABLE " + filho + ", " + pai); }
  std::string Conta(const std::string& t) { return qvtest::ownerSql(env, "SELECT count(*) FROM " + t)[0][0]; }
};

// This process's peak memory (VmHWM), KiB, and its reset to the present size (Linux: "5" to
// clear_refs), so a peak is counted from there on.
long pico() {
  std::ifstream f("/proc/self/status");
  for (std::string line; std::getline(f, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1L;
}
long picoDaqui() {
  std::ofstream("/proc/self/clear_refs") << "5";
  return pico();
}

}  // namespace

// The order's row, its items bound to the key it returned, and a read of what was written bound to all
// the items' keys: one request, one answer per statement, the affected rows of each. A value taken
// from an answer is a parameter, never text of a statement: a name with quotes and a statement's
// words in it is stored as it was typed.
TEST(Cadeia, LaterStatementsTakeTheKeysAndRowsEarlierOnesAnswered) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  Tabelas t(*env);
  const std::string nome = "O'Brien'); DELETE FROM " + t.pai + "; --";
  json comandos = json::array();
  comandos.push_back({{"nome", "pai"},
                      {"sql", "INSERT INTO " + t.pai + " (nome, empresa_vista) VALUES ('" + "O''Brien''); DELETE FROM " +
                                  t.pai + "; --', current_setting('quorvane.empresa')) RETURNING id, nome"}});
  for (const char* produto : {"ARROZ", "FEIJÃO", "\"AÇÚCAR\" \\ 5KG"})
    comandos.push_back({{"nome", std::string("item_") + (produto[0] == '"' ? "c" : produto)},
                        {"sql", "INSERT INTO " + t.filho + " (pai, produto, qtd) VALUES ($1, '" + produto +
                                    "', 2) RETURNING id"},
                        {"parametros", {"pai.id"}}});
  comandos.push_back({{"nome", "copia"},
                      {"sql", "INSERT INTO " + t.pai + " (nome) VALUES ($1 || ' (cópia)') RETURNING id"},
                      {"parametros", {"pai.nome"}}});
  comandos.push_back({{"nome", "itens"},
                      {"sql", "SELECT id, produto FROM " + t.filho + " WHERE pai = $1 ORDER BY id"},
                      {"parametros", {"pai.id"}}});
  comandos.push_back({{"sql", "UPDATE " + t.filho + " SET qtd = qtd + 1 WHERE id = ANY($1::int[]) AND produto <> $2"},
                      {"parametros", {"itens[].id", "item_ARROZ.id"}}});
  comandos.push_back({{"sql", "SELECT p.nome, sum(f.qtd) AS total FROM " + t.pai + " p JOIN " + t.filho +
                                  " f ON f.pai = p.id WHERE p.id = $1 GROUP BY p.nome"},
                      {"parametros", {"pai.id"}}});
  const auto a = client.cadeia(comandos);
  ASSERT_EQ(a.status, 200) << a.body.dump();
  const auto& r = a.body["resultados"];
  ASSERT_EQ(r.size(), 8u);
  const auto chave = r[0]["linhas"][0][0];
  EXPECT_EQ(r[0]["linhas"][0][1], nome);
  EXPECT_EQ(r[0]["colunas"][0]["nome"], "id");
  ASSERT_EQ(r[5]["linhas"].size(), 3u);
  EXPECT_EQ(r[5]["linhas"][2][1], "\"AÇÚCAR\" \\ 5KG");
  // The update's second parameter is the first item's key compared as text with a product: all three change.
  EXPECT_EQ(r[6]["linhas"], json::array());
  EXPECT_EQ(r[7]["linhas"][0], json({nome, "9.000"}));
  EXPECT_EQ(a.body["afetadas"], json({1, 1, 1, 1, 1, 3, 3, 1}));
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT count(*), min(empresa_vista) FROM " + t.pai + " WHERE id = " +
                                       chave.dump())[0],
            (std::vector<std::string>{"1", "1"}))
      << "the chain runs with the session's company";
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT nome FROM " + t.pai + " WHERE id <> " + chave.dump())[0][0],
            nome + " (cópia)");
  EXPECT_EQ(t.Conta(t.filho), "3");
  // A key the chain's key step drew is bound like any other value.
  const auto k = client.cadeia(json::array(
      {{{"nome", "k"}, {"chaves", {{"tabela", t.pai}, {"quantas", 1}}}},
       {{"sql", "INSERT INTO " + t.pai + " (id, nome) VALUES ($1, 'CHAVE')"}, {"parametros", {"k.chave"}}}}));
  ASSERT_EQ(k.status, 200) << k.body.dump();
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT nome FROM " + t.pai + " WHERE id = " +
                                       k.body["resultados"][0]["linhas"][0][0].dump())[0][0],
            "CHAVE");
}

// A chain that fails at any of its steps is refused whole: nothing of it is kept, and the answer names
// the step (its index) with PostgreSQL's code or the binding's.
TEST(Cadeia, AFaultAtAnyStepRefusesTheWholeChain) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  Tabelas t(*env);
  const auto base = [&] {
    json c = json::array();
    c.push_back({{"nome", "pai"}, {"sql", "INSERT INTO " + t.pai + " (nome) VALUES ('PEDIDO') RETURNING id"}});
    c.push_back({{"nome", "item"},
                 {"sql", "INSERT INTO " + t.filho + " (pai, produto, qtd) VALUES ($1, 'ARROZ', 1) RETURNING id, pai"},
                 {"parametros", {"pai.id"}}});
    c.push_back({{"nome", "conf"},
                 {"sql", "SELECT id FROM " + t.filho + " WHERE pai = $1"},
                 {"parametros", {"item.pai"}}});
    c.push_back({{"sql", "UPDATE " + t.pai + " SET nome = 'GRAVADO' WHERE id = $1"}, {"parametros", {"conf.id"}}});
    return c;
  };
  ASSERT_EQ(client.cadeia(base()).status, 200) << "the chain without a fault";
  qvtest::ownerSql(*env, "DELETE FROM " + t.filho + "; DELETE FROM " + t.pai);
  struct Falha {
    const char* what;
    std::size_t step;
    json comando;
    const char* sqlstate;
  };
  const std::vector<Falha> falhas = {
      {"the first write breaks a rule", 0, {{"nome", "pai"}, {"sql", "INSERT INTO " + t.pai + " (nome) VALUES (NULL) RETURNING id"}}, "23502"},
      {"a bound write breaks a rule", 1,
       {{"nome", "item"}, {"sql", "INSERT INTO " + t.filho + " (pai, produto, qtd) VALUES ($1, 'ARROZ', 0) RETURNING id, pai"},
        {"parametros", {"pai.id"}}}, "23514"},
      {"a binding to a column the step did not answer", 2,
       {{"nome", "conf"}, {"sql", "SELECT id FROM " + t.filho + " WHERE pai = $1"}, {"parametros", {"item.pedido"}}}, "42703"},
      {"a read that finds no row for the next step", 2,
       {{"nome", "conf"}, {"sql", "SELECT id FROM " + t.filho + " WHERE pai = $1 + 1"}, {"parametros", {"item.pai"}}}, nullptr},
      {"a read that finds two rows for a one-row binding", 2,
       {{"nome", "conf"}, {"sql", "SELECT id FROM " + t.filho + " WHERE pai = $1 UNION ALL SELECT 0"},
        {"parametros", {"item.pai"}}}, nullptr},
      {"the last step fails in the database", 3,
       {{"sql", "UPDATE " + t.pai + " SET nome = (1 / ($1::int - $1::int))::text WHERE id = $1::int"}, {"parametros", {"conf.id"}}}, "22012"},
  };
  for (const auto& f : falhas) {
    SCOPED_TRACE(f.what);
    auto c = base();
    c[f.step] = f.comando;
    const auto a = client.cadeia(c);
    EXPECT_EQ(a.status, 422) << a.body.dump();
    // A binding its step did not answer is the next step's fault.
    const std::size_t step = f.sqlstate ? f.step : f.step + 1;
    EXPECT_EQ(a.body.value("indice", -1), static_cast<int>(step)) << a.body.dump();
    if (f.sqlstate) {
      EXPECT_EQ(a.body.value("sqlstate", ""), f.sqlstate) << a.body.dump();
    } else {
      EXPECT_EQ(a.body.value("sqlstate", ""), std::string(f.what).find("two") != std::string::npos ? "P0003" : "P0002");
      EXPECT_EQ(a.body.value("erro", ""), "comando 4 da requisição: o parâmetro $1 (conf.id) pede uma linha do comando 3, "
                                          "que respondeu " + std::string(std::string(f.what).find("two") != std::string::npos ? "2" : "0") +
                                          "; nada da requisição foi gravado");
    }
    EXPECT_EQ(t.Conta(t.pai), "0");
    EXPECT_EQ(t.Conta(t.filho), "0");
  }
  EXPECT_EQ(client.consulta({"SELECT 1"}).status, 200) << "the connections serve the next request";
}

// Every statement of a chain is checked before any of it runs, as executa's are; a parameter is only
// what the chain binds, named after an earlier statement.
TEST(Cadeia, EveryStatementIsCheckedBeforeAnyOfItRuns) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  Tabelas t(*env);
  const json insere = {{"nome", "pai"}, {"sql", "INSERT INTO " + t.pai + " (nome) VALUES ('X') RETURNING id"}};
  struct Caso {
    const char* what;
    json segundo;
    const char* sqlstate;
    const char* erro;
  };
  const std::vector<Caso> casos = {
      {"a function outside the allow list", {{"sql", "SELECT set_config('quorvane.empresa', $1::text, true)"}, {"parametros", {"pai.id"}}},
       "42501", "comando 2 da requisição, posição 8: a função set_config não é permitida; nada da requisição foi executado"},
      {"session control", {{"sql", "SET ROLE postgres"}}, "42501", nullptr},
      {"more parameters used than bound", {{"sql", "SELECT $1::int + $2::int"}, {"parametros", {"pai.id"}}}, "42P02",
       "comando 2 da requisição: o comando usa $2, mas a requisição lhe dá 1 parâmetro(s); nada da requisição foi executado"},
      {"a parameter named after no earlier statement", {{"nome", "eu"}, {"sql", "SELECT $1::int"}, {"parametros", {"eu.id"}}},
       "42P02", "comando 2 da requisição: o parâmetro \"eu.id\" não nomeia um comando anterior da cadeia; nada da requisição foi executado"},
      {"a name given twice", {{"nome", "pai"}, {"sql", "SELECT 1 AS id"}}, "42P02", nullptr},
      // Two thousand unary signs nest the statement's tree four thousand deep: its walk overflowed the stack.
      {"an expression nested thousands deep", {{"sql", "SELECT " + std::string(2000, '+') + "1"}}, "54001",
       "comando 2 da requisição: o comando aninha expressões em mais de 1000 níveis; nada da requisição foi executado"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.what);
    const auto a = client.cadeia(json::array({insere, k.segundo}));
    EXPECT_EQ(a.status, 422) << a.body.dump();
    EXPECT_EQ(a.body.value("indice", -1), 1);
    EXPECT_EQ(a.body.value("sqlstate", ""), k.sqlstate);
    if (k.erro) EXPECT_EQ(a.body.value("erro", ""), k.erro);
  }
  // A parameter outside a chain is refused the same way, before anything runs.
  const auto e = client.executa({"INSERT INTO " + t.pai + " (nome) VALUES ('X')", "SELECT $1::int"});
  EXPECT_EQ(e.status, 422);
  EXPECT_EQ(e.body.value("sqlstate", ""), "42P02");
  EXPECT_EQ(client.post("antigoservidor/cadeia", R"({"empresa":1,"maquina":1,"usuario":1,"modulo":"T","comandos":[{"sql":"SELECT 1","parametros":"x.y"}]})").status, 400);
  EXPECT_EQ(t.Conta(t.pai), "0");
}

// An array binding is built once and handed to every statement that binds it, and what the chain
// keeps for its bindings counts beside its answers against the answer's limit: fifty statements
// bound to one answer cost that answer once; an answer that fits alone but not with what is kept of
// it refuses the chain at its own statement, nothing kept.
TEST_F(OwnServer, AChainKeepsABindingOnceAndWithinItsAnswerLimit) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.maxAnswer = 3000000;
  start(c);
  ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(client, *env));
  const auto cadeia = [&](int linhas) {
    json comandos = json::array({{{"nome", "um"},
                                  {"sql", "SELECT repeat('y', 1000) AS x FROM generate_series(1, " + std::to_string(linhas) + ")"}}});
    for (int i = 0; i < 50; ++i)
      comandos.push_back({{"sql", "SELECT cardinality($1::text[]) AS n, length(($1::text[])[" + std::to_string(linhas) +
                                      "]) AS ultimo"},
                          {"parametros", {"um[].X"}}});
    return client.cadeia(comandos);
  };
  const auto cabe = cadeia(1000);  // about 1 MB of answer and 1 MB kept
  ASSERT_EQ(cabe.status, 200) << cabe.body.dump().substr(0, 300);
  ASSERT_EQ(cabe.body["resultados"].size(), 51u);
  for (std::size_t k = 1; k < 51; ++k) EXPECT_EQ(cabe.body["resultados"][k]["linhas"][0], json({1000, 1000})) << k;
  const auto passa = cadeia(1600);  // 1.6 MB of answer fits alone; with what is kept of it, it does not
  EXPECT_EQ(passa.status, 422);
  EXPECT_EQ(passa.body.value("indice", -1), 0);
  EXPECT_EQ(passa.body.value("sqlstate", ""), "54000");
  EXPECT_EQ(passa.body.value("erro", "").rfind("comando 1 da requisição: as respostas da cadeia e o que ela guarda", 0), 0u)
      << passa.body.dump();
  EXPECT_EQ(client.consulta({"SELECT 1"}).status, 200);
}

// The server's memory while forty statements bind one answer of 16 MB grows by a few times that
// answer (what is kept for the bindings, the driver's send buffer, the client's own reading of the
// answer, in this process), not forty times: an array built for each binding took the server of a
// request from 1.5 to 6.4 GB.
TEST_F(OwnServer, FortyBindingsOfOneAnswerTakeItsMemoryOnce) {
  QV_REQUIRE_SERVER(env);
  start(settings(*env));
  ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(client, *env));
  json comandos = json::array({{{"nome", "um"}, {"sql", "SELECT repeat('y', 1000) AS x FROM generate_series(1, 16000)"}}});
  for (int i = 0; i < 40; ++i)
    comandos.push_back({{"sql", "SELECT cardinality($1::text[]) AS n"}, {"parametros", {"um[].x"}}});
  const long antes = picoDaqui();
  const auto r = client.cadeia(comandos);
  ASSERT_EQ(r.status, 200) << r.body.dump().substr(0, 300);
  EXPECT_EQ(r.body["resultados"][40]["linhas"][0], json({16000}));
  EXPECT_LT(pico() - antes, 160L * 1024) << "KiB the chain took beyond the memory before it";
}

// What a chain keeps for its bindings has a bound of its own (max_bindings), counted as the bound
// statement's rows arrive: an answer of 100 MB bound by fifty statements is refused at its own
// statement, naming the binding, once a sixth of it is kept, the server's memory growing by about
// the bound and never by the answer.
TEST_F(OwnServer, AHundredMegabytesBoundFiftyTimesIsRefusedWithinTheBindingsBound) {
  QV_REQUIRE_SERVER(env);
  start(settings(*env));
  ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(client, *env));
  json comandos = json::array({{{"nome", "um"}, {"sql", "SELECT repeat('y', 1000) AS x FROM generate_series(1, 100000)"}}});
  for (int i = 0; i < 50; ++i)
    comandos.push_back({{"sql", "SELECT cardinality($1::text[]) AS n"}, {"parametros", {"um[].x"}}});
  const long antes = picoDaqui();
  const auto r = client.cadeia(comandos);
  const long cresceu = pico() - antes;
  EXPECT_EQ(r.status, 422);
  EXPECT_EQ(r.body.value("indice", -1), 0);
  EXPECT_EQ(r.body.value("sqlstate", ""), "54000");
  EXPECT_EQ(r.body.value("erro", ""),
            "comando 1 da requisição: o que a cadeia guarda da resposta dele para os parâmetros dos comandos seguintes "
            "(um[].x) passa de 16777216 bytes; nada da requisição foi gravado. Divida a cadeia ou refine o comando.");
  // Kept up to the bound, 16 MiB, and the answer's text so far (past its first megabyte in a file);
  // the 100 MB answer held once would be six times that.
  EXPECT_LT(cresceu, 40L * 1024) << "KiB the refused chain took beyond the memory before it";
  EXPECT_EQ(client.consulta({"SELECT 1"}).status, 200);
}

// The bindings' bound counts an array as PostgreSQL's input form writes it ({"v1","v2",...}: each
// element quoted, a comma between, the braces not counted) and a one-row value by its bytes, each
// row before it is kept.
TEST_F(OwnServer, TheBindingsBoundCountsWhatIsKeptRowByRow) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.maxBindings = 1000000;
  start(c);
  ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(client, *env));
  const auto linhas = [](int n) {
    return "SELECT repeat('y', 1000) AS x FROM generate_series(1, " + std::to_string(n) + ")";
  };
  struct Caso {
    const char* what;
    std::string primeiro, parametro;
    int status;
  };
  const Caso casos[] = {
      {"997 elements of 1002 bytes and 996 commas: 999,990 bytes", linhas(997), "um[].x", 200},
      {"998 elements: 1,000,993 bytes", linhas(998), "um[].x", 422},
      {"one value of the bound's bytes", "SELECT repeat('y', 1000000) AS x", "um.x", 200},
      {"one value a byte past it", "SELECT repeat('y', 1000001) AS x", "um.x", 422},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.what);
    const auto r = client.cadeia(json::array({{{"nome", "um"}, {"sql", k.primeiro}},
                                              {{"sql", "SELECT octet_length($1::text) AS n"}, {"parametros", {k.parametro}}}}));
    ASSERT_EQ(r.status, k.status) << r.body.dump().substr(0, 300);
    if (k.status == 422) {
      EXPECT_EQ(r.body.value("indice", -1), 0);
      EXPECT_NE(r.body.value("erro", "").find("(" + k.parametro + ") passa de 1000000 bytes"), std::string::npos)
          << r.body.dump();
    }
  }
}
