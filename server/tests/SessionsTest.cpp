#include "server/Sessions.h"

#include "platform/text/PasswordHash.h"
#include "platform/text/Texto.h"
#include "server/tests/OwnServer.h"
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A flood of requests without a session, each of which makes an anonymous one, pushes out the oldest
// anonymous sessions only: a logged-in workstation keeps its session and its login.
TEST(Sessions, AFloodOfAnonymousSessionsLogsNobodyOut) {
  qvserver::Sessions s;
  const std::string logada = s.touch("");
  s.bind(logada, {7, 1});
  const std::string anonima = s.touch("");
  for (int i = 0; i < 101000; ++i) s.touch("");
  EXPECT_EQ(s.touch(logada), logada);
  ASSERT_TRUE(s.login(logada));
  EXPECT_EQ(s.login(logada)->usuario, 7);
  EXPECT_NE(s.touch(anonima), anonima) << "the oldest anonymous session made room";
  EXPECT_FALSE(s.login("nao-existe"));
}

// Logged-in sessions kept by a store (the database, on the server) outlive the memory that made them: a new
// Sessions, as after a restart, knows them by their id; the store holds hashes, never the ids; an id of
// another form, or one the store no longer answers for, becomes a fresh anonymous session.
TEST(Sessions, ALoggedSessionOutlivesTheMemoryThatMadeIt) {
  std::map<std::string, qvserver::SessionLogin> guardadas;
  int buscas = 0;
  const auto loja = [&] {
    qvserver::SessionStore s;
    s.save = [&](const std::string& hash, const qvserver::SessionLogin& l) { guardadas[hash] = l; };
    s.find = [&](const std::string& hash, std::chrono::seconds) -> std::optional<qvserver::SessionLogin> {
      ++buscas;
      const auto it = guardadas.find(hash);
      return it == guardadas.end() ? std::nullopt : std::optional(it->second);
    };
    s.used = [](const std::string&) {};
    return s;
  };
  std::string logada, anonima;
  {
    qvserver::Sessions antes;
    antes.setStore(loja());
    logada = antes.touch("");
    anonima = antes.touch("");
    antes.bind(logada, {7, 3, 2});
  }
  ASSERT_EQ(guardadas.size(), 1u);
  EXPECT_EQ(guardadas.count(logada), 0u) << "the id itself is not kept";
  EXPECT_EQ(guardadas.begin()->first.size(), 64u);

  qvserver::Sessions depois;
  depois.setStore(loja());
  EXPECT_EQ(depois.touch(logada), logada);
  ASSERT_TRUE(depois.login(logada));
  EXPECT_EQ(depois.login(logada)->usuario, 7);
  EXPECT_EQ(depois.login(logada)->empresa, 3);
  EXPECT_EQ(depois.login(logada)->rede, 2);
  const int lidas = buscas;
  EXPECT_EQ(depois.touch(logada), logada);
  EXPECT_EQ(buscas, lidas) << "read from the store once";

  EXPECT_NE(depois.touch(anonima), anonima) << "anonymous sessions are not kept";
  const int antesDeMalFormadas = buscas;
  for (const std::string outra : {std::string("nao-existe"), std::string(32, 'G'), logada + "0", std::string("' OR '1'='1")})
    EXPECT_NE(depois.touch(outra), outra);
  EXPECT_EQ(buscas, antesDeMalFormadas) << "only ids of the server's own form are looked up";
  guardadas.clear();  // gone idle, or its user deleted
  qvserver::Sessions terceira;
  terceira.setStore(loja());
  EXPECT_NE(terceira.touch(logada), logada);
  EXPECT_FALSE(terceira.login(logada));
}

// A server restart under twenty working sessions: each workstation's next request, with the id it holds,
// runs for its login's company as before, without a new login; the database keeps the ids' hashes only.
// A session it no longer holds is refused with its message, never served as another one.
using qvtest::OwnServer;

TEST_F(OwnServer, TwentyLoggedSessionsGoOnAfterARestart) {
  QV_REQUIRE_SERVER(env);
  if (env->adminPassword.empty()) GTEST_SKIP() << "the fixture's user has no password";
  const auto c = settings(*env);
  start(c);
  std::vector<std::string> ids;
  for (int i = 0; i < 20; ++i) {
    qvtest::ServerClient estacao("127.0.0.1", port, 1, "teste", "segredo");
    ASSERT_TRUE(logIn(estacao, *env));
    ids.push_back(estacao.session);
  }
  const std::string empresa = "SELECT current_setting('quorvane.empresa')";
  server->stop();
  thread.join();
  server.reset();
  start(c);
  for (const auto& id : ids) {
    qvtest::ServerClient estacao("127.0.0.1", port, 1, "teste", "segredo");
    estacao.session = id;
    const auto a = estacao.consulta({empresa});
    ASSERT_EQ(a.status, 200) << a.body.dump();
    EXPECT_EQ(a.body["resultados"][0]["linhas"][0][0], "1") << "the login's company";
    EXPECT_EQ(estacao.session, id) << "the same session";
  }
  const auto guardadas = qvtest::ownerSql(*env, "SELECT count(*) FILTER (WHERE ses_ds_hash = '" +
                                                   qv::text::Sha256Hex(ids[0]) + "'), count(*) FILTER (WHERE "
                                                   "ses_ds_hash = '" + ids[0] + "') FROM sigilo.sessao");
  EXPECT_EQ(guardadas[0][0], "1");
  EXPECT_EQ(guardadas[0][1], "0");

  // A session the server no longer knows (its row gone, as after half a day idle): the program's SQL is
  // refused, none of it run, and the answer hands over a new session.
  qvtest::ownerSql(*env, "DELETE FROM sigilo.sessao WHERE ses_ds_hash = '" + qv::text::Sha256Hex(ids[1]) + "'");
  server->stop();
  thread.join();
  server.reset();
  start(c);
  const std::string t = qvtest::uniqueName("sessao_perdida");
  qvtest::ownerSql(*env, "CREATE TABLE " + t + " (id int); GRANT ALL ON " + t + " TO PUBLIC");
  qvtest::ServerClient perdida("127.0.0.1", port, 1, "teste", "segredo");
  for (const bool escrita : {false, true}) {
    perdida.session = ids[1];
    const auto a = escrita ? perdida.executa({"INSERT INTO " + t + " VALUES (1)"}) : perdida.consulta({empresa});
    EXPECT_EQ(a.status, 401) << a.body.dump();
    EXPECT_EQ(a.body.value("erro", ""), "Sua sessão no servidor expirou. Entre no sistema de novo.");
    EXPECT_EQ(a.body.value("sessao", ""), "expirada");
    EXPECT_FALSE(perdida.session.empty());
    EXPECT_NE(perdida.session, ids[1]);
  }
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT count(*) FROM " + t)[0][0], "0");
  EXPECT_EQ(perdida.post("acesso/empresas", "{}").status, 200) << "the new session serves (before a login, the named actions)";
  qvtest::ownerSql(*env, "DROP TABLE " + t);
}

// A user deleted or blocked through the program's SQL, or deleted outright, loses every session at
// once: on the server that wrote it and on another one (the fixture's) that holds the session in its
// memory, before any restart; nothing of such a session runs again, unblocking the user gives none
// back, and after a restart none is there. The user who made the change goes on.
TEST_F(OwnServer, ADeletedOrBlockedUsersSessionsEndAtOnce) {
  QV_REQUIRE_SERVER(env);
  const auto c = settings(*env);
  start(c);
  const std::string e = std::to_string(640000 + qvtest::uniqueNumber());
  const std::string senha = "QV-" + qvtest::uniqueName("senha");
  qvtest::ownerSql(*env, "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + e + ", 'R'); "
                         "INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + e + ", 'E', " + e +
                         "); INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_fl_status, "
                         "usu_fl_excluido) SELECT l, l, " + e + ", 'S', 'N' FROM unnest(ARRAY['GESTOR', 'EXCLUIDO', "
                         "'BLOQUEADO', 'APAGADO']) l; INSERT INTO sigilo.usuario_credencial (usu_cd_usuario, cre_ds_hash) "
                         "SELECT usu_cd_usuario, '" + qv::text::hashPassword(senha, 1000) +
                         "' FROM public.usuario WHERE usu_cd_empresa = " + e);
  auto entra = [&](qvtest::ServerClient& estacao, const std::string& login) {
    const auto a = estacao.post("login/verifica", nlohmann::json{{"empresa", std::stoll(e)}, {"login", login},
                                                                 {"senha", senha}}.dump());
    return a.status == 200 && a.body.value("ok", false);
  };
  qvtest::ServerClient gestor("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(entra(gestor, "GESTOR"));
  struct Alvo {
    std::string login, mudanca;
    std::unique_ptr<qvtest::ServerClient> aqui, noOutro;  // this server, the fixture's
    std::string idAqui, idNoOutro;
  };
  std::vector<Alvo> alvos;
  for (const auto& [login, mudanca] :
       {std::pair<std::string, std::string>{"EXCLUIDO", "UPDATE public.usuario SET usu_fl_excluido = 'S'"},
        {"BLOQUEADO", "UPDATE public.usuario SET usu_fl_status = 'N'"}, {"APAGADO", "DELETE FROM public.usuario"}}) {
    Alvo a{login, mudanca + " WHERE usu_ds_login = '" + login + "'",
           std::make_unique<qvtest::ServerClient>("127.0.0.1", port, 1, "teste", "segredo"),
           std::make_unique<qvtest::ServerClient>(*env), {}, {}};
    a.noOutro->session.clear();
    ASSERT_TRUE(entra(*a.aqui, login)) << login;
    ASSERT_TRUE(entra(*a.noOutro, login)) << login;
    a.idAqui = a.aqui->session, a.idNoOutro = a.noOutro->session;
    ASSERT_EQ(a.aqui->consulta({"SELECT 1"}).status, 200);
    ASSERT_EQ(a.noOutro->consulta({"SELECT 1"}).status, 200);
    alvos.push_back(std::move(a));
  }
  const std::string t = qvtest::uniqueName("sessao_encerrada");
  qvtest::ownerSql(*env, "CREATE TABLE " + t + " (id int); GRANT ALL ON " + t + " TO PUBLIC");
  for (auto& a : alvos) {
    SCOPED_TRACE(a.login);
    const auto feito = gestor.executa({a.mudanca});
    ASSERT_EQ(feito.status, 200) << feito.body.dump();
    ASSERT_EQ(feito.body["linhas"][0], 1);
    for (auto* estacao : {a.aqui.get(), a.noOutro.get()}) {
      SCOPED_TRACE(estacao == a.aqui.get() ? "this server" : "the fixture's server");
      const std::string id = estacao->session;
      for (const bool escrita : {true, false}) {
        estacao->session = id;
        const auto r = escrita ? estacao->executa({"INSERT INTO " + t + " VALUES (1)"}) : estacao->consulta({"SELECT 1"});
        EXPECT_EQ(r.status, 401) << r.body.dump();
        EXPECT_EQ(r.body.value("sessao", ""), "expirada");
        EXPECT_FALSE(r.body.value("erro", "").empty());
        EXPECT_NE(estacao->session, id) << "a new session is handed over";
      }
    }
  }
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT count(*) FROM " + t)[0][0], "0");
  EXPECT_EQ(gestor.consulta({"SELECT 1"}).status, 200) << "the one who made the change goes on";

  // Unblocked again, the user logs in anew: the old sessions stay ended, after a restart too.
  ASSERT_EQ(gestor.executa({"UPDATE public.usuario SET usu_fl_status = 'S' WHERE usu_ds_login = 'BLOQUEADO'"}).status, 200);
  server->stop();
  thread.join();
  server.reset();
  start(c);
  for (auto& a : alvos) {
    qvtest::ServerClient velha("127.0.0.1", port, 1, "teste", "segredo");
    velha.session = a.idAqui;
    EXPECT_EQ(velha.consulta({"SELECT 1"}).status, 401) << a.login;
  }
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT count(*) FROM sigilo.sessao s JOIN public.usuario u USING (usu_cd_usuario) "
                                   "WHERE u.usu_cd_empresa = " + e + " AND u.usu_ds_login <> 'GESTOR'")[0][0],
            "0");
  qvtest::ServerClient nova("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(entra(nova, "BLOQUEADO"));
  EXPECT_EQ(nova.consulta({"SELECT 1"}).status, 200);

  qvtest::ownerSql(*env, "DROP TABLE " + t + "; DELETE FROM sigilo.sessao WHERE usu_cd_usuario IN (SELECT usu_cd_usuario "
                         "FROM public.usuario WHERE usu_cd_empresa = " + e + "); DELETE FROM sigilo.usuario_credencial "
                         "WHERE usu_cd_usuario IN (SELECT usu_cd_usuario FROM public.usuario WHERE usu_cd_empresa = " + e +
                         "); DELETE FROM public.usuario WHERE usu_cd_empresa = " + e +
                         "; DELETE FROM public.empresa WHERE emp_cd_empresa = " + e + "; DELETE FROM public.rede WHERE "
                         "red_cd_rede = " + e);
}

}  // namespace
