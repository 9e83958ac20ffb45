#include "platform/text/PasswordHash.h"
#include "server/LoginResource.h"
#include "server/tests/OwnServer.h"
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <thread>
#include <vector>

using qvtest::OwnServer;
using qvtest::ServerClient;

namespace {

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
