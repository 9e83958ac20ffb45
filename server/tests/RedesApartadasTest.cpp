// Nothing one network does reaches another: what a tenant (a self-registered network, a company's
// session, the program's role straight on the database) can do to the installation's shared things and
// to the other networks, each tried as the attacker would, through the server where a tenant reaches it.
#include "server/tests/Documentos.h"
#include "server/tests/Loopback.h"
#include "server/tests/OwnServer.h"
#include "server/tests/ServerClient.h"
#include "platform/text/Texto.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

using nlohmann::json;
using qvtest::ServerClient;

namespace {

std::string Um(const qvtest::ServerEnv& env, const std::string& sql) { return qvtest::ownerSql(env, sql).at(0).at(0); }

// The SQLSTATE of `sql` run as the owner ("" when it ran).
std::string EstadoDoDono(const qvtest::ServerEnv& env, const std::string& sql) {
  PGconn* c = PQconnectdb(env.pgDsn.c_str());
  PGresult* r = PQexec(c, sql.c_str());
  const char* estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
  const std::string e = estado ? estado : "";
  PQclear(r);
  PQfinish(c);
  return e;
}

// A client with no session at all: only the workstations' credential.
struct Anonimo : ServerClient {
  explicit Anonimo(const qvtest::ServerEnv& env) : ServerClient(env) { session.clear(); }
};

json Passo(const std::string& nome, const std::string& tabela, int quantas) {
  return {{"nome", nome}, {"chaves", {{"tabela", tabela}, {"quantas", quantas}}}};
}

// The installation's counts of network codes and of key spaces, as the owner reads them.
struct Contagens {
  std::int64_t rede = 0, espaco = 0;
  static Contagens De(const qvtest::ServerEnv& env) {
    Contagens c;
    for (const auto& l : qvtest::ownerSql(env, "SELECT ncd_ds_numero, ncd_nr_ultimo FROM sigilo.numero_de_cadastro"))
      (l.at(0) == "rede" ? c.rede : c.espaco) = std::stoll(l.at(1));
    return c;
  }
};

// Every code and space the counts gave from `antes` to `depois` is a network that was made: the
// networks other tests make meanwhile take theirs, a registration that was refused none (a space
// row is never removed, a network's is, by the tests that made it).
void NadaGastoEntre(const qvtest::ServerEnv& env, const Contagens& antes, const Contagens& depois) {
  const std::string r0 = std::to_string(antes.rede), r1 = std::to_string(depois.rede);
  const std::string e0 = std::to_string(antes.espaco), e1 = std::to_string(depois.espaco);
  EXPECT_EQ(Um(env, "SELECT count(*) FROM generate_series(" + r0 + " + 1, " + r1 +
                        ") c WHERE NOT EXISTS (SELECT FROM sigilo.espaco_de_chaves e WHERE e.red_cd_rede = c)"),
            "0")
      << "network codes " << r0 << " to " << r1 << " drawn for no network";
  EXPECT_EQ(Um(env, "SELECT count(*) FROM generate_series(" + e0 + " + 1, " + e1 +
                        ") s WHERE NOT EXISTS (SELECT FROM sigilo.espaco_de_chaves e WHERE e.esc_nr_espaco = s)"),
            "0")
      << "key spaces " << e0 << " to " << e1 << " drawn for no network";
}

}  // namespace

// The layout every key the database draws keeps, by the published text of its migration: space × 2^32
// + n, the space of 31 bits and n of 32, so at least 2^30 networks fit and every key is below 2^63.
// The last space and the last count of a table give the last key, 2^63 - 1, and one past either is
// refused (54000), not wrapped.
TEST(RedesApartadas, TheKeyLayoutHoldsTwoBillionNetworksBelowTwoToTheSixtyThree) {
  QV_REQUIRE_SERVER(env);
  EXPECT_EQ(Um(*env, "SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE conname = 'espaco_de_chaves_de_31_bits'"),
            "CHECK (((esc_nr_espaco >= 2) AND (esc_nr_espaco <= 2147483647)))");
  const std::int64_t rede = 7400000000 + qvtest::uniqueNumber();
  const std::string r = std::to_string(rede);
  // Straight as the owner: a network given the last space, its count of a table one short of its last.
  qvtest::ownerSql(*env, "BEGIN; INSERT INTO sigilo.espaco_de_chaves (red_cd_rede, esc_nr_espaco) VALUES (" + r +
                             ", 2147483647); INSERT INTO sigilo.contagem_de_chaves (red_cd_rede, cdc_cd_tabela, cdc_nr_contagem) "
                             "VALUES (" + r + ", 'public.pedido'::regclass, 4294967293); COMMIT");
  EXPECT_EQ(Um(*env, "SELECT sigilo.tira_chaves(" + r + ", 'public.pedido'::regclass, 2)"), "9223372036854775806");
  EXPECT_EQ(EstadoDoDono(*env, "SELECT sigilo.tira_chaves(" + r + ", 'public.pedido'::regclass, 1)"), "54000");
  // The space past the last is none a network can hold.
  EXPECT_EQ(EstadoDoDono(*env, "INSERT INTO sigilo.espaco_de_chaves (red_cd_rede, esc_nr_espaco) VALUES (" +
                                   std::to_string(rede + 1) + ", 2147483648)"),
            "23514");
  qvtest::ownerSql(*env, "DELETE FROM sigilo.contagem_de_chaves WHERE red_cd_rede = " + r +
                             "; DELETE FROM sigilo.espaco_de_chaves WHERE red_cd_rede = " + r);
}

// 10,000 registrations of a document another company holds, the way the server makes them (the named
// action on the pre-login role's connection) and some through the server itself: none made a network,
// and the counts of network codes and of key spaces gave nothing to them (today each took a space of
// the installation's 2^20 and a network code). One made after them takes the next of each.
TEST(RedesApartadas, RefusedRegistrationsSpendNoKeySpaceNorNetworkCode) {
  QV_REQUIRE_SERVER(env);
  if (env->loginDsn.empty()) GTEST_SKIP() << "the fixture has no pre-login role";
  const std::int64_t n = qvtest::uniqueNumber();
  const std::string cnpj = qvtest::Cnpj(910000 + n);
  Anonimo anonimo(*env);
  const auto primeira = anonimo.post("cadastro/rede", qvtest::Rede(cnpj, "DONA " + std::to_string(n), "DONA1").dump());
  ASSERT_EQ(primeira.status, 200) << primeira.body.dump();
  const std::string nome = "RECUSADA " + std::to_string(n);
  const Contagens antes = Contagens::De(*env);
  for (int i = 0; i < 30; ++i) {
    const auto r = anonimo.post("cadastro/rede", qvtest::Rede(cnpj, nome, "RECUSADA1").dump());
    ASSERT_EQ(r.status, 422) << r.body.dump();
    EXPECT_EQ(r.body.value("sqlstate", ""), "23505") << r.body.dump();
  }
  PGconn* c = PQconnectdb(env->loginDsn.c_str());
  ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
  const std::string empresa = json{{"emp_ds_razao", nome}, {"emp_ds_fantasia", nome}, {"emp_ds_cnpj", cnpj}}.dump();
  // Each a transaction of its own as far as the database goes: its subtransaction rolled back whole.
  PGresult* r = PQexec(c, ("DO $$ BEGIN FOR i IN 1..10000 LOOP BEGIN PERFORM acesso.registra_rede('" + empresa +
                           "'::jsonb, 'REDE " + nome + "', 'ADMINISTRADOR', 'ADMIN', NULL, 'pbkdf2-de-teste', "
                           "ARRAY[603,3]::bigint[], false, '198.51.100.' || (i % 250), 100000, 20); "
                           "RAISE EXCEPTION 'a registration of a held document was made'; "
                           "EXCEPTION WHEN unique_violation THEN NULL; END; END LOOP; END $$")
                              .c_str());
  EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
  PQclear(r);
  PQfinish(c);
  const Contagens depois = Contagens::De(*env);
  NadaGastoEntre(*env, antes, depois);
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.rede WHERE red_ds_descricao = 'REDE " + nome + "'"), "0");
  const auto feita = anonimo.post("cadastro/rede", qvtest::Rede(qvtest::Cnpj(920000 + n), "NOVA " + std::to_string(n), "NOVA1").dump());
  ASSERT_EQ(feita.status, 200) << feita.body.dump();
  EXPECT_GT(feita.body["rede"].get<std::int64_t>(), antes.rede);
  EXPECT_EQ(Um(*env, "SELECT esc_nr_espaco > " + std::to_string(antes.espaco) + " FROM sigilo.espaco_de_chaves WHERE red_cd_rede = " +
                         feita.body["rede"].dump()),
            "t");
  NadaGastoEntre(*env, antes, Contagens::De(*env));
  for (const auto& f : {primeira, feita})
    qvtest::apagaEmpresa(*env, f.body["empresa"].get<std::int64_t>(), f.body["rede"].get<std::int64_t>());
}

// The refused registrations cost their address: past its own bound (four times its registrations of an
// hour, then waits) it is answered 429 with Retry-After before anything runs, and another address
// registers still. Each address a loopback one of its own, a client of its own to the server.
class CadastrosRecusados : public qvtest::OwnServer {};

TEST_F(CadastrosRecusados, CountAgainstTheirAddressAlone) {
  QV_REQUIRE_SERVER(env);
  auto c = settings(*env);
  c.registrationsPerHour = 1;
  start(c);
  const std::int64_t n = qvtest::uniqueNumber(3);
  const std::string cnpj = qvtest::Cnpj(930000 + n);
  const std::string caminho = "/quorvane/srv1/cadastro/rede";
  const auto de = [&](const std::string& endereco, const json& corpo) {
    return qvtest::postFrom(port, endereco, caminho, corpo.dump(), "teste:segredo");
  };
  const std::string intruso = qvtest::loopbackAddress(93, n), outro = qvtest::loopbackAddress(93, n + 1);
  const auto dona = de(outro, qvtest::Rede(cnpj, "DONA " + std::to_string(n), "DONA1"));
  if (dona.status == 0) GTEST_SKIP() << "the machine lends no loopback address of its own";
  ASSERT_EQ(dona.status, 200) << dona.body.dump();
  int recusadas = 0, esperas = 0;
  for (int i = 0; i < 12 && esperas == 0; ++i) {
    const auto r = de(intruso, qvtest::Rede(cnpj, "RECUSADA " + std::to_string(n), "RECUSADA1"));
    if (r.status == 422) ++recusadas;
    if (r.status == 429) {
      ++esperas;
      EXPECT_FALSE(r.retryAfter.empty());
    }
  }
  EXPECT_EQ(recusadas, 4) << "refused before the address's own bound, or past it";
  EXPECT_EQ(esperas, 1) << "an address's refused registrations without a bound";
  // The address that waits is the intruder's alone.
  const auto segunda = de(intruso, qvtest::Rede(qvtest::Cnpj(940000 + n), "OUTRA " + std::to_string(n), "OUTRA1"));
  EXPECT_EQ(segunda.status, 429) << segunda.body.dump();
  const auto terceira = de(qvtest::loopbackAddress(93, n + 2), qvtest::Rede(qvtest::Cnpj(950000 + n), "TERCEIRA " + std::to_string(n), "TERCEIRA1"));
  EXPECT_EQ(terceira.status, 200) << terceira.body.dump();
  for (const auto& f : {dona, terceira})
    if (f.status == 200) qvtest::apagaEmpresa(*env, f.body["empresa"].get<std::int64_t>(), f.body["rede"].get<std::int64_t>());
}

// A user's code drawn by one network is that network's: the other network's session writes none of
// them (today 5 of 5, written before their owner's saves, which then failed 23505), learns nothing of
// which are used, and the network that drew them writes them all. A network holds at most 1000 codes
// drawn and not written.
TEST(RedesApartadas, AShortCodeIsTheNetworksThatDrewIt) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t a = 7500000 + qvtest::uniqueNumber(2), b = a + 1;
  const std::string ea = std::to_string(a), eb = std::to_string(b);
  ServerClient atacante(*env), dona(*env);
  atacante.session = qvtest::sessionOfCompany(*env, a, a);
  dona.session = qvtest::sessionOfCompany(*env, b, b);
  for (const auto& e : {ea, eb})
    qvtest::ownerSql(*env, "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + e +
                               ", 'REDE DE TESTE') ON CONFLICT DO NOTHING; INSERT INTO public.empresa (emp_cd_empresa, "
                               "emp_ds_razao, emp_cd_rede) VALUES (" + e + ", 'EMPRESA DE TESTE', " + e + ") ON CONFLICT DO NOTHING");
  const auto usuario = [](const std::string& empresa, const std::string& codigo, const std::string& login) {
    return "INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa) VALUES (" + codigo +
           ", 'USUARIO', '" + login + "', " + empresa + ")";
  };
  const auto tirados = dona.cadeia(json::array({Passo("k", "public.usuario", 5)}));
  ASSERT_EQ(tirados.status, 200) << tirados.body.dump();
  std::vector<std::string> codigos;
  for (const auto& k : tirados.body["resultados"][0]["linhas"]) codigos.push_back(k[0].dump());
  ASSERT_EQ(codigos.size(), 5u);
  for (const auto& k : codigos) {
    const auto r = atacante.executa({usuario(ea, k, "QV.ALHEIO." + k)});
    EXPECT_EQ(r.status, 422) << k << " " << r.body.dump();
    EXPECT_EQ(r.body.value("sqlstate", ""), "42501") << r.body.dump();
  }
  for (const auto& k : codigos) {
    const auto r = dona.executa({usuario(eb, k, "QV.PROPRIO." + k)});
    EXPECT_EQ(r.status, 200) << k << " " << r.body.dump();
  }
  // Written once: the same code again is no code its network holds.
  const auto outra = dona.executa({usuario(eb, codigos[0], "QV.DE.NOVO." + codigos[0])});
  EXPECT_EQ(outra.body.value("sqlstate", ""), "42501") << outra.body.dump();
  const auto muitos = dona.cadeia(json::array({Passo("k", "public.usuario", 1001)}));
  EXPECT_EQ(muitos.status, 422) << muitos.body.dump();
  EXPECT_EQ(muitos.body.value("sqlstate", ""), "54000") << muitos.body.dump();
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.usuario WHERE usu_cd_empresa = " + ea + " AND usu_ds_login LIKE 'QV.ALHEIO.%'"), "0");
  qvtest::ownerSql(*env, "DELETE FROM sigilo.codigo_curto_tirado WHERE red_cd_rede IN (" + ea + ", " + eb + ")");
  qvtest::apagaEmpresa(*env, a, a);
  qvtest::apagaEmpresa(*env, b, b);
}
