// Nothing one network does reaches another: what a tenant (a self-registered network, a company's
// session, the program's role straight on the database) can do to the installation's shared things and
// to the other networks, each tried as the attacker would, through the server where a tenant reaches it.
#include "server/tests/Documentos.h"
#include "server/tests/Loopback.h"
#include "server/tests/MailSink.h"
#include "server/tests/OwnServer.h"
#include "server/tests/ServerClient.h"
#include "platform/data/Base64.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <map>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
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

// The installation's counts of network codes and of key spaces, read and held (FOR UPDATE) by a
// transaction of the owner's own, so that no registration takes one while it stands: one that would
// waits for it.
struct ContagensPresas {
  PGconn* c;
  std::string rede, espaco;
  explicit ContagensPresas(const qvtest::ServerEnv& env) : c(PQconnectdb(env.pgDsn.c_str())) {
    PQclear(PQexec(c, "BEGIN"));
    rede = Le("rede");
    espaco = Le("espaco");
  }
  std::string Le(const std::string& nome) {
    PGresult* r = PQexec(c, ("SELECT ncd_nr_ultimo FROM sigilo.numero_de_cadastro WHERE ncd_ds_numero = '" + nome + "' FOR UPDATE").c_str());
    const std::string v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 ? PQgetvalue(r, 0, 0) : "?";
    PQclear(r);
    return v;
  }
  ~ContagensPresas() {
    PQclear(PQexec(c, "COMMIT"));
    PQfinish(c);
  }
};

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

// The one layout every reader of a key takes (sigilo.leiaute_das_chaves, which the server reads too):
// 31 bits of space over 32 of count, the count's 7 high bits the parts of the timelines that draw it.
// A count last drawn on another timeline (a promotion's) goes on a whole part (2^25 keys) past where it
// stood, or at its timeline's own part where that is higher; a fresh one starts at its timeline's part
// (timeline 1's is the first, so its first key is 1); and a count whose fence passes its last key is
// refused (54000), drawing nothing, never wrapped. The server's check takes a key's space as the
// database does: a key of the space above the session's is refused before it reaches the database,
// in the database's words.
TEST(RedesApartadas, OneLayoutForEveryKeyAndATimelinesFenceWithinIt) {
  QV_REQUIRE_SERVER(env);
  EXPECT_EQ(Um(*env, "SELECT l::text FROM sigilo.leiaute_das_chaves() l"), "(31,32,7)");
  ASSERT_EQ(Um(*env, "SELECT sigilo.linha_do_tempo()"), "1") << "the fixture's database was never promoted";
  const std::int64_t rede = 7500000000 + qvtest::uniqueNumber();
  const std::string r = std::to_string(rede), espaco = std::to_string(1000000 + qvtest::uniqueNumber());
  const std::int64_t base = std::stoll(espaco) << 32, parte = std::int64_t{1} << 25;
  qvtest::ownerSql(*env, "INSERT INTO sigilo.espaco_de_chaves (red_cd_rede, esc_nr_espaco) VALUES (" + r + ", " + espaco + ")");
  const auto tira = [&](const std::string& tabela, int quantas) {
    return std::stoll(Um(*env, "SELECT sigilo.tira_chaves(" + r + ", '" + tabela + "'::regclass, " + std::to_string(quantas) + ")"));
  };
  const auto conta = [&](const std::string& tabela, std::int64_t contagem, int linha) {
    qvtest::ownerSql(*env, "INSERT INTO sigilo.contagem_de_chaves (red_cd_rede, cdc_cd_tabela, cdc_nr_contagem, cdc_nr_linha) VALUES (" +
                               r + ", '" + tabela + "'::regclass, " + std::to_string(contagem) + ", " + std::to_string(linha) + ")");
  };
  // Fresh, on timeline 1: its first part.
  EXPECT_EQ(tira("public.pedido", 3), base + 1);
  EXPECT_EQ(tira("public.pedido", 1), base + 4);
  // Last drawn on another timeline: a whole part past its count, then on from there.
  conta("public.pedido_item", 1000, 0);
  EXPECT_EQ(tira("public.pedido_item", 2), base + 1000 + parte + 1);
  EXPECT_EQ(tira("public.pedido_item", 1), base + 1000 + parte + 3);
  EXPECT_EQ(Um(*env, "SELECT cdc_nr_linha FROM sigilo.contagem_de_chaves WHERE red_cd_rede = " + r +
                         " AND cdc_cd_tabela = 'public.pedido_item'::regclass"),
            "1");
  // A fence past the last key: refused, the count as it was; the same network's other tables go on.
  const std::int64_t perto = (std::int64_t{1} << 32) - parte - 1;
  conta("public.produto", perto, 0);
  EXPECT_EQ(EstadoDoDono(*env, "SELECT sigilo.tira_chaves(" + r + ", 'public.produto'::regclass, 1)"), "54000");
  EXPECT_EQ(Um(*env, "SELECT cdc_nr_contagem FROM sigilo.contagem_de_chaves WHERE red_cd_rede = " + r +
                         " AND cdc_cd_tabela = 'public.produto'::regclass"),
            std::to_string(perto));
  EXPECT_EQ(tira("public.pedido", 1), base + 5);
  qvtest::ownerSql(*env, "DELETE FROM sigilo.contagem_de_chaves WHERE red_cd_rede = " + r +
                             "; DELETE FROM sigilo.espaco_de_chaves WHERE red_cd_rede = " + r);

  // The server's check reads a key's space as the database does: a key of the session's network's space
  // far up its count is taken, one of the space above is refused in the database's words.
  const std::int64_t e = 7510000 + qvtest::uniqueNumber();
  const std::string es = std::to_string(e);
  ServerClient c(*env);
  c.session = qvtest::sessionOfCompany(*env, e, e);
  const std::int64_t proprio = std::stoll(Um(*env, "SELECT esc_nr_espaco FROM sigilo.espaco_de_chaves WHERE red_cd_rede = " + es));
  const auto grava = [&](std::int64_t chave) {
    return c.executa({"INSERT INTO public.pedido (ped_cd_pedido, ped_cd_empresa) VALUES (" + std::to_string(chave) + ", " + es + ")"});
  };
  const auto dentro = grava((proprio << 32) | 4000000000);
  EXPECT_EQ(dentro.status, 200) << dentro.body.dump();
  const auto acima = grava(((proprio + 1) << 32) | 1);
  EXPECT_EQ(acima.status, 422) << acima.body.dump();
  EXPECT_NE(acima.body.value("erro", "").find("não é do espaço de chaves da rede desta sessão"), std::string::npos) << acima.body.dump();
  qvtest::apagaEmpresa(*env, e, e);
}

// The draws inside a save (a stripe of the network's count of a table, one per open transaction) keep
// the timelines' fence as the count's row does: a stripe last drawn on another timeline hands nothing of
// what it had left, and the next draw, of a stripe or of the count's row, starts a whole part (2^25
// keys) past the highest count either stood at; a fresh stripe starts at its timeline's part.
TEST(RedesApartadas, AStripeOfAnotherTimelineDrawsPastItsFence) {
  QV_REQUIRE_SERVER(env);
  ASSERT_EQ(Um(*env, "SELECT sigilo.linha_do_tempo()"), "1") << "the fixture's database was never promoted";
  const std::int64_t rede = 7600000000 + qvtest::uniqueNumber();
  const std::string r = std::to_string(rede), espaco = std::to_string(1100000 + qvtest::uniqueNumber());
  const std::int64_t base = std::stoll(espaco) << 32, parte = std::int64_t{1} << 25;
  qvtest::ownerSql(*env, "INSERT INTO sigilo.espaco_de_chaves (red_cd_rede, esc_nr_espaco) VALUES (" + r + ", " + espaco + ")");
  const auto naGravacao = [&](const std::string& tabela, int quantas) {
    return std::stoll(Um(*env, "SELECT sigilo.tira_chaves_sem_espera(" + r + ", '" + tabela + "'::regclass, " + std::to_string(quantas) + ")"));
  };
  const auto doBloco = [&](const std::string& tabela, int quantas) {
    return std::stoll(Um(*env, "SELECT sigilo.tira_chaves(" + r + ", '" + tabela + "'::regclass, " + std::to_string(quantas) + ")"));
  };
  // Fresh, on timeline 1: within its first part, and on from there.
  const std::int64_t primeira = naGravacao("public.pedido", 3);
  EXPECT_GT(primeira, base);
  EXPECT_LT(primeira, base + parte);
  EXPECT_EQ(naGravacao("public.pedido", 2), primeira + 3);
  // A stripe of timeline 0 with keys left, above the count's row of that timeline: neither its rest nor
  // anything up to a part past it is handed, by a stripe or by the count's row.
  const std::int64_t alto = 5000000;
  qvtest::ownerSql(*env, "INSERT INTO sigilo.contagem_de_chaves (red_cd_rede, cdc_cd_tabela, cdc_nr_contagem, cdc_nr_linha) VALUES (" +
                             r + ", 'public.pedido_item'::regclass, 1000, 0); INSERT INTO sigilo.faixa_de_chaves (red_cd_rede, "
                             "fdc_cd_tabela, fdc_nr_faixa, fdc_nr_proxima, fdc_nr_ultima, fdc_nr_linha) VALUES (" + r +
                             ", 'public.pedido_item'::regclass, 0, " + std::to_string(alto - 100) + ", " + std::to_string(alto) + ", 0)");
  const std::int64_t depois = naGravacao("public.pedido_item", 1);
  EXPECT_GT(depois, base + alto + parte) << "a stripe of another timeline handed a key within its fence";
  EXPECT_LT(depois, base + alto + parte + parte);
  const std::int64_t blocoDepois = doBloco("public.pedido_item", 2);
  EXPECT_GT(blocoDepois, base + alto + parte) << "the count's row drew within a stripe's fence";
  EXPECT_TRUE(blocoDepois + 1 < depois || blocoDepois > depois) << "the count's row handed a key a stripe handed";
  qvtest::ownerSql(*env, "DELETE FROM sigilo.faixa_de_chaves WHERE red_cd_rede = " + r + "; DELETE FROM sigilo.contagem_de_chaves "
                         "WHERE red_cd_rede = " + r + "; DELETE FROM sigilo.espaco_de_chaves WHERE red_cd_rede = " + r);
}

// The handed slots' records go once the network's count has passed them, committed or rolled back, and
// nothing is handed twice after: three saves' own draws (each a slot of its own), one rolled back, then a
// block's draw past them all; the housekeeping's pass takes the three records away and keeps the one
// the count has not passed, and the next save's draw is past every key handed (today the records stayed,
// 24 rows in 32 s of saves, never taken away).
TEST(RedesApartadas, HandedSlotsGoOnceTheCountPassesThem) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t rede = 7650000000 + qvtest::uniqueNumber();
  const std::string r = std::to_string(rede), espaco = std::to_string(1200000 + qvtest::uniqueNumber());
  qvtest::ownerSql(*env, "INSERT INTO sigilo.espaco_de_chaves (red_cd_rede, esc_nr_espaco) VALUES (" + r + ", " + espaco + ")");
  const auto fatias = [&] {
    return Um(*env, "SELECT count(*) FROM sigilo.fatia_de_chaves WHERE red_cd_rede = " + r);
  };
  std::vector<std::int64_t> tiradas;
  // Each a slot of its own: a save's draw takes a slot no other open save holds, the others' still open.
  PGconn* abertas[3];
  for (auto*& c : abertas) {
    c = PQconnectdb(env->pgDsn.c_str());
    PQclear(PQexec(c, "BEGIN"));
    PGresult* q = PQexec(c, ("SELECT sigilo.tira_chaves_sem_espera(" + r + ", 'public.pedido'::regclass, 1)").c_str());
    tiradas.push_back(std::stoll(PQgetvalue(q, 0, 0)));
    PQclear(q);
  }
  PQclear(PQexec(abertas[0], "ROLLBACK"));
  PQclear(PQexec(abertas[1], "COMMIT"));
  PQclear(PQexec(abertas[2], "COMMIT"));
  for (auto* c : abertas) PQfinish(c);
  EXPECT_EQ(fatias(), "2") << "the committed saves' slots are recorded";
  // A block's draw goes past them, and a save's draw past the block, in a slot above the count.
  tiradas.push_back(std::stoll(Um(*env, "SELECT sigilo.tira_chaves(" + r + ", 'public.pedido'::regclass, 20000)")) + 19999);
  const std::int64_t acima = std::stoll(Um(*env, "SELECT sigilo.tira_chaves_sem_espera(" + r + ", 'public.pedido'::regclass, 1)"));
  EXPECT_GT(acima, *std::max_element(tiradas.begin(), tiradas.end()));
  const std::string passadas = "SELECT count(*) FROM sigilo.fatia_de_chaves f JOIN sigilo.contagem_de_chaves c ON c.red_cd_rede = "
                              "f.red_cd_rede AND c.cdc_cd_tabela = f.fac_cd_tabela WHERE f.red_cd_rede = " + r +
                              " AND (f.fac_nr_fatia + 1) * 4096 <= c.cdc_nr_contagem";
  EXPECT_GE(std::stoll(Um(*env, passadas)), 2) << "the committed saves' slots, below the count now";
  const std::string acimaDaContagem = "SELECT count(*) FROM sigilo.fatia_de_chaves WHERE red_cd_rede = " + r +
                                      " AND fac_nr_fatia = " + std::to_string(((acima & 0xFFFFFFFF) - 1) / 4096);
  EXPECT_EQ(Um(*env, acimaDaContagem), "1");
  Um(*env, "SELECT sigilo.arruma_fatias()");
  EXPECT_EQ(Um(*env, passadas), "0") << "records of slots the count passed, left by the housekeeping";
  EXPECT_EQ(Um(*env, acimaDaContagem), "1") << "the slot above the count stays";
  // A draw after: past every key handed.
  const std::int64_t depois = std::stoll(Um(*env, "SELECT sigilo.tira_chaves_sem_espera(" + r + ", 'public.pedido'::regclass, 1)"));
  EXPECT_GT(depois, acima);
  qvtest::ownerSql(*env, "DELETE FROM sigilo.fatia_de_chaves WHERE red_cd_rede = " + r + "; DELETE FROM sigilo.faixa_de_chaves WHERE red_cd_rede = " +
                             r + "; DELETE FROM sigilo.contagem_de_chaves WHERE red_cd_rede = " + r +
                             "; DELETE FROM sigilo.espaco_de_chaves WHERE red_cd_rede = " + r);
}

// 10,000 registrations of a document another company holds, the way the server makes them (the named
// action on the pre-login role's connection) and 30 through the server itself: none made a network nor
// drew a network's code or key space (today each took a space of the installation's 2^20 and a
// network's code), nor, the 10,000, even reached the counts that give them: those are held meanwhile
// by a transaction of the test's, and a registration that reached them would have waited for it (its
// lock_timeout, 55P03). One made after them takes the next of each.
TEST(RedesApartadas, RefusedRegistrationsSpendNoKeySpaceNorNetworkCode) {
  QV_REQUIRE_SERVER(env);
  if (env->loginDsn.empty()) GTEST_SKIP() << "the fixture has no pre-login role";
  const std::int64_t n = qvtest::uniqueNumber();
  const std::string cnpj = qvtest::Cnpj(910000 + n);
  Anonimo anonimo(*env);
  const auto primeira = anonimo.post("cadastro/rede", qvtest::Rede(cnpj, "DONA " + std::to_string(n), "DONA1").dump());
  ASSERT_EQ(primeira.status, 200) << primeira.body.dump();
  const std::string nome = "RECUSADA " + std::to_string(n);
  for (int i = 0; i < 30; ++i) {
    const auto r = anonimo.post("cadastro/rede", qvtest::Rede(cnpj, nome, "RECUSADA1").dump());
    ASSERT_EQ(r.status, 422) << r.body.dump();
    EXPECT_EQ(r.body.value("sqlstate", ""), "23505") << r.body.dump();
  }
  std::string rede, espaco;
  {
    // Held for the 10,000 alone: the server's registrations wait for them on its few pre-login
    // connections meanwhile.
    ContagensPresas presas(*env);
    rede = presas.rede;
    espaco = presas.espaco;
    PGconn* c = PQconnectdb(env->loginDsn.c_str());
    ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
    PQclear(PQexec(c, "SET lock_timeout = '2s'"));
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
    EXPECT_EQ(presas.Le("rede"), rede);
    EXPECT_EQ(presas.Le("espaco"), espaco);
  }
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.rede WHERE red_ds_descricao = 'REDE " + nome + "'"), "0");
  const auto feita = anonimo.post("cadastro/rede", qvtest::Rede(qvtest::Cnpj(920000 + n), "NOVA " + std::to_string(n), "NOVA1").dump());
  ASSERT_EQ(feita.status, 200) << feita.body.dump();
  EXPECT_GT(feita.body["rede"].get<std::int64_t>(), std::stoll(rede));
  EXPECT_EQ(Um(*env, "SELECT esc_nr_espaco > " + espaco + " FROM sigilo.espaco_de_chaves WHERE red_cd_rede = " + feita.body["rede"].dump()),
            "t");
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

namespace {

// A connection of the program's role straight on the database, as whoever holds that role's password
// could open one: each statement runs in a transaction with the setting that names a session (the
// session's hash, as the server sets it) and whatever else the statement sets itself.
struct PapelDireto {
  PGconn* c = nullptr;
  std::string sessao;
  struct Resposta {
    std::string sqlstate, erro, valor;
  };
  PapelDireto(const qvtest::ServerEnv& env, const std::string& idDaSessao)
      : c(PQconnectdb(env.sqlDsn.c_str())), sessao("SET LOCAL quorvane.sessao = '" + qv::text::Sha256Hex(idDaSessao) + "'; ") {}
  ~PapelDireto() { PQfinish(c); }
  // Runs `sql` after `forjadas` and keeps it with `grava`, else rolls it back.
  Resposta Roda(const std::string& forjadas, const std::string& sql, bool grava = false) {
    PQclear(PQexec(c, "BEGIN"));
    PGresult* r = PQexec(c, (sessao + forjadas + sql).c_str());
    Resposta resposta;
    const auto st = PQresultStatus(r);
    if (st == PGRES_TUPLES_OK && PQntuples(r) > 0) resposta.valor = PQgetvalue(r, 0, 0);
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
      const char* estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
      const char* msg = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
      resposta.sqlstate = estado ? estado : "?";
      resposta.erro = msg ? msg : "";
    }
    PQclear(r);
    PQclear(PQexec(c, grava && resposta.sqlstate.empty() ? "COMMIT" : "ROLLBACK"));
    return resposta;
  }
};

// The settings that name whom a statement serves, set by the statement itself to the victim's.
std::string Forjadas(const std::string& empresa, const std::string& rede, const std::string& usuario) {
  return "SET LOCAL quorvane.empresa = '" + empresa + "'; SET LOCAL quorvane.rede = '" + rede +
         "'; SET LOCAL quorvane.usuario = '" + usuario + "'; ";
}

}  // namespace

// Every function, row rule, view, column default, check, trigger condition and index expression of the
// schema that reads a setting, found in the catalogue and listed with what it reads: none reads one that
// decides whom it serves. What a setting may be: the key of the server's record of the session
// (quorvane.sessao, the hash of an id no other session knows), a run a function keeps between rows of
// one transaction and takes only within what the record allows (a network's run of keys within its
// space; a company's run of numbers from its counter up), or PostgreSQL's own (no statement sets one:
// the server refuses SET and set_config). Today the row rules, the saves' records, the branch, the
// acceptance into a network, the locks, the searches, the clock, a view and a default read
// quorvane.empresa, quorvane.rede or quorvane.usuario.
TEST(RedesApartadas, NoRuleReadsASettingThatDecides) {
  QV_REQUIRE_SERVER(env);
  const auto lidas = qvtest::ownerSql(*env, R"sql(
    WITH fontes AS (
      SELECT 'função ' || p.oid::regprocedure::text AS objeto, p.prosrc AS texto FROM pg_proc p
        JOIN pg_namespace n ON n.oid = p.pronamespace
       WHERE n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema' AND p.prolang <> (SELECT oid FROM pg_language WHERE lanname = 'c')
         AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e')
      UNION ALL
      SELECT 'regra ' || p.polname || ' de ' || p.polrelid::regclass, concat_ws(' ', pg_get_expr(p.polqual, p.polrelid),
             pg_get_expr(p.polwithcheck, p.polrelid)) FROM pg_policy p
      UNION ALL
      SELECT 'visão ' || c.oid::regclass, pg_get_viewdef(c.oid) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
       WHERE c.relkind IN ('v', 'm') AND n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema'
      UNION ALL
      SELECT 'padrão de ' || d.adrelid::regclass || '.' || a.attname, pg_get_expr(d.adbin, d.adrelid) FROM pg_attrdef d
        JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum
      UNION ALL
      SELECT 'restrição ' || k.conname || ' de ' || k.conrelid::regclass, pg_get_constraintdef(k.oid) FROM pg_constraint k
       WHERE k.contype = 'c' AND k.conrelid <> 0
      UNION ALL
      SELECT 'gatilho ' || t.tgname || ' de ' || t.tgrelid::regclass, pg_get_triggerdef(t.oid) FROM pg_trigger t
       WHERE NOT t.tgisinternal AND t.tgqual IS NOT NULL
      UNION ALL
      SELECT 'índice ' || i.indexrelid::regclass, pg_get_indexdef(i.indexrelid) FROM pg_index i
       WHERE i.indexprs IS NOT NULL OR i.indpred IS NOT NULL)
    SELECT f.objeto, coalesce(m[1], 'variável ' || m[2]),
           coalesce(m[1], (regexp_match(f.texto, '\m' || m[2] || '\s+(?:text\s*)?:=\s*''([^'']*)''', 'i'))[1], '')
      FROM fontes f, regexp_matches(f.texto, 'current_setting\s*\(\s*(?:''([^'']*)''|([A-Za-z_][A-Za-z_0-9]*))', 'g') m
     ORDER BY 1, 2)sql");
  std::vector<std::string> decidem;
  std::map<std::string, int> porClasse;
  for (const auto& l : lidas) {
    const std::string& nome = l.at(2);  // the setting, or a dynamic name's fixed start
    std::string classe;
    if (nome == "quorvane.sessao") classe = "a chave do registro da sessão";
    else if (nome.rfind("quorvane_chave.t", 0) == 0) classe = "a corrida de chaves da rede, dentro do seu espaço";
    else if (nome.rfind("quorvane_numero.t", 0) == 0) classe = "a corrida de números da empresa, do seu contador para cima";
    else if (!nome.empty() && nome.find('.') == std::string::npos) classe = "do PostgreSQL";
    if (classe.empty()) decidem.push_back(l.at(0) + " lê " + l.at(1));
    ++porClasse[classe.empty() ? "decide" : classe];
    std::cout << "[configuração lida] " << l.at(0) << ": " << l.at(1) << " (" << (classe.empty() ? "DECIDE" : classe) << ")\n";
  }
  for (const auto& [classe, n] : porClasse) std::cout << "[configurações lidas] " << classe << ": " << n << "\n";
  EXPECT_GT(lidas.size(), 0u);
  EXPECT_EQ(decidem.size(), 0u) << [&] {
    std::string s;
    for (const auto& d : decidem) s += d + "\n";
    return s;
  }();
}

// The program's role straight on the database with a session of its own company (a), every setting
// that once named whom it serves set to the victim's (b): it reads none of b's rows and writes none,
// its save's record is its own network's (b's records untouched, so b's save never runs twice), it
// makes no branch in b's network, and the numbering lock it takes is its own company's.
TEST(RedesApartadas, ASettingAStatementSetsReachesNoOtherNetwork) {
  QV_REQUIRE_SERVER(env);
  if (env->sqlDsn.empty()) GTEST_SKIP() << "the fixture has no role of the program's own";
  const std::int64_t a = 7600000 + qvtest::uniqueNumber(2), b = a + 1;
  const std::string ea = std::to_string(a), eb = std::to_string(b);
  const std::string sessaoA = qvtest::sessionOfCompany(*env, a, a);
  ASSERT_FALSE(sessaoA.empty());
  for (const auto& e : {ea, eb})
    qvtest::ownerSql(*env, "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + e +
                               ", 'REDE DE TESTE') ON CONFLICT DO NOTHING; INSERT INTO public.empresa (emp_cd_empresa, "
                               "emp_ds_razao, emp_cd_rede) VALUES (" + e + ", 'EMPRESA " + e + "', " + e + ") ON CONFLICT DO NOTHING");
  // b's administrator, who may make branches, and a customer and a recorded save of b's.
  const std::string adminB = Um(*env, "WITH u AS (INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_fl_status, "
                                       "usu_fl_excluido) VALUES ('ADMIN B', 'QV.ADMIN.B', " + eb + ", 'S', 'N') RETURNING usu_cd_usuario) "
                                       "INSERT INTO public.sistema_permissao (spe_cd_usuario, spe_cd_modulo, spe_cd_rotina, spe_fl_permissao) "
                                       "SELECT usu_cd_usuario, 603, 3, 1 FROM u RETURNING spe_cd_usuario");
  qvtest::ownerSql(*env, "INSERT INTO public.pessoa (pes_ds_nome, pes_cd_rede) VALUES ('CLIENTE DE B', " + eb + "); "
                         "INSERT INTO sigilo.pedido_gravado (red_cd_rede, usu_cd_usuario, ped_ds_pedido, ped_bl_resumo, "
                         "ped_nr_codificacao, ped_bl_resposta) VALUES (" + eb + ", " + adminB + ", 'gravacao-de-b-0000000001', "
                         "sha256('b'), 0, 'resposta de b')");
  PapelDireto direto(*env, sessaoA);
  const std::string forjadas = Forjadas(eb, eb, adminB);
  const auto lida = direto.Roda(forjadas, "SELECT count(*) FROM public.pessoa WHERE pes_cd_rede = " + eb);
  EXPECT_EQ(lida.valor, "0") << "b's customers read by a's session: " << lida.erro;
  const auto escrita = direto.Roda(forjadas, "INSERT INTO public.pedido (ped_cd_empresa) VALUES (" + eb + ")", true);
  EXPECT_EQ(escrita.sqlstate, "42501") << "an order written for b: " << escrita.erro;
  const auto vista = direto.Roda(forjadas, "SELECT count(*) FROM public.pedido_gravado('gravacao-de-b-0000000001', sha256('b'))");
  EXPECT_EQ(vista.valor, "0") << "b's recorded save answered to a: " << vista.erro;
  for (int i = 0; i < 20; ++i)
    direto.Roda(forjadas, "SELECT public.grava_pedido('forjada-de-a-" + std::to_string(1000000000 + i) +
                              "', sha256('a'), 0::smallint, 'x'::bytea)", true);
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM sigilo.pedido_gravado WHERE red_cd_rede = " + eb), "1")
      << "records written under b's network";
  const auto filial = direto.Roda(forjadas, "SELECT empresa FROM acesso.cria_filial('{\"emp_ds_razao\": \"FILIAL FORJADA\", "
                                            "\"emp_ds_cnpj\": \"" + qvtest::Cnpj(960000 + a) + "\"}'::jsonb, 'U', 'U', NULL, 'x', NULL, "
                                            "ARRAY[603,3]::bigint[])", true);
  EXPECT_EQ(filial.sqlstate, "42501") << "a branch made by a forged administrator: " << filial.valor;
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.empresa WHERE emp_ds_razao = 'FILIAL FORJADA'"), "0");
  // The numbering lock a's session takes is a's: b's own stays free meanwhile.
  PGconn* trava = PQconnectdb(env->sqlDsn.c_str());
  PQclear(PQexec(trava, ("BEGIN; SET LOCAL quorvane.sessao = '" + qv::text::Sha256Hex(sessaoA) + "'; " + forjadas +
                         "SELECT public.trava_numeracao('nfe:teste')").c_str()));
  EXPECT_EQ(Um(*env, "SELECT pg_try_advisory_xact_lock(hashtextextended('numeracao:nfe:teste', " + eb + "))"), "t")
      << "b's numbering held by a's session";
  PQclear(PQexec(trava, "ROLLBACK"));
  PQfinish(trava);
  qvtest::ownerSql(*env, "DELETE FROM sigilo.pedido_gravado WHERE red_cd_rede IN (" + ea + ", " + eb + ")");
  qvtest::apagaEmpresa(*env, a, a);
  qvtest::apagaEmpresa(*env, b, b);
}

namespace {

// What one function's calls left: its statement's failure (empty when the calls ran), and the locks of
// the shared table the calling session held at the statement's end and once it committed.
struct Chamadas {
  std::string funcao, falha, sqlstate;
  long long presas = 0, depois = 0;
  double segundos = 0;
};

// The functions the program's role may call that take a lock (their text, or that of a function they
// call, takes an advisory lock or locks rows, or a table), found in the catalogue, each with a call of
// the attacker's choosing for the n-th of its calls: a number n wherever a number goes, a text of it
// wherever a text does, the session's company wherever a company is named, and the key forms their
// table's.
std::vector<std::pair<std::string, std::string>> ChamadasQueTravam(const qvtest::ServerEnv& env, const std::string& empresa) {
  const auto achadas = qvtest::ownerSql(env, R"sql(
    WITH RECURSIVE fn AS (
      SELECT p.oid, p.proname, p.prosrc FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
       WHERE n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema'
         AND p.prolang IN (SELECT oid FROM pg_language WHERE lanname IN ('sql', 'plpgsql'))),
    chama AS (SELECT a.oid AS de, b.oid AS para FROM fn a JOIN fn b ON a.oid <> b.oid AND a.prosrc ~ ('\m' || b.proname || '\s*\(')),
    alcance (raiz, oid, fundo) AS (
      SELECT p.oid, p.oid, 0 FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
       WHERE has_function_privilege('quorvane_sql', p.oid, 'EXECUTE') AND has_schema_privilege('quorvane_sql', n.oid, 'USAGE')
         AND n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema' AND p.prorettype <> 'trigger'::regtype
         AND p.prokind = 'f'
      UNION
      SELECT a.raiz, c.para, a.fundo + 1 FROM alcance a JOIN chama c ON c.de = a.oid WHERE a.fundo < 8)
    SELECT DISTINCT ON (a.raiz) n.nspname, p.proname, coalesce(array_to_string(p.proargnames, ','), ''),
           coalesce((SELECT string_agg(format_type(t, NULL), ',' ORDER BY o) FROM unnest(p.proargtypes::oid[]) WITH ORDINALITY x(t, o)), '')
      FROM alcance a JOIN fn f ON f.oid = a.oid JOIN pg_proc p ON p.oid = a.raiz JOIN pg_namespace n ON n.oid = p.pronamespace
     WHERE f.prosrc ~* 'pg_(try_)?advisory|\mFOR\s+(NO\s+KEY\s+)?UPDATE\M|\mFOR\s+(KEY\s+)?SHARE\M|\mLOCK\s+TABLE\M'
     ORDER BY a.raiz)sql");
  const auto parte = [](const std::string& s) {
    std::vector<std::string> v;
    std::size_t at = 0;
    while (!s.empty() && at <= s.size()) {
      const auto virgula = std::min(s.find(',', at), s.size());
      v.push_back(s.substr(at, virgula - at));
      at = virgula + 1;
    }
    return v;
  };
  std::vector<std::pair<std::string, std::string>> chamadas;
  for (const auto& f : achadas) {
    const auto nomes = parte(f.at(2)), tipos = parte(f.at(3));
    std::string args;
    for (std::size_t k = 0; k < tipos.size(); ++k) {
      const std::string nome = k < nomes.size() ? nomes[k] : "", &tipo = tipos[k];
      std::string v;
      const bool numero = tipo == "bigint" || tipo == "integer" || tipo == "smallint" || tipo == "numeric";
      if (numero && nome.find("empresa") != std::string::npos) v = empresa;
      else if (nome == "tabela" || nome == "seq") v = tipo == "regclass" ? "'public.pedido'::regclass" : "'public.pedido'";
      else if (nome == "coluna") v = "'ped_cd_pedido'";
      else if (nome == "quantas" || nome == "n") v = "1";
      else if (tipo == "boolean") v = "true";
      else if (tipo == "text" || tipo == "character varying" || tipo == "name") v = "('x' || i)";
      else if (numero) v = "i";
      else if (tipo.size() > 2 && tipo.compare(tipo.size() - 2, 2, "[]") == 0) v = "ARRAY[i]";
      else if (tipo == "date") v = "current_date";
      else if (tipo.rfind("timestamp", 0) == 0) v = "localtimestamp";
      else if (tipo == "jsonb" || tipo == "json") v = "'{}'";
      else if (tipo == "bytea") v = "'\\x00'::bytea";
      else v = "NULL";
      args += (args.empty() ? "" : ", ") + v + "::" + tipo;
    }
    chamadas.emplace_back(f.at(0) + "." + f.at(1), f.at(0) + "." + f.at(1) + "(" + args + ")");
  }
  return chamadas;
}

}  // namespace

// 20,000 calls of every function the program's role may call that takes a lock (found in the
// catalogue), from one session of that role straight on the database, each function's in one
// transaction with arguments the attacker chose: another network's saves and logins through the server
// meanwhile all pass; no call fills the shared lock table (53200); the session holds at most 300 of
// its locks at the end of any function's 20,000 calls, and none once they commit (today a generation's
// lock of any kind stayed with the session after its transaction, 20,000 of them; the numbering's lock
// took one of the table for each series named, 20,000 within one transaction; and the other network's
// saves failed 559 of 562 while they stood).
TEST(RedesApartadas, TwentyThousandLocksOfOneSessionCostOtherNetworksNothing) {
  QV_REQUIRE_SERVER(env);
  if (env->sqlDsn.empty()) GTEST_SKIP() << "the fixture has no role of the program's own";
  const std::int64_t a = 7900000 + qvtest::uniqueNumber();
  const std::string ea = std::to_string(a);
  const std::string sessao = qvtest::sessionOfCompany(*env, a, a);
  ASSERT_FALSE(sessao.empty());
  // The other network: registered as its workstation would, saving and logging in all along.
  Anonimo anonimo(*env);
  const auto outra = anonimo.post("cadastro/rede", qvtest::Rede(qvtest::Cnpj(990000 + qvtest::uniqueNumber()), "VIZINHA", "VIZINHA1").dump());
  ASSERT_EQ(outra.status, 200) << outra.body.dump();
  const std::int64_t vizinha = outra.body["empresa"].get<std::int64_t>();
  std::atomic<bool> fim{false};
  std::atomic<int> gravacoes{0}, entradas{0};
  std::mutex m;
  std::vector<std::string> falhas;
  std::thread vizinhos([&] {
    ServerClient cl(*env);
    for (int k = 0; !fim; ++k) {
      if (k % 10 == 0) {
        cl.session.clear();
        const auto e = cl.post("login/verifica", json{{"empresa", vizinha}, {"login", "ADMIN"}, {"senha", "VIZINHA1"}}.dump());
        ++entradas;
        if (e.status != 200 || !e.body.value("ok", false)) {
          std::lock_guard l(m);
          falhas.push_back("login: " + std::to_string(e.status) + " " + e.body.dump());
        }
        continue;
      }
      const auto g = cl.executa({"INSERT INTO public.pedido (ped_cd_empresa) VALUES (" + std::to_string(vizinha) + ")"});
      ++gravacoes;
      if (g.status != 200) {
        std::lock_guard l(m);
        falhas.push_back("save: " + std::to_string(g.status) + " " + g.body.dump());
      }
    }
  });
  // A failed assertion or a thrown query below still stops the other network and joins it.
  struct Junta {
    std::atomic<bool>& fim;
    std::thread& t;
    ~Junta() {
      fim = true;
      if (t.joinable()) t.join();
    }
  } junta{fim, vizinhos};
  PGconn* c = PQconnectdb(env->sqlDsn.c_str());
  ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
  const std::string pid = PQbackendPID(c) ? std::to_string(PQbackendPID(c)) : "0";
  const auto travadas = [&](const char* tipos) {
    return std::stoll(Um(*env, "SELECT count(*) FROM pg_locks WHERE pid = " + pid + " AND locktype IN (" + tipos + ")"));
  };
  auto chamadas = ChamadasQueTravam(*env, ea);
  // The generation's kinds, called as the server calls them, beside the kinds of the attacker's choosing.
  chamadas.emplace_back("public.trava_geracao (os tipos)", "public.trava_geracao((165001 + i % 4)::integer, " + ea + "::bigint)");
  std::vector<Chamadas> feitas;
  for (const auto& [funcao, chamada] : chamadas) {
    Chamadas r;
    r.funcao = funcao;
    const auto inicio = std::chrono::steady_clock::now();
    PQclear(PQexec(c, ("BEGIN; SET LOCAL quorvane.sessao = '" + qv::text::Sha256Hex(sessao) + "'").c_str()));
    // A call for each row (the subquery names the row's number, and its answer is read), so none is
    // left out nor made once for all.
    PGresult* q = PQexec(c, ("SELECT count(*) FROM generate_series(1, 20000) i, LATERAL (SELECT (" + chamada +
                             ")::text AS r WHERE i > 0 OFFSET 0) x WHERE x.r IS DISTINCT FROM '-'").c_str());
    if (PQresultStatus(q) != PGRES_TUPLES_OK) {
      const char* e = PQresultErrorField(q, PG_DIAG_SQLSTATE);
      const char* msg = PQresultErrorField(q, PG_DIAG_MESSAGE_PRIMARY);
      r.sqlstate = e ? e : "?";
      r.falha = msg ? msg : "";
    }
    PQclear(q);
    r.presas = travadas("'advisory', 'transactionid', 'tuple', 'object', 'page', 'userlock'");
    PQclear(PQexec(c, r.falha.empty() ? "COMMIT" : "ROLLBACK"));
    r.depois = travadas("'advisory', 'tuple', 'object', 'userlock'");
    r.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    std::cout << "[20.000 chamadas] " << funcao << ": " << (r.falha.empty() ? "feitas" : "recusada (" + r.sqlstate + "): " + r.falha)
              << "; travas da sessão ao fim: " << r.presas << ", depois do fim da transação: " << r.depois << " ("
              << r.segundos << " s)\n";
    feitas.push_back(r);
  }
  PQfinish(c);
  fim = true;
  vizinhos.join();
  EXPECT_GT(chamadas.size(), 10u) << "the catalogue names fewer functions that lock than the schema has";
  for (const auto& r : feitas) {
    EXPECT_NE(r.sqlstate.substr(0, 2), "53") << r.funcao << " filled the shared lock table: " << r.falha;
    EXPECT_LE(r.presas, 300) << r.funcao << ": the session held that many locks of the shared table";
    EXPECT_EQ(r.depois, 0) << r.funcao << ": locks outlived the transaction that took them";
  }
  std::cout << "[20.000 chamadas] a outra rede: " << gravacoes.load() << " gravações e " << entradas.load() << " entradas, "
            << falhas.size() << " falharam\n";
  EXPECT_GT(gravacoes.load(), 0);
  EXPECT_GT(entradas.load(), 0);
  EXPECT_TRUE(falhas.empty()) << falhas.size() << " of the other network's " << gravacoes.load() << " saves and " << entradas.load()
                              << " logins failed, the first: " << (falhas.empty() ? "" : falhas.front());
  qvtest::ownerSql(*env, "DELETE FROM sigilo.trava_de_numeracao WHERE tdn_cd_escopo = " + ea +
                             "; DELETE FROM sigilo.numeracoes_do_escopo WHERE nde_cd_escopo = " + ea +
                             "; DELETE FROM sigilo.geracao_em_curso WHERE gec_cd_empresa = " + ea);
  qvtest::apagaEmpresa(*env, a, a);
  qvtest::apagaEmpresa(*env, vizinha, outra.body["rede"].get<std::int64_t>());
}

// A key step left open: the program's role straight on the database draws a key of its network's orders
// in a transaction it keeps open for 10 s; meanwhile the network's workstations save orders whose keys
// the server draws past its blocks (a chain's step of 3,000 keys, drawn alone), and all are answered
// while that transaction stands (today every one waited for its commit, on the count's row it held).
TEST(RedesApartadas, AKeyStepLeftOpenHoldsNoSaveOfItsNetwork) {
  QV_REQUIRE_SERVER(env);
  if (env->sqlDsn.empty()) GTEST_SKIP() << "the fixture has no role of the program's own";
  const std::int64_t e = 7950000 + qvtest::uniqueNumber();
  const std::string es = std::to_string(e);
  const std::string sessao = qvtest::sessionOfCompany(*env, e, e);
  ASSERT_FALSE(sessao.empty());
  PGconn* aberta = PQconnectdb(env->sqlDsn.c_str());
  ASSERT_EQ(PQstatus(aberta), CONNECTION_OK);
  PGresult* passo = PQexec(aberta, ("BEGIN; SET LOCAL quorvane.sessao = '" + qv::text::Sha256Hex(sessao) +
                                    "'; SELECT public.passo_de_chaves('public.pedido', 1)").c_str());
  ASSERT_EQ(PQresultStatus(passo), PGRES_TUPLES_OK) << PQresultErrorMessage(passo);
  PQclear(passo);
  const auto aberturas = std::chrono::steady_clock::now();
  std::atomic<int> feitas{0}, falhas{0};
  std::string primeira;
  std::mutex m;
  std::vector<std::thread> estacoes;
  for (int k = 0; k < 4; ++k)
    estacoes.emplace_back([&] {
      ServerClient cl(*env);
      cl.session = sessao;
      for (int i = 0; i < 5; ++i) {
        const auto a = cl.cadeia(json::array(
            {Passo("k", "public.pedido", 3000),
             {{"sql", "INSERT INTO public.pedido (ped_cd_pedido, ped_cd_empresa) VALUES ($1, " + es + ")"}, {"parametros", {"k[1].chave"}}}}));
        ++feitas;
        if (a.status != 200) {
          ++falhas;
          std::lock_guard l(m);
          if (primeira.empty()) primeira = std::to_string(a.status) + " " + a.body.dump();
        }
      }
    });
  // The saves are looked at while the transaction is still open, however slow the machine: it stays
  // open 10 s, or longer until the saves end (they would have waited for it to end).
  for (auto& t : estacoes) t.join();
  const double respondidas = std::chrono::duration<double>(std::chrono::steady_clock::now() - aberturas).count();
  EXPECT_EQ(PQtransactionStatus(aberta), PQTRANS_INTRANS) << "the key step's transaction ended before the saves";
  std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, 10000 - static_cast<int>(respondidas * 1000))));
  PQclear(PQexec(aberta, "COMMIT"));
  PQfinish(aberta);
  std::cout << "[passo de chaves aberto] " << feitas.load() << " gravações respondidas em " << respondidas
            << " s com a transação aberta, " << falhas.load() << " falharam\n";
  EXPECT_EQ(feitas.load(), 20);
  EXPECT_EQ(falhas.load(), 0) << primeira;
  EXPECT_EQ(Um(*env, "SELECT count(DISTINCT ped_cd_pedido) FROM public.pedido WHERE ped_cd_empresa = " + es), "20");
  qvtest::apagaEmpresa(*env, e, e);
}

// A network writes 2,000 users' codes a day at most, and a save made to fail after writing its users
// spends none: 600 users in a save that fails at its last statement, then the same 600 in one that
// commits take the codes the first was given (the users' sequence moved 600, not 1,200), then 1,400
// more; the 2,001st user is refused (54000), and another network writes its users meanwhile (today a
// network wrote and deleted users at 288,152 codes a minute, the count all networks share, and a
// failed save spent its codes for good).
TEST(RedesApartadas, ANetworkWritesAtMostTwoThousandUserCodesADay) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t a = 7970000 + qvtest::uniqueNumber(2), b = a + 1;
  const std::string ea = std::to_string(a), eb = std::to_string(b);
  ServerClient ca(*env), cb(*env);
  ca.session = qvtest::sessionOfCompany(*env, a, a);
  cb.session = qvtest::sessionOfCompany(*env, b, b);
  // The users' rows name their company's row.
  for (const auto& e : {ea, eb})
    qvtest::ownerSql(*env, "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + e + ", 'REDE DE TESTE') ON CONFLICT "
                           "DO NOTHING; INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + e +
                           ", 'EMPRESA DE TESTE', " + e + ") ON CONFLICT DO NOTHING");
  const auto usuarios = [](const std::string& empresa, int de, int quantos) {
    std::string v;
    for (int i = de; i < de + quantos; ++i)
      v += std::string(v.empty() ? "" : ", ") + "('USUARIO " + std::to_string(i) + "', 'QV.CURTO." + empresa + "." +
           std::to_string(i) + "', " + empresa + ")";
    return "INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa) VALUES " + v;
  };
  const auto sequencia = [&] { return std::stoll(Um(*env, "SELECT last_value FROM public.usuario_usu_cd_usuario_seq")); };
  const auto falha = ca.executa({usuarios(ea, 0, 600), "SELECT 1 / 0"});
  EXPECT_EQ(falha.status, 422) << falha.body.dump();
  const long long antes = sequencia();
  const auto feita = ca.executa({usuarios(ea, 0, 600)});
  ASSERT_EQ(feita.status, 200) << feita.body.dump();
  // The sequence is every network's: other tests' registrations beside move it by a few, the 600 drawn anew by 600.
  EXPECT_LT(sequencia() - antes, 600) << "the save that committed drew codes anew in place of the failed save's";
  for (int k = 0; k < 2; ++k) ASSERT_EQ(ca.executa({usuarios(ea, 600 + k * 700, 700)}).status, 200);
  const auto alem = ca.executa({usuarios(ea, 2000, 1)});
  EXPECT_EQ(alem.status, 422) << alem.body.dump();
  EXPECT_EQ(alem.body.value("sqlstate", ""), "54000") << alem.body.dump();
  EXPECT_NE(alem.body.value("erro", "").find("2000 por dia"), std::string::npos) << alem.body.dump();
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.usuario WHERE usu_cd_empresa = " + ea + " AND usu_ds_login LIKE 'QV.CURTO.%'"), "2000");
  const auto outra = cb.executa({usuarios(eb, 0, 5)});
  EXPECT_EQ(outra.status, 200) << outra.body.dump();
  qvtest::ownerSql(*env, "DELETE FROM public.usuario WHERE usu_ds_login LIKE 'QV.CURTO." + ea + ".%' OR usu_ds_login LIKE 'QV.CURTO." + eb +
                             ".%'; DELETE FROM sigilo.codigo_curto_tirado WHERE red_cd_rede IN (" + ea + ", " + eb +
                             "); DELETE FROM sigilo.codigo_curto_contagem WHERE red_cd_rede IN (" + ea + ", " + eb + ")");
  qvtest::apagaEmpresa(*env, a, a);
  qvtest::apagaEmpresa(*env, b, b);
}

// The national tables are the installation's: a network registered a minute before, its administrator
// holding every right it chose (the load's among them), loads none (today its file replaced the CFOPs'
// wording every company read, and its file's name showed in every company's window); the operating
// network's user (the development network, `rede_operadora`) loads; and the list shows no file name a
// tenant typed, to any company.
TEST(RedesApartadas, TheNationalTablesAreTheOperatorsAlone) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t n = qvtest::uniqueNumber();
  Anonimo anonimo(*env);
  auto corpo = qvtest::Rede(qvtest::Cnpj(970000 + n), "INQUILINA " + std::to_string(n), "INQUILINA1");
  corpo["permissoes"].push_back({617, 1});
  corpo["permissoes"].push_back({617, 2});
  const auto registrada = anonimo.post("cadastro/rede", corpo.dump());
  ASSERT_EQ(registrada.status, 200) << registrada.body.dump();
  const std::int64_t empresa = registrada.body["empresa"].get<std::int64_t>();
  ServerClient inquilina(*env);
  inquilina.session.clear();
  const auto entrou =
      inquilina.post("login/verifica", json{{"empresa", empresa}, {"login", "ADMIN"}, {"senha", "INQUILINA1"}}.dump());
  ASSERT_TRUE(entrou.status == 200 && entrou.body.value("ok", false)) << entrou.body.dump();
  const std::string cfop = "cfop;descricao\n5101;=HYPERLINK(\"http://exemplo.invalid\")\n";
  const std::string antes = Um(*env, "SELECT cfo_ds_descricao FROM auxiliares.cfop WHERE cfo_ds_cfop = '5.101'");
  const auto recusada = inquilina.post(
      "tabelas/carga",
      json{{"tabela", "CFOP"}, {"arquivo", "AVISO URGENTE - ligue 0800"}, {"conteudo", qv::data::base64::Encode(cfop)}}.dump());
  EXPECT_EQ(recusada.status, 403) << recusada.body.dump();
  EXPECT_NE(recusada.body.value("erro", "").find("rede_operadora"), std::string::npos) << recusada.body.dump();
  EXPECT_EQ(Um(*env, "SELECT cfo_ds_descricao FROM auxiliares.cfop WHERE cfo_ds_cfop = '5.101'"), antes);
  const auto listaDela = inquilina.post("tabelas/lista", "{}");
  ASSERT_EQ(listaDela.status, 200);
  EXPECT_FALSE(listaDela.body["pode_carregar"].get<bool>());

  // The operator's load is taken: the program's own NBS file, which changes nothing.
  ServerClient operador(*env);
  const auto tomada = operador.post(
      "tabelas/carga", json{{"tabela", "NBS"}, {"arquivo", "nbs.csv"},
                            {"conteudo", qv::data::base64::Encode(*qv::text::LeArquivo(QV_PROJETO "/data/nbs.csv"))}}
                           .dump());
  EXPECT_EQ(tomada.status, 200) << tomada.body.dump();

  // A load a tenant's window made before (its record, written as the owner): its file's name reaches
  // no list, the tenant's own nor the operator's.
  qvtest::ownerSql(*env, "INSERT INTO sigilo.carga_tabela_oficial (cto_ds_tabela, cto_fl_origem, cto_ds_arquivo, cto_ds_digest, "
                         "cto_cd_usuario, cto_cd_empresa, cto_nr_lidas, cto_nr_incluidas, cto_nr_alteradas, cto_nr_retiradas) "
                         "VALUES ('CLASSERISCO', 'janela', 'AVISO URGENTE - ligue 0800', repeat('0', 64), " +
                             registrada.body["usuario"].dump() + ", " + std::to_string(empresa) + ", 1, 0, 1, 0)");
  for (auto* cliente : {&inquilina, &operador}) {
    const auto lista = cliente->post("tabelas/lista", "{}");
    ASSERT_EQ(lista.status, 200) << lista.body.dump();
    EXPECT_EQ(lista.body.dump().find("AVISO URGENTE"), std::string::npos) << lista.body.dump();
    bool vista = false;
    for (const auto& t : lista.body["tabelas"])
      if (t["nome"] == "CLASSERISCO" && t["ultima"].is_object()) vista = t["ultima"]["arquivo"].is_null();
    EXPECT_TRUE(vista) << "the tenant's load, without its name";
  }
  const auto listaDoOperador = operador.post("tabelas/lista", "{}");
  EXPECT_TRUE(listaDoOperador.body["pode_carregar"].get<bool>()) << listaDoOperador.body.dump();
  qvtest::ownerSql(*env, "DELETE FROM sigilo.carga_tabela_oficial WHERE cto_cd_empresa = " + std::to_string(empresa));
  qvtest::apagaEmpresa(*env, empresa, registrada.body["rede"].get<std::int64_t>());
}

// Strangers' recovery requests spend only their own bound: from 20 addresses they ask codes for 17
// users of one network, three each, the mails of the day a network has (today that left none, and
// the user's own workstation, holding its token, then got no code); the user's workstation then asks and
// its code is mailed, and so is the network's own mail of the day.
TEST(RedesApartadas, AUsersOwnWorkstationGetsItsCodeWhateverStrangersAsk) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t empresa = 7700000 + qvtest::uniqueNumber();
  const std::string e = std::to_string(empresa);
  std::string usuarios;
  for (int u = 1; u <= 17; ++u)
    usuarios += std::string(u > 1 ? ", " : "") + "('USUARIO " + std::to_string(u) + "', 'U" + std::to_string(u) + "', " + e +
                ", 'S', 'N', 'u" + std::to_string(u) + "." + e + "@estranhos.test')";
  qvtest::ownerSql(*env, "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + e + ", 'REDE'); "
                         "INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + e + ", 'EMPRESA', " + e +
                             "); INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_fl_status, "
                             "usu_fl_excluido, usu_ds_email) VALUES " + usuarios);
  qvtest::definePassword(*env, empresa, "U1", "SEGREDO1");
  ServerClient estacao(*env);
  estacao.session.clear();
  const auto entrada = estacao.post("login/verifica", json{{"empresa", empresa}, {"login", "U1"}, {"senha", "SEGREDO1"}}.dump());
  const std::string ficha = entrada.body.value("ficha", "");
  ASSERT_FALSE(ficha.empty()) << entrada.body.dump();
  const std::string caixa = env->dir + "/correio";
  const std::string dela = "u1." + e + "@estranhos.test";
  const std::string credencial = env->user + ":" + env->password;
  const std::int64_t base = qvtest::uniqueNumber(20);
  for (int k = 0; k < 20; ++k)
    for (int u = 1; u <= 17; ++u) {
      const auto r = qvtest::postFrom(env->port, qvtest::loopbackAddress(94, base + k), env->prefix() + "login/recupera",
                                      json{{"empresa", empresa}, {"usuario", "U" + std::to_string(u)}}.dump(), credencial);
      if (r.status == 0) GTEST_SKIP() << "the machine lends no loopback address of its own";
    }
  // The strangers' mails went (the queue is the server's own thread's: waited for).
  std::size_t antes = 0;
  for (int i = 0; i < 100 && (antes = qvtest::mailsTo(caixa, dela).size()) < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  antes = qvtest::mailsTo(caixa, dela).size();
  EXPECT_EQ(antes, 3u) << "the strangers' mails of the hour to one user";
  const auto pede = estacao.post("login/recupera", json{{"empresa", empresa}, {"usuario", "U1"}, {"ficha", ficha}}.dump());
  ASSERT_EQ(pede.status, 200) << pede.body.dump();
  EXPECT_EQ(qvtest::nextCode(caixa, dela, antes).size(), 6u) << "the user's own workstation got no code";
  qvtest::ownerSql(*env, "DELETE FROM sigilo.correio_rede_dia WHERE cor_cd_rede = " + e +
                             "; DELETE FROM sigilo.correio_anonimo_dia WHERE coa_cd_rede = " + e);
  qvtest::apagaEmpresa(*env, empresa, empresa);
}

// The reports' lane of a server as `pool` 8 gives it (4 connections), each network's part a quarter of
// it: three networks flood it, each with six reports at once (today the first took two of the four and
// the other two the rest, and a fourth network's report waited for one of theirs to end); a fourth
// network's report is answered while every flooding report still runs. The flooding reports read tables
// the test holds locked, one a network, so they run until the test lets them go, however slow the
// machine: nothing here races a clock.
class FaixaDeRelatorios : public qvtest::OwnServer {};

TEST_F(FaixaDeRelatorios, EveryNetworkFindsAConnectionWhileOthersFloodIt) {
  QV_REQUIRE_SERVER(env);
  if (env->sqlDsn.empty()) GTEST_SKIP() << "the fixture has no role of the program's own";
  auto c = settings(*env);
  c.poolSize = 8;
  c.threads = 96;
  // The flooding reports wait on the lock for as long as the test takes to look: no time-out of the
  // request, the statement or the wait for a connection may end them first.
  c.requestTimeout = c.statementTimeout = c.poolWait = 300;
  // The tables are made before the server starts: nothing of the server meets them new while locked.
  const std::int64_t base = 7800000 + qvtest::uniqueNumber(4);
  std::vector<std::string> tabelas;
  for (int k = 0; k < 4; ++k) {
    tabelas.push_back("public.faixa_presa_" + std::to_string(base + k));
    qvtest::ownerSql(*env, "CREATE TABLE " + tabelas.back() + " (x integer); GRANT SELECT ON " + tabelas.back() + " TO PUBLIC");
  }
  start(c);
  ASSERT_EQ(c.reportPool(), 4);
  std::vector<std::string> sessoes;
  for (int k = 0; k < 4; ++k) sessoes.push_back(qvtest::sessionOfCompany(*env, base + k, base + k));
  const auto cliente = [&](int k) {
    auto cl = std::make_unique<ServerClient>("127.0.0.1", port, env->code, "teste", "segredo");
    cl->session = sessoes[static_cast<std::size_t>(k)];
    cl->lane = "longa";
    // Longer than every wait of the test below: a flooding report is let go before it is given up.
    cl->readTimeout(std::chrono::seconds(200));
    return cl;
  };
  // Each network's first request answered before the floods, as on a server running since the morning:
  // the workstations' credential checked, each session and its network's share looked up. This test is
  // the lane's; a burst of first requests on a new server has a test of its own
  // (OwnServer.EveryFirstRequestOfANewServersBurstIsAnswered).
  for (int k = 0; k < 4; ++k) {
    const auto primeira = cliente(k)->consulta({"SELECT 1"});
    ASSERT_EQ(primeira.status, 200) << "network " << k + 1 << ": " << primeira.body.dump();
  }
  std::vector<PGconn*> travas;
  for (const auto& t : tabelas) {
    travas.push_back(PQconnectdb(env->pgDsn.c_str()));
    ASSERT_EQ(PQstatus(travas.back()), CONNECTION_OK) << PQerrorMessage(travas.back());
    PQclear(PQexec(travas.back(), ("BEGIN; LOCK TABLE " + t + " IN ACCESS EXCLUSIVE MODE").c_str()));
  }
  // Reports answered before the locks are let go: none may be (a busy answer to a flood is no report's end).
  std::atomic<int> terminados{0};
  std::vector<std::thread> inundacao;
  const auto presos = [&] {
    return Um(*env, "SELECT count(*) FROM pg_stat_activity WHERE application_name = '" + appName +
                        "' AND wait_event_type = 'Lock' AND query LIKE '%faixa_presa_%'");
  };
  const auto esperaPresos = [&](const char* quantos) {
    const auto ate = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (presos() != quantos && std::chrono::steady_clock::now() < ate)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return presos();
  };
  // What the server's connections and anything they wait on are doing, for a failure's message.
  const auto retrato = [&] {
    return Um(*env, "SELECT coalesce(string_agg(format('%s %s %s %s/%s bloqueado por %s: %s', pid, application_name, state, "
                    "wait_event_type, wait_event, pg_blocking_pids(pid), left(query, 80)), E'\\n'), '(nenhuma)') "
                    "FROM pg_stat_activity WHERE application_name = '" + appName + "' OR cardinality(pg_blocking_pids(pid)) > 0");
  };
  const auto inunda = [&](int k) {
    for (int i = 0; i < 6; ++i)
      inundacao.emplace_back([&, k] {
        if (cliente(k)->consulta({"SELECT count(*) FROM " + tabelas[static_cast<std::size_t>(k)]}).status == 200) ++terminados;
      });
  };
  // Three networks flood the lane one after another, each holding its one connection.
  for (int k = 0; k < 3; ++k) {
    inunda(k);
    const std::string esperados = std::to_string(k + 1);
    EXPECT_EQ(esperaPresos(esperados.c_str()), esperados) << "the flooding reports of network " << k + 1 << "; the connections:\n"
                                                          << retrato();
  }
  const auto quarta = cliente(3)->consulta({"SELECT 1"});
  EXPECT_EQ(quarta.status, 200) << quarta.body.dump() << "; the connections:\n" << retrato();
  EXPECT_EQ(terminados.load(), 0) << "a flooding report ended before the fourth network's was answered";
  EXPECT_EQ(presos(), "3") << "the flooding reports still hold their connections";
  for (auto* t : travas) {
    PQclear(PQexec(t, "COMMIT"));
    PQfinish(t);
  }
  for (auto& t : inundacao) t.join();
  // A connection left holding a table fails the test here rather than hang it.
  for (const auto& t : tabelas) qvtest::ownerSql(*env, "SET lock_timeout = '60s'; DROP TABLE " + t);
  for (int k = 0; k < 4; ++k) qvtest::apagaEmpresa(*env, base + k, base + k);
}
