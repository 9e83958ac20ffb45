// What the workstations' credential reaches now that the server runs no statement before a login,
// and what one company's session reaches of another's: each attack the credential and a session used
// to carry (taking over a branch, moving a company in use into another network, holding another
// company's locks, burning the key sequences (before a login or from a session), occupying another company's keys, a statement asking
// for more memory than an answer holds) is refused from outside, and nothing of the victim changes.
#include "platform/data/Base64.h"
#include "server/tests/BancoProprio.h"
#include "server/tests/Documentos.h"
#include "server/tests/Loopback.h"
#include "server/tests/MailSink.h"
#include "server/tests/OwnServer.h"
#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using qvtest::Cnpj;
using qvtest::OwnServer;
using qvtest::ServerClient;
using Clock = std::chrono::steady_clock;

using qvtest::Permissoes;
using qvtest::Rede;

// A client with no session at all: only the workstations' credential.
struct Anonimo : ServerClient {
  explicit Anonimo(const qvtest::ServerEnv& env) : ServerClient(env) { session.clear(); }
};

// A client logged in to `empresa` as `login`; its session is empty when the login failed.
struct Logado : ServerClient {
  Logado(const qvtest::ServerEnv& env, std::int64_t empresa, const std::string& login, const std::string& senha)
      : ServerClient(env) {
    session.clear();
    auto r = post("login/verifica", nlohmann::json{{"empresa", empresa}, {"login", login}, {"senha", senha}}.dump());
    if (r.status != 200 || !r.body.value("ok", false)) session.clear();
  }
};

std::string Um(const qvtest::ServerEnv& env, const std::string& sql) { return qvtest::ownerSql(env, sql).at(0).at(0); }

}  // namespace

// Before a login no statement runs, of any kind, whatever it reaches: the credential alone neither
// reads nor writes a row, nor draws a key, nor takes a lock. The pre-login role holds no table but
// the shared code lists and no sequence at all.
TEST(AntesDoLogin, NoStatementRunsBeforeALogin) {
  QV_REQUIRE_SERVER(env);
  // A company still without users, as a branch once stood before its first login.
  const std::string vitima = std::to_string(780000 + qvtest::uniqueNumber());
  qvtest::ownerSql(*env, "INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao) VALUES (" + vitima + ", 'VITIMA')");
  const std::string usuarios = "SELECT count(*) FROM public.usuario WHERE usu_cd_empresa = " + vitima;
  Anonimo anonimo(*env);
  const std::vector<std::string> comandos = {
      "SELECT 1",
      "SELECT emp_ds_razao FROM public.empresa",
      "SELECT count(*) FROM auxiliares.cfop",
      "INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa) VALUES ('INTRUSO', 'INTRUSO', " + vitima + ")",
      "SELECT nextval('usuario_usu_cd_usuario_seq')",
      "SELECT count(nextval('usuario_usu_cd_usuario_seq')) FROM generate_series(1, 100000)",
      "SELECT public.trava_numeracao('nfe')",
  };
  for (const auto& sql : comandos) {
    for (const bool escrita : {false, true}) {
      auto r = escrita ? anonimo.executa({sql}) : anonimo.consulta({sql});
      EXPECT_EQ(r.status, 403) << sql << " " << r.body.dump();
      EXPECT_NE(r.body.value("erro", "").find("antes do login"), std::string::npos) << r.body.dump();
    }
  }
  EXPECT_EQ(Um(*env, usuarios), "0");
  qvtest::ownerSql(*env, "DELETE FROM public.empresa WHERE emp_cd_empresa = " + vitima);
  // The role itself, as PostgreSQL's privileges hold it.
  EXPECT_EQ(Um(*env, "WITH s AS MATERIALIZED (SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                     "WHERE c.relkind = 'S' AND n.nspname NOT LIKE 'pg\\_%') SELECT count(*) FROM s WHERE "
                     "has_sequence_privilege('quorvane_login', s.oid, 'USAGE') OR "
                     "has_sequence_privilege('quorvane_login', s.oid, 'SELECT')"),
            "0")
      << "sequences the pre-login role may draw or read";
  EXPECT_EQ(Um(*env, "SELECT string_agg(c.oid::regclass::text, ', ') FROM pg_class c JOIN pg_namespace n ON "
                     "n.oid = c.relnamespace WHERE c.relkind IN ('r', 'p', 'v') AND n.nspname NOT IN ('auxiliares', "
                     "'pg_catalog', 'information_schema') AND " + qvtest::daEstrutura("c.oid::regclass") +
                     " AND (c.relkind = 'v' OR public.tenancia_classe(c.oid) IS NOT NULL) "
                     "AND (has_table_privilege('quorvane_login', c.oid, 'SELECT') OR "
                     "has_table_privilege('quorvane_login', c.oid, 'INSERT') OR has_table_privilege('quorvane_login', "
                     "c.oid, 'UPDATE') OR has_table_privilege('quorvane_login', c.oid, 'DELETE'))"),
            "")
      << "tables the pre-login role reaches beyond the shared code lists";
}

// The self-registration: one action makes the network, its company, the company's first-day records
// and its first user with the password, who logs in. Nothing of it can be written in parts: a login
// already taken, a document already registered or a check digit that does not hold leaves nothing.
TEST(AntesDoLogin, ANetworkRegistersWithItsFirstUserInOneAction) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t n = qvtest::uniqueNumber();
  const std::string cnpj = Cnpj(700000 + n);
  Anonimo anonimo(*env);
  auto feita = anonimo.post("cadastro/rede", Rede(cnpj, "LOJA " + std::to_string(n), "PRIMEIRA").dump());
  ASSERT_EQ(feita.status, 200) << feita.body.dump();
  const std::int64_t empresa = feita.body.at("empresa").get<std::int64_t>();
  const std::string e = std::to_string(empresa);
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.plano_conta WHERE plc_cd_empresa = " + e), "20");
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.prazo WHERE pra_cd_empresa = " + e), "4");
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.local_estoque WHERE loe_cd_empresa = " + e + " AND loe_fl_principal = 'S'"), "1");
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.sistema_permissao p JOIN public.usuario u ON u.usu_cd_usuario = "
                     "p.spe_cd_usuario WHERE u.usu_cd_empresa = " + e),
            "5");
  EXPECT_EQ(Um(*env, "SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = " + e),
            std::to_string(feita.body.at("rede").get<std::int64_t>()));
  Logado dono(*env, empresa, "ADMIN", "PRIMEIRA");
  EXPECT_FALSE(dono.session.empty()) << "the first user logs in with the password of the registration";

  // A CNPJ is one company's whatever rural inscription comes with it: that tells apart only the
  // farms of one CPF.
  const auto comInscricao = [](nlohmann::json corpo) {
    corpo["empresa"]["IR"] = "123";
    return corpo;
  };
  std::string errado = Cnpj(710000 + n);
  errado.back() = errado.back() == '9' ? '0' : static_cast<char>(errado.back() + 1);
  struct Recusa {
    nlohmann::json corpo;
    int status;
  } recusas[] = {
      {Rede(cnpj, "OUTRA " + std::to_string(n), "X"), 422},                         // the document is taken
      {comInscricao(Rede(cnpj, "RURAL " + std::to_string(n), "X")), 422},           // ... with an inscription
      {comInscricao(Rede("11.222.333/0001-81", "PRIMEIRA " + std::to_string(n), "X")), 422},  // the seed's company 1
      {Rede(errado, "DIGITO " + std::to_string(n), "X"), 400},                    // a wrong check digit
      {Rede(Cnpj(720000 + n), "SEM SENHA " + std::to_string(n), "  "), 400},        // no password
      {Rede(Cnpj(730000 + n), std::string(80, 'R') + std::to_string(n), "X"), 400},  // a name past its column
  };
  for (const auto& r : recusas) {
    auto a = anonimo.post("cadastro/rede", r.corpo.dump());
    EXPECT_EQ(a.status, r.status) << r.corpo.dump() << " " << a.body.dump();
    EXPECT_FALSE(a.body.value("erro", "").empty());
    EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.rede WHERE red_ds_descricao = '" + r.corpo["rede"].get<std::string>() + "'"),
              "0")
        << "a refused registration left its network behind";
  }
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.empresa WHERE emp_ds_cnpj = '" + cnpj + "'"), "1");
}

// A branch is made by its network's administrator together with its first user and password, so it
// is never open to whoever asks first: the credential alone gives no one its password, and no
// session makes a company by a statement. A user of the network without the right to change users
// makes none.
TEST(AntesDoLogin, ABranchComesWithItsFirstUserAndIsNeverOpenToTheCredential) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t n = qvtest::uniqueNumber();
  Anonimo anonimo(*env);
  auto rede = anonimo.post("cadastro/rede", Rede(Cnpj(740000 + n), "MATRIZ " + std::to_string(n), "MATRIZ1").dump());
  ASSERT_EQ(rede.status, 200) << rede.body.dump();
  const std::int64_t matriz = rede.body.at("empresa").get<std::int64_t>();
  Logado admin(*env, matriz, "ADMIN", "MATRIZ1");
  ASSERT_FALSE(admin.session.empty());

  const nlohmann::json filial{{"empresa", {{"RAZAO", "FILIAL " + std::to_string(n)}, {"CNPJ", Cnpj(740000 + n, 2)}}},
                              {"usuario", {{"nome", "GERENTE"}, {"login", "GERENTE"}, {"senha", "FILIAL1"}}},
                              {"permissoes", Permissoes()}};
  auto feita = admin.post("cadastro/filial", filial.dump());
  ASSERT_EQ(feita.status, 200) << feita.body.dump();
  const std::int64_t ramo = feita.body.at("empresa").get<std::int64_t>();
  EXPECT_EQ(Um(*env, "SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = " + std::to_string(ramo)),
            std::to_string(rede.body.at("rede").get<std::int64_t>()));
  EXPECT_FALSE(Logado(*env, ramo, "GERENTE", "FILIAL1").session.empty()) << "the branch's first user logs in";

  // The credential alone, as an attacker holds it: no first password for the branch's user (nor
  // for one its administrator made without a password), no user of its own.
  const std::string hashes = "SELECT string_agg(coalesce(c.cre_ds_hash, '-'), ',' ORDER BY u.usu_cd_usuario) FROM "
                             "public.usuario u LEFT JOIN sigilo.usuario_credencial c USING (usu_cd_usuario) WHERE "
                             "u.usu_cd_empresa = " + std::to_string(ramo);
  auto semSenha = admin.executa({"INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_fl_status) "
                                 "VALUES ('CAIXA', 'CAIXA', " + std::to_string(ramo) + ", 'S')"});
  EXPECT_EQ(semSenha.status, 422) << "a network session writes no user of another company: " << semSenha.body.dump();
  qvtest::ownerSql(*env, "INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_fl_status) VALUES "
                         "('CAIXA', 'CAIXA', " + std::to_string(ramo) + ", 'S')");
  const std::string antes = Um(*env, hashes);
  for (const char* login : {"GERENTE", "CAIXA"}) {
    auto r = anonimo.post("login/senha",
                          nlohmann::json{{"empresa", ramo}, {"login", login}, {"senha", "TOMADA"}}.dump());
    EXPECT_EQ(r.status, 403) << login << " " << r.body.dump();
  }
  EXPECT_TRUE(Logado(*env, ramo, "CAIXA", "TOMADA").session.empty());
  EXPECT_EQ(Um(*env, hashes), antes) << "a password was set by the credential alone";

  // No company exists without its first user: a session makes none by a statement, and a user of
  // the network without the right makes no branch.
  auto direta = admin.executa({"INSERT INTO public.empresa (emp_ds_razao, emp_cd_rede) VALUES ('SOLTA', " +
                               std::to_string(rede.body.at("rede").get<std::int64_t>()) + ")"});
  EXPECT_EQ(direta.status, 422) << direta.body.dump();
  EXPECT_EQ(direta.body.value("sqlstate", ""), "42501");
  Logado gerente(*env, ramo, "GERENTE", "FILIAL1");
  qvtest::ownerSql(*env, "DELETE FROM public.sistema_permissao WHERE spe_cd_modulo = 603 AND spe_cd_usuario = (SELECT "
                         "usu_cd_usuario FROM public.usuario WHERE usu_cd_empresa = " + std::to_string(ramo) +
                         " AND usu_ds_login = 'GERENTE')");
  nlohmann::json outra = filial;
  outra["empresa"]["CNPJ"] = Cnpj(740000 + n, 3);
  auto semDireito = gerente.post("cadastro/filial", outra.dump());
  EXPECT_EQ(semDireito.status, 422) << semDireito.body.dump();
  EXPECT_EQ(semDireito.body.value("sqlstate", ""), "42501");
  EXPECT_EQ(anonimo.post("cadastro/filial", outra.dump()).status, 403) << "the credential alone makes no branch";
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.empresa WHERE emp_ds_razao = 'SOLTA' OR emp_ds_cnpj = '" +
                         outra["empresa"]["CNPJ"].get<std::string>() + "'"),
            "0");
}

// A network's branches are bounded per day, so one administrator's session cannot fill the server's
// company list (and every login window's): past the day's count the next is refused with a wait,
// nothing of it made.
TEST(AntesDoLogin, ANetworkRegistersABoundedNumberOfBranchesADay) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t n = qvtest::uniqueNumber();
  Anonimo anonimo(*env);
  auto rede = anonimo.post("cadastro/rede", Rede(Cnpj(750000 + n), "DIARIA " + std::to_string(n), "DIARIA1").dump());
  ASSERT_EQ(rede.status, 200) << rede.body.dump();
  const std::string r = std::to_string(rede.body.at("rede").get<std::int64_t>());
  Logado admin(*env, rede.body.at("empresa").get<std::int64_t>(), "ADMIN", "DIARIA1");
  ASSERT_FALSE(admin.session.empty());
  // The day's first 49 branches, as the registrations record them (made today, by this network).
  qvtest::ownerSql(*env, "INSERT INTO sigilo.empresa_registro (emp_cd_empresa, red_cd_rede, usu_cd_usuario, "
                         "reg_fl_origem) SELECT -(" + std::to_string(n) + " * 100 + g), " + r + ", 0, 'F' FROM "
                         "generate_series(1, 49) g");
  const auto filial = [&](int k) {
    return nlohmann::json{{"empresa", {{"RAZAO", "RAMO " + std::to_string(k)}, {"CNPJ", Cnpj(750000 + n, k)}}},
                          {"usuario", {{"nome", "GERENTE"}, {"login", "GERENTE"}, {"senha", "RAMO1"}}},
                          {"permissoes", Permissoes()}}
        .dump();
  };
  auto cinquenta = admin.post("cadastro/filial", filial(2));
  EXPECT_EQ(cinquenta.status, 200) << cinquenta.body.dump();
  auto demais = admin.post("cadastro/filial", filial(3));
  EXPECT_EQ(demais.status, 429) << demais.body.dump();
  EXPECT_NE(demais.body.value("erro", "").find("50 filiais nas últimas 24 horas"), std::string::npos) << demais.body.dump();
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.empresa WHERE emp_ds_cnpj = '" + Cnpj(750000 + n, 3) + "'"), "0");
  // A day later the oldest leave the count.
  qvtest::ownerSql(*env, "UPDATE sigilo.empresa_registro SET reg_ts_registro = reg_ts_registro - interval '25 hours' "
                         "WHERE emp_cd_empresa < 0 AND red_cd_rede = " + r);
  EXPECT_EQ(admin.post("cadastro/filial", filial(3)).status, 200);
  qvtest::ownerSql(*env, "DELETE FROM sigilo.empresa_registro WHERE emp_cd_empresa < 0 AND red_cd_rede = " + r);
}

// A branch's first user without a password gets an access code by mail, one of the network's mails
// of the day; past them (Budgets.h: 50) the branch is made and the code waits for "Esqueci minha
// senha", and nothing is sent.
TEST(AntesDoLogin, ABranchsAccessCodeIsOneOfTheNetworksMailsOfTheDay) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t n = qvtest::uniqueNumber();
  Anonimo anonimo(*env);
  auto rede = anonimo.post("cadastro/rede", Rede(Cnpj(760000 + n), "CORREIO " + std::to_string(n), "CORREIO1").dump());
  ASSERT_EQ(rede.status, 200) << rede.body.dump();
  const std::string r = std::to_string(rede.body.at("rede").get<std::int64_t>());
  Logado admin(*env, rede.body.at("empresa").get<std::int64_t>(), "ADMIN", "CORREIO1");
  ASSERT_FALSE(admin.session.empty());
  const auto filial = [&](int k, const std::string& email) {
    return nlohmann::json{{"empresa", {{"RAZAO", "RAMO " + std::to_string(k)}, {"CNPJ", Cnpj(760000 + n, k)}}},
                          {"usuario", {{"nome", "GERENTE"}, {"login", "GERENTE"}, {"email", email}}},
                          {"permissoes", Permissoes()}}
        .dump();
  };
  const std::string primeiro = "gerente" + std::to_string(n) + "@ramo.test";
  ASSERT_EQ(admin.post("cadastro/filial", filial(2, primeiro)).status, 200);
  EXPECT_EQ(qvtest::nextCode(env->dir + "/correio", primeiro, 0).size(), 6u);
  EXPECT_EQ(Um(*env, "SELECT cor_nr_envios FROM sigilo.correio_rede_dia WHERE cor_cd_rede = " + r), "1");
  qvtest::ownerSql(*env, "UPDATE sigilo.correio_rede_dia SET cor_nr_envios = 50 WHERE cor_cd_rede = " + r);
  const std::string segundo = "outro" + std::to_string(n) + "@ramo.test";
  ASSERT_EQ(admin.post("cadastro/filial", filial(3, segundo)).status, 200);
  // The mails go out in order, from one queue: once another network's later one has come, this one
  // would have.
  auto depois = anonimo.post("cadastro/rede", Rede(Cnpj(770000 + n), "DEPOIS " + std::to_string(n), "DEPOIS1").dump());
  ASSERT_EQ(depois.status, 200) << depois.body.dump();
  const std::string loja = "loja" + std::to_string(n) + "@depois.test";
  qvtest::ownerSql(*env, "UPDATE public.empresa SET emp_ds_email = '" + loja + "' WHERE emp_cd_empresa = " +
                             std::to_string(depois.body.at("empresa").get<std::int64_t>()));
  ASSERT_EQ(anonimo.post("login/recupera", nlohmann::json{{"empresa", depois.body.at("empresa")}, {"usuario", "ADMIN"}}.dump())
                .status,
            200);
  ASSERT_EQ(qvtest::nextCode(env->dir + "/correio", loja, 0).size(), 6u);
  EXPECT_TRUE(qvtest::mailsTo(env->dir + "/correio", segundo).empty()) << "past the network's mails of the day";
  EXPECT_EQ(Um(*env, "SELECT cor_nr_envios FROM sigilo.correio_rede_dia WHERE cor_cd_rede = " + r), "50");
}

// A company asks to join the network of its group only in the action that registers it, and the
// acceptance checks everything again: a company that got another user meanwhile, or that is no
// longer alone in the network it was registered in, is refused, and nothing moves. The request shows
// who filed it; another network's administrator accepts none.
TEST(AntesDoLogin, AJoinIsCheckedAgainAtAcceptanceAndARefusedOneChangesNothing) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t n = 750000 + qvtest::uniqueNumber();
  Anonimo anonimo(*env);
  auto grupo = anonimo.post("cadastro/rede", Rede(Cnpj(n, 1), "GRUPO " + std::to_string(n), "GRUPO1").dump());
  ASSERT_EQ(grupo.status, 200) << grupo.body.dump();
  const std::string redeGrupo = std::to_string(grupo.body.at("rede").get<std::int64_t>());
  Logado admin(*env, grupo.body.at("empresa").get<std::int64_t>(), "ADMIN", "GRUPO1");
  ASSERT_FALSE(admin.session.empty());

  auto pede = [&](int filial) {
    auto r = anonimo.post("cadastro/rede", Rede(Cnpj(n, filial), "PEDE " + std::to_string(filial), "PEDE1", true).dump());
    EXPECT_EQ(r.status, 200) << r.body.dump();
    EXPECT_TRUE(r.body.at("adesao").is_number_integer()) << "its group's network was found: " << r.body.dump();
    return r.body;
  };
  const auto x = pede(2);
  const std::string ex = std::to_string(x.at("empresa").get<std::int64_t>());
  const std::string pedido = std::to_string(x.at("adesao").get<std::int64_t>());
  auto lista = admin.consulta({"SELECT rad_ds_razao, rad_ds_login, rad_ds_nome_usuario, rad_ds_endereco FROM "
                               "public.rede_adesao WHERE rad_cd_adesao = " + pedido});
  ASSERT_EQ(lista.status, 200) << lista.body.dump();
  EXPECT_EQ(lista.body["resultados"][0]["linhas"][0], nlohmann::json({"PEDE 2", "ADMIN", "ADMINISTRADOR PEDE 2", "127.0.0.1"}));

  // The company took a second user (it is in use now): the acceptance refuses it.
  Logado dex(*env, x.at("empresa").get<std::int64_t>(), "ADMIN", "PEDE1");
  auto outro = dex.executa({"INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_fl_status) VALUES "
                            "('VENDEDOR', 'VENDEDOR', " + ex + ", 'S')"});
  ASSERT_EQ(outro.status, 200) << outro.body.dump();
  const std::string redeDeX = "SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = " + ex;
  const std::string antes = Um(*env, redeDeX);
  auto aceita = admin.executa({"SELECT public.aceita_adesao_rede(" + pedido + ")"});
  EXPECT_EQ(aceita.status, 422) << aceita.body.dump();
  EXPECT_EQ(aceita.body.value("sqlstate", ""), "42501");
  EXPECT_NE(aceita.body.value("erro", "").find("outros usuários"), std::string::npos) << aceita.body.dump();
  EXPECT_EQ(Um(*env, redeDeX), antes) << "a refused acceptance moved the company";
  EXPECT_EQ(Um(*env, "SELECT rad_fl_situacao FROM public.rede_adesao WHERE rad_cd_adesao = " + pedido), "P");

  // Another network's administrator accepts no request to this one; this one's accepts a company
  // still as its registration left it.
  const auto y = pede(3);
  const std::string pedidoY = std::to_string(y.at("adesao").get<std::int64_t>());
  auto alheia = dex.executa({"SELECT public.aceita_adesao_rede(" + pedidoY + ")"});
  EXPECT_EQ(alheia.body.value("sqlstate", ""), "42501") << alheia.body.dump();
  auto certa = admin.executa({"SELECT public.aceita_adesao_rede(" + pedidoY + ")"});
  EXPECT_EQ(certa.status, 200) << certa.body.dump();
  EXPECT_EQ(Um(*env, "SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = " +
                         std::to_string(y.at("empresa").get<std::int64_t>())),
            redeGrupo);
  // No session writes a request of its own or changes one.
  for (const std::string sql : {"INSERT INTO public.rede_adesao (rad_cd_empresa, rad_cd_rede) VALUES (" + ex + ", " +
                                    redeGrupo + ")",
                                "UPDATE public.rede_adesao SET rad_cd_empresa = 1 WHERE rad_cd_adesao = " + pedido}) {
    auto r = admin.executa({sql});
    EXPECT_EQ(r.body.value("sqlstate", ""), "42501") << sql << " " << r.body.dump();
  }
}

// A lock a session takes is its own company's, whatever it names: a company's statement holding the
// lock of another company's NF-e or CT-e series does not hold up that company's own save, which goes on
// while the first still holds its lock. The lock itself is no statement's to take.
TEST(AntesDoLogin, ASessionsLocksAreItsOwnCompanys) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t a = 760000 + qvtest::uniqueNumber(2), b = a + 1;
  ServerClient deA(*env), deB(*env);
  deA.session = qvtest::sessionOfCompany(*env, a, a);
  deB.session = qvtest::sessionOfCompany(*env, b, b);
  ASSERT_FALSE(deA.session.empty());
  ASSERT_FALSE(deB.session.empty());
  const std::string serie = "public.nfe_trava_serie(" + std::to_string(b) + ", 2, 55, 1)";
  const auto direta = deA.executa({"SELECT public.trava_numeracao('nfe')"});
  EXPECT_EQ(direta.body.value("sqlstate", ""), "42501") << direta.body.dump();
  for (const std::string trava : {serie, "public.cte_trava_serie(" + std::to_string(b) + ", 2, 1)"}) {
    const std::string marca = qvtest::uniqueName("trava");
    auto segura = std::async(std::launch::async, [&] {
      return deA.executa({"SELECT " + trava + ", pg_sleep(3) /* " + marca + " */"});
    });
    const auto ate = Clock::now() + std::chrono::seconds(30);
    while (Um(*env, "SELECT count(*) FROM pg_stat_activity WHERE query LIKE '%" + marca +
                        "%' AND query NOT LIKE '%pg_stat_activity%' AND state = 'active'") != "1" &&
           Clock::now() < ate)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto propria = deB.executa({"SELECT " + trava});
    EXPECT_EQ(propria.status, 200) << trava << " " << propria.body.dump();
    EXPECT_NE(segura.wait_for(std::chrono::seconds(0)), std::future_status::ready)
        << trava << ": company b waited for company a's statement to end";
    EXPECT_EQ(segura.get().status, 200);
  }
}

// The request's clock is its session's company's state clock: a session names no other company's
// (the clock takes no company, and is the server's to set, not a statement's), and a batch of company
// a's answers on a's clock while company b's answers on b's. The offsets are the states' legal time (São Paulo three hours
// behind UTC, Acre five).
TEST(AntesDoLogin, ASessionsClockIsItsOwnCompanys) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t a = 770000 + qvtest::uniqueNumber(2), b = a + 1;
  for (const auto& [e, uf] : {std::pair{a, "SP"}, {b, "AC"}}) {
    const std::string k = std::to_string(e);
    qvtest::ownerSql(*env, "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + k + ", 'REDE') ON CONFLICT DO "
                           "NOTHING; INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede, emp_cd_municipio) "
                           "SELECT " + k + ", 'EMPRESA " + uf + "', " + k + ", min(mun_cd_municipio) FROM auxiliares.municipio "
                           "WHERE upper(mun_ds_uf) = '" + uf + "'");
  }
  ServerClient deA(*env), deB(*env);
  deA.session = qvtest::sessionOfCompany(*env, a, a);
  deB.session = qvtest::sessionOfCompany(*env, b, b);
  ASSERT_FALSE(deA.session.empty());
  ASSERT_FALSE(deB.session.empty());
  const std::string fuso = "SELECT to_char(now(), 'OF')";
  auto deB1 = deB.consulta({fuso});
  ASSERT_EQ(deB1.status, 200) << deB1.body.dump();
  EXPECT_EQ(deB1.body["resultados"][0]["linhas"][0][0], "-05");
  for (const bool escrita : {false, true}) {
    const std::string outra = "SELECT public.usa_relogio_da_empresa(" + std::to_string(b) + ", false)";
    auto r = escrita ? deA.executa({outra}) : deA.consulta({outra});
    EXPECT_EQ(r.status, 422) << r.body.dump();
    EXPECT_EQ(r.body.value("sqlstate", ""), "42501") << r.body.dump();
  }
  EXPECT_EQ(deA.consulta({"SELECT public.usa_relogio_da_empresa(false)"}).body.value("sqlstate", ""), "42501");
  auto propria = deA.consulta({fuso});
  ASSERT_EQ(propria.status, 200) << propria.body.dump();
  EXPECT_EQ(propria.body["resultados"][0]["linhas"][0][0], "-03");
  auto deB2 = deB.consulta({fuso});
  ASSERT_EQ(deB2.status, 200) << deB2.body.dump();
  EXPECT_EQ(deB2.body["resultados"][0]["linhas"][0][0], "-05");
}

// A session draws a key where it draws it once: a statement that would draw one for every row of a
// series, of a table or of an UPDATE, or a range outside its form, is refused before it runs and the
// sequence every company shares does not move; a batch draws at most its bound. What the program
// composes (a key, a range, an INSERT's VALUES) draws as many keys as it says.
TEST(AntesDoLogin, ASessionDrawsNoKeysForEveryRowOfAStatement) {
  QV_REQUIRE_SERVER(env);
  const std::string t = qvtest::uniqueName("public.t_chaves");
  // The sequence is the scratch table's (OWNED BY), so the catalogue's sweeps running beside know it for a test's.
  qvtest::ownerSql(*env, "CREATE TABLE " + t + " (id bigint, n int); CREATE SEQUENCE " + t + "_id_seq OWNED BY " + t +
                             ".id; GRANT ALL ON " + t + " TO quorvane_sql; GRANT USAGE ON " + t +
                             "_id_seq TO quorvane_sql; INSERT INTO " + t + " VALUES (0, 1)");
  const std::string seq = "'" + t + "_id_seq'";
  const auto ultima = [&] { return Um(*env, "SELECT last_value || '/' || is_called FROM " + t + "_id_seq"); };
  ServerClient sessao(*env);
  const std::string antes = ultima();
  for (const std::string sql : {
           "SELECT count(nextval(" + seq + ")) FROM generate_series(1, 20000000)",
           "SELECT nextval(" + seq + ") FROM " + t,
           "SELECT (SELECT nextval(" + seq + ")) FROM generate_series(1, 10)",
           "SELECT nextval(" + seq + "), generate_series(1, 1000)",
           "SELECT nextval(" + seq + "), unnest(ARRAY[1, 2, 3])",
           "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 1000) SELECT nextval(" + seq +
               ") FROM r",
           "INSERT INTO " + t + " SELECT nextval(" + seq + "), g FROM generate_series(1, 1000) g",
           "UPDATE " + t + " SET id = nextval(" + seq + ")",
           "DELETE FROM " + t + " WHERE id = nextval(" + seq + ")",
           "SELECT set_range_generator(" + seq + ", 100000) FROM generate_series(1, 1000)",
           "SELECT * FROM set_range_generator(" + seq + ", 10), generate_series(1, 1000)",
           std::string("SELECT public.chave_seguinte('public.marca', 'mar_cd_marca') FROM generate_series(1, 1000)"),
       }) {
    for (const bool escrita : {false, true}) {
      auto r = escrita ? sessao.executa({sql}) : sessao.consulta({sql});
      EXPECT_EQ(r.status, 422) << sql << " " << r.body.dump();
      EXPECT_EQ(r.body.value("sqlstate", ""), "42501") << sql << " " << r.body.dump();
    }
  }
  EXPECT_EQ(ultima(), antes) << "a refused statement drew keys";
  if (qvtest::keysFromServerOnly(*env)) {
    // Once keys are the server's, the program's own forms are refused as well, and draw nothing.
    for (const std::string sql : {"select nextval(" + seq + ")", "SELECT * FROM set_range_generator(" + seq + ", 3)",
                                  "INSERT INTO " + t + " VALUES (nextval(" + seq + "), 2)"}) {
      const auto r = sql[0] == 'I' ? sessao.executa({sql}) : sessao.consulta({sql});
      EXPECT_EQ(r.status, 422) << sql << " " << r.body.dump();
      EXPECT_NE(r.body.value("erro", "").find("as chaves são do servidor"), std::string::npos) << r.body.dump();
    }
    EXPECT_EQ(ultima(), antes);
    qvtest::ownerSql(*env, "DROP TABLE " + t + "; DROP SEQUENCE IF EXISTS " + t + "_id_seq");
    return;
  }
  // A batch of the program's own range form past the bound: refused whole, nothing drawn.
  std::vector<std::string> faixas(11, "SELECT * FROM set_range_generator(" + seq + ", 100000)");
  auto demais = sessao.consulta(faixas);
  EXPECT_EQ(demais.status, 422) << demais.body.dump();
  EXPECT_EQ(demais.body.value("indice", -1), 10) << demais.body.dump();
  EXPECT_NE(demais.body.value("erro", "").find("1000000 chaves"), std::string::npos) << demais.body.dump();
  EXPECT_EQ(ultima(), antes);

  // The program's forms: one key, a range of three, an INSERT of two rows with a key each, and a row
  // written only while the company has none (a condition's subquery runs once for the row it is in).
  auto chave = sessao.consulta({"select nextval(" + seq + ")", "SELECT * FROM set_range_generator(" + seq + ", 3)"});
  ASSERT_EQ(chave.status, 200) << chave.body.dump();
  EXPECT_EQ(chave.body["resultados"][0]["linhas"][0][0], 1);
  EXPECT_EQ(chave.body["resultados"][1]["linhas"][0][0], "[2,3,4]");
  auto linhas = sessao.executa({"INSERT INTO " + t + " VALUES (nextval(" + seq + "), 2), (nextval(" + seq + "), 3)"});
  ASSERT_EQ(linhas.status, 200) << linhas.body.dump();
  auto unica = sessao.executa({"WITH gravada AS (INSERT INTO " + t + " (id, n) SELECT (select nextval(" + seq +
                               ")), 7 WHERE NOT EXISTS (SELECT 1 FROM " + t + " WHERE n = 7) RETURNING 1) "
                               "SELECT count(*) FROM gravada"});
  ASSERT_EQ(unica.status, 200) << unica.body.dump();
  EXPECT_EQ(Um(*env, "SELECT string_agg(id::text, ',' ORDER BY id) FROM " + t), "0,5,6,7");
  qvtest::ownerSql(*env, "DROP TABLE " + t + "; DROP SEQUENCE IF EXISTS " + t + "_id_seq");
}

// A key of another company's row is not taken by naming it: a company's load list naming another
// company's order, or its freight-billing file naming another's CT-e, leaves that company free to
// use its own order and CT-e; a container's seals find their container by a key no other company's
// container holds.
TEST(AntesDoLogin, AnotherCompanysKeysAreNotOccupied) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t a = 770000 + qvtest::uniqueNumber(2), b = a + 1;
  ServerClient deA(*env), deB(*env);
  deA.session = qvtest::sessionOfCompany(*env, a, a);
  deB.session = qvtest::sessionOfCompany(*env, b, b);
  qvtest::ownerSql(*env, "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + std::to_string(a) + ", 'A'), (" +
                             std::to_string(b) + ", 'B') ON CONFLICT DO NOTHING; INSERT INTO public.empresa (emp_cd_empresa, "
                             "emp_ds_razao, emp_cd_rede) VALUES (" + std::to_string(a) + ", 'A', " + std::to_string(a) +
                             "), (" + std::to_string(b) + ", 'B', " + std::to_string(b) + ") ON CONFLICT DO NOTHING");
  const std::string pedidoB =
      Um(*env, "INSERT INTO public.pedido (ped_cd_empresa) VALUES (" + std::to_string(b) + ") RETURNING ped_cd_pedido");
  const std::string cteB = Um(*env, "INSERT INTO public.cte (cte_cd_empresa) VALUES (" + std::to_string(b) + ") RETURNING cte_cd_cte");
  struct Caso {
    std::string pai, filho;
  } casos[] = {
      {"INSERT INTO public.romaneio (rom_cd_empresa) VALUES (%E) RETURNING rom_cd_romaneio",
       "INSERT INTO public.romaneio_pedido (rop_cd_romaneio, rop_cd_pedido) VALUES (%P, " + pedidoB + ")"},
      {"INSERT INTO public.doccob (doc_cd_empresa) VALUES (%E) RETURNING doc_cd_doccob",
       "INSERT INTO public.doccob_cte (dct_cd_doccob, dct_cd_cte) VALUES (%P, " + cteB + ")"},
  };
  for (const auto& c : casos) {
    for (const std::int64_t empresa : {a, b}) {
      std::string pai = c.pai;
      pai.replace(pai.find("%E"), 2, std::to_string(empresa));
      const std::string p = Um(*env, pai);
      std::string filho = c.filho;
      filho.replace(filho.find("%P"), 2, p);
      // Company a's first, naming b's key; then b's own.
      auto r = (empresa == a ? deA : deB).executa({filho});
      EXPECT_EQ(r.status, 200) << filho << " " << r.body.dump();
    }
  }
  // A container's key is its own: another company's container under the same key is refused before
  // it runs, in words that do not tell whether the key exists, and the seals of the first go on
  // finding theirs.
  const std::string cte = Um(*env, "INSERT INTO public.cte (cte_cd_empresa) VALUES (" + std::to_string(b) +
                                        ") RETURNING cte_cd_cte");
  const std::string aqua = Um(*env, "INSERT INTO public.cte_aqua (caq_cd_cte) VALUES (" + cte + ") RETURNING caq_cd_caq");
  const std::string container = Um(*env, "INSERT INTO public.cte_aqua_container (cac_cd_cte_aqua, cac_cd_controle) VALUES (" +
                                             aqua + ", 1) RETURNING cac_cd_cac");
  const std::string cteA = Um(*env, "INSERT INTO public.cte (cte_cd_empresa) VALUES (" + std::to_string(a) +
                                         ") RETURNING cte_cd_cte");
  const std::string aquaA = Um(*env, "INSERT INTO public.cte_aqua (caq_cd_cte) VALUES (" + cteA + ") RETURNING caq_cd_caq");
  auto tomada = deA.executa({"INSERT INTO public.cte_aqua_container (cac_cd_cac, cac_cd_cte_aqua, cac_cd_controle) VALUES (" +
                             container + ", " + aquaA + ", 2)"});
  EXPECT_EQ(tomada.status, 422) << tomada.body.dump();
  EXPECT_EQ(tomada.body.value("sqlstate", ""), "42501") << tomada.body.dump();
  EXPECT_NE(tomada.body.value("erro", "").find("não é do espaço de chaves da rede desta sessão"), std::string::npos) << tomada.body.dump();
  auto lacre = deB.executa({"INSERT INTO public.cte_aqua_container_lacre (ccl_cd_cte_aqua_container, ccl_ds_lacre, "
                            "ccl_cd_controle) VALUES (" + container + ", 'L1', 1)"});
  EXPECT_EQ(lacre.status, 200) << lacre.body.dump();
}

// A statement that would build a text or an array larger than an answer may hold is refused before
// anything of it runs, and the server goes on answering; what the program writes (a key padded with
// zeros) passes. What one statement may take of the server's memory and disk is its role's bound.
TEST(AntesDoLogin, AStatementAsksNoMoreMemoryThanAnAnswerHolds) {
  QV_REQUIRE_SERVER(env);
  ServerClient sessao(*env);
  for (const std::string sql : {"SELECT repeat('x', 500000000)", "SELECT length(repeat('ab', 300000000))",
                                "SELECT lpad('x', 300000000, 'y')", "SELECT rpad('', 300000000)",
                                "SELECT repeat(emp_ds_razao, 300000000) FROM public.empresa",
                                "SELECT repeat('x', (SELECT 500000000))", "SELECT format('%300000000s', 'x')",
                                "SELECT format('%*s', 300000000, 'x')", "SELECT array_fill(0, ARRAY[100000000])",
                                // each part within the limit, what they build together past it
                                "SELECT length(repeat('x', 200000000) || repeat('x', 200000000))",
                                "SELECT length(concat(lpad('x', 150000000), rpad('y', 150000000)))",
                                "SELECT length(string_agg(repeat('x', 1000), '')) FROM generate_series(1, 400000)",
                                "SELECT cardinality(array_agg(g)) FROM generate_series(1, 50000000) g",
                                "SELECT reltuples FROM pg_class", "SELECT prosrc FROM pg_catalog.pg_proc"}) {
    auto r = sessao.consulta({sql});
    EXPECT_EQ(r.status, 422) << sql << " " << r.body.dump();
    EXPECT_EQ(r.body.value("sqlstate", ""), "42501") << sql << " " << r.body.dump();
  }
  auto passa = sessao.consulta({"SELECT lpad(CAST(7 AS text), 6, '0'), repeat('ab', 3), format('%s-%s', 1, 2), "
                                "length(string_agg(repeat('x', 10), ',')) FROM generate_series(1, 1000)",
                                "SELECT current_setting('work_mem'), current_setting('temp_file_limit')"});
  ASSERT_EQ(passa.status, 200) << passa.body.dump();
  EXPECT_EQ(passa.body["resultados"][0]["linhas"][0], nlohmann::json({"000007", "ababab", "1-2", 10999}));
  EXPECT_EQ(passa.body["resultados"][1]["linhas"][0], nlohmann::json({"16MB", "2GB"}));
}

// What the statement check cannot see (a table's rows) the database bounds per backend, as the
// cluster is started: a statement that builds past it fails alone with "out of memory", the backend
// gives back what it took and goes on serving its connection. As the program's role, straight on
// the database.
TEST(AntesDoLogin, OneBackendBuildsNoMoreThanItsBound) {
  QV_REQUIRE_SERVER(env);
  PGconn* c = PQconnectdb((env->sqlDsn.empty() ? env->pgDsn : env->sqlDsn).c_str());
  ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
  // The backend's own memory (KiB), without the shared buffers and the code it maps.
  const auto rss = [](const std::string& pid) {
    std::ifstream f("/proc/" + pid + "/status");
    for (std::string line; std::getline(f, line);)
      if (line.rfind("RssAnon:", 0) == 0) return std::stol(line.substr(8));
    return -1L;
  };
  PGresult* r = PQexec(c, "SELECT pg_backend_pid()");
  const std::string pid = PQgetvalue(r, 0, 0);
  PQclear(r);
  const long ocioso = rss(pid);
  // Two texts of 500 MB and their concatenation: 2 GB on a machine without the bound.
  r = PQexec(c, "SELECT length(string_agg(repeat('x', 1000), '') || string_agg(repeat('y', 1000), '')) FROM "
                "generate_series(1, 500000)");
  const char* estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
  EXPECT_EQ(std::string(estado ? estado : ""), "53200") << PQresultErrorMessage(r);
  PQclear(r);
  EXPECT_LT(rss(pid), ocioso + 32L * 1024) << "KiB the backend still holds, " << ocioso << " idle";
  r = PQexec(c, "SELECT 1");
  EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
  PQclear(r);
  PQfinish(c);
}

// Networks that fill the database pool with slow statements, three of them registered a minute ago
// by the credential alone, leave connections to another, which is served at once: the pool is
// shared per network, a network that holds some connections leaves the last ones to networks that
// hold none, and the networks registered within the hour hold one each from a newcomers' reserve of
// two (pool_new_network) among them all.
TEST_F(OwnServer, TwoNetworksThatFillThePoolLeaveAConnectionToAThird) {
  QV_REQUIRE_SERVER(env);
  if (env->adminPassword.empty()) GTEST_SKIP() << "the fixture's user has no password";
  auto c = settings(*env);
  c.poolSize = 8;
  c.threads = 64;
  c.poolWait = 2;
  c.registrationsPerHour = 100000;
  start(c);
  const auto cliente = [&](const std::string& sessao) {
    auto k = std::make_unique<ServerClient>("127.0.0.1", port, 1, "teste", "segredo");
    k->session = sessao;
    return k;
  };
  const std::string antiga = qvtest::loggedSession(*env);  // the development company's network
  auto anonimo = cliente("");
  const std::int64_t n = 790000 + qvtest::uniqueNumber(3);
  std::vector<std::string> recentes;
  for (int k = 0; k < 3; ++k) {
    auto nova = anonimo->post("cadastro/rede", Rede(Cnpj(n + k), "NOVA " + std::to_string(n + k), "NOVA1").dump());
    ASSERT_EQ(nova.status, 200) << nova.body.dump();
    auto recente = cliente("");
    ASSERT_TRUE(recente->post("login/verifica", nlohmann::json{{"empresa", nova.body.at("empresa")}, {"login", "ADMIN"},
                                                              {"senha", "NOVA1"}}.dump())
                    .body.value("ok", false));
    recentes.push_back(recente->session);
  }
  const std::int64_t terceira = n + 100000;
  auto outra = cliente(qvtest::sessionOfCompany(*env, terceira, terceira));

  // The slow statements read a table of the test's own: the locks they hold on it while they run
  // (which any role sees, as it does not see other roles' statements) count them.
  const std::string marca = qvtest::uniqueName("public.t_pool");
  qvtest::ownerSql(*env, "CREATE TABLE " + marca + " (x int); INSERT INTO " + marca + " VALUES (1); GRANT SELECT ON " +
                             marca + " TO PUBLIC");
  const std::string dormindo =
      "SELECT count(DISTINCT pid) FROM pg_locks WHERE granted AND relation = '" + marca + "'::regclass";
  const auto espera = [&](const char* quantas) {
    const auto ate = Clock::now() + std::chrono::seconds(30);
    while (Um(*env, dormindo) != quantas && Clock::now() < ate) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return Um(*env, dormindo);
  };
  const auto lentas = [&](const std::string& sessao, int quantas) {
    std::vector<std::future<int>> v;
    for (int i = 0; i < quantas; ++i)
      v.push_back(std::async(std::launch::async, [&, sessao] {
        return cliente(sessao)->consulta({"SELECT pg_sleep(6) FROM " + marca}).status;
      }));
    return v;
  };
  // The new networks' two each: two of them hold a connection each (the reserve whole), the others
  // wait (and are answered busy).
  std::vector<std::future<int>> daNova;
  for (const auto& sessao : recentes)
    for (auto& f : lentas(sessao, 2)) daNova.push_back(std::move(f));
  ASSERT_EQ(espera("2"), "2");
  // The older network's eight: four hold theirs, leaving two to networks that hold none.
  auto daAntiga = lentas(antiga, 8);
  ASSERT_EQ(espera("6"), "6");
  auto atendida = outra->consulta({"SELECT 1"});
  EXPECT_EQ(atendida.status, 200) << atendida.body.dump();
  EXPECT_EQ(Um(*env, dormindo), "6") << "served only once the slow statements were over";
  const auto contagem = [](std::vector<std::future<int>>& v) {
    std::map<int, int> m;
    for (auto& f : v) ++m[f.get()];
    return m;
  };
  // Refused, each: 429 where the network held its share or filled its line, 503 where the pool (or
  // the newcomers' reserve) left it none.
  const auto servidas = [](const std::map<int, int>& m) {
    int recusadas = 0;
    for (const auto& [status, quantas] : m)
      if (status == 429 || status == 503) recusadas += quantas;
    return std::pair{m.count(200) ? m.at(200) : 0, recusadas};
  };
  EXPECT_EQ(servidas(contagem(daNova)), std::pair(2, 4));
  EXPECT_EQ(servidas(contagem(daAntiga)), std::pair(4, 4));
  qvtest::ownerSql(*env, "DROP TABLE " + marca);
}

// A newcomer registered beside a hostile young network: while the hostile one keeps its one
// connection of the newcomers' reserve busy with statements longer than a request's wait for a
// connection (its others answered busy), every request of the newcomer is served, none 503.
TEST_F(OwnServer, ANewcomerBesideAHostileYoungNetworkIsServedEveryRequest) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.poolSize = 8;
  c.threads = 64;
  c.poolWait = 2;
  c.registrationsPerHour = 100000;
  start(c);
  const auto cliente = [&](const std::string& sessao) {
    auto k = std::make_unique<ServerClient>("127.0.0.1", port, 1, "teste", "segredo");
    k->session = sessao;
    return k;
  };
  const std::int64_t n = 795000 + qvtest::uniqueNumber(3);
  std::vector<std::string> sessoes;
  for (int k = 0; k < 2; ++k) {
    auto anonimo = cliente("");
    auto nova = anonimo->post("cadastro/rede", Rede(Cnpj(n + k), "JOVEM " + std::to_string(n + k), "JOVEM1").dump());
    ASSERT_EQ(nova.status, 200) << nova.body.dump();
    auto sessao = cliente("");
    ASSERT_TRUE(sessao->post("login/verifica", nlohmann::json{{"empresa", nova.body.at("empresa")}, {"login", "ADMIN"},
                                                              {"senha", "JOVEM1"}}.dump())
                    .body.value("ok", false));
    sessoes.push_back(sessao->session);
  }
  std::atomic<bool> fim{false};
  std::vector<std::future<std::map<int, int>>> hostis;
  for (int i = 0; i < 4; ++i)
    hostis.push_back(std::async(std::launch::async, [&] {
      std::map<int, int> m;
      auto h = cliente(sessoes[0]);
      while (!fim) ++m[h->consulta({"SELECT pg_sleep(3)"}).status];
      return m;
    }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  auto novata = cliente(sessoes[1]);
  std::map<int, int> respostas;
  for (int i = 0; i < 20; ++i) {
    ++respostas[novata->consulta({"SELECT 1"}).status];
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  fim = true;
  std::map<int, int> doHostil;
  for (auto& h : hostis)
    for (const auto& [status, quantas] : h.get()) doHostil[status] += quantas;
  EXPECT_EQ(respostas, (std::map<int, int>{{200, 20}})) << "the newcomer's requests";
  EXPECT_GT(doHostil[429], 0) << "the hostile network's beyond its one connection: its own budget";
  EXPECT_EQ(doHostil[503], 0) << "the server itself was never short";
}

// The code lists come from the server's memory, read once for each version of their content and sent
// with it: a workstation that holds that version is not sent them again, a list locked in the
// database meanwhile is still answered, and any change to a list has them read anew. The company
// list has a lane and a connection of its own: a read of a code list held up in the database (the
// other actions' one worker and connection) holds up no login window.
TEST_F(OwnServer, TheCodeListsComeFromMemoryByVersionAndHoldUpNoCompanyList) {
  QV_REQUIRE_SERVER(env);
  if (env->loginDsn.empty()) GTEST_SKIP() << "no pre-login role";
  auto c = settings(*env);
  c.poolLogin = 1;
  start(c);
  const auto cliente = [&] {
    auto h = std::make_unique<httplib::Client>("127.0.0.1", port);
    h->set_basic_auth("teste", "segredo");
    h->set_read_timeout(20, 0);
    return h;
  };
  auto http = cliente();
  const auto le = [&](httplib::Client& h, const std::string& classe, const std::string& versao = {}) {
    httplib::Headers cab;
    if (!versao.empty()) cab.emplace("VersaoAuxiliares", versao);
    return h.Post(std::string("/quorvane/srv1/acesso/auxiliares"), cab,
                  nlohmann::json{{"leituras", {{{"classe", classe}}}}}.dump(), "application/json");
  };
  auto primeira = le(*http, "TPais");
  ASSERT_TRUE(primeira);
  ASSERT_EQ(primeira->status, 200) << primeira->body;
  const std::string v = primeira->get_header_value("VersaoAuxiliares");
  ASSERT_FALSE(v.empty());
  auto mesma = le(*http, "TPais", v);
  ASSERT_TRUE(mesma);
  EXPECT_EQ(mesma->status, 204);
  EXPECT_TRUE(mesma->body.empty());

  PGconn* trava = PQconnectdb(env->pgDsn.c_str());
  ASSERT_EQ(PQstatus(trava), CONNECTION_OK) << PQerrorMessage(trava);
  PQclear(PQexec(trava, "BEGIN; LOCK TABLE auxiliares.paises, auxiliares.cest IN ACCESS EXCLUSIVE MODE"));
  auto deMemoria = le(*http, "TPais");
  ASSERT_TRUE(deMemoria);
  EXPECT_EQ(deMemoria->status, 200);
  EXPECT_EQ(deMemoria->body, primeira->body) << "read again from the database";
  auto presa = std::async(std::launch::async, [&] {
    auto h = cliente();
    auto r = le(*h, "TCest");
    return r ? r->status : 0;
  });
  const auto esperando = [&] {
    return Um(*env, "SELECT count(*) FROM pg_stat_activity WHERE application_name = '" + appName +
                        "' AND wait_event_type = 'Lock' AND query LIKE '%auxiliares.cest%'");
  };
  const auto ate = Clock::now() + std::chrono::seconds(20);
  while (esperando() != "1" && Clock::now() < ate) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(esperando(), "1");
  auto empresas = http->Post("/quorvane/srv1/acesso/empresas", "{}", "application/json");
  ASSERT_TRUE(empresas);
  EXPECT_EQ(empresas->status, 200) << empresas->body;
  EXPECT_EQ(esperando(), "1") << "the company list was answered only once the code list was let go";
  PQclear(PQexec(trava, "ROLLBACK"));
  EXPECT_EQ(presa.get(), 200);

  // A change to any list (a statement of the owner's, even of no row) is a new version.
  qvtest::ownerSql(*env, "UPDATE auxiliares.paises SET pai_ds_nome = pai_ds_nome WHERE false");
  auto nova = le(*http, "TPais", v);
  ASSERT_TRUE(nova);
  EXPECT_EQ(nova->status, 200);
  EXPECT_NE(nova->get_header_value("VersaoAuxiliares"), v);
  PQfinish(trava);
}

// The code lists' answer is made whole in memory, a kept list once for each read that asks it: a
// request of a thousand reads of the largest list (over a gigabyte so made) is refused as a search
// past the answer's limit is, once its reads pass it, and one read still answers.
TEST_F(OwnServer, ACodeListRequestStaysWithinTheAnswerLimit) {
  QV_REQUIRE_SERVER(env);
  if (env->loginDsn.empty()) GTEST_SKIP() << "no pre-login role";
  auto c = settings(*env);
  c.maxAnswer = 8u * 1024u * 1024u;
  start(c);
  httplib::Client http("127.0.0.1", port);
  http.set_basic_auth("teste", "segredo");
  http.set_read_timeout(30, 0);
  const auto le = [&](int vezes) {
    nlohmann::json leituras = nlohmann::json::array();
    for (int i = 0; i < vezes; ++i) leituras.push_back({{"classe", "TNcm"}});
    return http.Post("/quorvane/srv1/acesso/auxiliares", nlohmann::json{{"leituras", leituras}}.dump(),
                     "application/json");
  };
  auto uma = le(1);
  ASSERT_TRUE(uma);
  ASSERT_EQ(uma->status, 200) << uma->body.substr(0, 300);
  const std::size_t cada = uma->body.size();
  ASSERT_LT(cada, c.maxAnswer) << "one read of the list fits";
  auto mil = le(1000);
  ASSERT_TRUE(mil);
  EXPECT_EQ(mil->status, 422);
  const auto corpo = nlohmann::json::parse(mil->body, nullptr, false);
  EXPECT_EQ(corpo.value("sqlstate", ""), "54000") << mil->body.substr(0, 300);
  // Refused at the read that passes the limit, not after making them all.
  const std::string erro = corpo.value("erro", "");
  const std::string inicio = "as 1000 leituras das tabelas auxiliares passam de 8388608 bytes na leitura ";
  ASSERT_EQ(erro.rfind(inicio, 0), 0u) << erro;
  EXPECT_LE(std::stoul(erro.substr(inicio.size())), c.maxAnswer / (cada - 32) + 1) << erro;
  auto outra = le(1);
  ASSERT_TRUE(outra);
  EXPECT_EQ(outra->status, 200);
}

// Registrations before a login are limited where they come from: an address registers at most its
// hour's networks, and a network holds at most its pending requests to join; a registration past
// either is answered 429 and leaves nothing behind, and another address still registers.
TEST_F(OwnServer, RegistrationsAreLimitedPerAddressAndJoinRequestsPerNetwork) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.registrationsPerHour = 3;
  c.pendingJoinsPerNetwork = 1;
  start(c);
  const std::int64_t n = 800000 + qvtest::uniqueNumber(2);
  // Addresses of their own, as the count is kept in the database.
  const auto endereco = [](std::int64_t k) { return qvtest::loopbackAddress(77, k); };
  const auto registra = [&](const std::string& de, const nlohmann::json& corpo) -> std::pair<int, nlohmann::json> {
    const auto r = qvtest::postFrom(port, de, "/quorvane/srv1/cadastro/rede", corpo.dump(), "teste:segredo");
    return {r.status, r.body};
  };
  const std::string a = endereco(n), b = endereco(n + 1);
  const auto cadastradas = [&](int filial) {
    return Um(*env, "SELECT count(*) FROM public.empresa WHERE emp_ds_cnpj = '" + Cnpj(n, filial) + "'");
  };
  const auto grupo = registra(a, Rede(Cnpj(n, 1), "LIMITE " + std::to_string(n), "LIMITE1"));
  if (grupo.first == 0) GTEST_SKIP() << "no other loopback address";
  ASSERT_EQ(grupo.first, 200) << grupo.second.dump();
  const auto pede = registra(a, Rede(Cnpj(n, 2), "PEDE " + std::to_string(n), "PEDE1", true));
  ASSERT_EQ(pede.first, 200) << pede.second.dump();
  ASSERT_TRUE(pede.second.at("adesao").is_number_integer()) << pede.second.dump();

  struct Caso {
    std::string de;
    int filial;
    bool adesao;
    int status;
    const char* motivo;
  } casos[] = {
      {a, 3, true, 429, "pedidos de adesão"},  // the group's network holds its one pending request
      {a, 4, false, 200, ""},                  // the address's third (the refused one left nothing)
      {a, 5, false, 429, "na última hora"},    // and its fourth
      {b, 6, false, 200, ""},                  // another address
  };
  for (const auto& k : casos) {
    const auto r = registra(k.de, Rede(Cnpj(n, k.filial), "LOJA " + std::to_string(k.filial), "LOJA1", k.adesao));
    EXPECT_EQ(r.first, k.status) << k.filial << " " << r.second.dump();
    EXPECT_EQ(cadastradas(k.filial), k.status == 200 ? "1" : "0") << k.filial;
    if (k.status != 200) {
      const std::string erro = r.second.is_object() ? r.second.value("erro", "") : "";
      EXPECT_NE(erro.find(k.motivo), std::string::npos) << erro;
      EXPECT_NE(erro.find("Nada foi cadastrado"), std::string::npos) << erro;
    }
  }
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.rede_adesao WHERE rad_cd_rede = " +
                         std::to_string(grupo.second.at("rede").get<std::int64_t>())),
            "1");
}

// Before a login a workstation learns only the companies it names: on a shared server `{}` lists
// none of the other customers, a typed CNPJ lists that document's companies; only a server set up
// as one company's (the development install) offers every company to a workstation without a list.
TEST_F(OwnServer, ASharedServerListsOnlyTheCompaniesAWorkstationNames) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t n = qvtest::uniqueNumber();
  const std::string cnpj = Cnpj(760000 + n);
  Anonimo registro(*env);
  const auto feita = registro.post("cadastro/rede", Rede(cnpj, "LISTADA " + std::to_string(n), "LISTADA1").dump());
  ASSERT_EQ(feita.status, 200) << feita.body.dump();
  const auto codigos = [](const ServerClient::Answer& a) {
    std::vector<std::int64_t> c;
    for (const auto& e : a.body.at("empresas")) c.push_back(e.at("codigo").get<std::int64_t>());
    return c;
  };
  const std::int64_t nova = feita.body.at("empresa").get<std::int64_t>();
  for (const bool umaEmpresa : {false, true}) {
    auto c = settings(*env);
    c.listAllCompanies = umaEmpresa;
    if (server) TearDown();
    server.reset();
    start(c);
    ServerClient estacao("127.0.0.1", port, 1, "teste", "segredo");
    estacao.session.clear();
    const auto todas = estacao.post("acesso/empresas", "{}");
    ASSERT_EQ(todas.status, 200) << todas.body.dump();
    const auto lista = codigos(todas);
    if (umaEmpresa) {
      EXPECT_NE(std::find(lista.begin(), lista.end(), nova), lista.end()) << "the development install lists every company";
      EXPECT_NE(std::find(lista.begin(), lista.end(), 1), lista.end());
    } else {
      EXPECT_TRUE(lista.empty()) << todas.body.dump();
    }
    const auto pedida = estacao.post("acesso/empresas", nlohmann::json{{"documento", cnpj}}.dump());
    ASSERT_EQ(pedida.status, 200) << pedida.body.dump();
    EXPECT_EQ(codigos(pedida), std::vector<std::int64_t>{nova}) << "a typed CNPJ lists its company, and only it";
  }
}

// Guesses of one login from many addresses: past the bound of a login's attempts from all addresses
// together, no more passwords are checked for it, and only a workstation holding the token the
// server gave it at its last login of that user (kept in its install root) still logs in.
TEST_F(OwnServer, ManyAddressesGuessingOneLoginCheckFewPasswordsWhileItsWorkstationLogsIn) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t n = qvtest::uniqueNumber();
  Anonimo registro(*env);
  const auto feita = registro.post("cadastro/rede", Rede(Cnpj(770000 + n), "PALPITES " + std::to_string(n), "DONO1").dump());
  ASSERT_EQ(feita.status, 200) << feita.body.dump();
  const std::int64_t empresa = feita.body.at("empresa").get<std::int64_t>();
  start(settings(*env));
  const auto corpo = [&](const std::string& senha, const std::string& ficha = {}) {
    nlohmann::json b{{"empresa", empresa}, {"login", "ADMIN"}, {"senha", senha}};
    if (!ficha.empty()) b["ficha"] = ficha;
    return b.dump();
  };
  ServerClient estacao("127.0.0.1", port, 1, "teste", "segredo");
  estacao.session.clear();
  const auto primeira = estacao.post("login/verifica", corpo("DONO1"));
  ASSERT_TRUE(primeira.body.value("ok", false)) << primeira.body.dump();
  const std::string ficha = primeira.body.value("ficha", "");
  ASSERT_FALSE(ficha.empty()) << "a login gives the workstation its token";

  const auto antes = server->hashesChecked();
  std::map<int, int> respostas;
  for (int k = 0; k < 200; ++k)
    for (int palpite = 0; palpite < 2; ++palpite) {
      const auto a = qvtest::postFrom(port, qvtest::loopbackAddress(79, k), "/quorvane/srv1/login/verifica",
                                      corpo("PALPITE" + std::to_string(palpite)), "teste:segredo");
      if (a.status == 0) GTEST_SKIP() << "no other loopback address";
      ++respostas[a.status];
    }
  EXPECT_LE(server->hashesChecked() - antes, 20u) << "passwords checked for one login from 200 addresses";
  EXPECT_EQ(respostas[200] + respostas[429], 400) << respostas.size();
  EXPECT_GT(respostas[429], 300);

  const auto dono = estacao.post("login/verifica", corpo("DONO1", ficha));
  EXPECT_EQ(dono.status, 200);
  EXPECT_TRUE(dono.body.value("ok", false)) << "the user's own workstation still logs in: " << dono.body.dump();
  std::string adulterada = ficha;
  adulterada.back() = adulterada.back() == '0' ? '1' : '0';
  for (const std::string& outra : {std::string(), adulterada}) {
    ServerClient alheia("127.0.0.1", port, 1, "teste", "segredo");
    alheia.session.clear();
    EXPECT_EQ(alheia.post("login/verifica", corpo("DONO1", outra)).status, 429)
        << "a workstation without the token, even with the right password";
  }
}

// A company's code is spent only by a registration that commits: on a database of the test's own (the
// installation's count, no other test's registrations beside), a network registered, then 20 refused
// after their company was made (their first user without a name), then another: its company's code is
// the one after the first's (today the refused ones spent 20 codes between them).
TEST(AntesDoLogin, ARefusedRegistrationSpendsNoCompanyCode) {
  QV_REQUIRE_SERVER(env);
  if (env->loginDsn.empty()) GTEST_SKIP() << "the fixture has no pre-login role";
  qvtest::BancoProprio banco(*env);
  ASSERT_TRUE(banco.feito && banco.Migra()) << "no database of the test's own, or no start on it";
  PGconn* c = PQconnectdb(banco.proprio.loginDsn.c_str());
  ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
  const std::int64_t n = qvtest::uniqueNumber();
  const auto registra = [&](int k, const std::string& nome) {
    const std::string empresa = nlohmann::json{{"emp_ds_razao", "CODIGO " + std::to_string(k)},
                                               {"emp_ds_fantasia", "CODIGO " + std::to_string(k)},
                                               {"emp_ds_cnpj", Cnpj(780000 + n, k)}}
                                    .dump();
    PGresult* r = PQexec(c, ("SELECT empresa FROM acesso.registra_rede('" + empresa + "'::jsonb, 'REDE " + std::to_string(k) +
                             "', '" + nome + "', 'ADMIN', NULL, 'pbkdf2-de-teste', ARRAY[603,3]::bigint[], false, '198.51.100.9', "
                             "100000, 20)").c_str());
    const std::string codigo = PQresultStatus(r) == PGRES_TUPLES_OK ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return codigo;
  };
  const std::string primeira = registra(1, "ADMINISTRADOR");
  ASSERT_FALSE(primeira.empty()) << PQerrorMessage(c);
  for (int k = 2; k <= 21; ++k) EXPECT_EQ(registra(k, "   "), "") << "a registration without its first user's name was made";
  const std::string segunda = registra(22, "ADMINISTRADOR");
  ASSERT_FALSE(segunda.empty()) << PQerrorMessage(c);
  EXPECT_EQ(std::stoll(segunda), std::stoll(primeira) + 1) << "company codes between the two, spent by refused registrations";
  PQfinish(c);
}
