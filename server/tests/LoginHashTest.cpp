#include "platform/text/PasswordHash.h"
#include "server/HashPool.h"
#include "server/LoginResource.h"
#include "platform/data/Base64.h"
#include "server/tests/Loopback.h"
#include "server/tests/OwnServer.h"
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

using qvtest::OwnServer;
using qvtest::ServerClient;

namespace {

// A login sent on a connection of its own from loopback address `de`, not waited for: the socket.
int pedeLogin(int port, const char* de, const std::string& login, const std::string& senha) {
  const std::string body = nlohmann::json{{"empresa", 1}, {"login", login}, {"senha", senha}}.dump();
  const int s = qvtest::connectLoopback(port, de);
  qvtest::sendAll(s, "POST /quorvane/srv1/login/verifica HTTP/1.1\r\nHost: x\r\nAuthorization: Basic " +
                         qv::data::base64::Encode("teste:segredo") + "\r\nContent-Type: application/json\r\n"
                         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  return s;
}

// The answers on `sockets` (their heads at least, "-" for none), read together as they come within
// two minutes, and the order their heads came in; the sockets are closed. Answers that one wait
// finds in together came in no order the test can tell: they are taken from the last socket back,
// so the login the tests send last (the one that must not wait) is not put behind them by its place.
std::vector<std::string> answersOf(const std::vector<int>& sockets, std::vector<std::size_t>& ordem) {
  std::vector<std::string> lido(sockets.size());
  const auto ate = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (ordem.size() < sockets.size() && std::chrono::steady_clock::now() < ate) {
    std::vector<pollfd> p;
    for (int s : sockets) p.push_back({s, POLLIN, 0});
    if (poll(p.data(), p.size(), 1000) <= 0) continue;
    for (std::size_t i = p.size(); i-- > 0;) {
      if (!(p[i].revents & (POLLIN | POLLHUP))) continue;
      char buf[4096];
      const auto n = recv(sockets[i], buf, sizeof buf, MSG_DONTWAIT);
      if (n <= 0 && lido[i].empty()) lido[i] = "-";
      if (n > 0) lido[i].append(buf, static_cast<std::size_t>(n));
      if (lido[i].find("\r\n\r\n") != std::string::npos && std::find(ordem.begin(), ordem.end(), i) == ordem.end())
        ordem.push_back(i);
      if (n <= 0) p[i].fd = -1;
    }
  }
  for (int s : sockets) close(s);
  return lido;
}

// `count` workstations log in at once, each on a connection of its own; the answers' statuses and
// bodies, in no particular order.
std::vector<ServerClient::Answer> loginsAtOnce(int count, const std::function<std::unique_ptr<ServerClient>()>& client,
                                               const nlohmann::json& body) {
  std::vector<std::unique_ptr<ServerClient>> clients;
  for (int i = 0; i < count; ++i) clients.push_back(client());
  std::vector<ServerClient::Answer> answers(static_cast<std::size_t>(count));
  std::vector<std::thread> threads;
  for (int i = 0; i < count; ++i)
    threads.emplace_back([&, i] { answers[i] = clients[i]->post("login/verifica", body.dump()); });
  for (auto& t : threads) t.join();
  return answers;
}

}  // namespace

// The fixture's server hashes the password (at its full cost) on a pool of its own, fed by twice as
// many login workers as processors: a burst of four times those workers waits its turn, and every
// login of it is served, none refused.
TEST(LoginBurst, EveryLoginOfABurstBeyondTheWorkersIsServed) {
  QV_REQUIRE_SERVER(env);
  if (env->adminPassword.empty()) GTEST_SKIP() << "the fixture's user has no password";
  const int count = 8 * static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  auto answers = loginsAtOnce(count, [&] { return std::make_unique<ServerClient>(*env); },
                              {{"empresa", 1}, {"login", "ADMIN"}, {"senha", env->adminPassword}});
  std::map<int, int> statuses;
  for (const auto& a : answers) {
    ++statuses[a.status];
    if (a.status == 200) EXPECT_TRUE(a.body.value("ok", false)) << a.body.dump();
  }
  EXPECT_EQ(statuses[200], count) << "statuses other than 200: " << statuses.size() - (statuses.count(200) ? 1 : 0);
}

// Past the logins that may wait for a worker of theirs, one is answered at once that the server is
// busy, in Portuguese, and the connection is not left hanging; those within the bound are served.
// One hash thread and a password of ten times the usual cost hold the first logins long enough that
// the burst finds the queue full.
TEST_F(OwnServer, PastTheLoginQueuesBoundALoginIsAnsweredBusyAtOnce) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t empresa = 710000 + qvtest::uniqueNumber();
  const std::string e = std::to_string(empresa), u = std::to_string(empresa * 10 + 1);
  qvtest::ownerSql(*env, "DELETE FROM public.usuario WHERE usu_cd_empresa = " + e + ";\n"
                         "DELETE FROM public.empresa WHERE emp_cd_empresa = " + e + ";\n"
                         "INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao) VALUES (" + e + ", 'X');\n"
                         "INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa, "
                         "usu_fl_status, usu_fl_excluido) VALUES (" + u + ", 'FILA', 'FILA', " + e + ", 'S', 'N');\n"
                         "INSERT INTO sigilo.usuario_credencial (usu_cd_usuario, cre_ds_hash) VALUES (" + u + ", '" +
                             qv::text::hashPassword("SEGREDO1", 2000000) + "')");
  auto c = settings(*env);
  c.threads = 4;
  c.hashThreads = 1;
  c.loginQueue = 2;
  start(c);
  const int count = 16;
  auto answers = loginsAtOnce(count, [&] { return std::make_unique<ServerClient>("127.0.0.1", port, 1, "teste", "segredo"); },
                              {{"empresa", empresa}, {"login", "FILA"}, {"senha", "SEGREDO1"}});
  int served = 0, busy = 0;
  for (const auto& a : answers) {
    if (a.status == 200) {
      ++served;
      EXPECT_TRUE(a.body.value("ok", false)) << a.body.dump();
    } else {
      ASSERT_EQ(a.status, 503) << a.body.dump();
      ++busy;
      EXPECT_EQ(a.body.value("erro", ""), "muitos logins ao mesmo tempo; tente de novo em alguns segundos");
    }
  }
  // The two login workers and the two waiting for them are served at least.
  EXPECT_GE(served, 4);
  EXPECT_GE(busy, 1);
  qvtest::ownerSql(*env, "DELETE FROM sigilo.usuario_credencial WHERE usu_cd_usuario = " + u + ";\n"
                         "DELETE FROM public.usuario WHERE usu_cd_empresa = " + e + ";\n"
                         "DELETE FROM public.empresa WHERE emp_cd_empresa = " + e);
}

// A workstation that comes back within its session's life (a new connection, to a server that was
// restarted meanwhile and holds nothing of it in memory) goes on with its session id alone: its
// reads run as its user again and no password is hashed for it.
TEST_F(OwnServer, AReconnectedSessionGoesOnWithItsIdAndNoHash) {
  QV_REQUIRE_SERVER(env);
  if (env->adminPassword.empty()) GTEST_SKIP() << "the fixture's user has no password";
  start(settings(*env));
  auto first = std::make_unique<ServerClient>("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(*first, *env));
  const std::string id = first->session;
  ASSERT_FALSE(id.empty());
  const std::string whoAmI = "SELECT current_setting('quorvane.usuario', true)";
  const auto before = first->consulta({whoAmI});
  ASSERT_EQ(before.status, 200) << before.body.dump();
  const auto admin = qvtest::ownerSql(*env, "SELECT usu_cd_usuario FROM public.usuario WHERE usu_cd_empresa = 1 "
                                            "AND usu_ds_login = 'ADMIN'");
  ASSERT_EQ(before.body["resultados"][0]["linhas"][0][0], admin.at(0).at(0)) << before.body.dump();
  first.reset();
  server->stop();
  thread.join();
  server.reset();
  start(settings(*env));

  const auto hashes = qvserver::passwordHashesChecked();
  ServerClient again("127.0.0.1", port, 1, "teste", "segredo");
  again.session = id;
  const auto after = again.consulta({whoAmI});
  ASSERT_EQ(after.status, 200) << after.body.dump();
  EXPECT_EQ(after.body, before.body) << "the session came back as someone else";
  EXPECT_EQ(again.session, id) << "the server gave the session a new id";
  EXPECT_EQ(qvserver::passwordHashesChecked(), hashes) << "a password was hashed for a session that had logged in";
}

// The actions before a login wait for workers of their own in arrival order. With their pool's one
// connection and the code lists the burst reads locked by other transactions, the burst is taken
// in the order it came: each lock let go in turn shows the next request of the burst, and no other,
// waiting on its list. Past the bound the rest are answered busy at once, in Portuguese with when to
// come back, while every lock still holds; and a logged-in session's read is answered meanwhile,
// though the burst is larger than all of the server's other workers.
TEST_F(OwnServer, ABurstBeforeALoginWaitsInOrderAndPastItsBoundIsAnsweredBusyAtOnce) {
  QV_REQUIRE_SERVER(env);
  if (env->adminPassword.empty() || env->loginDsn.empty()) GTEST_SKIP() << "no user password or pre-login role";
  auto c = settings(*env);
  c.threads = 4;
  c.poolLogin = 1;
  c.preLoginQueue = 4;
  start(c);
  ServerClient logged("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(logged, *env));

  // One in the worker and four waiting, each reading a list of its own; three past the bound.
  const std::vector<std::pair<std::string, std::string>> lists = {
      {"TPais", "auxiliares.paises"}, {"TCest", "auxiliares.cest"}, {"TBanco", "auxiliares.banco"},
      {"TCst", "auxiliares.cst"},     {"TNcm", "auxiliares.ncm"}};
  const int served = static_cast<int>(lists.size()), count = served + 3;
  auto sql = [](PGconn* pg, const std::string& text) {
    PGresult* r = PQexec(pg, text.c_str());
    const auto status = PQresultStatus(r);
    std::string value = status == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw std::runtime_error(PQerrorMessage(pg));
    return value;
  };
  std::vector<PGconn*> locks;
  for (const auto& l : lists) {
    locks.push_back(PQconnectdb(env->pgDsn.c_str()));
    ASSERT_EQ(PQstatus(locks.back()), CONNECTION_OK) << PQerrorMessage(locks.back());
    sql(locks.back(), "BEGIN; LOCK TABLE " + l.second + " IN ACCESS EXCLUSIVE MODE");
  }
  PGconn* watch = PQconnectdb(env->pgDsn.c_str());
  ASSERT_EQ(PQstatus(watch), CONNECTION_OK) << PQerrorMessage(watch);

  struct Answer {
    int status = 0;
    std::string body, retryAfter;
  };
  std::vector<Answer> answers(count);
  std::atomic<int> lettingGo{0};  // locks let go so far
  std::vector<int> lettingGoWhenAnswered(count, -1);
  std::vector<std::thread> burst;
  for (int i = 0; i < count; ++i) {
    burst.emplace_back([&, i] {
      httplib::Client http("127.0.0.1", port);
      http.set_basic_auth("teste", "segredo");
      const std::string classe = lists[static_cast<std::size_t>(i % served)].first;
      const std::string body = nlohmann::json{{"leituras", {{{"classe", classe}, {"conta", true}}}}}.dump();
      auto r = http.Post("/quorvane/srv1/acesso/auxiliares", body, "application/json");
      lettingGoWhenAnswered[i] = lettingGo.load();
      if (!r) return;
      answers[i] = {r->status, r->body, r->get_header_value("Retry-After")};
    });
    // Each one in before the next, so the order they came in is the order they were sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const auto read = logged.consulta({"SELECT 1"});
  EXPECT_EQ(read.status, 200) << read.body.dump();

  // The request the lane's worker holds: the list its statement waits on, as PostgreSQL shows it (a
  // statement still shown on a list let go is on its way out).
  auto waitingOn = [&](std::size_t letGo) {
    for (int tries = 0; tries < 300; ++tries) {
      const std::string q = sql(watch, "SELECT string_agg(query, ' | ') FROM pg_stat_activity WHERE application_name = '" + appName +
                                           "' AND wait_event_type = 'Lock' AND query LIKE '%auxiliares.%'");
      for (std::size_t l = letGo; l < lists.size(); ++l)
        if (q.find("FROM " + lists[l].second + " t") != std::string::npos) return lists[l].second;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::string("nothing");
  };
  for (int k = 0; k < served; ++k) {
    EXPECT_EQ(waitingOn(static_cast<std::size_t>(k)), lists[static_cast<std::size_t>(k)].second) << "request " << k << " was not next";
    lettingGo = k + 1;
    sql(locks[static_cast<std::size_t>(k)], "COMMIT");
  }
  for (auto& t : burst) t.join();
  for (auto* pg : locks) PQfinish(pg);
  PQfinish(watch);

  for (int i = 0; i < count; ++i) {
    const auto& a = answers[i];
    if (i < served) {
      EXPECT_EQ(a.status, 200) << i << ": " << a.body;
      EXPECT_GT(lettingGoWhenAnswered[i], i) << i << " answered before its list was let go";
    } else {
      EXPECT_EQ(a.status, 503) << i << ": " << a.body;
      EXPECT_EQ(lettingGoWhenAnswered[i], 0) << i << " was not answered busy at once";
      EXPECT_NE(a.body.find("muitos pedidos antes do login ao mesmo tempo"), std::string::npos) << a.body;
      EXPECT_EQ(a.retryAfter, "5");
    }
  }
}

// Logins wait per client address and are served across the addresses in turn: a flood from one
// address waits behind itself, and a login from another that comes after it is among the next few
// served, not the last. The flood fills the logins' queue too: its last place goes to the other
// address, which is served, not refused.
TEST_F(OwnServer, LoginsAreServedAcrossAddressesInTurn) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.hashThreads = 1;  // two login workers
  c.loginQueue = 8;
  start(c);
  const auto pede = [&](const char* de, const std::string& login, const std::string& senha) {
    return pedeLogin(port, de, login, senha);
  };
  std::vector<int> sockets;
  // The flood is in before its first password is checked (each takes tens of milliseconds, one at
  // a time), and the other address's login right after it.
  // Logins of this run's own: the database keeps the guesses per login and address between runs.
  const std::string inunda = "INUNDA" + std::to_string(qvtest::uniqueNumber()) + "_";
  for (int i = 0; i < 24; ++i) sockets.push_back(pede("127.0.0.2", inunda + std::to_string(i), "X"));
  sockets.push_back(pede("127.0.0.3", env->adminPassword.empty() ? "OUTRO" : "ADMIN", env->adminPassword));
  ASSERT_TRUE(std::all_of(sockets.begin(), sockets.end(), [](int s) { return s >= 0; }));
  // The order the answers come in.
  std::vector<std::size_t> ordem;
  const std::vector<std::string> lido = answersOf(sockets, ordem);
  ASSERT_EQ(ordem.size(), sockets.size());
  // The flood's logins served before the other address's.
  int antes = 0;
  for (const std::size_t i : ordem) {
    if (i == sockets.size() - 1) break;
    if (lido[i].rfind("HTTP/1.1 200", 0) == 0) ++antes;
  }
  EXPECT_LE(antes, 4) << "the other address's login was served after " << antes << " of the flood's";
  EXPECT_EQ(lido.back().rfind("HTTP/1.1 200", 0), 0u) << lido.back().substr(0, 200);
  const auto comeca = [&](const char* status) {
    return std::count_if(lido.begin(), lido.end(), [&](const std::string& a) { return a.rfind(status, 0) == 0; });
  };
  // Refused at once, the flood's past the queue (the lane full: 503) and its last to wait, whose
  // place the other address takes (the address's own budget: 429) unless a place was free by then.
  EXPECT_EQ(comeca("HTTP/1.1 503") + comeca("HTTP/1.1 429"), 24 - 2 - 8 + 1);
  EXPECT_GE(comeca("HTTP/1.1 503"), 24 - 2 - 8);
}

// A flood of wrong passwords from 16 addresses, each of which has got one wrong already, waits
// behind a right login from an address that logged in right a moment ago: that one is answered
// before all but the few of the flood already on the hash's one thread or answered while its own
// reads wait for one of the pool's two connections (on a loaded machine a few more), though the
// flood's 64 are in first; the flood is served in the end, none refused.
TEST_F(OwnServer, ARightLoginFromAnAddressInGoodStandingGoesBeforeAFloodOfWrongOnes) {
  QV_REQUIRE_SERVER(env);
  if (env->adminPassword.empty()) GTEST_SKIP() << "the fixture's user has no password";
  auto c = settings(*env);
  c.hashThreads = 1;  // two login workers, and the reserve's
  start(c);
  const auto uma = [&](const std::string& de, const std::string& login, const std::string& senha) {
    std::vector<std::size_t> ordem;
    return answersOf({pedeLogin(port, de.c_str(), login, senha)}, ordem).at(0);
  };
  const auto inundador = [](int a) { return qvtest::loopbackAddress(7, a); };
  // The guesses are counted in the database per login and address: logins of this run's own, so an
  // earlier run's count does not make the flood wait.
  const std::string inunda = "INUNDA" + std::to_string(qvtest::uniqueNumber()) + "_";
  for (int a = 0; a < 16; ++a) ASSERT_NE(uma(inundador(a), inunda + std::to_string(a), "X").find("\"incorreta\""), std::string::npos);
  ASSERT_NE(uma("127.0.0.8", "ADMIN", env->adminPassword).find("\"ok\":true"), std::string::npos);
  std::vector<int> sockets;
  for (int i = 0; i < 4; ++i)
    for (int a = 0; a < 16; ++a) sockets.push_back(pedeLogin(port, inundador(a).c_str(), inunda + std::to_string(100 + 16 * i + a), "X"));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  sockets.push_back(pedeLogin(port, "127.0.0.8", "ADMIN", env->adminPassword));
  ASSERT_TRUE(std::all_of(sockets.begin(), sockets.end(), [](int s) { return s >= 0; }));
  std::vector<std::size_t> ordem;
  const auto lido = answersOf(sockets, ordem);
  ASSERT_EQ(ordem.size(), sockets.size());
  const auto certo = std::find(ordem.begin(), ordem.end(), sockets.size() - 1) - ordem.begin();
  EXPECT_LE(certo, 8) << "the right login was answered after " << certo << " of the flood's";
  EXPECT_NE(lido.back().find("\"ok\":true"), std::string::npos) << lido.back().substr(0, 300);
  EXPECT_EQ(std::count_if(lido.begin(), lido.end() - 1, [](const std::string& a) { return a.rfind("HTTP/1.1 200", 0) == 0; }),
            64);
}

// An address that has its share of the logins' queue waiting is answered 429 at once, with when to
// come back, for what it sends past it: its own budget, while the queue has room for others (none
// answered 503), and another address's login is served.
TEST_F(OwnServer, AnAddressPastItsPlacesInTheLoginsQueueIsAnswered429) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.hashThreads = 1;     // two login workers
  c.loginQueue = 1024;   // an address's share: 64 waiting
  start(c);
  std::vector<int> sockets;
  // Logins of this run's own: the database keeps the guesses per login and address between runs.
  const std::string fila = "FILA" + std::to_string(qvtest::uniqueNumber()) + "_";
  for (int i = 0; i < 72; ++i) sockets.push_back(pedeLogin(port, "127.0.0.6", fila + std::to_string(i), "X"));
  sockets.push_back(pedeLogin(port, "127.0.0.7", env->adminPassword.empty() ? "OUTRO" : "ADMIN", env->adminPassword));
  ASSERT_TRUE(std::all_of(sockets.begin(), sockets.end(), [](int s) { return s >= 0; }));
  std::vector<std::size_t> ordem;
  const auto lido = answersOf(sockets, ordem);
  int proprias = 0, ocupadas = 0;
  for (std::size_t i = 0; i + 1 < lido.size(); ++i) {
    if (lido[i].rfind("HTTP/1.1 429", 0) == 0) {
      ++proprias;
      EXPECT_EQ(qvtest::headerOf(lido[i], "Retry-After"), "5");
      EXPECT_NE(lido[i].find("muitos logins ao mesmo tempo"), std::string::npos) << lido[i];
    }
    if (lido[i].rfind("HTTP/1.1 503", 0) == 0) ++ocupadas;
  }
  // 72 sent: two on the workers and 64 waiting at most, so six past them at least, less any the
  // workers took meanwhile.
  EXPECT_GE(proprias, 1);
  EXPECT_LE(proprias, 72 - 64);
  EXPECT_EQ(ocupadas, 0) << "the queue had room: no shortage of the server's";
  EXPECT_EQ(lido.back().rfind("HTTP/1.1 200", 0), 0u) << lido.back().substr(0, 200);
}

// The hash's threads take their work in turns, the companies' and within each its addresses': while
// one company's flood from 40 addresses waits, another company's hash is the next one taken, and so
// is another address's of the flood's company after 40 of one address's.
TEST(HashPool, TakesTheCompaniesAndTheirAddressesInTurn) {
  struct Caso {
    const char* nome;
    std::function<std::pair<std::string, std::string>(int)> inundacao;
    std::pair<std::string, std::string> outro;
  } casos[] = {
      {"another company", [](int i) { return std::make_pair(std::string("10"), "10.0.0." + std::to_string(i)); },
       {"20", "10.9.9.9"}},
      {"another address", [](int) { return std::make_pair(std::string("10"), std::string("10.0.0.1")); },
       {"10", "10.0.0.2"}},
  };
  for (const auto& k : casos) {
    qvserver::HashPool pool(1, 0);
    std::mutex m;
    std::vector<int> ordem;
    std::atomic<bool> solta{false};
    std::vector<std::thread> pedidos;
    // The pool's one thread is held while the work queues up behind it.
    pedidos.emplace_back([&] {
      qvserver::setHashTurn("10", "10.0.0.1");
      pool.run([&] {
        while (!solta) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      });
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto pede = [&](int id, std::pair<std::string, std::string> vez) {
      pedidos.emplace_back([&, id, vez] {
        qvserver::setHashTurn(vez.first, vez.second);
        pool.run([&] {
          std::lock_guard l(m);
          ordem.push_back(id);
        });
      });
    };
    for (int i = 0; i < 40; ++i) {
      pede(i, k.inundacao(i));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pede(99, k.outro);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    solta = true;
    for (auto& t : pedidos) t.join();
    ASSERT_EQ(ordem.size(), 41u) << k.nome;
    const auto pos = std::find(ordem.begin(), ordem.end(), 99) - ordem.begin();
    EXPECT_LE(pos, 1) << k.nome << ": taken after " << pos << " of the flood's";
  }
}

// The standing of an address goes before the turns: a flood from 40 addresses that got their
// passwords wrong, each of a company of its own, waits behind a login from an address that got
// none wrong, though that one's company comes last in turn; and the reserve takes a login from an
// address with a right login lately at once, while every thread of the pool's own is held, and
// nothing of the flood, whose addresses are out of good standing.
TEST(HashPool, AnAddressOfBetterStandingGoesFirstAndTheReserveTakesOnlyAGoodOne) {
  struct Caso {
    const char* nome;
    int reserva;
    bool certoAntes;  // the other address logged in right before
    bool antesDeSoltar;  // its work done while the pool's own thread is still held
  } casos[] = {
      {"an address not seen lately, no reserve", 0, false, false},
      {"an address with a right login lately, and the reserve", 1, true, true},
  };
  for (const auto& k : casos) {
    qvserver::HashPool pool(1, k.reserva);
    std::mutex m;
    std::vector<int> ordem;
    std::atomic<bool> solta{false};
    std::vector<std::thread> pedidos;
    for (int i = 0; i < 40; ++i) pool.failed("10.1.0." + std::to_string(i));
    pool.failed("10.1.1.1");
    if (k.certoAntes) pool.succeeded("10.9.9.9");
    EXPECT_EQ(pool.standing("10.1.0.3"), 1) << k.nome;
    EXPECT_EQ(pool.standing("10.9.9.9"), k.certoAntes ? -1 : 0) << k.nome;
    // The pool's own thread is held by the flood's first while the rest queues up behind it.
    pedidos.emplace_back([&] {
      qvserver::setHashTurn("10", "10.1.1.1");
      pool.run([&] {
        while (!solta) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      });
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto pede = [&](int id, std::string empresa, std::string endereco) {
      pedidos.emplace_back([&, id, empresa, endereco] {
        qvserver::setHashTurn(empresa, endereco);
        pool.run([&] {
          std::lock_guard l(m);
          ordem.push_back(id);
        });
      });
    };
    for (int i = 0; i < 40; ++i) {
      pede(i, std::to_string(100 + i), "10.1.0." + std::to_string(i));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pede(99, "999", "10.9.9.9");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    {
      std::lock_guard l(m);
      EXPECT_EQ(ordem, k.antesDeSoltar ? std::vector<int>{99} : std::vector<int>{}) << k.nome;
    }
    solta = true;
    for (auto& t : pedidos) t.join();
    ASSERT_EQ(ordem.size(), 41u) << k.nome;
    EXPECT_EQ(ordem.front(), 99) << k.nome << ": taken after " << std::find(ordem.begin(), ordem.end(), 99) - ordem.begin()
                                 << " of the flood's";
  }
}
