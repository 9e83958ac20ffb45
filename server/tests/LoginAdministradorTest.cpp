#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

using qvtest::ServerClient;

// A company with an administrator who may change users (ANA), one who may not (BIA) and a plain
// user (CAIO) whose passwords they set.
class LoginAdministrador : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env);
    client = std::make_unique<ServerClient>(*env);
    empresa = 800000 + qvtest::uniqueNumber();
    const std::string e = std::to_string(empresa);
    auto user = [&](int n, const std::string& login) {
      return "INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_fl_status, "
             "usu_fl_excluido, usu_fl_permite_cancelamento) VALUES (" + codigo(n) + ", 'NOME', '" + login + "', " + e +
             ", 'S', 'N', 'S')";
    };
    auto grant = [&](int n, int acao, int valor) {
      return "INSERT INTO public.sistema_permissao (spe_cd_permissao, spe_cd_usuario, spe_cd_modulo, spe_cd_rotina, "
             "spe_fl_permissao) VALUES (nextval('public.sistema_permissao_spe_cd_permissao_seq'), " + codigo(n) +
             ", 603, " + std::to_string(acao) + ", " + std::to_string(valor) + ")";
    };
    auto r = comoDono({"DELETE FROM public.sistema_permissao WHERE spe_cd_usuario BETWEEN " + codigo(1) +
                                  " AND " + codigo(9),
                              "DELETE FROM public.usuario WHERE usu_cd_empresa = " + e,
                              "DELETE FROM public.empresa WHERE emp_cd_empresa = " + e,
                              "INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao) VALUES (" + e + ", 'X')",
                              user(1, "ANA"), user(2, "BIA"), user(3, "CAIO"), grant(1, 1, 1), grant(1, 3, 1),
                              grant(2, 1, 1), grant(2, 3, 2)});
    ASSERT_EQ(r.status, 200) << r.body.dump();
    // The administrator's password as the registration gave it; the others through the
    // administrator's form, their route.
    qvtest::definePassword(*env, empresa, "ANA", "SEGREDO1");
    // The form serves the administrator's own session.
    client->session.clear();
    ASSERT_TRUE(client->post("login/verifica", nlohmann::json{{"empresa", empresa}, {"login", "ANA"}, {"senha", "SEGREDO1"}}.dump())
                    .body.value("ok", false));
    for (const char* login : {"BIA", "CAIO"}) ASSERT_EQ(define("ANA", "SEGREDO1", login, "SEGREDO1").status, 200) << login;
  }

  // Rows of the test's own company are written as the schema owner: the session the client
  // starts with is the development company's, whose statements reach no other company's users.
  ServerClient::Answer comoDono(const std::vector<std::string>& sqls) {
    std::string script;
    for (const auto& s : sqls) script += s + ";\n";
    qvtest::ownerSql(*env, script);
    return ServerClient::Answer{200, nlohmann::json::object(), ""};
  }

  std::string codigo(int n) const { return std::to_string(empresa * 10 + n); }

  ServerClient::Answer define(const std::string& adm, const std::string& admSenha, const std::string& login,
                              const std::string& senha, const std::string& tipo = "acesso") {
    return client->post("login/senha/administrador",
                        nlohmann::json{{"empresa", empresa}, {"login", login}, {"senha", senha}, {"tipo", tipo},
                                       {"administrador", {{"login", adm}, {"senha", admSenha}}}}
                            .dump());
  }
  // On a session of its own, so the client's stays the administrator's.
  bool entra(const std::string& login, const std::string& senha) {
    ServerClient outro(*env);
    outro.session.clear();
    auto a = outro.post("login/verifica", nlohmann::json{{"empresa", empresa}, {"login", login}, {"senha", senha}}.dump());
    return a.status == 200 && a.body["ok"].get<bool>();
  }
  bool cancela(const std::string& login, const std::string& senha) {
    auto a = client->post("login/cancelamento/verifica",
                          nlohmann::json{{"empresa", empresa}, {"login", login}, {"senha", senha}}.dump());
    EXPECT_EQ(a.status, 200) << a.body.dump();
    return a.status == 200 && a.body["ok"].get<bool>();
  }

  const qvtest::ServerEnv* env = nullptr;
  std::unique_ptr<ServerClient> client;
  std::int64_t empresa = 0;
};

TEST_F(LoginAdministrador, ReplacingAPasswordNeedsTheLoggedUsersOwnPasswordAndGrant) {
  struct Caso {
    const char* adm;
    const char* admSenha;
    int status;
  } casos[] = {
      {"ANA", "ERRADA", 403},    // wrong own password
      {"ANA", "", 403},          // none
      {"BIA", "SEGREDO1", 403},  // right password, "Alterar" on "Usuários" refused
      {"NINGUEM", "SEGREDO1", 403},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(define(c.adm, c.admSenha, "CAIO", "TOMADA").status, c.status) << c.adm;
    EXPECT_TRUE(entra("CAIO", "SEGREDO1")) << "nothing changed after " << c.adm;
    EXPECT_FALSE(entra("CAIO", "TOMADA"));
  }
  auto ok = define("ANA", "SEGREDO1", "CAIO", "NOVA");
  ASSERT_EQ(ok.status, 200) << ok.body.dump();
  EXPECT_TRUE(entra("CAIO", "NOVA"));
  EXPECT_FALSE(entra("CAIO", "SEGREDO1"));
  EXPECT_EQ(define("ANA", "SEGREDO1", "OUTRO", "NOVA").status, 404);
  // Another login's session gets nowhere with the administrator's password, nor does one of
  // another company whose user row was moved into this one: the session says who asks.
  ServerClient alheio(*env);
  alheio.session.clear();
  if (!env->adminPassword.empty())
    ASSERT_TRUE(alheio.post("login/verifica", nlohmann::json{{"empresa", 1}, {"login", "ADMIN"}, {"senha", env->adminPassword}}.dump())
                    .body.value("ok", false));
  auto recusa = alheio.post("login/senha/administrador",
                            nlohmann::json{{"empresa", empresa}, {"login", "CAIO"}, {"senha", "TOMADA"},
                                           {"administrador", {{"login", "ANA"}, {"senha", "SEGREDO1"}}}}
                                .dump());
  EXPECT_EQ(recusa.status, 403) << recusa.body.dump();
  EXPECT_TRUE(entra("CAIO", "NOVA"));
  EXPECT_EQ(define("ANA", "SEGREDO1", "CAIO", "   ").status, 400);
  EXPECT_EQ(define("ANA", "SEGREDO1", "CAIO", "X", "outro").status, 400);
}

TEST_F(LoginAdministrador, TheCancellationPasswordIsASecondCredentialKeptAsAHash) {
  EXPECT_FALSE(cancela("CAIO", "SEGREDO1")) << "the login password is not the cancellation one";
  ASSERT_EQ(define("ANA", "SEGREDO1", "CAIO", "CANCELA", "cancelamento").status, 200);
  EXPECT_TRUE(cancela("CAIO", "CANCELA"));
  EXPECT_FALSE(cancela("CAIO", "cancela"));
  EXPECT_TRUE(entra("CAIO", "SEGREDO1")) << "the login password stays";
  auto stored = qvtest::ownerSql(*env, "SELECT cre_ds_hash FROM sigilo.usuario_credencial_cancelamento WHERE "
                                       "usu_cd_usuario = " + codigo(3));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0][0].find("CANCELA"), std::string::npos);
  // Without "Permite Cancelamento" the password no longer lets the user cancel.
  ASSERT_EQ(comoDono({"UPDATE public.usuario SET usu_fl_permite_cancelamento = 'N' WHERE usu_cd_usuario = " +
                             codigo(3)}).status, 200);
  EXPECT_FALSE(cancela("CAIO", "CANCELA"));
}

// A new login password ends the user's other sessions at once, on every workstation: the one that
// changed it goes on, and so does the administrator's who set it. A new cancellation password opens
// and ends no session. What the ended sessions send is refused and asks for a new login.
TEST_F(LoginAdministrador, ANewPasswordEndsTheUsersOtherSessions) {
  auto sessao = [&](const std::string& senha) {
    auto s = std::make_unique<ServerClient>(*env);
    s->session.clear();
    auto a = s->post("login/verifica", nlohmann::json{{"empresa", empresa}, {"login", "CAIO"}, {"senha", senha}}.dump());
    EXPECT_TRUE(a.status == 200 && a.body.value("ok", false)) << a.body.dump();
    return s;
  };
  auto serve = [](ServerClient& s) {
    const std::string id = s.session;
    const int status = s.consulta({"SELECT 1"}).status;
    const bool mesma = s.session == id;
    s.session = id;
    return status == 200 && mesma;
  };
  auto recusada = [](ServerClient& s) {
    const std::string id = s.session;
    auto a = s.consulta({"SELECT 1"});
    s.session = id;
    return a.status == 401 && a.body.value("sessao", "") == "expirada";
  };
  auto troca = sessao("SEGREDO1"), outra = sessao("SEGREDO1"), terceira = sessao("SEGREDO1");
  ASSERT_TRUE(serve(*outra));
  auto a = troca->post("login/senha", nlohmann::json{{"empresa", empresa}, {"login", "CAIO"}, {"atual", "SEGREDO1"},
                                                    {"senha", "TROCADA"}}.dump());
  ASSERT_EQ(a.status, 200) << a.body.dump();
  EXPECT_TRUE(recusada(*outra));
  EXPECT_TRUE(recusada(*terceira));
  EXPECT_TRUE(serve(*troca)) << "the session that changed it";

  ASSERT_EQ(define("ANA", "SEGREDO1", "CAIO", "CANCELA", "cancelamento").status, 200);
  EXPECT_TRUE(serve(*troca)) << "a cancellation password ends no session";
  auto nova = sessao("TROCADA");
  ASSERT_EQ(define("ANA", "SEGREDO1", "CAIO", "DO ADMINISTRADOR").status, 200);
  EXPECT_TRUE(recusada(*troca));
  EXPECT_TRUE(recusada(*nova));
  EXPECT_TRUE(serve(*client)) << "the administrator's own session";
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT count(*) FROM sigilo.sessao WHERE usu_cd_usuario = " + codigo(3))[0][0], "0");
  EXPECT_TRUE(serve(*sessao("DO ADMINISTRADOR")));
}
