// The server under clients that misbehave on purpose: silent or half-sent connections, statements
// that try to leave state behind or end their own transaction, floods of rows and brackets, long
// statements, guessed credentials. Every request goes to loopback, bounded in count and time.
#include "platform/data/Base64.h"
#include "platform/http/Descompactar.h"
#include "platform/text/PasswordHash.h"
#include "server/Budgets.h"
#include "server/Database.h"
#include "server/HttpServers.h"
#include "server/tests/OwnServer.h"
#include "server/tests/ServerClient.h"
#include "server/tests/Dezstd.h"
#include "server/tests/Loopback.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using qvtest::OwnServer;
using qvtest::ServerClient;
using Clock = std::chrono::steady_clock;
using qvtest::connectLoopback;
using qvtest::receive;
using qvtest::sendAll;

namespace {

std::string basic(const std::string& user, const std::string& password) {
  return "Basic " + qv::data::base64::Encode(user + ":" + password);
}

// Keeps sending one byte of `data` every half second, well within the read time-out, and never the
// last one, until the server closes each connection or `limit` passes; answers when each was closed.
std::vector<std::optional<Clock::duration>> trickle(const std::vector<int>& sockets, const std::string& data,
                                                    std::chrono::seconds limit) {
  std::vector<std::optional<Clock::duration>> closedAfter(sockets.size());
  std::vector<std::size_t> sent(sockets.size(), 0);
  const auto t0 = Clock::now();
  while (Clock::now() - t0 < limit) {
    bool open = false;
    for (std::size_t i = 0; i < sockets.size(); ++i) {
      if (closedAfter[i]) continue;
      pollfd p{sockets[i], POLLIN, 0};
      char buf[256];
      if (poll(&p, 1, 0) > 0 && recv(sockets[i], buf, sizeof buf, MSG_DONTWAIT) <= 0) {
        closedAfter[i] = Clock::now() - t0;
        continue;
      }
      open = true;
      if (sent[i] + 1 < data.size() && send(sockets[i], data.data() + sent[i], 1, MSG_NOSIGNAL) == 1) ++sent[i];
    }
    if (!open) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  return closedAfter;
}

std::string sqlState(const ServerClient::Answer& a) {
  return a.body.is_object() && a.body.contains("sqlstate") ? a.body["sqlstate"].get<std::string>() : "";
}

// Statements the role of the client's session may not run: each refused for lack of privilege.
struct Refused {
  bool read;  // sent to consulta, otherwise to executa
  std::string sql;
};
template <std::size_t N>
void expectRefused(ServerClient& client, const Refused (&cases)[N]) {
  for (const auto& c : cases) {
    auto a = c.read ? client.consulta({c.sql}) : client.executa({c.sql});
    EXPECT_EQ(a.status, 422) << c.sql << " " << a.body.dump();
    EXPECT_EQ(sqlState(a), "42501") << c.sql << " " << a.body.dump();
  }
}

}  // namespace

// Clients that connect and send nothing (or half a header) hold a worker only for the
// read time-out.
TEST_F(OwnServer, SilentAndHalfSentConnectionsDoNotHoldTheWorkers) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.threads = 4;
  c.readTimeout = 1;
  c.keepAlive = 1;
  start(c);
  std::vector<int> sockets;
  for (int i = 0; i < 8; ++i) {
    int s = connectLoopback(port);
    ASSERT_GE(s, 0);
    if (i % 2) sendAll(s, "GET /quorvane/srv1/servidor HTTP/1.1\r\nHost: x\r\n");
    sockets.push_back(s);
  }
  // Twice the workers are silent: the answer comes once they are cut.
  ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(client, *env));
  EXPECT_EQ(client.get("servidor").status, 200);
  for (int s : sockets) {
    bool closed = false;
    receive(s, std::chrono::seconds(20), &closed);
    EXPECT_TRUE(closed) << "the server hangs up on a silent client";
    close(s);
  }
}

// A wrong credential ends its connection at once, long before the connection's keep-alive would.
TEST_F(OwnServer, AWrongCredentialEndsItsConnection) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.keepAlive = 120;
  start(c);
  int s = connectLoopback(port);
  sendAll(s, "GET /quorvane/srv1/servidor HTTP/1.1\r\nHost: x\r\nConnection: keep-alive\r\nAuthorization: " +
                 basic("teste", "errada") + "\r\n\r\n");
  bool closed = false;
  const std::string answer = receive(s, std::chrono::seconds(30), &closed);
  close(s);
  EXPECT_EQ(answer.rfind("HTTP/1.1 401", 0), 0u) << answer;
  EXPECT_TRUE(closed) << "a 401 closes the connection";
}

// Clients that trickle their request's headers are cut at the request's deadline, however often
// they send: sixteen of them from four addresses, twice the workers, hold none for long, and a
// client that sends its request whole, queued behind them all, is answered.
TEST_F(OwnServer, TricklingClientsAreCutAtTheRequestDeadline) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.threads = 8;
  c.connectionsPerAddress = 4;
  c.readTimeout = 120;  // only the request's deadline can cut a client that keeps sending
  c.keepAlive = 5;
  c.requestTimeout = 2;
  start(c);
  std::vector<int> tricklers;
  for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"})
    for (int i = 0; i < 4; ++i) {
      int s = connectLoopback(port, from);
      ASSERT_GE(s, 0) << from;
      tricklers.push_back(s);
    }
  auto whole = std::async(std::launch::async, [&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
    return client.get("servidor").status;
  });
  // Two rounds of eight workers, two seconds each, cut them all; a byte every half second would
  // take some fifty seconds to send the whole request.
  const auto closedAfter = trickle(tricklers, "GET /quorvane/srv1/servidor HTTP/1.1\r\nHost: x\r\nAuthorization: " +
                                                  basic("teste", "segredo") + "\r\n\r\n",
                                   std::chrono::seconds(40));
  for (std::size_t i = 0; i < tricklers.size(); ++i) {
    close(tricklers[i]);
    ASSERT_TRUE(closedAfter[i]) << "trickler " << i << " still held its worker after 40 s";
  }
  EXPECT_EQ(whole.get(), 200) << "answered once the tricklers ahead of it were cut";
  ServerClient after("127.0.0.1", port, 1, "teste", "segredo");
  EXPECT_EQ(after.get("servidor").status, 200);
}

// Half a TLS handshake, sent a byte at a time, is cut at the same deadline.
TEST_F(OwnServer, AHalfTlsHandshakeIsCutAtTheRequestDeadline) {
  QV_REQUIRE_SERVER(env);
  const std::string dir = qvtest::selfSignedCertificate("qvtlsmeio");
  ASSERT_FALSE(dir.empty());
  auto c = settings(*env, dir);
  c.readTimeout = 120;
  c.requestTimeout = 2;
  start(c);
  int s = connectLoopback(port);
  ASSERT_GE(s, 0);
  // A handshake record that announces 512 bytes of ClientHello and delivers them slowly.
  const std::string hello = std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11) + std::string(501, 'x');
  // A byte every half second: the record alone would take minutes, the read time-out never runs out.
  const auto closedAfter = trickle({s}, hello, std::chrono::seconds(30));
  close(s);
  std::filesystem::remove_all(dir);
  EXPECT_TRUE(closedAfter[0]) << "the half handshake still held its worker after 30 s";
}

// One client address holds at most its share of the workers: connections past it are shut as
// soon as they are accepted, and another address is answered at once.
TEST_F(OwnServer, OneAddressCannotHoldEveryWorker) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.threads = 4;
  c.connectionsPerAddress = 2;
  // Longer than the client's own time-out: a request queued behind a silent connection fails.
  c.readTimeout = 120;
  c.keepAlive = 120;
  start(c);
  std::vector<int> silent;
  for (int i = 0; i < 4; ++i) {
    int s = connectLoopback(port, "127.0.0.2");
    ASSERT_GE(s, 0);
    silent.push_back(s);
  }
  // Two are shut as soon as they are accepted; the two the address may hold are still served.
  std::vector<bool> shut(silent.size(), false);
  const auto until = Clock::now() + std::chrono::seconds(30);
  while (std::count(shut.begin(), shut.end(), true) < 2 && Clock::now() < until) {
    for (std::size_t i = 0; i < silent.size(); ++i) {
      pollfd p{silent[i], POLLIN, 0};
      char b;
      if (!shut[i] && poll(&p, 1, 10) > 0 && recv(silent[i], &b, 1, MSG_DONTWAIT) <= 0) shut[i] = true;
    }
  }
  EXPECT_EQ(std::count(shut.begin(), shut.end(), true), 2) << "the connections past the address's two were shut";
  for (std::size_t i = 0; i < silent.size(); ++i) {
    if (!shut[i]) {
      sendAll(silent[i], "GET /quorvane/srv1/servidor HTTP/1.1\r\nHost: x\r\nAuthorization: " +
                             basic("teste", "segredo") + "\r\n\r\n");
      EXPECT_EQ(receive(silent[i], std::chrono::seconds(30), nullptr, "\r\n\r\n").rfind("HTTP/1.1 200", 0), 0u)
          << "a connection the address may hold is served";
    }
    close(silent[i]);
  }

  for (int i = 0; i < 4; ++i) silent[i] = connectLoopback(port, "127.0.0.2");
  ServerClient other("127.0.0.1", port, 1, "teste", "segredo");
  EXPECT_EQ(other.get("servidor").status, 200) << "not queued behind the silent address";
  for (int s : silent) close(s);
}

// The workstation credential runs SQL as a role that reaches no secret and runs no DDL.
TEST(HostileClient, TheProgramsRoleReachesNoSecretAndRunsNoDdl) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  const Refused cases[] = {
      {true, "SELECT cre_ds_hash FROM sigilo.usuario_credencial"},
      {true, "SELECT * FROM public.quorvane_migracao"},
      {true, "SELECT set_config('role', 'quorvane', false)"},
      {false, "UPDATE sigilo.usuario_credencial SET cre_ds_hash = 'x'"},
      {false, "DELETE FROM sigilo.usuario_recuperacao"},
      {false, "CREATE TABLE public.intrusa (a int)"},
      {false, "CREATE TEMP TABLE intrusa (a int)"},
      {false, "DROP TABLE public.usuario"},
      {false, "ALTER TABLE public.usuario ADD COLUMN intrusa int"},
      {false, "CREATE FUNCTION public.intrusa() RETURNS int LANGUAGE sql AS 'SELECT 1'"},
      {false, "GRANT ALL ON sigilo.usuario_credencial TO PUBLIC"},
  };
  expectRefused(client, cases);
  // The rows the program works with stay within reach.
  EXPECT_EQ(client.consulta({"SELECT count(*) FROM public.usuario"}).status, 200);
}

// Before its login a session runs no statement at all, not even a read of the shared tables; the
// same session, once logged in, runs the program's SQL as the program's role. The owner is never the
// pre-login role.
TEST(HostileClient, BeforeItsLoginASessionRunsNoStatement) {
  QV_REQUIRE_SERVER(env);
  if (env->adminPassword.empty()) GTEST_SKIP() << "the fixture's user has no password";
  ServerClient client(*env);
  client.session.clear();
  for (const char* sql : {"SELECT count(*) FROM auxiliares.versao_auxiliares", "SELECT emp_ds_razao FROM public.empresa",
                          "SELECT nextval('public.rede_red_cd_rede_seq')", "SELECT cre_ds_hash FROM sigilo.usuario_credencial",
                          "SELECT set_config('role', 'quorvane_sql', false)"}) {
    EXPECT_EQ(client.consulta({sql}).status, 403) << sql;
    EXPECT_EQ(client.executa({sql}).status, 403) << sql;
  }
  EXPECT_THROW(qvtest::ownerSql(*env, "SELECT public.concede_acesso_pre_login(current_user::text)"), std::runtime_error)
      << "the owner is never the pre-login role";
  auto login = client.post("login/verifica", nlohmann::json{{"empresa", 1}, {"login", "ADMIN"},
                                                            {"senha", env->adminPassword}}.dump());
  ASSERT_TRUE(login.body.value("ok", false)) << login.body.dump();
  EXPECT_EQ(client.consulta({"SELECT usu_ds_login FROM public.usuario"}).status, 200) << "logged in";
}

// Nothing a statement changes in its session reaches a later request on the same
// connection (a pool of one makes it the same), and session control is refused outright.
TEST_F(OwnServer, NothingAStatementChangesReachesTheNextRequest) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.poolSize = 1;
  start(c);
  ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(client, *env));
  for (const char* refused : {"SET standard_conforming_strings TO off", "/* x */ set DateStyle TO 'ISO, MDY'",
                              "RESET ALL", "(SET ROLE NONE)", "DISCARD ALL", "-- x\nSAVEPOINT a"}) {
    auto a = client.executa({refused});
    EXPECT_EQ(a.status, 422) << refused;
    EXPECT_TRUE(sqlState(a) == "42501" || sqlState(a) == "42601") << refused << " (not even SQL in parentheses)";
    EXPECT_EQ(client.consulta({refused}).status, 422) << refused;
  }
  auto sneak = client.consulta({"SELECT set_config('standard_conforming_strings', 'off', false), "
                                "set_config('DateStyle', 'ISO, MDY', false)"});
  EXPECT_EQ(sneak.status, 422) << "set_config is session control too";
  auto after = client.consulta({"SELECT current_setting('standard_conforming_strings'), '17/12/2026'::date, "
                                "(SELECT count(*) FROM public.usuario WHERE usu_ds_login = '\\'' OR 1=1 --')"});
  ASSERT_EQ(after.status, 200) << after.body.dump();
  EXPECT_EQ(after.body["resultados"][0]["linhas"][0], nlohmann::json::parse(R"(["on", "2026-12-17", 0])"));
}

// An answer over the row or byte limit is refused with a clear error, and the server
// keeps serving.
TEST_F(OwnServer, AnAnswerOverTheLimitsIsRefusedAndTheServerLives) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.maxRows = 1000;
  c.maxAnswer = 64 * 1024;
  start(c);
  ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(client, *env));
  auto rows = client.consulta({"SELECT g FROM generate_series(1, 1000000) g"});
  EXPECT_EQ(rows.status, 422);
  EXPECT_EQ(sqlState(rows), "54000");
  EXPECT_NE(rows.body["erro"].get<std::string>().find("1000 linhas"), std::string::npos) << rows.body.dump();
  auto split = client.consulta({"SELECT g FROM generate_series(1, 600) g", "SELECT g FROM generate_series(1, 600) g"});
  EXPECT_EQ(sqlState(split), "54000") << "the limit counts the whole answer";
  auto bytes = client.consulta({"SELECT repeat('x', 1000) FROM generate_series(1, 100)"});
  EXPECT_EQ(sqlState(bytes), "54000") << bytes.body.dump();
  // One row of 20,000 control characters is 20 KB in the database and 120 KB escaped: refused by what
  // it would weigh in the answer, before it is put in. The same row of letters fits.
  auto escapes = client.consulta({"SELECT repeat(chr(1), 20000)"});
  EXPECT_EQ(sqlState(escapes), "54000") << escapes.body.dump();
  auto letras = client.consulta({"SELECT repeat('x', 20000)"});
  EXPECT_EQ(letras.status, 200) << letras.body.dump();
  auto limite = client.consulta({"SELECT repeat(chr(1), 10000)"});
  EXPECT_EQ(limite.status, 200) << "60 KB escaped, under the 64 KiB: " << limite.body.dump().substr(0, 200);
  EXPECT_EQ(limite.body["resultados"][0]["linhas"][0][0].get<std::string>(), std::string(10000, '\x01'));
  auto fits = client.consulta({"SELECT g FROM generate_series(1, 1000) g"});
  ASSERT_EQ(fits.status, 200);
  EXPECT_EQ(fits.body["resultados"][0]["linhas"].size(), 1000u);
}

// Requests sent together in one write are answered in order, each answer whole: a long one (far
// more than one packet) and a short one behind it. A client that waits for the interim "100
// Continue" before its body gets it.
TEST(HostileClient, PipelinedRequestsAndInterimAnswersArriveWholeAndInOrder) {
  QV_REQUIRE_SERVER(env);
  const auto request = [&](const std::string& sql, const std::string& extra = "") {
    const std::string body = R"({"comandos":[{"sql":")" + sql + R"("}]})";
    // A logged session's: before a login no statement runs.
    return std::pair{"POST " + env->prefix() + "antigoservidor/consulta HTTP/1.1\r\nHost: x\r\nAuthorization: " +
                         basic(env->user, env->password) + "\r\nSecaoID: " + qvtest::loggedSession(*env) +
                         "\r\nContent-Type: application/json\r\n" + extra +
                         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n",
                     body};
  };
  // The answers on `s` until `count` have arrived whole (or the wait is over): their bodies.
  const auto answers = [](int s, std::size_t count) {
    std::vector<nlohmann::json> out;
    std::string in;
    const auto until = Clock::now() + std::chrono::seconds(30);
    while (out.size() < count && Clock::now() < until) {
      in += receive(s, std::chrono::milliseconds(50));
      for (;;) {
        const auto end = in.find("\r\n\r\n");
        if (end == std::string::npos) break;
        const auto len = in.find("Content-Length: ");
        std::string body;
        std::size_t used = 0;
        if (len != std::string::npos && len < end) {
          const std::size_t n = std::stoul(in.substr(len + 16));
          if (in.size() < end + 4 + n) break;
          body = in.substr(end + 4, n);
          used = end + 4 + n;
        } else {
          // Chunked (RFC 9112 7.1): pieces of a hexadecimal length, the last of length 0.
          EXPECT_NE(in.substr(0, end).find("Transfer-Encoding: chunked"), std::string::npos) << in.substr(0, end);
          std::size_t at = end + 4;
          bool whole = false;
          for (;;) {
            const auto line = in.find("\r\n", at);
            if (line == std::string::npos) break;
            const std::size_t n = std::stoul(in.substr(at, line - at), nullptr, 16);
            if (in.size() < line + 2 + n + 2) break;
            body.append(in, line + 2, n);
            at = line + 2 + n + 2;
            if (n == 0) {
              whole = true;
              break;
            }
          }
          if (!whole) break;
          used = at;
        }
        EXPECT_EQ(in.rfind("HTTP/1.1 200", 0), 0u) << in.substr(0, end);
        out.push_back(nlohmann::json::parse(body, nullptr, false));
        in.erase(0, used);
      }
    }
    return out;
  };

  int s = connectLoopback(env->port);
  const auto [longHead, longBody] = request("SELECT g FROM generate_series(1, 30000) g");
  const auto [shortHead, shortBody] = request("SELECT 2 AS dois");
  sendAll(s, longHead + longBody + shortHead + shortBody);
  const auto both = answers(s, 2);
  ASSERT_EQ(both.size(), 2u);
  const auto& rows = both[0]["resultados"][0]["linhas"];
  ASSERT_EQ(rows.size(), 30000u);
  EXPECT_EQ(rows[29999][0], 30000);
  EXPECT_EQ(both[1]["resultados"][0]["linhas"][0][0], 2);

  const auto [waitHead, waitBody] = request("SELECT 3", "Expect: 100-continue\r\n");
  sendAll(s, waitHead);
  EXPECT_EQ(receive(s, std::chrono::seconds(30), nullptr, "\r\n\r\n").rfind("HTTP/1.1 100", 0), 0u);
  sendAll(s, waitBody);
  const auto last = answers(s, 1);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0]["resultados"][0]["linhas"][0][0], 3);
  close(s);
}

// A body over the limit is refused from its declared length before it is read, a body
// without a length is refused, headers past their limit are answered so (431), and a bracket flood is
// refused before parsing.
TEST(HostileClient, BodiesAreBoundedBeforeTheyAreRead) {
  QV_REQUIRE_SERVER(env);
  const std::string head = "POST " + env->prefix() + "antigoservidor/consulta HTTP/1.1\r\nHost: x\r\nAuthorization: " +
                           basic(env->user, env->password) + "\r\nContent-Type: application/json\r\n";
  struct Case {
    std::string headers, body, status;
  } cases[] = {
      {"Content-Length: 10000000000\r\n", "[[[[", "HTTP/1.1 413"},
      {"Content-Length: 99999999999999999999999\r\n", "[[[[", "HTTP/1.1 413"},
      {"Transfer-Encoding: chunked\r\n", "4\r\n[[[[\r\n", "HTTP/1.1 411"},
      {"", "[[[[", "HTTP/1.1 411"},  // a body that ends only when the connection does
      // Two lengths that differ (RFC 9112 6.3): whatever the second would frame is no request.
      {"Content-Length: 4\r\nContent-Length: 40\r\n", "[[[[", "HTTP/1.1 400"},
      {"Content-Length: 0\r\nContent-Length: 4\r\n", "[[[[", "HTTP/1.1 400"},
      {"X-Grande: " + std::string(200 * 1024, 'a') + "\r\nContent-Length: 4\r\n", "[[[[", "HTTP/1.1 431"},
  };
  // Each is answered while the client still holds back all but a few bytes of its body: the
  // answer comes from the headers alone.
  for (const auto& c : cases) {
    int s = connectLoopback(env->port);
    sendAll(s, head + c.headers + "\r\n" + c.body);
    bool closed = false;
    const std::string answer = receive(s, std::chrono::seconds(30), &closed);
    close(s);
    EXPECT_EQ(answer.rfind(c.status, 0), 0u) << c.headers.substr(0, 80) << answer;
    EXPECT_TRUE(closed) << c.headers.substr(0, 80);
  }
  ServerClient client(*env);
  std::signal(SIGPIPE, SIG_IGN);
  auto flood = client.post("antigoservidor/consulta", std::string(4u * 1024u * 1024u, '['));
  EXPECT_EQ(flood.status, 400);
  EXPECT_EQ(flood.body["erro"], "JSON aninhado demais");
  // Values that each cost the parsed body tens of bytes, well within the body's bytes.
  std::string valores = "{\"comandos\":[0";
  for (int i = 0; i < 1200000; ++i) valores += ",0";
  auto muitos = client.post("antigoservidor/consulta", valores + "]}");
  EXPECT_EQ(muitos.status, 400);
  EXPECT_EQ(muitos.body.value("erro", ""), "o corpo traz mais de 1000000 valores JSON; divida a requisição");
}

// A statement runs for the time-out at most, a company that holds its whole share is answered 429
// after a bounded wait,
// and the server's own health answer does not queue behind the program's statements.
TEST_F(OwnServer, LongStatementsAreCutAndAFullPoolAnswersBusy) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.poolSize = 1;
  c.poolWait = 1;
  c.statementTimeout = 5;  // the pool's only connection stays taken well past the other's wait
  start(c);
  ServerClient longClient("127.0.0.1", port, 1, "teste", "segredo");
  ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(longClient, *env) && logIn(client, *env));
  auto longOne = std::async(std::launch::async, [&] { return longClient.consulta({"SELECT pg_sleep(30)"}); });
  // Seen by the owner, who reads every session's statistics in the fixture (the program's roles
  // read none).
  const auto running = [&] {
    return qvtest::ownerSql(*env, "SELECT count(*) FROM pg_stat_activity WHERE state = 'active' AND "
                                       "application_name = '" + appName + "' AND query LIKE '%pg_sleep(30)%' AND "
                                       "query NOT LIKE '%pg_stat_activity%'")[0][0] != "0";
  };
  const auto until = Clock::now() + std::chrono::seconds(20);
  while (!running() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(running()) << "the long statement started";
  // The company holds the whole pool, its share of it: its own budget, and when to come back.
  auto busy = client.consulta({"SELECT 1"});
  EXPECT_EQ(busy.status, 429) << busy.body.dump();
  EXPECT_EQ(busy.retryAfter, std::to_string(qvserver::budgets::kShareRetryAfter));
  EXPECT_EQ(busy.body.value("erro", ""), "servidor ocupado: a sua rede já usa todas as conexões com o banco de dados que "
                                         "lhe cabem; tente de novo em alguns segundos");
  EXPECT_EQ(client.get("servidor").status, 200) << "the health answer has a pool of its own";
  // Cut by the time-out, not ended by pg_sleep, with a message the user can read.
  const std::string cortado = "O comando passou do tempo limite de 5 segundos do servidor e foi cancelado; nada foi "
                              "gravado. Refine a pesquisa ou tente de novo.";
  auto cut = longOne.get();
  EXPECT_EQ(cut.status, 422);
  EXPECT_EQ(sqlState(cut), "57014") << cut.body.dump();
  EXPECT_EQ(cut.body.value("erro", ""), cortado);
  EXPECT_EQ(client.consulta({"SELECT 1"}).status, 200);
  // The same within a batch's transaction, read or written: the server's time-out, nothing kept.
  const std::string t = qvtest::uniqueName("cortada");
  qvtest::ownerSql(*env, "CREATE TABLE " + t + " (id int); GRANT ALL ON " + t + " TO PUBLIC");
  for (const bool escrita : {false, true}) {
    SCOPED_TRACE(escrita ? "executa" : "consulta");
    const std::vector<std::string> lote = {"SELECT 1", "SELECT pg_sleep(30)", "SELECT 2"};
    auto a = escrita ? client.executa({"INSERT INTO " + t + " VALUES (1)", "SELECT pg_sleep(30)"}) : client.consulta(lote);
    EXPECT_EQ(a.status, 422) << a.body.dump();
    EXPECT_EQ(a.body.value("erro", ""), cortado);
    EXPECT_EQ(a.body.value("indice", -1), 1);
  }
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT count(*) FROM " + t)[0][0], "0");
  qvtest::ownerSql(*env, "DROP TABLE " + t);
}

// A company's requests take at most its share of the pool: while one company's slow statements hold
// theirs, another company's request is served at once, and the first company's next one waits its turn.
TEST(HostileClient, OneCompanyCannotHoldThePoolWhole) {
  QV_REQUIRE_SERVER(env);
  qvserver::DatabaseLimits l;
  l.poolSize = 3;
  l.share = 2;
  l.poolWait = std::chrono::milliseconds(300);
  qvserver::Database db(env->sqlDsn.empty() ? env->pgDsn : env->sqlDsn, l);
  const std::uint64_t lenta = 1, outra = 2;
  std::vector<std::future<std::string>> dormem;
  for (int i = 0; i < 2; ++i)
    dormem.push_back(std::async(std::launch::async, [&] { return db.consultaText({{"SELECT pg_sleep(2)"}}, {}, nullptr, lenta); }));
  // Both slow statements hold their connections before the others ask (a bounded wait for that).
  // Seen by the owner, who reads every session's statistics in the fixture.
  const auto dormindo = [&] {
    return qvtest::ownerSql(*env, "SELECT count(*) FROM pg_stat_activity WHERE state = 'active' AND "
                                     "query LIKE '%pg_sleep(2)%' AND query NOT LIKE '%pg_stat_activity%'")[0][0];
  };
  const auto ate = Clock::now() + std::chrono::seconds(30);
  while (dormindo() != "2" && Clock::now() < ate) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(dormindo(), "2");
  EXPECT_NO_THROW(db.consultaText({{"SELECT 1"}}, {}, nullptr, outra));
  for (auto& d : dormem)
    EXPECT_NE(d.wait_for(std::chrono::seconds(0)), std::future_status::ready)
        << "served while the slow ones still held theirs";
  EXPECT_THROW(db.consultaText({{"SELECT 1"}}, {}, nullptr, lenta), qvserver::DatabaseBusy)
      << "a third of the slow company's waits for its share, though a connection is free";
  for (auto& d : dormem) d.get();
  EXPECT_NO_THROW(db.consultaText({{"SELECT 1"}}, {}, nullptr, lenta)) << "its share back";
}

// A connection kept for an answer still going out is the pool's again the moment another request
// waits for one. Here the pool's only connection is kept so by a request that then waits for a lock
// the next request holds while it asks for a connection: kept to the end, each would wait for the
// other until the pool's wait ran out (a new server's first requests did, for five minutes, on the
// server codes' look-up).
TEST(HostileClient, AConnectionKeptForAnAnswerStillGoingOutServesTheNextRequestThatWaits) {
  QV_REQUIRE_SERVER(env);
  qvserver::DatabaseLimits l;
  l.poolSize = 1;
  l.poolWait = std::chrono::seconds(5);
  qvserver::Database db(env->sqlDsn.empty() ? env->pgDsn : env->sqlDsn, l);
  std::mutex vez;
  std::unique_lock outro(vez);
  std::promise<void> leu;
  std::thread pedido([&] {
    qvserver::AnswerScope resposta([] { return true; });
    db.consulta({{"SELECT 1", false}});
    leu.set_value();
    std::lock_guard espera(vez);
  });
  leu.get_future().wait();
  std::string erro;
  try {
    db.consulta({{"SELECT 2", false}});
  } catch (const std::exception& e) {
    erro = e.what();
  }
  outro.unlock();
  pedido.join();
  EXPECT_EQ(erro, "") << "the connection kept for the first request's answer was not given to the second";
}

// A new server's first moment: three networks send six first requests each at once, each request
// looking up its server code, its session and its network's share on the owner's four connections
// while the others do the same. Every one is answered. (They once each kept the look-up's connection
// for their answer while waiting for the one request reading the server codes, which waited for a
// connection, until the pool's wait ended: answered busy.) A few new servers, since the order of a
// burst is the machine's.
TEST_F(OwnServer, EveryFirstRequestOfANewServersBurstIsAnswered) {
  QV_REQUIRE_SERVER(env);
  if (env->sqlDsn.empty()) GTEST_SKIP() << "the fixture has no role of the program's own";
  auto c = settings(*env);
  c.poolSize = 8;
  c.threads = 64;
  c.poolWait = 30;
  const std::int64_t base = 7900000 + qvtest::uniqueNumber(3);
  std::vector<std::string> sessoes;
  for (int k = 0; k < 3; ++k) sessoes.push_back(qvtest::sessionOfCompany(*env, base + k, base + k));
  for (int servidor = 0; servidor < 4; ++servidor) {
    start(c);
    std::vector<std::future<std::string>> pedidos;
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 6; ++i)
        pedidos.push_back(std::async(std::launch::async, [&, k, i] {
          ServerClient cl("127.0.0.1", port, env->code, "teste", "segredo");
          cl.session = sessoes[static_cast<std::size_t>(k)];
          cl.lane = i % 2 == 0 ? "longa" : "";
          const auto r = cl.consulta({"SELECT 1"});
          return r.status == 200 ? std::string() : std::to_string(r.status) + " " + r.body.dump();
        }));
    for (auto& p : pedidos) EXPECT_EQ(p.get(), "") << "server " << servidor + 1;
    server->stop();
    thread.join();
    server.reset();
  }
  for (int k = 0; k < 3; ++k) qvtest::apagaEmpresa(*env, base + k, base + k);
}

// Eight workstations of one network sending request after request are all served within
// its share and its line of waiting ones: none is answered busy while it holds less than its share
// and its line is not full. (Each request came while the network held none: were they counted as
// newcomers waiting, each would leave the turn to the others and the line would fill.)
TEST(HostileClient, ABurstOfOneNetworksRequestsWithinItsShareIsServed) {
  QV_REQUIRE_SERVER(env);
  qvserver::DatabaseLimits l;
  l.poolSize = 8;
  l.share = 6;
  l.reserve = 2;
  l.waiting = 6;
  l.poolWait = std::chrono::seconds(20);
  qvserver::Database db(env->sqlDsn.empty() ? env->pgDsn : env->sqlDsn, l);
  const std::uint64_t rede = 1;
  std::atomic<int> ocupados{0};
  std::string primeiro;
  std::mutex m;
  std::vector<std::thread> estacoes;
  for (int i = 0; i < 8; ++i)
    estacoes.emplace_back([&] {
      for (int n = 0; n < 300; ++n) {
        try {
          db.consultaText({{"SELECT 1"}}, {}, nullptr, rede);
        } catch (const qvserver::DatabaseBusy& e) {
          std::lock_guard g(m);
          if (ocupados++ == 0) primeiro = e.what();
        }
      }
    });
  for (auto& t : estacoes) t.join();
  EXPECT_EQ(ocupados.load(), 0) << primeiro;
}

// Holders that take their share together (the networks registered within the hour) hold one
// connection among them all and none of the reserve: while another network fills its share, they
// wait, and a network that holds none is served from the reserve.
TEST(HostileClient, HoldersOfOneShareTakeNoneOfTheReserve) {
  QV_REQUIRE_SERVER(env);
  qvserver::DatabaseLimits l;
  l.poolSize = 4;
  l.share = 3;
  l.reserve = 1;
  l.poolWait = std::chrono::milliseconds(300);
  qvserver::Database db(env->sqlDsn.empty() ? env->pgDsn : env->sqlDsn, l);
  const std::uint64_t cheia = 1, outra = 2, jovens = 1000;
  db.shareBy([&](std::uint64_t h) {
    return h >= jovens ? qvserver::Database::Share{jovens, 1, true} : qvserver::Database::Share{h, 3};
  });
  const std::string marca = qvtest::uniqueName("reserva");
  std::vector<std::future<std::string>> dormem;
  for (int i = 0; i < 3; ++i)
    dormem.push_back(std::async(std::launch::async, [&] {
      return db.consultaText({{"SELECT pg_sleep(2.5), '" + marca + "'"}}, {}, nullptr, cheia);
    }));
  const auto dormindo = [&] {
    return qvtest::ownerSql(*env, "SELECT count(*) FROM pg_stat_activity WHERE state = 'active' AND query LIKE '%" +
                                      marca + "%' AND query NOT LIKE '%pg_stat_activity%'")[0][0];
  };
  const auto ate = Clock::now() + std::chrono::seconds(30);
  while (dormindo() != "3" && Clock::now() < ate) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(dormindo(), "3");
  EXPECT_THROW(db.consultaText({{"SELECT 1"}}, {}, nullptr, jovens + 7), qvserver::DatabaseBusy)
      << "a young network took the reserve";
  EXPECT_NO_THROW(db.consultaText({{"SELECT 1"}}, {}, nullptr, outra)) << "the reserve, for a network that holds none";
  for (auto& d : dormem) d.get();
  EXPECT_NO_THROW(db.consultaText({{"SELECT 1"}}, {}, nullptr, jovens + 8)) << "their one connection, once free";
}

// The networks registered within the hour hold one connection each, from a newcomers' reserve for
// them all: while a hostile young network's slow statement holds its one, a newcomer is served at
// once from the reserve (and the hostile one's next request waits its own share); once the reserve
// is held whole, a third young network waits though connections are free.
TEST(HostileClient, ANewcomerIsServedBesideAHostileYoungNetwork) {
  QV_REQUIRE_SERVER(env);
  qvserver::DatabaseLimits l;
  l.poolSize = 6;
  l.share = 4;
  l.reserve = 1;
  l.poolWait = std::chrono::milliseconds(300);
  qvserver::Database db(env->sqlDsn.empty() ? env->pgDsn : env->sqlDsn, l);
  const std::uint64_t jovens = 1000, hostil = 1001, novata = 1002, terceira = 1003;
  db.shareBy([&](std::uint64_t h) {
    return h >= jovens ? qvserver::Database::Share{h, 1, true, jovens, 2} : qvserver::Database::Share{h, 4};
  });
  const std::string marca = qvtest::uniqueName("novatas");
  const auto dorme = [&](std::uint64_t quem) {
    return std::async(std::launch::async, [&db, &marca, quem] {
      return db.consultaText({{"SELECT pg_sleep(2.5), '" + marca + "'"}}, {}, nullptr, quem);
    });
  };
  const auto dormindo = [&](const char* quantos) {
    const auto ate = Clock::now() + std::chrono::seconds(30);
    std::string n;
    while ((n = qvtest::ownerSql(*env, "SELECT count(*) FROM pg_stat_activity WHERE state = 'active' AND query LIKE '%" +
                                           marca + "%' AND query NOT LIKE '%pg_stat_activity%'")[0][0]) != quantos &&
           Clock::now() < ate)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return n;
  };
  auto primeira = dorme(hostil);
  ASSERT_EQ(dormindo("1"), "1");
  EXPECT_THROW(db.consultaText({{"SELECT 1"}}, {}, nullptr, hostil), qvserver::DatabaseBusy)
      << "the hostile network's second request waits its own share";
  EXPECT_NO_THROW(db.consultaText({{"SELECT 1"}}, {}, nullptr, novata)) << "the newcomer, at once";
  auto segunda = dorme(novata);
  ASSERT_EQ(dormindo("2"), "2");
  EXPECT_THROW(db.consultaText({{"SELECT 1"}}, {}, nullptr, terceira), qvserver::DatabaseBusy)
      << "the newcomers' reserve is bounded";
  EXPECT_NO_THROW(db.consultaText({{"SELECT 1"}}, {}, nullptr, 7)) << "an older network, from the rest";
  primeira.get();
  segunda.get();
  EXPECT_NO_THROW(db.consultaText({{"SELECT 1"}}, {}, nullptr, terceira)) << "its one connection, once free";
}

// A statement whose client hung up is cancelled instead of running to its end for no one, in a read
// and in the middle of a write batch.
TEST(HostileClient, AStatementWhoseClientLeftIsCancelled) {
  QV_REQUIRE_SERVER(env);
  // The owner sees its text in the activity view.
  for (const std::string rota : {"consulta", "executa"}) {
    SCOPED_TRACE(rota);
    const std::string marca = qvtest::uniqueName("abandonada");
    const std::string dorme = "/* " + marca + " */ SELECT pg_sleep(30)";
    nlohmann::json corpo = {{"comandos", {{{"sql", dorme}}}}};
    if (rota == "executa")
      corpo = {{"empresa", 1}, {"maquina", 1}, {"usuario", 1}, {"modulo", "TTeste"},
               {"comandos", {{{"sql", "SELECT 1"}}, {{"sql", dorme}}, {{"sql", "SELECT 2"}}}}};
    const std::string body = corpo.dump();
    int s = connectLoopback(env->port);
    ASSERT_GE(s, 0);
    sendAll(s, "POST " + env->prefix() + "antigoservidor/" + rota + " HTTP/1.1\r\nHost: x\r\nAuthorization: " +
                   basic(env->user, env->password) + "\r\nSecaoID: " + qvtest::loggedSession(*env) +
                   "\r\nContent-Type: application/json\r\nContent-Length: " +
                   std::to_string(body.size()) + "\r\n\r\n" + body);
    auto running = [&] {
      return std::stoi(qvtest::ownerSql(*env, "SELECT count(*) FROM pg_stat_activity WHERE state = 'active' AND "
                                                   "query LIKE '%" + marca + "%' AND query NOT LIKE '%pg_stat_activity%'")[0][0]);
    };
    auto until = Clock::now() + std::chrono::seconds(20);
    while (running() == 0 && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(running(), 1) << "the statement started";
    close(s);
    until = Clock::now() + std::chrono::seconds(20);
    while (running() > 0 && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(running(), 0) << "cancelled within seconds of the hang-up, not after 30 s";
  }
  // The connections that were cancelled serve the next requests.
  ServerClient client(*env);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(client.executa({"SELECT 1", "SELECT 2"}).status, 200);
    EXPECT_EQ(client.consulta({"SELECT 1"}).status, 200);
  }
}

// A client that stops reading an answer the server is still streaming, and hangs up, takes nothing
// with it: its statement ends and its database connection serves the next requests (the pool holds
// one connection, so one kept would stall the next).
TEST_F(OwnServer, AClientThatLeavesAStreamingAnswerFreesItsStatementAndConnection) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.poolSize = 1;
  c.poolWait = 2;
  start(c);
  // A logged session's (sessions live in the database, so this server takes the fixture's).
  const std::string sessao = "SecaoID: " + qvtest::loggedSession(*env) + "\r\n";
  const std::string marca = qvtest::uniqueName("deixada");
  const std::string body =
      nlohmann::json{{"comandos", {{{"sql", "/* " + marca + " */ SELECT n, repeat('x', 200) FROM generate_series(1, 3000000) n"}}}}}
          .dump();
  const auto running = [&] {
    return std::stoi(qvtest::ownerSql(*env, "SELECT count(*) FROM pg_stat_activity WHERE state = 'active' AND query LIKE '%" +
                                                marca + "%' AND query NOT LIKE '%pg_stat_activity%'")[0][0]);
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    int s = connectLoopback(port);
    ASSERT_GE(s, 0);
    sendAll(s, "POST /quorvane/srv1/antigoservidor/consulta HTTP/1.1\r\nHost: x\r\nAuthorization: " +
                   basic("teste", "segredo") + "\r\n" + sessao + "Content-Type: application/json\r\nContent-Length: " +
                   std::to_string(body.size()) + "\r\n\r\n" + body);
    const auto head = receive(s, std::chrono::seconds(20), nullptr, "Transfer-Encoding: chunked");
    EXPECT_EQ(head.rfind("HTTP/1.1 200", 0), 0u) << head.substr(0, 200);
    EXPECT_NE(head.find("Transfer-Encoding: chunked"), std::string::npos) << "the answer had begun";
    close(s);
  }
  const auto until = Clock::now() + std::chrono::seconds(20);
  while (running() > 0 && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(running(), 0) << "the abandoned statements ended";
  ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
  client.session = qvtest::loggedSession(*env);
  EXPECT_EQ(client.consulta({"SELECT 1"}).status, 200);

  // HTTP/1.0 has no chunked framing (RFC 9112 6.1): its client gets the answer whole, with its length.
  const std::string pequeno = R"({"comandos":[{"sql":"SELECT n FROM generate_series(1, 50000) n"}]})";
  int s = connectLoopback(port);
  ASSERT_GE(s, 0);
  sendAll(s, "POST /quorvane/srv1/antigoservidor/consulta HTTP/1.0\r\nHost: x\r\nAuthorization: " + basic("teste", "segredo") +
                 "\r\n" + sessao + "Content-Type: application/json\r\nContent-Length: " + std::to_string(pequeno.size()) + "\r\n\r\n" + pequeno);
  bool closed = false;
  const auto whole = receive(s, std::chrono::seconds(20), &closed);
  close(s);
  const auto end = whole.find("\r\n\r\n");
  ASSERT_NE(end, std::string::npos);
  const std::string head = whole.substr(0, end);
  EXPECT_EQ(head.find("Transfer-Encoding"), std::string::npos) << head;
  const auto len = head.find("Content-Length: ");
  ASSERT_NE(len, std::string::npos) << head;
  EXPECT_EQ(std::stoul(head.substr(len + 16)), whole.size() - end - 4);
  EXPECT_EQ(nlohmann::json::parse(whole.substr(end + 4))["resultados"][0]["linhas"].size(), 50000u);
}

// A known session is still known after thousands of new ones (what each costs: AppServerBench).
TEST_F(OwnServer, ASessionIsKnownAmongThousands) {
  QV_REQUIRE_SERVER(env);
  start(settings(*env));
  ServerClient mine("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_EQ(mine.get("servidor_aplicacao").status, 200);
  const std::string id = mine.session;
  ServerClient fresh("127.0.0.1", port, 1, "teste", "segredo");
  for (int i = 0; i < 3600; ++i) {
    fresh.session.clear();
    fresh.post("antigoservidor/nada", "{}");
  }
  EXPECT_NE(fresh.session, id);
  EXPECT_EQ(mine.get("servidor_aplicacao").session, id);
}

// A batch cannot end its own transaction, and a read writes nothing but the key, number
// and lock forms the program composes.
TEST(HostileClient, ABatchCannotEndItsTransactionAndReadsDoNotWrite) {
  QV_REQUIRE_SERVER(env);
  ServerClient client(*env);
  const std::string t = qvtest::uniqueName("t_tudo");
  qvtest::ownerSql(*env, "CREATE TABLE " + t + " (id int PRIMARY KEY, bloqueado varchar(1), ts_bloqueio timestamp);"
                         "CREATE SEQUENCE " + t + "_id_seq; GRANT ALL ON " + t + " TO PUBLIC; GRANT USAGE ON " + t +
                         "_id_seq TO quorvane_sql");
  auto count = [&] { return std::stoi(qvtest::ownerSql(*env, "SELECT count(*) FROM " + t)[0][0]); };

  auto split = client.executa({"INSERT INTO " + t + " VALUES (1)", "COMMIT; BEGIN",
                               "INSERT INTO " + t + " VALUES (1)"});
  EXPECT_EQ(split.status, 422);
  EXPECT_EQ(split.body["indice"], 1);
  auto two = client.executa({"INSERT INTO " + t + " VALUES (1); INSERT INTO " + t + " VALUES (1)"});
  EXPECT_EQ(two.status, 422) << "one statement per text";
  EXPECT_EQ(count(), 0) << "nothing of a failed batch is left";

  for (const std::string& write : {"INSERT INTO " + t + " VALUES (5)",
                                   "WITH d AS (INSERT INTO " + t + " VALUES (6) RETURNING 1) SELECT count(*) FROM d",
                                   "SELECT 1; INSERT INTO " + t + " VALUES (7)"}) {
    EXPECT_EQ(client.consulta({write}).status, 422) << write;
  }
  EXPECT_EQ(count(), 0);

  ASSERT_EQ(client.executa({"INSERT INTO " + t + " VALUES (1, 'N')"}).status, 200);
  const std::string lock = "WITH bloqueio AS (UPDATE " + t + " SET bloqueado = 'S', ts_bloqueio = CURRENT_TIMESTAMP "
                           " WHERE id = 1 AND bloqueado IS DISTINCT FROM 'S' RETURNING 1) SELECT count(*) FROM bloqueio";
  auto taken = client.consulta({lock});
  ASSERT_EQ(taken.status, 200) << taken.body.dump();
  EXPECT_EQ(taken.body["resultados"][0]["linhas"][0][0], 1);
  EXPECT_EQ(client.consulta({lock}).body["resultados"][0]["linhas"][0][0], 0) << "held by the first";
  // The key form writes too, while workstations draw their keys; once keys are the server's, it is refused.
  auto key = client.consulta({"select nextval('" + t + "_id_seq')"});
  if (qvtest::keysFromServerOnly(*env)) {
    EXPECT_EQ(key.status, 422) << key.body.dump();
  } else {
    ASSERT_EQ(key.status, 200) << key.body.dump();
    EXPECT_EQ(key.body["resultados"][0]["linhas"][0][0], 1);
  }
  qvtest::ownerSql(*env, "DROP TABLE " + t + "; DROP SEQUENCE " + t + "_id_seq");
}

// A wrong user name costs the same password-hash work as a wrong password, for the server's
// credential and for a login alike: the hash runs whether the name was known or not. (How long
// each takes is measured by the server benchmarks.)
TEST_F(OwnServer, AWrongUserCostsAsMuchAsAWrongPassword) {
  QV_REQUIRE_SERVER(env);
  start(settings(*env));
  auto hashesFor = [&](auto request) {
    const auto before = server->hashesChecked();
    request();
    return server->hashesChecked() - before;
  };
  auto credential = [&](const std::string& user, const std::string& password) {
    return hashesFor([&] { EXPECT_EQ(ServerClient("127.0.0.1", port, 1, user, password).get("servidor").status, 401); });
  };
  EXPECT_EQ(credential("teste", "errada"), 1u);
  EXPECT_EQ(credential("outro", "errada"), 1u) << "an unknown user is checked against the hash too";

  ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(client, *env));
  ASSERT_EQ(client.get("servidor").status, 200);
  // A known login of the test's own: a wrong password on the development user would count against it.
  const std::int64_t propria = qvtest::companyWithUser(*env, "CONHECIDO", "CERTA1");
  auto login = [&](const std::string& name, const std::string& password) {
    return hashesFor([&] {
      auto a = client.post("login/verifica", nlohmann::json{{"empresa", propria}, {"login", name}, {"senha", password}}.dump());
      EXPECT_EQ(a.body["motivo"], "incorreta") << name;
    });
  };
  EXPECT_EQ(login("CONHECIDO", "errada"), 1u);
  EXPECT_EQ(login("NINGUEM-" + appName, "errada"), 1u) << "an unknown login pays the same hash";
  EXPECT_EQ(login("NINGUEM-" + appName, ""), 1u) << "so does a blank password";
}

// Guesses of a login's password from one address hold up that login from there only: its user
// logs in from another address however many guesses a stranger made.
TEST_F(OwnServer, AStrangerCannotLockAUserOut) {
  QV_REQUIRE_SERVER(env);
  start(settings(*env));
  // A user of the test's own: the stranger's guesses count against the login from every address too.
  const std::int64_t propria = qvtest::companyWithUser(*env, "VITIMA", "CERTA1");
  auto verifica = [&](const char* from, const std::string& senha) {
    const std::string body = nlohmann::json{{"empresa", propria}, {"login", "VITIMA"}, {"senha", senha}}.dump();
    const int s = connectLoopback(port, from);
    if (s < 0) return std::string();
    sendAll(s, "POST /quorvane/srv1/login/verifica HTTP/1.1\r\nHost: x\r\nAuthorization: " + basic("teste", "segredo") +
                   "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                   std::to_string(body.size()) + "\r\n\r\n" + body);
    const std::string answer = receive(s, std::chrono::seconds(10));
    close(s);
    return answer.substr(0, answer.find("\r\n"));
  };
  if (verifica("127.0.0.2", "ERRADA").empty()) GTEST_SKIP() << "no second loopback address";
  std::string last;
  for (int i = 0; i < 12 && last.find("429") == std::string::npos; ++i) last = verifica("127.0.0.2", "ERRADA");
  EXPECT_NE(last.find("429"), std::string::npos) << "the stranger is held up";
  EXPECT_NE(verifica("127.0.0.1", "CERTA1").find("200"), std::string::npos) << "the user is not";
}

// Batches that try to reach past the statements the server runs for them: each is refused whole
// before any of it runs, with the statement's place in the batch, nothing is written, and the
// server starts again afterwards with its settings as they were.
TEST_F(OwnServer, HostileBatchesAreRefusedWholeBeforeAnyOfItRuns) {
  QV_REQUIRE_SERVER(env);
  const auto c = settings(*env);
  start(c);
  ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(client, *env));
  ServerClient stranger("127.0.0.1", port, 1, "teste", "segredo");  // not logged in
  const std::string t = qvtest::uniqueName("t_hostil");
  qvtest::ownerSql(*env, "CREATE TABLE " + t + " (id int PRIMARY KEY); GRANT ALL ON " + t + " TO PUBLIC");
  const std::string insert = "INSERT INTO " + t + " VALUES (1)";
  struct Case {
    bool read;  // consulta, otherwise executa
    std::string sql;
  } cases[] = {
      {false, "/* /* */ */ COMMIT"},
      {false, "/* a /* b */ c */ SET TRANSACTION READ WRITE"},
      {true, "/* /* */ */ SET TRANSACTION READ WRITE"},
      {false, "-- nada\nROLLBACK"},
      {false, "BEGIN"},
      {false, "SAVEPOINT s"},
      {false, "RESET ALL"},
      {true, "SELECT set_config('statement_timeout', '0', false)"},
      {true, "SELECT 1 FROM (SELECT pg_catalog.set_config('transaction_read_only', 'off', true)) x"},
      {false, "UPDATE pg_settings SET setting = '0' WHERE name = 'statement_timeout'"},
      {false, "ALTER ROLE CURRENT_USER PASSWORD 'tomada'"},
      {false, "DO $$BEGIN INSERT INTO " + t + " VALUES (2); END$$"},
      {false, "SELECT 1; COMMIT; INSERT INTO " + t + " VALUES (3)"},
      {false, "COPY " + t + " FROM PROGRAM 'id'"},
      {false, "GRANT ALL ON " + t + " TO PUBLIC"},
      {false, "CREATE TABLE " + t + "_x (a int)"},
      {false, "CALL qualquer()"},
      {true, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity"},
      {true, "SELECT * FROM dblink('dbname=postgres', 'SELECT 1') AS r(a int)"},
      {true, "SELECT id FROM " + t + " FOR UPDATE"},
      {true, "WITH d AS (DELETE FROM " + t + " RETURNING 1) SELECT count(*) FROM d"},
      {false, "SELECT 1 /* sem fim"},
  };
  for (auto* who : {&client, &stranger}) {
    for (const auto& k : cases) {
      auto a = k.read ? who->consulta({"SELECT 1", k.sql}) : who->executa({insert, k.sql});
      // Before a login nothing runs at all, whatever the batch holds.
      if (who == &stranger) {
        EXPECT_EQ(a.status, 403) << k.sql << " " << a.body.dump();
        continue;
      }
      EXPECT_EQ(a.status, 422) << k.sql << " " << a.body.dump();
      EXPECT_EQ(a.body.value("indice", -1), 1) << k.sql;
      EXPECT_TRUE(sqlState(a) == "42501" || sqlState(a) == "42601") << k.sql << " " << a.body.dump();
      EXPECT_NE(a.body.value("erro", "").find("comando 2 da requisição"), std::string::npos) << a.body.dump();
    }
  }
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT count(*) FROM " + t)[0][0], "0") << "nothing of a refused batch ran";
  EXPECT_TRUE(qvtest::ownerSql(*env, "SELECT 1 FROM pg_class WHERE relname = '" + t + "_x'").empty());

  // What only looks like control is data or a comment, and runs.
  auto benign = client.executa({insert, "INSERT INTO " + t + " SELECT 2 /* /* */ COMMIT */ WHERE 'SET x' <> 'COMMIT'"});
  EXPECT_EQ(benign.status, 200) << benign.body.dump();

  server->stop();
  thread.join();
  server.reset();
  start(c);  // the same settings, the same roles and their passwords
  ServerClient again("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(again, *env)) << "the server starts and logs in again";
  auto timeout = again.consulta({"SELECT current_setting('statement_timeout')::interval = interval '" +
                                  std::to_string(c.statementTimeout) + " seconds'"});
  ASSERT_EQ(timeout.status, 200) << timeout.body.dump();
  EXPECT_EQ(timeout.body["resultados"][0]["linhas"][0][0], true) << "the statement time-out is the server's";
  qvtest::ownerSql(*env, "DROP TABLE " + t);
}

// A logged session's statements run for its own login's company, network and user, as the server
// recorded them at the login: what a request's body says about them counts for nothing.
TEST_F(OwnServer, StatementsRunForTheSessionsCompanyWhateverTheBodySays) {
  QV_REQUIRE_SERVER(env);
  start(settings(*env));
  ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(client, *env));
  const std::string t = qvtest::uniqueName("t_contexto");
  qvtest::ownerSql(*env, "CREATE TABLE " + t + " (empresa text, rede text, usuario text); GRANT ALL ON " + t + " TO PUBLIC");
  const auto esperado = qvtest::ownerSql(
      *env, "SELECT u.usu_cd_empresa::text, coalesce(e.emp_cd_rede::text, '0'), u.usu_cd_usuario::text FROM public.usuario u "
            "LEFT JOIN public.empresa e ON e.emp_cd_empresa = u.usu_cd_empresa WHERE u.usu_ds_login = 'ADMIN' AND "
            "u.usu_cd_empresa = 1");
  ASSERT_EQ(esperado.size(), 1u);
  const std::string leitura = "current_setting('quorvane.empresa', true), current_setting('quorvane.rede', true), "
                              "current_setting('quorvane.usuario', true)";
  auto escrita = client.post("antigoservidor/executa",
                             nlohmann::json{{"empresa", 2}, {"maquina", 1}, {"usuario", 999}, {"modulo", "TTeste"},
                                            {"comandos", {{{"sql", "INSERT INTO " + t + " SELECT " + leitura}}}}}
                                 .dump());
  ASSERT_EQ(escrita.status, 200) << escrita.body.dump();
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT * FROM " + t), esperado) << "the body's company 2 and user 999 are ignored";
  auto lido = client.consulta({"SELECT " + leitura});
  ASSERT_EQ(lido.status, 200) << lido.body.dump();
  EXPECT_EQ(lido.body["resultados"][0]["linhas"][0],
            nlohmann::json({esperado[0][0], esperado[0][1], esperado[0][2]})) << "a read runs for the session's company";
  qvtest::ownerSql(*env, "DROP TABLE " + t);
}

// Guessing is slowed per address and per login: past the free attempts a guess is answered at
// once with a wait, whatever it guesses, while a credential already known keeps working.
TEST_F(OwnServer, GuessingIsAnsweredWithAWait) {
  QV_REQUIRE_SERVER(env);
  start(settings(*env));
  ServerClient known("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_EQ(known.get("servidor").status, 200);

  const std::string empresa = std::to_string(800000 + qvtest::uniqueNumber());
  auto verifica = [&](const std::string& login) {
    return known.post("login/verifica", R"({"empresa":)" + empresa + R"(,"login":")" + login + R"(","senha":"X"})");
  };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(verifica("NINGUEM").body["motivo"], "incorreta") << i;
  auto slowed = verifica("NINGUEM");
  EXPECT_EQ(slowed.status, 429);
  EXPECT_NE(slowed.body["erro"].get<std::string>().find("tente de novo"), std::string::npos);
  EXPECT_EQ(verifica("OUTRO").status, 200) << "another login is not slowed (loopback counts per login only)";

  int wrong = 0;
  for (; wrong < 40; ++wrong) {
    ServerClient guess("127.0.0.1", port, 1, "teste", "palpite" + std::to_string(wrong));
    const int status = guess.get("servidor").status;
    if (status == 429) break;
    ASSERT_EQ(status, 401);
  }
  EXPECT_EQ(wrong, 30) << "the address's free guesses of the server credential are spent";
  ServerClient right("127.0.0.1", port, 1, "teste", "segredo");
  EXPECT_EQ(right.get("servidor").status, 200) << "a credential already checked is not slowed";
}

// The server credential's wrong guesses are one count for every server that takes the credential,
// kept in the database: the free ones spent through one server, the next guess through another is
// answered with a wait, and so it is by a server started afresh after the first stopped; a
// workstation whose credential a server already checked goes on.
TEST_F(OwnServer, TheCredentialsGuessesAreOneCountForEveryServerAndOutliveARestart) {
  QV_REQUIRE_SERVER(env);
  const auto c = settings(*env);
  start(c);
  auto segundo = std::make_unique<qvserver::AppServer>(c);
  const int portaSegunda = segundo->bind();
  std::thread fio([&] { segundo->serve(); });
  ServerClient conhecida("127.0.0.1", portaSegunda, 1, "teste", "segredo");
  ASSERT_EQ(conhecida.get("servidor").status, 200);
  for (int i = 0; i < 30; ++i)
    ASSERT_EQ(ServerClient("127.0.0.1", port, 1, "teste", "palpite" + std::to_string(i)).get("servidor").status, 401) << i;
  const auto palpite = ServerClient("127.0.0.1", portaSegunda, 1, "teste", "palpite30").get("servidor");
  EXPECT_EQ(palpite.status, 429) << "the other server counts the first's guesses";
  EXPECT_FALSE(palpite.retryAfter.empty());
  EXPECT_EQ(conhecida.get("servidor").status, 200) << "a credential already checked goes on";
  server->stop();
  thread.join();
  server = std::make_unique<qvserver::AppServer>(c);
  port = server->bind();
  thread = std::thread([this] { server->serve(); });
  EXPECT_EQ(ServerClient("127.0.0.1", port, 1, "teste", "palpite31").get("servidor").status, 429)
      << "a restart forgets no guess";
  segundo->stop();
  fio.join();
}

// TLS 1.2 only with forward secrecy and authenticated encryption.
TEST_F(OwnServer, Tls12OnlyWithForwardSecrecyAndAead) {
  QV_REQUIRE_SERVER(env);
  const std::string dir = qvtest::selfSignedCertificate("qvtls12");
  ASSERT_FALSE(dir.empty());
  start(*env, true, dir);
  auto handshake = [&](const std::string& options) {
    const std::string cmd = "openssl s_client -connect 127.0.0.1:" + std::to_string(port) + " " + options +
                            " </dev/null >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
  };
  EXPECT_TRUE(handshake("-tls1_2 -cipher ECDHE-RSA-AES128-GCM-SHA256"));
  EXPECT_TRUE(handshake("-tls1_3"));
  for (const char* weak : {"-tls1_2 -cipher AES128-SHA", "-tls1_2 -cipher AES256-GCM-SHA384",
                           "-tls1_2 -cipher ECDHE-RSA-AES128-SHA", "-tls1_1"})
    EXPECT_FALSE(handshake(weak)) << weak;
  std::filesystem::remove_all(dir);
}

// The handshake's key exchange is X25519 or P-256 whatever the client offers first: P-384, which a
// machine's OpenSSL settings may put first, costs the server some twenty times as much processor in
// every handshake. A client that offers it first shakes hands on the other one it offers, in TLS 1.3 and
// 1.2; one that offers nothing else is refused.
TEST_F(OwnServer, TheKeyExchangeIsX25519OrP256WhateverTheClientOffersFirst) {
  QV_REQUIRE_SERVER(env);
  const std::string dir = qvtest::selfSignedCertificate("qvgrupos");
  ASSERT_FALSE(dir.empty());
  start(*env, true, dir);
  // The server's ephemeral key as s_client names it ("X25519, 253 bits"), empty with no handshake.
  auto chave = [&](const std::string& options) {
    const std::string cmd = "openssl s_client -connect 127.0.0.1:" + std::to_string(port) + " " + options +
                            " </dev/null 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[4096];
      for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
      pclose(p);
    }
    const auto at = out.find("Server Temp Key: ");
    return at == std::string::npos ? std::string() : out.substr(at + 17, out.find('\n', at) - at - 17);
  };
  const struct {
    const char* options;
    const char* key;
  } casos[] = {
      {"-tls1_3 -groups P-384:X25519", "X25519, 253 bits"},
      {"-tls1_3 -groups P-384:P-256", "ECDH, prime256v1, 256 bits"},
      {"-tls1_2 -groups P-384:X25519", "X25519, 253 bits"},
      {"-tls1_3 -groups P-384", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(chave(c.options), c.key) << c.options;
  std::filesystem::remove_all(dir);
}

// Connections that wait (silent, idle after an answer, half a request's headers, a body on its way)
// are held by the server's event loop and take no worker: with four workers and sixty such
// connections open from two addresses, a request is answered while they all stay connected.
TEST_F(OwnServer, WaitingConnectionsHoldNoWorker) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.threads = 4;
  c.readTimeout = 120;
  c.keepAlive = 120;
  c.requestTimeout = 120;
  start(c);
  const std::string auth = "Authorization: " + basic("teste", "segredo") + "\r\n";
  const std::string body = R"({"comandos":[{"sql":"SELECT 1"}]})";
  std::vector<int> waiting;
  for (int i = 0; i < 60; ++i) {
    int s = connectLoopback(port, i % 2 ? "127.0.0.2" : "127.0.0.3");
    ASSERT_GE(s, 0);
    switch (i % 4) {
      case 0: break;  // silent
      case 1: sendAll(s, "GET /quorvane/srv1/servidor HTTP/1.1\r\nHost: x\r\n"); break;  // half the headers
      case 2:  // a body of which half has come
        // A logged session's (sessions live in the database, so this server takes the fixture's).
        sendAll(s, "POST /quorvane/srv1/antigoservidor/consulta HTTP/1.1\r\nHost: x\r\n" + auth + "SecaoID: " +
                       qvtest::loggedSession(*env) + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                       body.substr(0, body.size() / 2));
        break;
      case 3:  // answered, then idle on its kept-alive connection
        sendAll(s, "GET /quorvane/srv1/servidor HTTP/1.1\r\nHost: x\r\n" + auth + "\r\n");
        ASSERT_EQ(receive(s, std::chrono::seconds(30), nullptr, "\"ok\"}").rfind("HTTP/1.1 200", 0), 0u);
        break;
    }
    waiting.push_back(s);
  }
  ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(client, *env));
  EXPECT_EQ(client.get("servidor").status, 200);
  EXPECT_EQ(client.consulta({"SELECT 1"}).status, 200);
  for (int s : waiting) {
    pollfd p{s, POLLIN, 0};
    char b;
    EXPECT_FALSE(poll(&p, 1, 0) > 0 && recv(s, &b, 1, MSG_DONTWAIT) <= 0) << "a waiting connection was kept";
  }
  // The half-sent body completes and is answered on its own connection.
  sendAll(waiting[2], body.substr(body.size() / 2));
  EXPECT_EQ(receive(waiting[2], std::chrono::seconds(30), nullptr, "\r\n\r\n").rfind("HTTP/1.1 200", 0), 0u);
  for (int s : waiting) close(s);
}

// A request's statements together run within its time budget, however each keeps within its own
// time-out, whether one statement is long or many are short: the batch is refused naming the budget,
// nothing of it is kept, and its database connection (the pool's only one) serves the next request
// at once.
TEST_F(OwnServer, ABatchPastItsTimeBudgetIsRefusedAndItsConnectionFreed) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.poolSize = 1;
  c.poolWait = 1;
  c.statementTimeout = 5;
  c.requestTime = 2;
  start(c);
  ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(client, *env));
  const std::string t = qvtest::uniqueName("orcamento");
  qvtest::ownerSql(*env, "CREATE TABLE " + t + " (id int); GRANT ALL ON " + t + " TO PUBLIC");
  const std::string insert = "INSERT INTO " + t + " VALUES (1)";
  std::vector<std::string> curtos(600, "SELECT pg_sleep(0.01)");
  curtos.insert(curtos.begin(), insert);
  struct Case {
    const char* what;
    bool write;
    std::vector<std::string> batch;
    int index;  // the statement running when the two seconds are up; -1: any
  } cases[] = {
      // 0.8 s each: the third sleep (statement 3) is running at 2 s.
      {"a read of sleeps", false, {"SELECT 1", "SELECT pg_sleep(0.8)", "SELECT pg_sleep(0.8)", "SELECT pg_sleep(0.8)",
                                   "SELECT pg_sleep(0.8)"}, 3},
      {"a write of sleeps", true, {insert, "SELECT pg_sleep(0.8)", "SELECT pg_sleep(0.8)", "SELECT pg_sleep(0.8)",
                                   "SELECT pg_sleep(0.8)"}, 3},
      {"one long statement", false, {"SELECT pg_sleep(4)"}, 0},
      {"many short statements", true, curtos, -1},
  };
  const std::string orcamento = "A requisição passou do tempo limite de 2 segundos do servidor para todos os seus "
                                "comandos juntos e foi cancelada; nada foi gravado. Divida o lote ou refine a pesquisa.";
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    auto a = k.write ? client.executa(k.batch) : client.consulta(k.batch);
    EXPECT_EQ(a.status, 422) << a.body.dump();
    EXPECT_EQ(sqlState(a), "57014");
    EXPECT_EQ(a.body.value("erro", ""), orcamento);
    if (k.index >= 0) EXPECT_EQ(a.body.value("indice", -1), k.index);
    EXPECT_EQ(client.consulta({"SELECT 1"}).status, 200) << "the pool's only connection is free again";
  }
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT count(*) FROM " + t)[0][0], "0");
  // Within the budget, statements that add up to less run as before.
  EXPECT_EQ(client.executa({insert, "SELECT pg_sleep(0.5)", "SELECT pg_sleep(0.5)"}).status, 200);
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT count(*) FROM " + t)[0][0], "1");
  qvtest::ownerSql(*env, "DROP TABLE " + t);
}

// A batch of more statements than a request may hold is refused before any of it runs.
TEST_F(OwnServer, ABatchOfTooManyStatementsIsRefusedBeforeItRuns) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.maxStatements = 10;
  start(c);
  ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(client, *env));
  const std::string t = qvtest::uniqueName("muitos");
  qvtest::ownerSql(*env, "CREATE TABLE " + t + " (id int); GRANT ALL ON " + t + " TO PUBLIC");
  const std::vector<std::string> onze(11, "INSERT INTO " + t + " VALUES (1)");
  const std::vector<std::string> dez(10, "INSERT INTO " + t + " VALUES (1)");
  for (const bool write : {false, true}) {
    SCOPED_TRACE(write ? "executa" : "consulta");
    auto a = write ? client.executa(onze) : client.consulta(std::vector<std::string>(11, "SELECT 1"));
    EXPECT_EQ(a.status, 422) << a.body.dump();
    EXPECT_EQ(sqlState(a), "54000");
    EXPECT_EQ(a.body.value("erro", ""), "A requisição tem 11 comandos, mais que os 10 que o servidor aceita numa "
                                        "requisição; nada foi executado. Divida o lote.");
  }
  // A chain is bounded as a batch is.
  nlohmann::json cadeia = nlohmann::json::array();
  for (const auto& s : onze) cadeia.push_back({{"sql", s}});
  const auto a = client.cadeia(cadeia);
  EXPECT_EQ(a.status, 422) << a.body.dump();
  EXPECT_EQ(sqlState(a), "54000");
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT count(*) FROM " + t)[0][0], "0");
  EXPECT_EQ(client.executa(dez).status, 200) << "as many as the budget holds run";
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT count(*) FROM " + t)[0][0], "10");
  qvtest::ownerSql(*env, "DROP TABLE " + t);
}

// An answer of megabytes goes out from disk a piece at a time and arrives whole, as it is, in gzip
// (RFC 1952) or in zstd (RFC 8878), with every statement's rows and columns in their places; its limit still counts the
// whole of it.
TEST_F(OwnServer, ALargeAnswerArrivesWholeAndWithinItsLimit) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.maxAnswer = 8u * 1024u * 1024u;
  start(c);
  ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(client, *env));
  // About 3.5 MB of rows in the first statement, a small one after it.
  const std::string corpo = R"({"comandos": [{"sql": "SELECT g AS n, repeat('x', 100) AS texto FROM generate_series(1, 30000) g"},)"
                            R"( {"sql": "SELECT 'fim' AS marca"}]})";
  const auto check = [](const nlohmann::json& a) {
    const auto& r = a["resultados"];
    ASSERT_EQ(r.size(), 2u);
    ASSERT_EQ(r[0]["linhas"].size(), 30000u);
    for (std::size_t i : {std::size_t{0}, std::size_t{14999}, std::size_t{29999}}) {
      EXPECT_EQ(r[0]["linhas"][i][0], i + 1);
      EXPECT_EQ(r[0]["linhas"][i][1], std::string(100, 'x'));
    }
    EXPECT_EQ(r[0]["colunas"], nlohmann::json::parse(R"([{"nome":"n","tipo":"int4"},{"nome":"texto","tipo":"text"}])"));
    EXPECT_EQ(r[1]["linhas"], nlohmann::json::parse(R"([["fim"]])"));
  };
  const auto simples = client.postAsSent("antigoservidor/consulta", corpo, "identity");
  ASSERT_EQ(simples.status, 200);
  EXPECT_EQ(simples.contentEncoding, "");
  EXPECT_GT(simples.body.size(), 3u * 1024u * 1024u);
  check(nlohmann::json::parse(simples.body));
  const auto gzip = client.postAsSent("antigoservidor/consulta", corpo, "gzip");
  ASSERT_EQ(gzip.status, 200);
  EXPECT_EQ(gzip.contentEncoding, "gzip");
  ASSERT_GE(gzip.body.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(gzip.body[0]), 0x1Fu);
  EXPECT_EQ(static_cast<unsigned char>(gzip.body[1]), 0x8Bu);
  EXPECT_EQ(qv::platform::DescompactarGZip(gzip.body, 1u << 26), simples.body);
  const auto zstd = client.postAsSent("antigoservidor/consulta", corpo, "zstd");
  ASSERT_EQ(zstd.status, 200);
  EXPECT_EQ(zstd.contentEncoding, "zstd");
  EXPECT_EQ(zstd.body.substr(0, 4), std::string("\x28\xB5\x2F\xFD", 4));
  EXPECT_LT(zstd.body.size(), simples.body.size() / 10);
  EXPECT_EQ(qvtest::Dezstd(zstd.body), simples.body);
  // Past the limit by what had already gone out: the answer, begun, ends with the limit's error
  // after the rows that came before it, never as an answer whole.
  auto grande = client.consulta({"SELECT g, repeat('x', 100) FROM generate_series(1, 100000) g"});
  EXPECT_EQ(grande.status, 200);
  EXPECT_EQ(grande.body.value("status", 0), 422);
  EXPECT_EQ(sqlState(grande), "54000") << grande.body.dump().substr(0, 200);
  EXPECT_NE(grande.body.value("erro", "").find("bytes"), std::string::npos);
  EXPECT_LT(grande.body["resultados"][0]["linhas"].size(), 100000u);
}

// Workstations that connect at once after a start all bring the one server credential: its hash is
// checked once, the others wait for that answer; a wrong one is still checked and counted.
TEST_F(OwnServer, TheCredentialOfABurstIsCheckedOnce) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  // A cost like the real one, so the burst's requests meet while the first is being checked.
  c.authPasswordHash = qv::text::hashPassword("segredo", 200000);
  c.threads = 8;
  start(c);
  const auto before = server->hashesChecked();
  std::vector<std::future<int>> burst;
  for (int i = 0; i < 16; ++i)
    burst.push_back(std::async(std::launch::async, [&] {
      ServerClient client("127.0.0.1", port, 1, "teste", "segredo");
      return client.get("servidor").status;
    }));
  for (auto& b : burst) EXPECT_EQ(b.get(), 200);
  EXPECT_EQ(server->hashesChecked() - before, 1u);
  ServerClient wrong("127.0.0.1", port, 1, "teste", "errada");
  EXPECT_EQ(wrong.get("servidor").status, 401);
  EXPECT_EQ(server->hashesChecked() - before, 2u);
}
