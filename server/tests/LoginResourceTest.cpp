#include "server/LoginResource.h"
#include "server/AppServer.h"
#include "server/ServerConfig.h"
#include "server/tests/MailSink.h"
#include "server/tests/Loopback.h"
#include "platform/text/PasswordHash.h"
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <thread>

using qvtest::ServerClient;

// A company of its own per test, with users in every state the login must tell apart.
class LoginResource : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env);
    client = std::make_unique<ServerClient>(*env);
    empresa = 700000 + qvtest::uniqueNumber();
    const std::string e = std::to_string(empresa);
    auto quoted = [](std::string t) {
      for (auto p = t.find('\''); p != std::string::npos; p = t.find('\'', p + 2)) t.insert(p, 1, '\'');
      return t;
    };
    auto user = [&](int n, const std::string& login, const std::string& status, const std::string& excluido) {
      return "INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_fl_status, "
             "usu_fl_excluido, usu_ds_email, usu_ds_senha) VALUES (" + std::to_string(empresa * 10 + n) + ", 'NOME " +
             quoted(login) + "', '" + quoted(login) + "', " + e + ", '" + status + "', '" + excluido + "', '" + email() + "', 'NAO-USAR')";
    };
    auto r = comoDono({"DELETE FROM public.usuario WHERE usu_cd_empresa = " + e,
                              "DELETE FROM public.empresa WHERE emp_cd_empresa = " + e,
                              "INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao) VALUES (" + e + ", 'X')",
                              user(1, "ANA", "S", "N"), user(2, "BIA", "N", "N"), user(3, "CAIO", "S", "N"),
                              user(4, "O'HARA", "S", "N")});
    ASSERT_EQ(r.status, 200) << r.body.dump();
    // The passwords as their administrator gives them: the credential alone gives none.
    for (int n : {1, 2, 3, 4})
      qvtest::ownerSql(*env, "INSERT INTO sigilo.usuario_credencial (usu_cd_usuario, cre_ds_hash) VALUES (" +
                                 std::to_string(empresa * 10 + n) + ", '" + qv::text::hashPassword("SEGREDO1", 1000) + "')");
    // Deleted after its password was set: a deleted user must not log in even with a good password.
    ASSERT_EQ(comoDono({"UPDATE public.usuario SET usu_fl_excluido = 'S' WHERE usu_cd_usuario = " +
                               std::to_string(empresa * 10 + 3)}).status, 200);
  }

  // The users' address, one per test's company, in upper case as the window stores it.
  std::string email() const { return "A" + std::to_string(empresa) + "@B.COM"; }
  std::string mailbox() const { return env->dir + "/correio"; }

  // Rows of the test's own company are written as the schema owner: the session the client
  // starts with is the development company's, whose statements reach no other company's users.
  ServerClient::Answer comoDono(const std::vector<std::string>& sqls) {
    std::string script;
    for (const auto& s : sqls) script += s + ";\n";
    qvtest::ownerSql(*env, script);
    return ServerClient::Answer{200, nlohmann::json::object(), ""};
  }

  ServerClient::Answer setPassword(const std::string& login, const std::string& senha, const char* atual = nullptr) {
    nlohmann::json corpo{{"empresa", empresa}, {"login", login}, {"senha", senha}};
    if (atual) corpo["atual"] = atual;
    return client->post("login/senha", corpo.dump());
  }
  ServerClient::Answer check(const std::string& login, const std::string& senha, std::int64_t emp = 0) {
    return client->post("login/verifica",
                        nlohmann::json{{"empresa", emp ? emp : empresa}, {"login", login}, {"senha", senha}}.dump());
  }

  const qvtest::ServerEnv* env = nullptr;
  std::unique_ptr<ServerClient> client;
  std::int64_t empresa = 0;
};

TEST_F(LoginResource, AnswersTheLoginOutcomes) {
  struct Case {
    std::string login, senha;
    std::int64_t empresa;
    std::string motivo;  // empty: accepted
  } cases[] = {
      {"ANA", "SEGREDO1", 0, ""},
      {"  ANA ", "  SEGREDO1  ", 0, ""},   // blanks around both are dropped
      {"O'HARA", "SEGREDO1", 0, ""},       // a quote in the login is data, not SQL
      {"ANA", "segredo1", 0, "incorreta"}, // case-sensitive
      {"ANA", "SEGREDO", 0, "incorreta"},
      {"ANA", "", 0, "incorreta"},
      {"NINGUEM", "SEGREDO1", 0, "incorreta"},
      {"ANA", "SEGREDO1", 1, "incorreta"},   // another company
      {"CAIO", "SEGREDO1", 0, "incorreta"},  // deleted
      {"BIA", "SEGREDO1", 0, "inativo"},
      {"BIA", "ERRADA", 0, "incorreta"},     // inactive only tells with the right password
      {"X' OR '1'='1", "SEGREDO1", 0, "incorreta"},
  };
  for (const auto& c : cases) {
    auto a = check(c.login, c.senha, c.empresa);
    ASSERT_EQ(a.status, 200) << a.body.dump();
    if (c.motivo.empty()) {
      EXPECT_TRUE(a.body["ok"].get<bool>()) << c.login << "/" << c.senha;
      EXPECT_EQ(a.body["usuario"]["nome"], "NOME " + c.login.substr(c.login.find_first_not_of(' '),
                                                                   c.login.find_last_not_of(' ') -
                                                                       c.login.find_first_not_of(' ') + 1));
    } else {
      EXPECT_FALSE(a.body["ok"].get<bool>()) << c.login << "/" << c.senha;
      EXPECT_EQ(a.body["motivo"], c.motivo) << c.login << "/" << c.senha;
    }
    EXPECT_EQ(a.body.dump().find("SEGREDO"), std::string::npos);
    EXPECT_EQ(a.body.dump().find("NAO-USAR"), std::string::npos) << "the password column must never travel";
  }
}

TEST_F(LoginResource, SettingAPasswordReplacesTheOldOneAndStoresOnlyAHash) {
  // The server's credential alone does not replace a password: only the user's own session does,
  // logged in by a right password, and with the current one.
  EXPECT_EQ(setPassword("ANA", "TOMADA").status, 403);
  EXPECT_EQ(setPassword("ANA", "TOMADA", "SEGREDO1").status, 403) << "not logged in as ANA";
  ServerClient other(*env);
  ASSERT_TRUE(other.post("login/verifica", nlohmann::json{{"empresa", empresa}, {"login", "O'HARA"}, {"senha", "SEGREDO1"}}
                                                .dump())
                  .body["ok"]
                  .get<bool>());
  nlohmann::json tomada{{"empresa", empresa}, {"login", "ANA"}, {"senha", "TOMADA"}, {"atual", "SEGREDO1"}};
  EXPECT_EQ(other.post("login/senha", tomada.dump()).status, 403) << "another user's session";
  auto logged = check("ANA", "SEGREDO1");
  EXPECT_TRUE(logged.body["ok"].get<bool>());
  EXPECT_EQ(logged.session, client->session) << "the session logged in keeps its id";
  EXPECT_EQ(setPassword("ANA", "TOMADA", "ERRADA").status, 403);
  EXPECT_FALSE(check("ANA", "ERRADA").body["ok"].get<bool>()) << "a wrong check leaves the session as it was";
  ASSERT_EQ(setPassword("ANA", " NOVA ", " SEGREDO1 ").status, 200);
  EXPECT_FALSE(check("ANA", "SEGREDO1").body["ok"].get<bool>());
  EXPECT_TRUE(check("ANA", "NOVA").body["ok"].get<bool>());

  auto stored = qvtest::ownerSql(*env, "SELECT c.cre_ds_hash FROM sigilo.usuario_credencial c WHERE c.usu_cd_usuario = " +
                                          std::to_string(empresa * 10 + 1));
  ASSERT_EQ(stored.size(), 1u);
  const std::string hash = stored[0][0];
  EXPECT_EQ(hash.rfind("pbkdf2-sha256$", 0), 0u);
  EXPECT_EQ(hash.find("NOVA"), std::string::npos);
}

// Every workstation holds the server's credential: with it alone a user without a password gets a
// first one only in a company where no one has a password yet (one just registered), and of two
// racing for the two users of such a company exactly one wins.
// A user without a password gets none from `login/senha`, in a company in use or in one where no user
// has a password yet (a branch once left so): every workstation holds the server's credential, so
// that alone must give no one a login. The administrator's form, the recovery code, or the action
// that made the user give it.
TEST_F(LoginResource, GivesNoFirstPasswordToTheCredential) {
  const std::string e = std::to_string(empresa);
  ASSERT_EQ(comoDono({"INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa, "
                             "usu_fl_status, usu_fl_excluido) VALUES (" + std::to_string(empresa * 10 + 5) +
                             ", 'DANI', 'DANI', " + e + ", 'S', 'N')"})
                .status,
            200);
  auto recusada = setPassword("DANI", "MINHA");
  EXPECT_EQ(recusada.status, 403);
  EXPECT_NE(recusada.body.value("erro", "").find("administrador"), std::string::npos) << recusada.body.dump();
  EXPECT_FALSE(check("DANI", "MINHA").body["ok"].get<bool>());

  const std::int64_t nova = empresa + 100000;
  const std::string n = std::to_string(nova);
  auto usuario = [&](int k, const char* login) {
    return "INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_fl_status, "
           "usu_fl_excluido) VALUES (" + std::to_string(nova * 10 + k) + ", '" + login + "', '" + login + "', " + n +
           ", 'S', 'N')";
  };
  ASSERT_EQ(comoDono({"DELETE FROM public.usuario WHERE usu_cd_empresa = " + n,
                             "DELETE FROM public.empresa WHERE emp_cd_empresa = " + n,
                             "INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao) VALUES (" + n + ", 'NOVA')",
                             usuario(1, "PRIMEIRO"), usuario(2, "SEGUNDO")})
                .status,
            200);
  for (const char* login : {"PRIMEIRO", "SEGUNDO"}) {
    ServerClient anonimo(*env);
    anonimo.session.clear();
    EXPECT_EQ(anonimo.post("login/senha", nlohmann::json{{"empresa", nova}, {"login", login}, {"senha", "TOMADA"}}.dump())
                  .status,
              403)
        << login;
  }
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT count(*) FROM sigilo.usuario_credencial WHERE usu_cd_usuario IN (" +
                                       std::to_string(nova * 10 + 1) + ", " + std::to_string(nova * 10 + 2) + ")")[0][0],
            "0");
  comoDono({"DELETE FROM public.usuario WHERE usu_cd_empresa = " + n,
                   "DELETE FROM public.empresa WHERE emp_cd_empresa = " + n});
}

// Whoever holds the workstations' credential must not learn which logins exist from the change of a
// password: an unknown login, a user without a password and a wrong current password get one answer.
TEST_F(LoginResource, AnUnknownLoginOneWithoutAPasswordAndAWrongPasswordAreAnsweredAlike) {
  ASSERT_EQ(comoDono({"INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa, "
                      "usu_fl_status, usu_fl_excluido) VALUES (" + std::to_string(empresa * 10 + 5) +
                      ", 'DANI', 'DANI', " + std::to_string(empresa) + ", 'S', 'N')"})
                .status,
            200);
  ServerClient ana(*env);
  ana.session.clear();
  ASSERT_TRUE(ana.post("login/verifica", nlohmann::json{{"empresa", empresa}, {"login", "ANA"}, {"senha", "SEGREDO1"}}.dump())
                  .body.value("ok", false));
  struct Case {
    ServerClient* de;
    const char* login;
    const char* atual;
  } cases[] = {
      {client.get(), "NINGUEM", "SEGREDO1"},  // no such login
      {client.get(), "DANI", "SEGREDO1"},     // a user without a password
      {client.get(), "ANA", "ERRADA"},        // a wrong password, not logged in
      {client.get(), "ANA", "SEGREDO1"},      // the right one from another's session
      {&ana, "ANA", "ERRADA"},                // a wrong password in the user's own session
  };
  const auto first = cases[0].de->post(
      "login/senha", nlohmann::json{{"empresa", empresa}, {"login", cases[0].login}, {"senha", "NOVA"}, {"atual", cases[0].atual}}.dump());
  EXPECT_EQ(first.status, 403);
  for (const auto& c : cases) {
    const auto a = c.de->post(
        "login/senha", nlohmann::json{{"empresa", empresa}, {"login", c.login}, {"senha", "NOVA"}, {"atual", c.atual}}.dump());
    EXPECT_EQ(a.status, first.status) << c.login << "/" << c.atual;
    EXPECT_EQ(a.body, first.body) << c.login << "/" << c.atual;
  }
  EXPECT_TRUE(check("ANA", "SEGREDO1").body.value("ok", false)) << "no refused change took the password";
}

TEST_F(LoginResource, RefusesBlankPasswordsUnknownUsersAndBadBodies) {
  EXPECT_EQ(setPassword("ANA", "   ").status, 400);
  EXPECT_TRUE(check("ANA", "SEGREDO1").body["ok"].get<bool>()) << "a refused change keeps the old password";
  EXPECT_EQ(setPassword("NINGUEM", "X").status, 403);
  EXPECT_EQ(client->post("login/verifica", R"({"login":"ANA","senha":"X"})").status, 400);
  EXPECT_EQ(client->post("login/verifica", "{nao json").status, 400);
  EXPECT_EQ(client->post("login/senha", R"({"empresa":1,"login":"A\u0000","senha":"X"})").status, 400);
  EXPECT_EQ(check(std::string(100000, 'A'), "X").status, 400) << "a login is bounded before it is counted";
}

TEST_F(LoginResource, RecoveryCodeResetsThePasswordOnceAndOnlyWithTheRightCode) {
  auto recupera = [&](const std::string& usuario) {
    return client->post("login/recupera", nlohmann::json{{"empresa", empresa}, {"usuario", usuario}}.dump());
  };
  auto redefine = [&](const std::string& usuario, const std::string& codigo, const std::string& senha) {
    return client->post("login/recupera/senha",
                        nlohmann::json{{"empresa", empresa}, {"usuario", usuario}, {"codigo", codigo}, {"senha", senha}}
                            .dump());
  };
  const std::string endereco = qvtest::lowerAscii(email());
  auto pedido = recupera(" " + endereco + " ");  // by e-mail, whatever the case
  ASSERT_EQ(pedido.status, 200) << pedido.body.dump();
  EXPECT_EQ(pedido.body, nlohmann::json({{"ok", true}})) << "the answer carries no code and no address";
  const std::string codigo = qvtest::nextCode(mailbox(), endereco, 0);
  ASSERT_EQ(codigo.size(), 6u) << "mailed to the user's address in lower case";
  auto guardado = qvtest::ownerSql(*env, "SELECT rec_ds_hash FROM sigilo.usuario_recuperacao WHERE usu_cd_usuario = " +
                                            std::to_string(empresa * 10 + 1));
  ASSERT_EQ(guardado.size(), 1u);
  EXPECT_EQ(guardado[0][0].find(codigo), std::string::npos);

  const std::string errado = codigo == "000000" ? "111111" : "000000";
  auto confere = client->post("login/recupera/confere",
                              nlohmann::json{{"empresa", empresa}, {"usuario", "ANA"}, {"codigo", " " + codigo + " "}}.dump());
  EXPECT_TRUE(confere.body["ok"].get<bool>()) << "blanks around the typed code are dropped";
  EXPECT_EQ(redefine("ANA", errado, "NOVA").body["motivo"], "incorreto");
  EXPECT_EQ(redefine("ANA", codigo, "   ").status, 400) << "blank password";
  ASSERT_TRUE(redefine("ANA", codigo, "NOVA").body["ok"].get<bool>());
  EXPECT_TRUE(check("ANA", "NOVA").body["ok"].get<bool>());
  EXPECT_EQ(redefine("ANA", codigo, "OUTRA").body["motivo"], "expirado") << "a code serves once";

  // Expired codes are refused.
  ASSERT_EQ(recupera("ANA").status, 200);
  const std::string velho = qvtest::nextCode(mailbox(), endereco, 1);
  qvtest::ownerSql(*env, "UPDATE sigilo.usuario_recuperacao SET rec_dt_expira = now() - interval '1 minute' "
                         "WHERE usu_cd_usuario = " + std::to_string(empresa * 10 + 1));
  EXPECT_EQ(redefine("ANA", velho, "X").body["motivo"], "expirado");
  EXPECT_TRUE(check("ANA", "NOVA").body["ok"].get<bool>());

  // Wrong guesses count against the address that makes them: its fifth of the hour is its last, for
  // the right code too, and it asks no new code.
  ASSERT_EQ(recupera("ANA").status, 200);
  const std::string novo = qvtest::nextCode(mailbox(), endereco, 2);
  const std::string outro = novo == "000000" ? "111111" : "000000";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(redefine("ANA", outro, "X").body["motivo"], "incorreto") << i;
  EXPECT_EQ(redefine("ANA", novo, "X").status, 429);
  EXPECT_TRUE(check("ANA", "NOVA").body["ok"].get<bool>());
}

// Whoever the recovery names, the answer is the same and carries no code; only a user with an
// address gets a mail, at the user's address or else the company's. Requests are limited per
// login, found or not.
TEST_F(LoginResource, RecoveryAnswersAlikeAndMailsOnlyAnAddressOfTheUser) {
  const std::string e = std::to_string(empresa);
  auto recupera = [&](const std::string& usuario) {
    return client->post("login/recupera", nlohmann::json{{"empresa", empresa}, {"usuario", usuario}}.dump());
  };
  ASSERT_EQ(comoDono({"UPDATE public.usuario SET usu_ds_email = NULL WHERE usu_cd_empresa = " + e}).status, 200);
  const std::string loja = "loja" + e + "@empresa.test";
  for (const char* usuario : {"NINGUEM", "CAIO", "ANA", "   "}) {
    auto a = recupera(usuario);
    EXPECT_EQ(a.status, 200) << usuario;
    EXPECT_EQ(a.body, nlohmann::json({{"ok", true}})) << usuario << ": unknown, deleted, without address, blank";
  }
  ASSERT_EQ(comoDono({"UPDATE public.empresa SET emp_ds_email = 'Loja" + e + "@Empresa.Test' WHERE emp_cd_empresa = " + e})
                .status, 200);
  EXPECT_EQ(recupera("ANA").body, nlohmann::json({{"ok", true}}));
  EXPECT_EQ(qvtest::nextCode(mailbox(), "Loja" + e + "@Empresa.Test", 0).size(), 6u) << "the company's address as stored";
  EXPECT_TRUE(qvtest::mailsTo(mailbox(), qvtest::lowerAscii(email())).empty());

  // Past three requests a login waits, whether it exists or not.
  EXPECT_EQ(recupera("NINGUEM").status, 200);
  EXPECT_EQ(recupera("NINGUEM").status, 200);
  auto limitado = recupera("NINGUEM");
  EXPECT_EQ(limitado.status, 429);
  EXPECT_EQ(recupera("ANA").status, 200) << "another login is not held up";
  auto longo = recupera(std::string(300, 'X'));
  EXPECT_EQ(longo.status, 400) << "a login is bounded before it is counted";
}

// A user has one pending code whoever asks for it: recoveries asked from 200 addresses mail the user
// at most the hour's few mails, all of the same code, which still works; and the wrong guesses of a
// code count against the addresses that make them.
TEST_F(LoginResource, RecoveriesFromManyAddressesMailOneCodeAFewTimesAndItStillWorks) {
  const std::string endereco = qvtest::lowerAscii(email());
  const std::string outro = "outro" + std::to_string(empresa) + "@b.com";
  ASSERT_EQ(comoDono({"UPDATE public.usuario SET usu_ds_email = '" + outro + "' WHERE usu_cd_usuario = " +
                      std::to_string(empresa * 10 + 4)})
                .status,
            200);
  const std::string credencial = env->user + ":" + env->password;
  const auto de = [&](std::int64_t k, const char* recurso, const nlohmann::json& corpo) {
    return qvtest::postFrom(env->port, qvtest::loopbackAddress(78, empresa % 1000 * 250 + k), env->prefix() + recurso,
                            corpo.dump(), credencial);
  };
  for (int k = 0; k < 200; ++k) {
    const auto a = de(k, "login/recupera", {{"empresa", empresa}, {"usuario", "ANA"}});
    if (a.status == 0) GTEST_SKIP() << "no other loopback address";
    ASSERT_EQ(a.status, 200) << k << " " << a.body.dump();
  }
  // The mails go out in order, from one queue: once another user's has come, every one before it has.
  ASSERT_EQ(de(200, "login/recupera", {{"empresa", empresa}, {"usuario", "O'HARA"}}).status, 200);
  ASSERT_EQ(qvtest::nextCode(mailbox(), outro, 0).size(), 6u);
  const auto mails = qvtest::mailsTo(mailbox(), endereco);
  ASSERT_FALSE(mails.empty());
  EXPECT_LE(mails.size(), 3u) << "mails to one user within the hour";
  const std::string codigo = qvtest::codeOf(mails[0]);
  for (const auto& m : mails) EXPECT_EQ(qvtest::codeOf(m), codigo) << "the pending code, mailed again";
  const auto redefinida = client->post(
      "login/recupera/senha", nlohmann::json{{"empresa", empresa}, {"usuario", "ANA"}, {"codigo", codigo}, {"senha", "NOVA"}}.dump());
  EXPECT_EQ(redefinida.body, nlohmann::json({{"ok", true}})) << "the user's code still works";
  EXPECT_TRUE(check("ANA", "NOVA").body["ok"].get<bool>());

  // A new code (the last one was used), guessed from as many addresses as guesses: each address's
  // guesses are its own, and none of them ends the code.
  ASSERT_EQ(client->post("login/recupera", nlohmann::json{{"empresa", empresa}, {"usuario", "ANA"}}.dump()).status, 200);
  const std::string novo = qvtest::nextCode(mailbox(), endereco, mails.size());
  ASSERT_EQ(novo.size(), 6u);
  const std::string errado = novo == "000000" ? "111111" : "000000";
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(de(300 + k, "login/recupera/confere", {{"empresa", empresa}, {"usuario", "ANA"}, {"codigo", errado}})
                  .body.value("motivo", ""),
              "incorreto")
        << k;
  EXPECT_EQ(de(305, "login/recupera/confere", {{"empresa", empresa}, {"usuario", "ANA"}, {"codigo", novo}}).body,
            nlohmann::json({{"ok", true}}))
      << "guesses from other addresses do not end the code";
  // One address's five wrong guesses are its last for the hour; the right code from it too.
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(de(306, "login/recupera/confere", {{"empresa", empresa}, {"usuario", "ANA"}, {"codigo", errado}}).status,
              200)
        << k;
  const auto gasto = de(306, "login/recupera/confere", {{"empresa", empresa}, {"usuario", "ANA"}, {"codigo", novo}});
  EXPECT_EQ(gasto.status, 429);
  EXPECT_EQ(gasto.body.value("erro", ""), "muitos códigos de recuperação errados deste endereço; tente de novo em 60 minutos");
}

// A flood of guessers never takes the owner's recovery: 200 addresses guess ANA's code and ask for
// codes of their own; the owner's workstation (holding the token of ANA's last login there) then
// asks, and a fresh code is mailed, the old one's guesses spent, which sets the password.
TEST_F(LoginResource, TheOwnersRequestAfterTwoHundredGuessersMailsAFreshCode) {
  const std::string endereco = qvtest::lowerAscii(email());
  const auto entrada = check("ANA", "SEGREDO1");
  ASSERT_TRUE(entrada.body.value("ok", false)) << entrada.body.dump();
  const std::string ficha = entrada.body.value("ficha", "");
  ASSERT_FALSE(ficha.empty());
  const std::string credencial = env->user + ":" + env->password;
  const auto de = [&](std::int64_t k, const char* recurso, const nlohmann::json& corpo) {
    return qvtest::postFrom(env->port, qvtest::loopbackAddress(79, empresa % 1000 * 250 + k), env->prefix() + recurso,
                            corpo.dump(), credencial);
  };
  ASSERT_EQ(client->post("login/recupera", nlohmann::json{{"empresa", empresa}, {"usuario", "ANA"}}.dump()).status, 200);
  const std::string antigo = qvtest::nextCode(mailbox(), endereco, 0);
  ASSERT_EQ(antigo.size(), 6u);
  int guessed = 0;
  for (int k = 0; k < 200; ++k) {
    const auto pede = de(k, "login/recupera", {{"empresa", empresa}, {"usuario", "ANA"}});
    if (pede.status == 0) GTEST_SKIP() << "no other loopback address";
    const std::string palpite = std::to_string(100000 + k) == antigo ? "999999" : std::to_string(100000 + k);
    const auto p = de(k, "login/recupera/confere", {{"empresa", empresa}, {"usuario", "ANA"}, {"codigo", palpite}});
    if (p.body.value("motivo", "") == "incorreto" || p.body.value("motivo", "") == "expirado") ++guessed;
  }
  EXPECT_EQ(guessed, 200);
  const std::size_t antes = qvtest::mailsTo(mailbox(), endereco).size();
  EXPECT_LE(antes, 3u) << "the anonymous requests' mails of the hour";
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT rec_nr_tentativas >= 50 FROM sigilo.usuario_recuperacao WHERE usu_cd_usuario = " +
                                       std::to_string(empresa * 10 + 1)).at(0).at(0),
            "t")
      << "the outside guesses spent the old code";

  // The owner asks from its own workstation: a fresh code, even past the hour's anonymous mails.
  const auto pede = client->post("login/recupera",
                                 nlohmann::json{{"empresa", empresa}, {"usuario", "ANA"}, {"ficha", ficha}}.dump());
  ASSERT_EQ(pede.status, 200);
  const std::string novo = qvtest::nextCode(mailbox(), endereco, antes);
  ASSERT_EQ(novo.size(), 6u) << "a new code mailed";
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT rec_nr_tentativas FROM sigilo.usuario_recuperacao WHERE usu_cd_usuario = " +
                                       std::to_string(empresa * 10 + 1)).at(0).at(0),
            "0")
      << "the old guesses spent";
  const auto redefinida = client->post("login/recupera/senha", nlohmann::json{{"empresa", empresa},
                                                                              {"usuario", "ANA"},
                                                                              {"codigo", novo},
                                                                              {"senha", "NOVA"},
                                                                              {"ficha", ficha}}
                                                                   .dump());
  EXPECT_EQ(redefinida.body, nlohmann::json({{"ok", true}}));
  EXPECT_TRUE(check("ANA", "NOVA").body.value("ok", false));
}

// A flood of guessers spends a user's code and the hour's mails; the user, on a new device (an address
// of its own, no token), gets no mail while the guessing goes on. Once no wrong guess came for a code's
// life (the guesses' time moved back as the clock would), a request from the new device is mailed a
// fresh code, which sets the password, and so are a few more such requests a day, each from another
// address, and then none: the user's own bound.
TEST_F(LoginResource, ANewDeviceIsMailedAFreshCodeOnceTheGuessersFloodHasPassedAFewTimesADay) {
  const std::string endereco = qvtest::lowerAscii(email());
  const std::string usuario = std::to_string(empresa * 10 + 1);
  const std::string credencial = env->user + ":" + env->password;
  const auto de = [&](int faixa, std::int64_t k, const char* recurso, const nlohmann::json& corpo) {
    return qvtest::postFrom(env->port, qvtest::loopbackAddress(faixa, empresa % 1000 * 250 + k), env->prefix() + recurso,
                            corpo.dump(), credencial);
  };
  const nlohmann::json pedido{{"empresa", empresa}, {"usuario", "ANA"}};
  ASSERT_EQ(client->post("login/recupera", pedido.dump()).status, 200);
  const std::string antigo = qvtest::nextCode(mailbox(), endereco, 0);
  ASSERT_EQ(antigo.size(), 6u);
  for (int k = 0; k < 60; ++k) {
    const auto pede = de(81, k, "login/recupera", pedido);
    if (pede.status == 0) GTEST_SKIP() << "no other loopback address";
    const std::string palpite = std::to_string(100000 + k) == antigo ? "999999" : std::to_string(100000 + k);
    de(81, k, "login/recupera/confere", {{"empresa", empresa}, {"usuario", "ANA"}, {"codigo", palpite}});
  }
  ASSERT_EQ(qvtest::ownerSql(*env, "SELECT rec_nr_tentativas >= 50 FROM sigilo.usuario_recuperacao WHERE usu_cd_usuario = " +
                                       usuario)[0][0],
            "t")
      << "the guessers spent the code";
  // The mails go out in order, from one queue: another user's mail, once it has come, says all of
  // ANA's before it have.
  const std::string outro = "outro" + std::to_string(empresa) + "@b.com";
  comoDono({"UPDATE public.usuario SET usu_ds_email = '" + outro + "' WHERE usu_cd_usuario = " +
            std::to_string(empresa * 10 + 4)});
  std::size_t marcos = 0;
  const auto enviadas = [&] {
    qvtest::ownerSql(*env, "DELETE FROM sigilo.usuario_recuperacao WHERE usu_cd_usuario = " + std::to_string(empresa * 10 + 4));
    EXPECT_EQ(de(82, 100 + static_cast<std::int64_t>(marcos), "login/recupera", {{"empresa", empresa}, {"usuario", "O'HARA"}}).status,
              200);
    EXPECT_EQ(qvtest::nextCode(mailbox(), outro, marcos++).size(), 6u);
    return qvtest::mailsTo(mailbox(), endereco).size();
  };
  const std::size_t daInundacao = enviadas();
  EXPECT_EQ(daInundacao, 3u) << "the hour's mails, spent by the guessers' requests";

  // The new device while the guessing has just stopped: no mail.
  ASSERT_EQ(de(83, 0, "login/recupera", pedido).status, 200);
  EXPECT_EQ(enviadas(), daInundacao);

  // Quiet for a code's life: a fresh code to the new device's request. Asked again from other
  // addresses, each time a code's life later (the last one ended unused), three times in the day, then
  // none.
  const auto acalma = [&] {
    qvtest::ownerSql(*env, "UPDATE sigilo.usuario_recuperacao SET rec_ts_palpite = now() - interval '16 minutes', "
                           "rec_dt_expira = least(rec_dt_expira, now() - interval '1 minute') WHERE usu_cd_usuario = " + usuario);
  };
  std::vector<std::string> novos;
  for (int k = 1; k <= 4; ++k) {
    acalma();
    ASSERT_EQ(de(83, k, "login/recupera", pedido).status, 200);
    if (k <= 3) novos.push_back(qvtest::nextCode(mailbox(), endereco, daInundacao + novos.size()));
  }
  EXPECT_EQ(enviadas(), daInundacao + 3) << "three mails a day past the hour's, once the guessing stopped";
  ASSERT_EQ(novos.back().size(), 6u);
  EXPECT_NE(novos.front(), antigo);
  EXPECT_NE(novos.back(), novos.front()) << "each a fresh code";
  // The next day (its count of such mails started over), a code that lives is not replaced: the one
  // mailed sets the password from the new device.
  qvtest::ownerSql(*env, "UPDATE sigilo.usuario_recuperacao SET rec_ts_envios_calma = now() - interval '25 hours' "
                         "WHERE usu_cd_usuario = " + usuario);
  acalma();
  ASSERT_EQ(de(83, 5, "login/recupera", pedido).status, 200);
  const std::string vivo = qvtest::nextCode(mailbox(), endereco, daInundacao + 3);
  ASSERT_EQ(vivo.size(), 6u);
  ASSERT_EQ(de(83, 6, "login/recupera", pedido).status, 200);
  EXPECT_EQ(enviadas(), daInundacao + 4) << "no mail while the code mailed lives";
  const auto redefinida =
      de(83, 6, "login/recupera/senha", {{"empresa", empresa}, {"usuario", "ANA"}, {"codigo", vivo}, {"senha", "NOVA"}});
  EXPECT_EQ(redefinida.body, nlohmann::json({{"ok", true}})) << redefinida.body.dump();
  EXPECT_TRUE(check("ANA", "NOVA").body.value("ok", false));
}

// A company on its own clock (São Paulo's, three hours behind UTC, from its municipality): its
// codes live their quarter of an hour and its addresses' guesses count within the hour, though the
// code is written on the company's clock and read on the server's.
TEST_F(LoginResource, ACompanyOnItsOwnClockKeepsItsCodesAndItsGuessCounts) {
  ASSERT_EQ(comoDono({"UPDATE public.empresa SET emp_cd_municipio = 3550308 WHERE emp_cd_empresa = " +
                      std::to_string(empresa)})
                .status,
            200);
  ASSERT_EQ(qvtest::ownerSql(*env, "SELECT public.fuso_da_empresa(" + std::to_string(empresa) + ")").at(0).at(0), "<-03>3");
  ASSERT_EQ(client->post("login/recupera", nlohmann::json{{"empresa", empresa}, {"usuario", "ANA"}}.dump()).status, 200);
  const std::string codigo = qvtest::nextCode(mailbox(), qvtest::lowerAscii(email()), 0);
  ASSERT_EQ(codigo.size(), 6u);
  const auto confere = [&](const std::string& c) {
    return client->post("login/recupera/confere",
                        nlohmann::json{{"empresa", empresa}, {"usuario", "ANA"}, {"codigo", c}}.dump());
  };
  EXPECT_EQ(confere(codigo).body, nlohmann::json({{"ok", true}})) << "the code lives";
  for (int k = 0; k < 5; ++k) EXPECT_EQ(confere("0000000").body.value("motivo", ""), "incorreto") << k;
  EXPECT_EQ(confere(codigo).status, 429) << "the address's guesses of the hour";
}

// A workstation's token is a bound of its own, not a pass: 2,000 guesses of ANA's password from as
// many addresses are checked 20 times without the token (then the login waits), and 20 times again
// with a copy of it; the token's bound is apart, so the guessers without it did not lock it out.
TEST_F(LoginResource, GuessesWithATokenAreBoundedAsWithoutIt) {
  const auto entrada = check("ANA", "SEGREDO1");
  ASSERT_TRUE(entrada.body.value("ok", false));
  const std::string ficha = entrada.body.value("ficha", "");
  const std::string credencial = env->user + ":" + env->password;
  const auto palpites = [&](int base, const std::string& comFicha) {
    int conferidos = 0;
    for (int k = 0; k < 2000; ++k) {
      nlohmann::json corpo{{"empresa", empresa}, {"login", "ANA"}, {"senha", "ERRADA" + std::to_string(k)}};
      if (!comFicha.empty()) corpo["ficha"] = comFicha;
      const auto a = qvtest::postFrom(env->port, qvtest::loopbackAddress(base, empresa % 1000 * 2000 / 250 + k),
                                      env->prefix() + "login/verifica", corpo.dump(), credencial);
      if (a.status == 0) return -1;
      if (a.status == 200) ++conferidos;
      else EXPECT_EQ(a.status, 429) << k;
    }
    return conferidos;
  };
  const int semFicha = palpites(81, "");
  if (semFicha < 0) GTEST_SKIP() << "no other loopback address";
  EXPECT_EQ(semFicha, 20) << "a login's wrong passwords from every address together (AppServer: 20 a quarter)";
  EXPECT_EQ(palpites(82, ficha), 20) << "the token's own, as many";
  auto travado = check("ANA", "SEGREDO1");
  EXPECT_EQ(travado.status, 429) << "the right password waits too, without the token";

  // The count is the database's: another server over it, just started, has the login waiting too.
  qvserver::ServerConfig c;
  c.port = 0;
  c.authUser = "teste";
  c.authPasswordHash = qv::text::hashPassword("segredo", 1000);
  c.databaseDsn = env->pgDsn;
  c.databaseSqlDsn = env->sqlDsn;
  c.databaseLoginDsn = env->loginDsn;
  c.poolSize = 2;
  c.threads = 4;
  auto outro = std::make_unique<qvserver::AppServer>(c);
  const int porta = outro->bind();
  std::thread serve([&] { outro->serve(); });
  const auto la = qvtest::postFrom(porta, "127.0.0.1", env->prefix() + "login/verifica",
                                   nlohmann::json{{"empresa", empresa}, {"login", "ANA"}, {"senha", "SEGREDO1"}}.dump(),
                                   "teste:segredo");
  outro->stop();
  serve.join();
  EXPECT_EQ(la.status, 429) << "shared by the servers, kept across a start";
}

// A token holds only under the password it was given with, and until it is revoked: past the
// login's bound, the workstation with a live token goes on; after a password change, or after the
// user revokes the tokens, the same token waits like any guesser.
TEST_F(LoginResource, ATokenDiesWithItsPasswordAndWithItsRevocation) {
  const std::string credencial = env->user + ":" + env->password;
  const auto trava = [&](const std::string& login, int base) {
    for (int k = 0; k < 20; ++k)
      qvtest::postFrom(env->port, qvtest::loopbackAddress(base, empresa % 1000 * 20 + k), env->prefix() + "login/verifica",
                       nlohmann::json{{"empresa", empresa}, {"login", login}, {"senha", "ERRADA"}}.dump(), credencial);
  };
  const auto comFicha = [&](const std::string& login, const std::string& senha, const std::string& ficha) {
    return client->post("login/verifica",
                        nlohmann::json{{"empresa", empresa}, {"login", login}, {"senha", senha}, {"ficha", ficha}}.dump());
  };
  const std::string ficha = check("O'HARA", "SEGREDO1").body.value("ficha", "");
  ASSERT_FALSE(ficha.empty());
  trava("O'HARA", 83);
  ASSERT_EQ(check("O'HARA", "SEGREDO1").status, 429);
  const auto dono = comFicha("O'HARA", "SEGREDO1", ficha);
  ASSERT_TRUE(dono.body.value("ok", false)) << "the workstation's token goes on: " << dono.body.dump();
  ASSERT_EQ(setPassword("O'HARA", "NOVA", "SEGREDO1").status, 200);
  EXPECT_EQ(comFicha("O'HARA", "NOVA", ficha).status, 429) << "a token given under the old password";

  // ANA revokes her own tokens from her session.
  const std::string deAna = check("ANA", "SEGREDO1").body.value("ficha", "");
  ASSERT_FALSE(deAna.empty());
  trava("ANA", 84);
  ASSERT_TRUE(comFicha("ANA", "SEGREDO1", deAna).body.value("ok", false));
  const auto revoga = client->post("login/fichas/revoga", nlohmann::json{{"empresa", empresa}, {"login", "ANA"}}.dump());
  ASSERT_EQ(revoga.status, 200) << revoga.body.dump();
  EXPECT_EQ(comFicha("ANA", "SEGREDO1", deAna).status, 429) << "a revoked token";
  // Another's tokens only by who may change users: ANA (who may not) is refused for O'HARA's.
  EXPECT_EQ(client->post("login/fichas/revoga", nlohmann::json{{"empresa", empresa}, {"login", "O'HARA"}}.dump()).status,
            403);
  // Given the right to change users ("Alterar" on "Usuários"), she revokes O'HARA's. (The logins'
  // counts from all addresses, kept under their keys' SHA-256, are cleared for the logins below.)
  for (const char* login : {"O''HARA", "ANA"})
    qvtest::ownerSql(*env, "DELETE FROM sigilo.tentativa WHERE ten_ds_chave = encode(sha256(convert_to('login' || "
                           "chr(10) || '" + std::to_string(empresa) + ":" + login + "', 'UTF8')), 'hex')");
  const std::string nova = check("O'HARA", "NOVA").body.value("ficha", "");
  ASSERT_FALSE(nova.empty());
  ASSERT_TRUE(check("ANA", "SEGREDO1").body.value("ok", false)) << "the session is ANA's again";
  qvtest::ownerSql(*env, "INSERT INTO public.sistema_permissao (spe_cd_usuario, spe_cd_modulo, spe_cd_rotina, "
                         "spe_fl_permissao) VALUES (" + std::to_string(empresa * 10 + 1) + ", 603, 3, 1)");
  EXPECT_EQ(client->post("login/fichas/revoga", nlohmann::json{{"empresa", empresa}, {"login", "O'HARA"}}.dump()).status,
            200);
  trava("O'HARA", 85);
  EXPECT_EQ(comFicha("O'HARA", "NOVA", nova).status, 429) << "revoked by the administrator";
}

TEST(SqlLiteral, DoublesQuotesAndRefusesNul) {
  EXPECT_EQ(qvserver::sqlLiteral("O'Hara"), "'O''Hara'");
  EXPECT_EQ(qvserver::sqlLiteral(""), "''");
  EXPECT_THROW(qvserver::sqlLiteral(std::string("a\0b", 3)), std::invalid_argument);
}

// Three companies, two of one network and one of another, each with a user: a session logged in to
// the first reads and writes its own company's user rows only. Another company's users are not
// listed, not changed, not added to, and a user row cannot be moved into another company.
TEST(Tenancia, ASessionReachesOnlyItsOwnCompanysUsers) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t base = 600000 + qvtest::uniqueNumber(3);
  const std::string a = std::to_string(base), b = std::to_string(base + 1), c = std::to_string(base + 2);
  std::string setup = "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + a + ", 'R1'), (" + c +
                      ", 'R2') ON CONFLICT DO NOTHING;";
  for (const auto& [empresa, rede] : {std::pair{a, a}, std::pair{b, a}, std::pair{c, c}})
    setup += "INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + empresa + ", 'E', " +
             rede + "); INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa, "
             "usu_fl_status, usu_fl_excluido, usu_ds_email) VALUES (" + empresa + "0, 'U', 'U" + empresa + "', " + empresa +
             ", 'S', 'N', 'u" + empresa + "@exemplo.test');";
  qvtest::ownerSql(*env, setup);
  ServerClient sessao(*env);
  sessao.session = qvtest::companySession(*env, base);
  ASSERT_FALSE(sessao.session.empty());

  auto lidos = sessao.consulta({"SELECT usu_cd_empresa, usu_ds_email FROM public.usuario WHERE usu_cd_empresa IN (" + a +
                                ", " + b + ", " + c + ") ORDER BY 1"});
  ASSERT_EQ(lidos.status, 200) << lidos.body.dump();
  for (const auto& linha : lidos.body["resultados"][0]["linhas"]) EXPECT_EQ(linha[0], base) << linha.dump();
  EXPECT_FALSE(lidos.body["resultados"][0]["linhas"].empty()) << "its own users are there";

  auto alheio = sessao.executa({"UPDATE public.usuario SET usu_ds_email = 'tomado@exemplo.test' WHERE usu_cd_empresa IN (" +
                                b + ", " + c + ")"});
  ASSERT_EQ(alheio.status, 200) << alheio.body.dump();
  EXPECT_EQ(alheio.body["linhas"][0], 0) << "no other company's row is reached";
  struct Caso {
    std::string sql;
  } recusados[] = {
      {"INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa) VALUES (" + b +
       "9, 'INTRUSO', 'INTRUSO', " + b + ")"},
      {"UPDATE public.usuario SET usu_cd_empresa = " + b + " WHERE usu_cd_usuario = " + a + "0"},
  };
  for (const auto& k : recusados) {
    auto r = sessao.executa({k.sql});
    EXPECT_EQ(r.status, 422) << k.sql << " " << r.body.dump();
    EXPECT_EQ(r.body.value("sqlstate", ""), "42501") << r.body.dump();
  }
  EXPECT_EQ(qvtest::ownerSql(*env, "SELECT count(*) FROM public.usuario WHERE usu_ds_email = 'tomado@exemplo.test' OR "
                                   "usu_ds_login = 'INTRUSO' OR (usu_cd_usuario = " + a + "0 AND usu_cd_empresa <> " + a + ")")[0][0],
            "0");
  qvtest::ownerSql(*env, "DELETE FROM public.usuario WHERE usu_cd_empresa IN (" + a + ", " + b + ", " + c +
                             "); DELETE FROM public.empresa WHERE emp_cd_empresa IN (" + a + ", " + b + ", " + c +
                             "); DELETE FROM public.rede WHERE red_cd_rede IN (" + a + ", " + c + ")");
}
