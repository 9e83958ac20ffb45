#include "server/AppServer.h"
#include "platform/http/Descompactar.h"
#include "platform/text/PasswordHash.h"
#include "server/tests/OwnServer.h"
#include "server/tests/ServerClient.h"
#include "server/tests/Dezstd.h"
#include "tests/support/TestEnv.h"

#include <httplib.h>
#include <libpq-fe.h>
#include <openssl/ssl.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using qvtest::ServerClient;
using qvtest::uniqueName;

namespace {

// Counts rows straight from PostgreSQL, bypassing the server.
long long countRows(const std::string& dsn, const std::string& table) {
  PGconn* c = PQconnectdb(dsn.c_str());
  PGresult* r = PQexec(c, ("SELECT count(*) FROM " + table).c_str());
  long long n = PQresultStatus(r) == PGRES_TUPLES_OK ? std::atoll(PQgetvalue(r, 0, 0)) : -1;
  PQclear(r);
  PQfinish(c);
  return n;
}

}  // namespace

TEST(AppServer, ConsultaKeepsSelectListOrderDuplicatesAndUnnamedColumns) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  auto a = client.consulta({
      "SELECT 2 AS b, 1 AS a, 3 AS a, count(*), NULL::text AS nada, 1.10::numeric(18,2) AS valor, true AS f",
      "SELECT n FROM generate_series(1, 3) AS n ORDER BY n DESC",
      "SELECT '17/12/2026'::date AS d, 'São Paulo' AS cidade",
      "SELECT E'a\"b\\\\c\\td\\ne\\rf\\x01g\\x1fh' AS \"texto \"\"citado\"\"\", '' AS vazio",
  });
  ASSERT_EQ(a.status, 200) << a.body.dump();
  const auto& r = a.body["resultados"];
  ASSERT_EQ(r.size(), 4u);

  std::vector<std::string> names;
  for (const auto& c : r[0]["colunas"]) names.push_back(c["nome"]);
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "a", "count", "nada", "valor", "f"}));
  EXPECT_EQ(r[0]["colunas"][5]["tipo"], "numeric");
  EXPECT_EQ(r[0]["linhas"][0], nlohmann::json::parse(R"([2, 1, 3, 1, null, "1.10", true])"));

  EXPECT_EQ(r[1]["linhas"], nlohmann::json::parse("[[3],[2],[1]]"));
  // Day-first dates are understood.
  EXPECT_EQ(r[2]["linhas"][0], nlohmann::json::parse(R"(["2026-12-17", "São Paulo"])"));
  // Quotes, backslashes and control characters of texts and names come back as they were.
  EXPECT_EQ(r[3]["linhas"][0][0], std::string("a\"b\\c\td\ne\rf\x01g\x1fh"));
  EXPECT_EQ(r[3]["linhas"][0][1], "");
  EXPECT_EQ(r[3]["colunas"][0]["nome"], "texto \"citado\"");
}

// Accept-Encoding as RFC 9110 (12.5.3) reads it: a search's answer goes in zstd (RFC 8878: a frame
// starts with 28 B5 2F FD) or gzip (RFC 1952: 1F 8B), whichever the client takes at the higher
// weight above zero (zstd on a tie, "*" taking both), and reads back as the same answer.
TEST(AppServer, ConsultaAnswersInTheCodingTheClientTakes) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  const std::string corpo =
      R"({"comandos": [{"sql": "SELECT n, 'linha ' || n AS texto FROM generate_series(1, 2000) AS n"}]})";
  const auto simples = client.postAsSent("antigoservidor/consulta", corpo, "identity");
  ASSERT_EQ(simples.status, 200) << simples.body;
  EXPECT_EQ(simples.contentEncoding, "");
  const auto esperado = nlohmann::json::parse(simples.body);
  ASSERT_EQ(esperado["resultados"][0]["linhas"].size(), 2000u);
  struct Caso {
    const char* aceita;
    const char* codificacao;
  } casos[] = {{"gzip", "gzip"},          {"zstd, gzip", "zstd"},        {"GZip;q=0.5", "gzip"},
               {"*", "zstd"},             {"gzip;q=0", ""},              {"identity, gzip; q=0.000", ""},
               {"deflate", ""},           {"br, identity", ""},          {"ZSTD", "zstd"},
               {"zstd;q=0.4, gzip;q=0.8", "gzip"}, {"gzip, zstd;q=0", "gzip"}, {"zstd;q=0.001", "zstd"},
               {"*;q=0.3, gzip;q=0.2", "zstd"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.aceita);
    const auto r = client.postAsSent("antigoservidor/consulta", corpo, c.aceita);
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.contentEncoding, c.codificacao);
    if (!*c.codificacao) {
      EXPECT_EQ(r.body, simples.body);
      continue;
    }
    ASSERT_GE(r.body.size(), 4u);
    EXPECT_LT(r.body.size(), simples.body.size() / 3);
    if (r.contentEncoding == "gzip") {
      EXPECT_EQ(static_cast<unsigned char>(r.body[0]), 0x1Fu);
      EXPECT_EQ(static_cast<unsigned char>(r.body[1]), 0x8Bu);
      EXPECT_EQ(nlohmann::json::parse(qv::platform::DescompactarGZip(r.body, 1u << 26)), esperado);
    } else {
      EXPECT_EQ(r.body.substr(0, 4), std::string("\x28\xB5\x2F\xFD", 4));
      EXPECT_EQ(nlohmann::json::parse(qvtest::Dezstd(r.body)), esperado);
    }
  }
  // A small answer gains nothing and goes as it is.
  const auto pequeno = client.postAsSent("antigoservidor/consulta", R"({"comandos": [{"sql": "SELECT 1"}]})", "gzip");
  ASSERT_EQ(pequeno.status, 200);
  EXPECT_EQ(pequeno.contentEncoding, "");
}

// An answer past the megabyte the server keeps in memory is compressed as its rows are written,
// into its temporary file: one zstd frame or one gzip stream that decodes to the plain answer, the
// column lists of both results in their places.
TEST(AppServer, ALargeAnswerIsCompressedAsItsRowsAreWritten) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  const std::string corpo =
      R"({"comandos": [{"sql": "SELECT n, 'linha ' || n AS texto, n * 0.5 AS metade FROM generate_series(1, 120000) AS n"},)"
      R"({"sql": "SELECT 'fim'::text AS ultima"}]})";
  const auto simples = client.postAsSent("antigoservidor/consulta", corpo, "identity");
  ASSERT_EQ(simples.status, 200) << simples.body;
  ASSERT_GT(simples.body.size(), 3u * 1024 * 1024);
  const auto esperado = nlohmann::json::parse(simples.body);
  ASSERT_EQ(esperado["resultados"][0]["linhas"].size(), 120000u);
  EXPECT_EQ(esperado["resultados"][1]["colunas"][0]["tipo"], "text");
  for (const char* coding : {"zstd", "gzip"}) {
    SCOPED_TRACE(coding);
    const auto r = client.postAsSent("antigoservidor/consulta", corpo, coding);
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.contentEncoding, coding);
    EXPECT_LT(r.body.size(), simples.body.size() / 3);
    const std::string texto = std::string(coding) == "zstd" ? qvtest::Dezstd(r.body)
                                                            : qv::platform::DescompactarGZip(r.body, 1u << 26);
    EXPECT_EQ(texto, simples.body);
  }
}

// A large answer goes out while PostgreSQL still yields its rows (chunked, RFC 9112 7.1). A failure
// met after its first rows have left cannot change the status any more: the answer ends with the
// failure's members (what its own answer would have said, and that status), after the rows that came
// before it, in every coding; the connection then serves the next request.
TEST(AppServer, AnAnswerGoesOutAsItsRowsComeAndAFailureAfterItsFirstRowsEndsIt) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  const auto corpo = [](std::initializer_list<std::string> sqls) {
    nlohmann::json b = {{"comandos", nlohmann::json::array()}};
    for (const auto& s : sqls) b["comandos"].push_back({{"sql", s}});
    return b.dump();
  };
  const auto texto = [](const ServerClient::Wire& w) {
    if (w.contentEncoding == "zstd") return qvtest::Dezstd(w.body);
    if (w.contentEncoding == "gzip") return qv::platform::DescompactarGZip(w.body, 1u << 26);
    return w.body;
  };
  const std::string linhas = "SELECT n, 'linha ' || n AS texto FROM generate_series(1, 120000) AS n";
  // 1 / (100000 - n) fails at the 100,000th row, megabytes after the answer began.
  const std::string falhaNaLinha = "SELECT n, 'linha ' || n AS texto, 1 / (100000 - n) AS q FROM generate_series(1, 120000) AS n";
  for (const char* coding : {"identity", "zstd", "gzip"}) {
    SCOPED_TRACE(coding);
    const auto inteira = client.postAsSent("antigoservidor/consulta", corpo({linhas}), coding);
    ASSERT_EQ(inteira.status, 200);
    EXPECT_EQ(inteira.transferEncoding, "chunked");
    const auto a = nlohmann::json::parse(texto(inteira));
    EXPECT_FALSE(a.contains("erro"));
    ASSERT_EQ(a["resultados"][0]["linhas"].size(), 120000u);
    EXPECT_EQ(a["resultados"][0]["linhas"][119999], nlohmann::json::parse(R"([120000, "linha 120000"])"));

    const auto cortada = client.postAsSent("antigoservidor/consulta", corpo({falhaNaLinha}), coding);
    ASSERT_EQ(cortada.status, 200);
    const auto b = nlohmann::json::parse(texto(cortada));
    EXPECT_EQ(b.value("sqlstate", ""), "22012") << b.value("erro", "");
    EXPECT_EQ(b.value("indice", -1), 0);
    EXPECT_EQ(b.value("status", 0), 422);
    EXPECT_FALSE(b.value("erro", "").empty());
    const auto& parte = b["resultados"][0]["linhas"];
    ASSERT_GT(parte.size(), 0u);
    EXPECT_LT(parte.size(), 100000u);
    EXPECT_EQ(parte.back()[0], parte.size()) << "the rows before the failure, in order";

    // The second statement fails after the first one's rows have all gone out.
    const auto segunda = client.postAsSent("antigoservidor/consulta", corpo({linhas, "SELECT 1 / 0 AS z"}), coding);
    ASSERT_EQ(segunda.status, 200);
    const auto c = nlohmann::json::parse(texto(segunda));
    EXPECT_EQ(c.value("sqlstate", ""), "22012");
    EXPECT_EQ(c.value("indice", -1), 1);
    EXPECT_EQ(c["resultados"][0]["linhas"].size(), 120000u);

    const auto depois = client.consulta({"SELECT 7 AS sete"});
    ASSERT_EQ(depois.status, 200);
    EXPECT_EQ(depois.body["resultados"][0]["linhas"][0][0], 7);
  }
  // A failure before the first piece is full is answered as before: its own status, nothing else.
  const auto cedo = client.consulta({"SELECT n, 1 / (10 - n) FROM generate_series(1, 100) AS n"});
  EXPECT_EQ(cedo.status, 422);
  EXPECT_EQ(cedo.body.value("sqlstate", ""), "22012");
  EXPECT_FALSE(cedo.body.contains("resultados"));
}

// A batch goes to the database in one pipeline, in one read-only transaction: each statement still
// gets its own answer, its column types by name (a type made while the server runs too), and a
// failure is reported with the statement that failed.
TEST(AppServer, ConsultaBatchIsOneReadOnlyTransactionAndNamesEveryColumnType) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  ASSERT_EQ(client.consulta({"SELECT 1"}).status, 200);  // the server knows the types there were
  const std::string lote = uniqueName("t_lote"), so = uniqueName("t_so");
  qvtest::ownerSql(*env, "CREATE TYPE " + lote + " AS ENUM ('a', 'b')");
  qvtest::ownerSql(*env, "CREATE TYPE " + so + " AS ENUM ('c')");

  auto a = client.consulta({"SELECT 'a'::" + lote + " AS v", "SELECT n FROM generate_series(1, 2) n",
                            "SELECT 'b'::" + lote + " AS w, 5 AS z"});
  ASSERT_EQ(a.status, 200) << a.body.dump();
  const auto& r = a.body["resultados"];
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0]["colunas"], nlohmann::json::parse(R"([{"nome":"v","tipo":")" + lote + R"("}])"));
  EXPECT_EQ(r[0]["linhas"], nlohmann::json::parse(R"([["a"]])"));
  EXPECT_EQ(r[1]["linhas"], nlohmann::json::parse("[[1],[2]]"));
  EXPECT_EQ(r[1]["colunas"][0]["tipo"], "int4");
  EXPECT_EQ(r[2]["colunas"][0]["tipo"], lote);
  EXPECT_EQ(r[2]["colunas"][1]["tipo"], "int4");
  EXPECT_EQ(r[2]["linhas"], nlohmann::json::parse(R"([["b", 5]])"));

  auto b = client.consulta({"SELECT 'c'::" + so + " AS c"});
  ASSERT_EQ(b.status, 200) << b.body.dump();
  EXPECT_EQ(b.body["resultados"][0]["colunas"][0]["tipo"], so);

  // One read-only transaction for the batch: its statements see the same moment.
  auto mesma = client.consulta({"SELECT now()::text, current_setting('transaction_read_only')", "SELECT pg_sleep(0.01)",
                                "SELECT now()::text"});
  ASSERT_EQ(mesma.status, 200) << mesma.body.dump();
  EXPECT_EQ(mesma.body["resultados"][0]["linhas"][0][0], mesma.body["resultados"][2]["linhas"][0][0]);
  EXPECT_EQ(mesma.body["resultados"][0]["linhas"][0][1], "on");

  auto falha = client.consulta({"SELECT 1", "SELECT 1 / 0", "SELECT 3"});
  EXPECT_EQ(falha.status, 422);
  EXPECT_EQ(falha.body["indice"], 1) << falha.body.dump();
  EXPECT_EQ(client.consulta({"SELECT 1", "SELECT 2"}).status, 200) << "the connection serves the next";
}

TEST(AppServer, ExecutaBatchIsOneTransaction) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  const std::string t = uniqueName("t_lote");
  qvtest::ownerSql(*env, "CREATE TABLE " + t + " (id int PRIMARY KEY, nome varchar(20)); GRANT ALL ON " + t + " TO PUBLIC");

  auto failed = client.executa({"INSERT INTO " + t + " VALUES (1, 'um')", "INSERT INTO " + t + " VALUES (2, 'dois')",
                                "INSERT INTO " + t + " VALUES (1, 'repetido')"});
  EXPECT_EQ(failed.status, 422);
  EXPECT_EQ(failed.body["indice"], 2);
  // In Portuguese, naming the table PostgreSQL names.
  EXPECT_NE(failed.body["erro"].get<std::string>().find("já existe um registro com o mesmo valor na tabela " + t),
            std::string::npos)
      << failed.body.dump();
  EXPECT_EQ(countRows(env->pgDsn, t), 0) << "the first two statements must be rolled back";

  auto ok = client.executa({"INSERT INTO " + t + " VALUES (1, 'O''Brien')", "INSERT INTO " + t + " VALUES (2, 'b')",
                            "UPDATE " + t + " SET nome = upper(nome)"});
  ASSERT_EQ(ok.status, 200) << ok.body.dump();
  EXPECT_EQ(ok.body["linhas"], nlohmann::json::parse("[1, 1, 2]"));
  EXPECT_EQ(countRows(env->pgDsn, t), 2);
}

// What the database refuses reaches the client in Portuguese, naming the table, column, constraint,
// sequence or value it refused, with PostgreSQL's code beside it.
TEST(AppServer, RefusalsAreToldInPortugueseNamingWhatWasRefused) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  const std::string t = uniqueName("t_recusa"), filha = uniqueName("t_recusa_filha"), fechada = uniqueName("t_fechada");
  qvtest::ownerSql(*env, "CREATE TABLE " + t + " (id int PRIMARY KEY, nome varchar(20) NOT NULL, vl int CONSTRAINT " + t +
                             "_vl CHECK (vl >= 0)); CREATE TABLE " + filha + " (id int REFERENCES " + t + "); CREATE TABLE " +
                             fechada + " (id int); CREATE SEQUENCE " + fechada + "_seq; GRANT ALL ON " + t + ", " + filha +
                             " TO PUBLIC");
  struct Caso {
    std::string sql, sqlstate, texto;
  };
  const Caso casos[] = {
      {"INSERT INTO " + filha + " VALUES (7)", "23503", "o registro na tabela " + filha + " depende de um registro que não existe"},
      {"INSERT INTO " + t + " (id) VALUES (1)", "23502", "o campo nome na tabela " + t + " precisa ser preenchido"},
      {"INSERT INTO " + t + " VALUES (1, 'a', -1)", "23514", "o registro na tabela " + t + " não passa na verificação " + t + "_vl"},
      {"INSERT INTO " + t + " VALUES (1, '" + std::string(21, 'x') + "', 1)", "22001", "um texto passa do tamanho do campo (20"},
      {"INSERT INTO " + t + " VALUES (3000000000, 'a', 1)", "22003", "um número passa do intervalo"},
      {"INSERT INTO " + t + " VALUES (1, 'a', 'muitos')", "22P02", "um valor não está na forma que o campo pede: \"muitos\""},
      {"UPDATE " + t + " SET vl = 1 / 0", "22012", "divisão por zero"},
      {"INSERT INTO " + fechada + " VALUES (1)", "42501", "esta sessão não tem acesso à tabela " + fechada},
      {"SELECT currval('" + fechada + "_seq')", "42501", "esta sessão não tem acesso à sequência " + fechada + "_seq"},
      {"INSERT INTO public.cnae (cae_cd_cnaetipo, cae_cd_empresa) VALUES (1, 987654321)", "42501",
       "o registro da tabela cnae pertence a outra empresa ou rede"},
      {"UPDATE " + t + "_nao_ha SET id = 1", "42P01", "a tabela " + t + "_nao_ha não existe"},
      {"UPDATE " + t + " SET cor = 1", "42703", "a coluna cor não existe"},
  };
  for (const auto& c : casos) {
    const auto r = client.executa({c.sql});
    EXPECT_EQ(r.status, 422) << c.sql << " " << r.body.dump();
    EXPECT_EQ(r.body.value("sqlstate", ""), c.sqlstate) << c.sql << " " << r.body.dump();
    EXPECT_NE(r.body.value("erro", "").find(c.texto), std::string::npos) << c.sql << " " << r.body.dump();
  }
  qvtest::ownerSql(*env, "DROP TABLE " + filha + ", " + t + ", " + fechada + "; DROP SEQUENCE " + fechada + "_seq");
}

// A long batch goes to the database in several pipelines (by count and by size): counts come back
// in order, a failure far into it names its statement and undoes the whole batch, and the
// connections serve the next requests as usual.
TEST(AppServer, ExecutaLongBatchesKeepOrderCountsAndOneTransaction) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  const std::string t = uniqueName("t_lote_longo");
  qvtest::ownerSql(*env, "CREATE TABLE " + t + " (id int PRIMARY KEY, nome text); GRANT ALL ON " + t + " TO PUBLIC");
  std::vector<std::string> lote;
  nlohmann::json esperado = nlohmann::json::array();
  for (int i = 1; i <= 700; ++i) {
    lote.push_back("INSERT INTO " + t + " VALUES (" + std::to_string(i) + ", 'n" + std::to_string(i) + "')");
    esperado.push_back(1);
    if (i == 300) {
      // Over a pipeline's size on its own.
      lote.push_back("INSERT INTO " + t + " VALUES (100000, '" + std::string(70000, 'x') + "')");
      esperado.push_back(1);
    }
  }
  lote.push_back("UPDATE " + t + " SET nome = upper(nome) WHERE id <= 600");
  esperado.push_back(600);
  auto falha = lote;
  falha[651] = "INSERT INTO " + t + " VALUES (1, 'repetido')";
  for (int vez = 0; vez < 2; ++vez) {
    auto failed = client.executa(falha);
    EXPECT_EQ(failed.status, 422);
    EXPECT_EQ(failed.body["indice"], 651) << failed.body.dump();
    EXPECT_EQ(countRows(env->pgDsn, t), 0) << "the statements before the failure must be rolled back";
  }
  auto ok = client.executa(lote);
  ASSERT_EQ(ok.status, 200) << ok.body.dump().substr(0, 500);
  EXPECT_EQ(ok.body["linhas"], esperado);
  EXPECT_EQ(countRows(env->pgDsn, t), 701);
  const auto ultimo = qvtest::ownerSql(*env, "SELECT nome FROM " + t + " WHERE id IN (600, 601) ORDER BY id");
  ASSERT_EQ(ultimo.size(), 2u);
  EXPECT_EQ(ultimo[0][0], "N600");
  EXPECT_EQ(ultimo[1][0], "n601");
  auto depois = client.consulta({"SELECT count(*) FROM " + t});
  ASSERT_EQ(depois.status, 200) << depois.body.dump();
  EXPECT_EQ(depois.body["resultados"][0]["linhas"][0][0], 701);
}

TEST(AppServer, CredentialsAreChecked) {
  QV_REQUIRE_SERVER(env);
  struct Case {
    std::string user, password;
    int status;
  } cases[] = {{env->user, env->password, 200},
               {env->user, env->password + "x", 401},
               {env->user, "", 401},
               {"outro", env->password, 401}};
  for (const auto& c : cases) {
    ServerClient client(env->host, env->port, env->code, c.user, c.password);
    auto a = client.get("servidor");
    EXPECT_EQ(a.status, c.status) << c.user << ":" << c.password.size();
  }
  httplib::Client anonymous(env->host, env->port);
  auto r = anonymous.Get((env->prefix() + "servidor").c_str());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 401);
  EXPECT_EQ(r->get_header_value("WWW-Authenticate"), "Basic realm=\"Quorvane\"");
  EXPECT_EQ(nlohmann::json::parse(r->body)["erro"], "credencial inválida");
}

TEST(AppServer, SessionIdRoundTrip) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  auto first = client.get("servidor");
  ASSERT_EQ(first.status, 200);
  ASSERT_EQ(first.session.size(), 32u);
  auto second = client.consulta({"SELECT 1"});
  EXPECT_EQ(second.session, first.session);

  client.session = "nao-existe";
  auto fresh = client.get("servidor");
  EXPECT_EQ(fresh.session.size(), 32u);
  EXPECT_NE(fresh.session, first.session);
}

TEST(AppServer, BadRequestsGetClearErrors) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  struct Case {
    std::string resource, body;
    int status;
  } cases[] = {
      {"antigoservidor/consulta", "{not json", 400},
      {"antigoservidor/consulta", R"({"comandos": "SELECT 1"})", 400},
      {"antigoservidor/consulta", R"({"comandos": []})", 400},
      {"antigoservidor/executa", R"({"comandos": [{"sql": "SELECT 1"}]})", 400},  // no company, user...
      {"antigoservidor/consulta", R"({"comandos": [{"sql": "SELECT * FROM nao_existe"}]})", 422},
      {"antigoservidor/desconhecido", "{}", 404},
      // Invalid UTF-8, numbers out of range and wrong types: 400 in our own words, never the
      // JSON library's text nor a wrapped-around number.
      {"antigoservidor/consulta", "{\"comandos\":[{\"sql\":\"SELECT '\xff\xfe'\"}]}", 400},
      {"antigoservidor/executa",
       R"({"empresa":18446744073709551615,"maquina":1,"usuario":1,"modulo":"T","comandos":[{"sql":"SELECT 1"}]})", 400},
      {"antigoservidor/executa",
       R"({"empresa":1,"maquina":1e400,"usuario":1,"modulo":"T","comandos":[{"sql":"SELECT 1"}]})", 400},
      {"login/verifica", R"({"empresa":99999999999999999999,"login":"A","senha":"B"})", 400},
      {"antigoservidor/consulta", R"({"comandos":[{"sql":"SELECT 1","sigilo":"sim"}]})", 400},
  };
  for (const auto& c : cases) {
    auto a = client.post(c.resource, c.body);
    EXPECT_EQ(a.status, c.status) << c.resource << " " << c.body;
    ASSERT_TRUE(a.body.is_object() && a.body["erro"].is_string()) << a.body.dump();
    EXPECT_EQ(a.body["erro"].get<std::string>().find("json"), std::string::npos) << a.body.dump();
  }
  for (const char* code : {"999", "99999999999999999999999"}) {
    ServerClient unknownServer(env->host, env->port, 1, env->user, env->password);
    unknownServer.prefix = std::string("/quorvane/srv") + code + "/";
    auto a = unknownServer.get("servidor");
    EXPECT_EQ(a.status, 404) << code;
    EXPECT_TRUE(a.body.is_object() && a.body.contains("erro")) << code;
  }

  // Refused from its declared length and the connection closed unread: the sender sees the 413 or,
  // when the close overtakes it, a broken send; either way the server read none of it.
  std::signal(SIGPIPE, SIG_IGN);
  auto big = client.post("antigoservidor/consulta", std::string(33u * 1024u * 1024u, ' '));
  EXPECT_TRUE(big.status == 413 || big.status == -1) << big.status;
  EXPECT_EQ(ServerClient(*env).get("servidor").status, 200);
}

TEST(AppServer, ServerListComesFromTheDatabase) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  auto a = client.get("servidor_aplicacao");
  ASSERT_EQ(a.status, 200);
  ASSERT_FALSE(a.body["data"].empty());
  EXPECT_EQ(a.body["data"][0], nlohmann::json::parse(
      R"({"codigo":1,"ip":"127.0.0.1","nome_exibicao":"Servidor local","porta":9030,"codigo_tenante":1})"));
}

TEST(AppServer, SurvivesAClientThatHangsUpMidRequest) {
  QV_REQUIRE_SERVER(env);
  for (int i = 0; i < 5; ++i) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(env->port));
    inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    ASSERT_EQ(connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    std::string partial = "POST " + env->prefix() + "antigoservidor/consulta HTTP/1.1\r\nHost: x\r\n"
                          "Content-Length: 5000\r\n\r\n{\"comandos\":";
    ASSERT_GT(write(s, partial.data(), partial.size()), 0);
    close(s);
  }
  ServerClient client(*env);
  EXPECT_EQ(client.consulta({"SELECT 1"}).status, 200);
}

using qvtest::OwnServer;

TEST_F(OwnServer, ReconnectsAfterTheDatabaseDropsItsConnections) {
  QV_REQUIRE_SERVER(env);
  start(*env, false);
  ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(client, *env));
  ASSERT_EQ(client.consulta({"SELECT 1"}).status, 200);

  // The owner ends the server's backends (the fixture lets it signal every role's): the owner's
  // pool and the SQL role's pool both go. The program's roles end none, not even their own.
  int ended = 0;
  for (const std::string& dsn : {env->pgDsn}) {
    PGconn* admin = PQconnectdb(dsn.c_str());
    PGresult* r = PQexec(admin, ("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE "
                                 "application_name = '" + appName + "' AND pid <> pg_backend_pid()").c_str());
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(admin);
    if (PQresultStatus(r) == PGRES_TUPLES_OK) ended += std::atoi(PQgetvalue(r, 0, 0));
    PQclear(r);
    PQfinish(admin);
  }
  EXPECT_GE(ended, 1);

  auto again = client.consulta({"SELECT 42 AS x"});
  ASSERT_EQ(again.status, 200) << again.body.dump();
  EXPECT_EQ(again.body["resultados"][0]["linhas"][0][0], 42);
}

TEST_F(OwnServer, ServesHttpsWithItsCertificate) {
  QV_REQUIRE_SERVER(env);
  const std::string dir = qvtest::selfSignedCertificate("qvtls");
  ASSERT_FALSE(dir.empty());
  start(*env, true, dir);

  httplib::SSLClient https("127.0.0.1", port);
  https.set_ca_cert_path((dir + "/cert.pem").c_str());
  https.enable_server_certificate_verification(true);
  https.set_basic_auth("teste", "segredo");
  auto r = https.Get("/quorvane/srv1/servidor");
  ASSERT_TRUE(r) << httplib::to_string(r.error());
  EXPECT_EQ(r->status, 200);

  httplib::Client plain("127.0.0.1", port);
  EXPECT_FALSE(plain.Get("/quorvane/srv1/servidor")) << "plain HTTP must not be answered on the TLS port";
  std::filesystem::remove_all(dir);
}

// Over TLS an answer goes out whole: a small one in one record, so the client's first read has its
// headers and its body; a large one in full. The connection then serves the next request, and a
// setting a statement changed does not reach it.
TEST_F(OwnServer, HttpsAnswersGoOutWholeAndTheConnectionServesTheNext) {
  QV_REQUIRE_SERVER(env);
  if (env->adminPassword.empty()) GTEST_SKIP() << "the fixture has no development user";
  const std::string dir = qvtest::selfSignedCertificate("qvtlsinteira");
  ASSERT_FALSE(dir.empty());
  auto c = settings(*env, dir);
  c.poolSize = 1;
  start(c);
  std::filesystem::remove_all(dir);

  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  SSL* ssl = SSL_new(ctx);
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  SSL_set_fd(ssl, s);
  ASSERT_EQ(SSL_connect(ssl), 1);
  const std::string get = "GET /quorvane/srv1/servidor HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                          "Authorization: Basic dGVzdGU6c2VncmVkbw==\r\n\r\n";
  std::string first(16384, '\0');
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(SSL_write(ssl, get.data(), static_cast<int>(get.size())), static_cast<int>(get.size()));
    const int n = SSL_read(ssl, first.data(), static_cast<int>(first.size()));
    ASSERT_GT(n, 0);
    const std::string answer = first.substr(0, static_cast<std::size_t>(n));
    const auto end = answer.find("\r\n\r\n");
    ASSERT_NE(end, std::string::npos) << answer;
    const auto length = answer.find("Content-Length: ");
    ASSERT_NE(length, std::string::npos) << answer;
    EXPECT_EQ(answer.size() - end - 4, std::stoul(answer.substr(length + 16))) << "round " << round << ": " << answer;
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
  }
  SSL_free(ssl);
  SSL_CTX_free(ctx);
  close(s);

  httplib::SSLClient https("127.0.0.1", port);
  https.enable_server_certificate_verification(false);
  https.set_basic_auth("teste", "segredo");
  https.set_keep_alive(true);
  auto login = https.Post("/quorvane/srv1/login/verifica",
                          nlohmann::json{{"empresa", 1}, {"login", "ADMIN"}, {"senha", env->adminPassword}}.dump(),
                          "application/json");
  ASSERT_TRUE(login) << httplib::to_string(login.error());
  ASSERT_EQ(login->status, 200) << login->body;
  const httplib::Headers session{{"SecaoID", login->get_header_value("SecaoID")}};
  const auto consulta = [&](const std::string& sql) {
    return https.Post("/quorvane/srv1/antigoservidor/consulta", session,
                      nlohmann::json{{"comandos", {{{"sql", sql}}}}}.dump(), "application/json");
  };
  auto big = consulta("SELECT repeat('x', 300000) AS a");
  ASSERT_TRUE(big) << httplib::to_string(big.error());
  ASSERT_EQ(big->status, 200) << big->body.substr(0, 500);
  EXPECT_EQ(nlohmann::json::parse(big->body)["resultados"][0]["linhas"][0][0], std::string(300000, 'x'));
  auto next = consulta("SELECT '17/12/2026'::date");
  ASSERT_TRUE(next) << httplib::to_string(next.error());
  ASSERT_EQ(next->status, 200) << next->body;
  EXPECT_EQ(nlohmann::json::parse(next->body)["resultados"][0]["linhas"][0][0], "2026-12-17");
}

TEST(AppServer, OneConfigurationRowPerCompany) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  const std::int64_t numero = 900000 + qvtest::uniqueNumber();
  const std::string empresa = std::to_string(numero);
  client.session = qvtest::sessionOfCompany(*env, numero, numero);
  ASSERT_FALSE(client.session.empty());
  const std::string insere = "INSERT INTO public.empresa_configuracao (emc_cd_empresa) VALUES (" + empresa + ")";
  ASSERT_EQ(client.executa({insere}).status, 200);
  auto segunda = client.executa({insere});
  EXPECT_EQ(segunda.status, 422) << segunda.body.dump();
  client.executa({"DELETE FROM public.empresa_configuracao WHERE emc_cd_empresa = " + empresa});
}

// The database numbers a row's user code within its scope (here a group's network), keeps a code
// given, and numbers thousands of rows of one statement through the scope's index, with or without
// a scope.
TEST(AppServer, UserCodesAreNumberedWithinTheirScope) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t base = 950000 + qvtest::uniqueNumber(3);
  const std::string a = std::to_string(base), b = std::to_string(base + 1), c = std::to_string(base + 2);
  auto sql = [&](const std::string& s) { return qvtest::ownerSql(*env, s); };
  auto codigos = [&](const std::string& rede) {
    std::string r;
    for (const auto& l : sql("SELECT gru_cd_codigo_externo FROM grupo WHERE gru_cd_rede = " + rede +
                             " ORDER BY gru_cd_grupo"))
      r += l.at(0) + " ";
    return r;
  };
  sql("INSERT INTO grupo (gru_ds_grupo, gru_cd_rede) VALUES ('A1', " + a + "), ('A2', " + a + ")");
  sql("INSERT INTO grupo (gru_ds_grupo, gru_cd_rede, gru_cd_codigo_externo) VALUES ('A50', " + a + ", 50)");
  sql("INSERT INTO grupo (gru_ds_grupo, gru_cd_rede) VALUES ('A3', " + a + "), ('B1', " + b + ")");
  EXPECT_EQ(codigos(a), "1 2 50 51 ");
  EXPECT_EQ(codigos(b), "1 ");
  // Without a network the row is numbered among the rows without one.
  const auto semRede = sql("INSERT INTO grupo (gru_ds_grupo) VALUES ('N1'), ('N2') RETURNING gru_cd_codigo_externo");
  ASSERT_EQ(semRede.size(), 2u);
  EXPECT_EQ(std::stoll(semRede[1].at(0)), std::stoll(semRede[0].at(0)) + 1);
  // Rows without a network are numbered through the index too: one entry read per row, where a sort
  // of every row without a network read 44,850 entries for these 300 (left open, so rolled back when
  // the connection closes).
  const auto lidas = sql("BEGIN; INSERT INTO grupo (gru_ds_grupo) SELECT 'N' || g FROM generate_series(1, 300) g; "
                         "SELECT sum(pg_stat_get_xact_tuples_returned(indexrelid)) FROM pg_index "
                         "WHERE indrelid = 'grupo'::regclass");
  ASSERT_EQ(lidas.size(), 1u);
  EXPECT_LT(std::stoll(lidas[0].at(0)), 4 * 300);
  sql("INSERT INTO grupo (gru_ds_grupo, gru_cd_rede) SELECT 'C' || g, " + c + " FROM generate_series(1, 3000) g");
  EXPECT_EQ(sql("SELECT count(DISTINCT gru_cd_codigo_externo) || ' ' || max(gru_cd_codigo_externo) FROM grupo "
                "WHERE gru_cd_rede = " + c)[0][0],
            "3000 3000");
  sql("DELETE FROM grupo WHERE gru_cd_rede IN (" + a + ", " + b + ", " + c + ") OR (gru_cd_rede IS NULL AND "
      "gru_ds_grupo IN ('N1', 'N2') AND gru_cd_codigo_externo IN (" + semRede[0].at(0) + ", " + semRede[1].at(0) + "))");
}

// The fixture's server is used as the program uses it past its login window: the test client comes
// logged in as the development user, through one login per test process.
TEST(AppServer, TheFixturesClientComesLoggedIn) {
  QV_REQUIRE_SERVER(env);
  ASSERT_FALSE(env->adminPassword.empty()) << "the fixture sets the development user's password";
  qvtest::ServerClient client(*env);
  EXPECT_EQ(client.session.size(), 32u);
  EXPECT_EQ(qvtest::ServerClient(*env).session, client.session) << "one login per process";
  EXPECT_EQ(client.get("servidor").session, client.session) << "a session the server knows";
}
