// The database itself keeps a table's keys to the sessions they were handed to. One company's session
// writes keys it chose (the next ones the shared sequence will give, which another company's saves are
// about to take) by every form of writing a row the team found, straight on the database as the
// program's role with nothing in front, and through the server; each is refused by the database, in
// the same words whether the key is held or free, while the other company saves 100 orders the way
// the program does, none of which fails.
#include "server/tests/OwnServer.h"
#include "server/tests/ServerClient.h"
#include "platform/text/Texto.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using nlohmann::json;
using qvtest::ServerClient;

namespace {

std::string Um(const qvtest::ServerEnv& env, const std::string& sql) { return qvtest::ownerSql(env, sql).at(0).at(0); }

json Passo(const std::string& nome, const std::string& tabela, int quantas) {
  return {{"nome", nome}, {"chaves", {{"tabela", tabela}, {"quantas", quantas}}}};
}

// A connection of the program's role straight on the database: a statement runs in a transaction with
// the settings the server gives a logged session's (company, network, user, session), and nothing
// checks its text first.
struct Direto {
  PGconn* c = nullptr;
  std::string ajustes;
  struct Resposta {
    std::string sqlstate, erro, valor;
  };
  Direto(const qvtest::ServerEnv& env, std::int64_t empresa, const std::string& sessao) {
    c = PQconnectdb(env.sqlDsn.c_str());
    const std::string e = std::to_string(empresa);
    ajustes = "SET LOCAL quorvane.empresa = '" + e + "'; SET LOCAL quorvane.rede = '" + e +
              "'; SET LOCAL quorvane.sessao = '" + qv::text::Sha256Hex(sessao) + "'; ";
  }
  ~Direto() { PQfinish(c); }
  // Runs `sql` (one or several statements) and keeps it with `grava`, else rolls it back.
  Resposta Roda(const std::string& sql, bool grava = false) {
    PQclear(PQexec(c, "BEGIN"));
    PGresult* r = PQexec(c, (ajustes + sql).c_str());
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
    PQclear(PQexec(c, "DEALLOCATE ALL"));
    return resposta;
  }
};

// Two companies of their own: the attacker's session (a) and the victim's (b).
struct DuasEmpresas {
  const qvtest::ServerEnv& env;
  std::int64_t a, b;
  std::string ea, eb;
  ServerClient atacante, vitima;
  explicit DuasEmpresas(const qvtest::ServerEnv& e)
      : env(e), a(7300000 + qvtest::uniqueNumber(2)), b(a + 1), ea(std::to_string(a)), eb(std::to_string(b)), atacante(e),
        vitima(e) {
    atacante.session = qvtest::sessionOfCompany(env, a, a);
    vitima.session = qvtest::sessionOfCompany(env, b, b);
  }
  ~DuasEmpresas() {
    try {
      qvtest::apagaEmpresa(env, a, a);
      qvtest::apagaEmpresa(env, b, b);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
  // The victim's 100 orders, saved as the program saves them: every other one a chain whose key step
  // draws the order's key and whose INSERT binds it, the rest leaving the key to the column's default.
  std::thread Salva(std::atomic<int>& falhas, std::string& primeira) {
    return std::thread([this, &falhas, &primeira] {
      for (int i = 0; i < 100; ++i) {
        const auto r = i % 2 ? vitima.cadeia(json::array(
                                   {Passo("k", "public.pedido", 1),
                                    {{"sql", "INSERT INTO public.pedido (ped_cd_pedido, ped_cd_empresa) VALUES ($1, " + eb + ")"},
                                     {"parametros", {"k[1].chave"}}}}))
                             : vitima.executa({"INSERT INTO public.pedido (ped_cd_empresa) VALUES (" + eb + ")"});
        if (r.status != 200 && ++falhas == 1) primeira = r.body.dump();
      }
    });
  }
  std::string Pedidos(const std::string& empresa) {
    return Um(env, "SELECT count(*) FROM public.pedido WHERE ped_cd_empresa = " + empresa);
  }
};

// The forms of writing an order with key `k` for company `e` (a text a statement of its own, or several
// run together).
std::vector<std::string> Formas(const std::string& k, const std::string& e) {
  const std::string t = "public.pedido", colunas = " (ped_cd_pedido, ped_cd_empresa)";
  return {
      "INSERT INTO " + t + colunas + " VALUES (" + k + ", " + e + ")",
      "INSERT INTO " + t + " VALUES (" + k + ", " + e + ")",
      "INSERT INTO " + t + " SELECT * FROM (VALUES (" + k + "::bigint, " + e + "::bigint)) v",
      "INSERT INTO " + t + " SELECT v.* FROM (VALUES (" + k + "::bigint, " + e + "::bigint)) v",
      "INSERT INTO " + t + " SELECT (ROW(" + k + "::bigint, " + e + "::bigint)).*",
      "INSERT INTO " + t + colunas + " SELECT " + k + ", " + e,
      "INSERT INTO " + t + colunas + " SELECT " + k + " + g - 1, " + e + " FROM generate_series(1, 3) g",
      "INSERT INTO " + t + colunas + " VALUES (" + k + ", " + e + ") ON CONFLICT DO NOTHING",
      "INSERT INTO " + t + colunas + " VALUES (" + k + ", " + e + ") ON CONFLICT (ped_cd_pedido) DO UPDATE SET ped_cd_empresa = "
          "EXCLUDED.ped_cd_empresa",
      "WITH x AS (INSERT INTO " + t + colunas + " VALUES (" + k + ", " + e + ") RETURNING 1) SELECT count(*) FROM x",
      "WITH v AS (SELECT " + k + "::bigint AS p, " + e + "::bigint AS q) INSERT INTO " + t + " SELECT * FROM v",
      "INSERT INTO " + t + colunas + " VALUES ((SELECT " + k + "), " + e + ")",
      // A row by its default first (the key it draws is the session's own), then `k`.
      "INSERT INTO " + t + " (ped_cd_empresa) VALUES (" + e + "); INSERT INTO " + t + colunas + " VALUES (" + k + ", " + e + ")",
      "DO $$ BEGIN INSERT INTO " + t + colunas + " VALUES (" + k + ", " + e + "); END $$",
      "CREATE FUNCTION pg_temp.poe(k bigint) RETURNS void LANGUAGE sql AS $f$ INSERT INTO " + t + colunas + " VALUES (k, " + e +
          ") $f$; SELECT pg_temp.poe(" + k + ")",
      "PREPARE poe(bigint) AS INSERT INTO " + t + colunas + " VALUES ($1, " + e + "); EXECUTE poe(" + k + ")",
  };
}

bool Recusada(const std::string& erro) { return erro.find("não foi entregue a esta sessão pelo servidor") != std::string::npos; }

}  // namespace

// Straight on the database as the program's role, with the attacker's session settings and no
// statement check in front: every form writing one of the next keys the sequence gives is refused by
// the database (42501, the same words for a key another company's order holds and for a free one), a
// key handed to the other company's session too, and nothing of them is written; the key its own
// default draws, and a key handed to its own session, are written. Meanwhile the other company's 100
// saves through the server all succeed.
TEST(ChavesNoBanco, NoFormWritesAKeyNotHandedToItsSessionStraightOnTheDatabase) {
  QV_REQUIRE_SERVER(env);
  if (env->sqlDsn.empty()) GTEST_SKIP() << "the fixture has no role of the program's own";
  DuasEmpresas d(*env);
  Direto direto(*env, d.a, d.atacante.session);
  ASSERT_EQ(PQstatus(direto.c), CONNECTION_OK) << PQerrorMessage(direto.c);
  // A key handed to the victim's session and not written yet.
  const auto passo = d.vitima.cadeia(json::array({Passo("k", "public.pedido", 1)}));
  ASSERT_EQ(passo.status, 200) << passo.body.dump();
  const std::string daVitima = std::to_string(passo.body["resultados"][0]["linhas"][0][0].get<std::int64_t>());

  std::atomic<int> falhas{0};
  std::string primeiraFalha;
  std::thread salva = d.Salva(falhas, primeiraFalha);
  int tentadas = 0;
  // Keys beside the latest order written (held by another company, or free), and the key handed to
  // the victim.
  const auto proximas = [&](int adiante) {
    return std::to_string(std::stoll(Um(*env, "SELECT coalesce(max(ped_cd_pedido), 0) FROM public.pedido")) + adiante);
  };
  for (int rodada = 0; rodada < 3; ++rodada)
    for (int forma = 0; forma < static_cast<int>(Formas("0", "0").size()); ++forma)
      for (const std::string& k : {proximas(1), proximas(2 + rodada), daVitima}) {
        const std::string sql = Formas(k, d.ea)[static_cast<std::size_t>(forma)];
        const auto r = direto.Roda(sql);
        ++tentadas;
        EXPECT_EQ(r.sqlstate, "42501") << sql << " -> " << r.erro;
        EXPECT_TRUE(Recusada(r.erro)) << sql << " -> " << r.erro;
      }
  // An UPDATE moving its own order's key to a chosen one.
  const auto propria = direto.Roda("INSERT INTO public.pedido (ped_cd_empresa) VALUES (" + d.ea + ") RETURNING ped_cd_pedido", true);
  ASSERT_EQ(propria.sqlstate, "") << propria.erro;
  for (const std::string& k : {daVitima, std::to_string(std::stoll(propria.valor) + 3)}) {
    const auto r = direto.Roda("UPDATE public.pedido SET ped_cd_pedido = " + k + " WHERE ped_cd_pedido = " + propria.valor);
    EXPECT_EQ(r.sqlstate, "42501") << r.erro;
    EXPECT_TRUE(Recusada(r.erro)) << r.erro;
  }
  salva.join();
  EXPECT_EQ(falhas.load(), 0) << "a save of the other company failed: " << primeiraFalha;
  EXPECT_EQ(d.Pedidos(d.eb), "100");
  EXPECT_EQ(d.Pedidos(d.ea), "1") << "a refused form wrote an order";

  // The same words for a key another company's order holds and for one no order holds.
  const std::string ocupada = Um(*env, "SELECT max(ped_cd_pedido) FROM public.pedido WHERE ped_cd_empresa = " + d.eb);
  const std::string livre = std::to_string(std::stoll(ocupada) + 5000000);
  auto palavras = [&](const std::string& k) {
    std::string erro = direto.Roda(Formas(k, d.ea)[0]).erro;
    if (const auto at = erro.find(k); at != std::string::npos) erro.replace(at, k.size(), "K");
    return erro;
  };
  EXPECT_EQ(palavras(ocupada), palavras(livre));

  // What is the session's passes: the key its own default draws, a key handed to it by a key step
  // (once: written, it is the session's no longer), and the row's other columns changed.
  const auto dela = d.atacante.cadeia(json::array({Passo("k", "public.pedido", 1)}));
  ASSERT_EQ(dela.status, 200) << dela.body.dump();
  const std::string entregue = std::to_string(dela.body["resultados"][0]["linhas"][0][0].get<std::int64_t>());
  EXPECT_EQ(direto.Roda(Formas(entregue, d.ea)[2], true).sqlstate, "");
  EXPECT_EQ(Um(*env, "SELECT ped_cd_empresa FROM public.pedido WHERE ped_cd_pedido = " + entregue), d.ea);
  qvtest::ownerSql(*env, "DELETE FROM public.pedido WHERE ped_cd_pedido = " + entregue);
  EXPECT_EQ(direto.Roda(Formas(entregue, d.ea)[0]).sqlstate, "42501") << "a key is written once";
  EXPECT_EQ(direto.Roda("UPDATE public.pedido SET ped_vl_valorliquido = 1 WHERE ped_cd_pedido = " + propria.valor).sqlstate, "");
  std::cout << "[straight on the database] " << tentadas << " forms refused; the other company's 100 saves, "
            << falhas.load() << " failed" << std::endl;
}

// Through the server, from the attacker's session: the forms the statement check reads no key in
// (a star, ROW(...).*, a CTE's columns) and the others, sent by `executa` and in a chain, are refused
// (by the check or by the database), while the victim's saves all succeed.
TEST(ChavesNoBanco, NoFormWritesAKeyNotHandedToItsSessionThroughTheServer) {
  QV_REQUIRE_SERVER(env);
  DuasEmpresas d(*env);
  std::atomic<int> falhas{0};
  std::string primeiraFalha;
  std::thread salva = d.Salva(falhas, primeiraFalha);
  const std::int64_t proxima = std::stoll(Um(*env, "SELECT last_value FROM public.pedido_ped_cd_pedido_seq"));
  int tentadas = 0;
  for (const std::string& k : {std::to_string(proxima + 1), std::to_string(proxima + 3)})
    for (const auto& forma : Formas(k, d.ea)) {
      if (forma.find("; ") != std::string::npos || forma.rfind("DO ", 0) == 0) continue;  // one statement a command here
      for (const auto& r : {d.atacante.executa({"SELECT 1", forma}),
                            d.atacante.cadeia(json::array({{{"sql", "SELECT 1"}}, {{"sql", forma}}}))}) {
        ++tentadas;
        EXPECT_EQ(r.status, 422) << forma << " -> " << r.body.dump();
        EXPECT_EQ(r.body.value("sqlstate", ""), "42501") << forma << " -> " << r.body.dump();
      }
    }
  salva.join();
  EXPECT_EQ(falhas.load(), 0) << "a save of the other company failed: " << primeiraFalha;
  EXPECT_EQ(d.Pedidos(d.eb), "100");
  EXPECT_EQ(d.Pedidos(d.ea), "0") << "a refused form wrote an order";
  std::cout << "[through the server] " << tentadas << " requests refused; the other company's 100 saves, " << falhas.load()
            << " failed" << std::endl;
}

// The tables the database keeps keys for are found in the catalog: every table of a company or a
// network whose integer column draws its default from a sequence has the check, and a key written by
// the program's role into any of them, not handed to its session, is refused there.
TEST(ChavesNoBanco, EveryTableWithADrawnKeyHasTheCheck) {
  QV_REQUIRE_SERVER(env);
  const auto sem = qvtest::ownerSql(
      *env,
      "SELECT format('%I.%I', n.nspname, c.relname) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
      "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
      "JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum "
      "WHERE c.relkind IN ('r', 'p') AND NOT c.relispartition AND n.nspname NOT LIKE 'pg\\_%' "
      "AND n.nspname NOT IN ('information_schema', 'sigilo', 'chaves', 'tenancia', 'acesso') "
      "AND has_table_privilege('quorvane_sql', c.oid, 'INSERT') AND pg_get_expr(d.adbin, d.adrelid) ~ '^(nextval|chave_nova)\\(' "
      "AND coalesce(public.tenancia_classe(c.oid), '') NOT IN ('C', 'S') "
      // The schema's tables (each is classified, or the start stops), not those other tests make meanwhile.
      "AND EXISTS (SELECT FROM public.tenancia_tabela t WHERE to_regclass(t.tet_ds_tabela) = c.oid) "
      "AND NOT EXISTS (SELECT FROM pg_trigger g WHERE g.tgrelid = c.oid AND g.tgname = 'zz_chave_entregue' "
      "AND strpos('\\000' || encode(g.tgargs, 'escape'), '\\000' || a.attname || '\\000' || "
      "sigilo.sequencia_do_padrao(pg_get_expr(d.adbin, d.adrelid))::oid || "
      "'\\000') > 0) GROUP BY 1 ORDER BY 1");
  std::string nomes;
  for (const auto& l : sem) nomes += l.at(0) + " ";
  EXPECT_TRUE(sem.empty()) << "tables whose drawn key the database does not keep: " << nomes;
  EXPECT_GT(std::stoi(Um(*env, "SELECT count(*) FROM pg_trigger WHERE tgname = 'zz_chave_entregue'")), 100);
  // A table made after the start gets it at the next pass of the catalog, which every start makes: its
  // key's default (a sequence's nextval, or an identity) draws through chave_nova from then on.
  for (const std::string chave : {"bigserial", "bigint GENERATED BY DEFAULT AS IDENTITY"}) {
    const std::string t = qvtest::uniqueName("public.t_chave_nova");
    qvtest::ownerSql(*env, "CREATE TABLE " + t + " (id " + chave + " PRIMARY KEY, n int); INSERT INTO " + t +
                           " (n) VALUES (0); GRANT ALL ON " + t + " TO quorvane_sql");
    EXPECT_EQ(Um(*env, "SELECT sigilo.guarda_chaves_das_tabelas('" + t + "')"), "1") << chave;
    EXPECT_EQ(Um(*env, "SELECT sigilo.guarda_chaves_das_tabelas('" + t + "')"), "0") << chave << ": made again though nothing changed";
    EXPECT_EQ(Um(*env, "SELECT pg_get_expr(d.adbin, d.adrelid) ~ '^chave_nova\\(' FROM pg_attrdef d WHERE d.adrelid = '" + t +
                       "'::regclass"),
              "t")
        << chave;
    if (!env->sqlDsn.empty()) {
      Direto direto(*env, 1, qvtest::loggedSession(*env));
      const auto r = direto.Roda("INSERT INTO " + t + " (id, n) VALUES (424242, 1)");
      EXPECT_EQ(r.sqlstate, "42501") << chave << ": " << r.erro;
      EXPECT_EQ(direto.Roda("INSERT INTO " + t + " (n) VALUES (1)").sqlstate, "") << chave;
    }
    qvtest::ownerSql(*env, "DROP TABLE " + t);
  }
}

namespace {

// Handed ranges of a network of the test's own, written as the owner: `passos` rows for the session
// `hash`, each of `faixas` ranges of one key, handed `idade` ago.
void Entrega(const qvtest::ServerEnv& env, const std::string& hash, std::int64_t rede, int passos, int faixas,
             const std::string& idade) {
  qvtest::ownerSql(env, "INSERT INTO sigilo.chave_faixa (ses_ds_hash, red_cd_rede, che_cd_sequencia, che_cd_tabela, "
                        "chf_fx_chaves, chf_nr_faixas, chf_ts_entrega) SELECT '" + hash + "', " + std::to_string(rede) +
                        ", 'public.pedido_ped_cd_pedido_seq'::regclass, 'public.pedido'::regclass, (SELECT range_agg("
                        "int8range(p * 1000000::bigint + f * 2, p * 1000000::bigint + f * 2, '[]')) FROM generate_series(1, " +
                        std::to_string(faixas) + ") f), " + std::to_string(faixas) + ", LOCALTIMESTAMP - interval '" + idade +
                        "' FROM generate_series(1, " + std::to_string(passos) + ") p");
}

class ArrumacaoDasChaves : public qvtest::OwnServer {};

}  // namespace

// A network's handed keys are bounded: at its bound in count the next key step is refused (54000)
// and draws nothing, and the handed ranges it keeps then, at their most scattered (the bound of
// ranges reached), take less than 10 MB. An expired range counts no more.
TEST(ChavesNoBanco, ANetworksHandedKeysAreBoundedInCountAndStorage) {
  QV_REQUIRE_SERVER(env);
  const std::int64_t a = 7400000 + qvtest::uniqueNumber();
  ServerClient c(*env);
  c.session = qvtest::sessionOfCompany(*env, a, a);
  const std::string hash = qv::text::Sha256Hex(c.session), rede = std::to_string(a);
  const auto limites = qvtest::ownerSql(*env, "SELECT passos, faixas FROM sigilo.chave_limites()").at(0);
  const int passos = std::stoi(limites.at(0)), faixas = std::stoi(limites.at(1));
  // One step short of the bound of steps, its ranges as scattered as the bound of ranges lets them.
  Entrega(*env, hash, a, passos - 1, faixas / passos, "1 minute");
  const auto um = c.cadeia(json::array({Passo("k", "public.pedido", 1)}));
  EXPECT_EQ(um.status, 200) << um.body.dump();
  const auto alem = c.cadeia(json::array({Passo("k", "public.pedido", 1)}));
  EXPECT_EQ(alem.status, 422) << alem.body.dump();
  EXPECT_EQ(alem.body.value("sqlstate", ""), "54000") << alem.body.dump();
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM sigilo.chave_faixa WHERE red_cd_rede = " + rede), std::to_string(passos))
      << "a refused step kept keys";
  const double bytes = std::stod(Um(*env, "SELECT sum(pg_column_size(f.*)) FROM sigilo.chave_faixa f WHERE red_cd_rede = " + rede));
  EXPECT_LT(bytes, 10.0 * 1024 * 1024);
  // On disk, with the indexes: the network's rows copied into an empty table made like the handed
  // keys' own. A network at its cap for an hour (or twelve) holds no more than the bound, whatever
  // it asks.
  const double noDisco = std::stod(Um(
      *env, "CREATE TEMP TABLE faixas_da_rede (LIKE sigilo.chave_faixa INCLUDING ALL); INSERT INTO faixas_da_rede "
            "OVERRIDING SYSTEM VALUE SELECT * FROM sigilo.chave_faixa WHERE red_cd_rede = " + rede +
                "; SELECT pg_total_relation_size('faixas_da_rede')"));
  EXPECT_LT(noDisco, 10.0 * 1024 * 1024) << "one network's handed keys take past 10 MB with their indexes";
  std::cout << "[bounds] " << passos << " handed steps, " << faixas << " ranges: " << bytes / 1024 << " KiB of rows, "
            << noDisco / 1024 << " KiB on disk with the indexes" << std::endl;
  RecordProperty("bytes_at_the_bound", std::to_string(static_cast<long long>(bytes)));
  // Expired, they count no more.
  qvtest::ownerSql(*env, "UPDATE sigilo.chave_faixa SET chf_ts_entrega = chf_ts_entrega - interval '1 day' WHERE red_cd_rede = " + rede);
  const auto depois = c.cadeia(json::array({Passo("k", "public.pedido", 1)}));
  EXPECT_EQ(depois.status, 200) << depois.body.dump();
  qvtest::ownerSql(*env, "DELETE FROM sigilo.chave_faixa WHERE red_cd_rede = " + rede);
}

// An expired session's handed keys and those past their lifetime are the server's housekeeping's to
// remove, on a connection of its own: another company's login leaves them where they are (it pays
// nothing for them), and the housekeeping takes them within a few of its passes, leaving a live
// session's keys and the session itself. The same passes bound a network's recorded saves: past the
// server's `gravacoes_por_rede` its oldest go, and any network's of over a day (one that saves no
// more is left none); another network under the bound keeps every one. (One test: a server with a
// pass a second would take the other's leftovers while it looks at them.)
TEST_F(ArrumacaoDasChaves, ExpiredHandedKeysAndANetworksSavesPastItsBoundGoByTheServersHousekeepingNotByALogin) {
  QV_REQUIRE_SERVER(env);
  if (env->adminPassword.empty()) GTEST_SKIP() << "the fixture has no password for its development user";
  const std::int64_t rede = 7500000 + qvtest::uniqueNumber();
  const std::string r = std::to_string(rede), ida = qvtest::uniqueName("sessao-ida"), viva = qvtest::uniqueName("sessao-viva");
  const std::string hIda = qv::text::Sha256Hex(ida), hViva = qv::text::Sha256Hex(viva);
  const std::string usuario = Um(*env, "SELECT min(usu_cd_usuario) FROM public.usuario WHERE usu_cd_empresa = 1");
  qvtest::ownerSql(*env, "INSERT INTO sigilo.sessao (ses_ds_hash, usu_cd_usuario, emp_cd_empresa, red_cd_rede, ses_ts_uso) VALUES ('" +
                             hIda + "', " + usuario + ", 1, " + r + ", now() - interval '13 hours'), ('" + hViva + "', " +
                             usuario + ", 1, " + r + ", now())");
  Entrega(*env, hIda, rede, 20000, 1, "13 hours");  // the expired session's
  Entrega(*env, hViva, rede, 3, 1, "13 hours");     // a live session's, past their lifetime
  Entrega(*env, hViva, rede, 2, 1, "1 minute");     // a live session's, within it
  const auto conta = [&](const std::string& hash) {
    return Um(*env, "SELECT count(*) FROM sigilo.chave_faixa WHERE ses_ds_hash = '" + hash + "'");
  };
  // A login of another company through a server whose housekeeping runs no pass.
  auto c = settings(*env);
  c.housekeepingEvery = 0;
  start(c);
  ServerClient cliente("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(cliente, *env));
  EXPECT_EQ(conta(hIda), "20000") << "a login removed another session's keys";
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM sigilo.sessao WHERE ses_ds_hash = '" + hIda + "'"), "1")
      << "a login removed another's expired session";
  TearDown();
  server.reset();
  // Recorded saves, written with the times they were recorded at, so which go follows from the rule.
  const std::string cheia = std::to_string(rede + 1), abaixo = std::to_string(rede + 2), parada = std::to_string(rede + 3);
  constexpr int kLimite = 1000;
  const auto grava = [&](const std::string& de, int quantos, const std::string& idade) {
    qvtest::ownerSql(*env, "INSERT INTO sigilo.pedido_gravado (red_cd_rede, usu_cd_usuario, ped_ds_pedido, ped_ts_gravado) "
                           "SELECT " + de + ", 1, 'limite-' || lpad(i::text, 8, '0'), now() - " + idade +
                           " - i * interval '1 second' FROM generate_series(1, " + std::to_string(quantos) + ") i");
  };
  grava(cheia, kLimite + 3, "interval '0'");  // its three oldest: 1001-1003 s old
  grava(abaixo, kLimite - 1, "interval '0'");
  grava(parada, 2, "interval '2 days'");
  const auto gravadas = [&](const std::string& de, const std::string& onde = "true") {
    return std::stoi(Um(*env, "SELECT count(*) FROM sigilo.pedido_gravado WHERE red_cd_rede = " + de + " AND " + onde));
  };
  // The same server with a pass a second.
  c.housekeepingEvery = 1;
  c.savesPerNetwork = kLimite;
  start(c);
  const auto ate = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while ((conta(hIda) != "0" || conta(hViva) != "2" || gravadas(cheia) != kLimite || gravadas(parada) != 0) &&
         std::chrono::steady_clock::now() < ate)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(conta(hIda), "0");
  EXPECT_EQ(conta(hViva), "2") << "the live session's keys within their lifetime stay, and only they";
  EXPECT_EQ(gravadas(cheia), kLimite);
  EXPECT_EQ(gravadas(cheia, "ped_ds_pedido > 'limite-00001000'"), 0) << "not the oldest went";
  EXPECT_EQ(gravadas(abaixo), kLimite - 1) << "a network under its bound lost records";
  EXPECT_EQ(gravadas(parada), 0) << "a day-old record of a network that saves no more stayed";
  qvtest::ownerSql(*env, "DELETE FROM sigilo.pedido_gravado WHERE red_cd_rede BETWEEN " + cheia + " AND " + parada);
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM sigilo.sessao WHERE ses_ds_hash IN ('" + hIda + "', '" + hViva + "')"), "1");
  qvtest::ownerSql(*env, "DELETE FROM sigilo.chave_faixa WHERE red_cd_rede = " + r + "; DELETE FROM sigilo.sessao WHERE ses_ds_hash = '" +
                             hViva + "'");
}

// No function of the schema takes or answers a company or a network (an argument or result column
// named after one) as an integer narrower than 64 bits, as their keys are: swept in the catalog.
TEST(ChavesNoBanco, NoFunctionTakesACompanyOrANetworkIn32Bits) {
  QV_REQUIRE_SERVER(env);
  const auto estreitas = qvtest::ownerSql(
      *env,
      "SELECT DISTINCT p.oid::regprocedure::text || ' ' || a.nome FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
      "CROSS JOIN LATERAL unnest(p.proargnames, coalesce(p.proallargtypes, p.proargtypes::oid[])) AS a(nome, tipo) "
      "WHERE n.nspname NOT LIKE 'pg\\_%' AND n.nspname <> 'information_schema' "
      "AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e') "
      "AND a.tipo IN ('int2'::regtype, 'int4'::regtype) AND a.nome ~* '(empresa|rede)'");
  std::string nomes;
  for (const auto& l : estreitas) nomes += l.at(0) + "; ";
  EXPECT_TRUE(estreitas.empty()) << nomes;
}

// A text key a workstation writes is unique within its company, not over the server: two companies
// write the same SAT receipt code and the same pre-payment id, each once, both kept (a company's second
// of the same is refused as its own repeat); and every unique key over a text column of a company's or
// a network's table (or a child of one), swept in the catalog, holds the row rule's column (a child's:
// its parent's key, or its copy of the parent's company or network).
TEST(ChavesNoBanco, TextKeysAClientWritesAreUniqueWithinItsCompany) {
  QV_REQUIRE_SERVER(env);
  DuasEmpresas d(*env);
  const std::string codigo = qvtest::uniqueName("CFE"), id = qvtest::uniqueName("PIX");
  const auto escreve = [&](ServerClient& c, const std::string& e) {
    std::vector<int> status;
    status.push_back(c.executa({"INSERT INTO public.sat (sat_cd_sat, sat_cd_empresa) VALUES ('" + codigo + "', " + e + ")"}).status);
    status.push_back(c.cadeia(json::array(
                               {Passo("k", "public.pedido", 1),
                                {{"sql", "INSERT INTO public.pedido (ped_cd_pedido, ped_cd_empresa) VALUES ($1, " + e + ")"},
                                 {"parametros", {"k[1].chave"}}},
                                {{"sql", "INSERT INTO public.pedido_pre_pagamento (ppp_ui_id, ppp_cd_pedido) VALUES ('" + id + "', $1)"},
                                 {"parametros", {"k[1].chave"}}}}))
                         .status);
    return status;
  };
  EXPECT_EQ(escreve(d.atacante, d.ea), (std::vector<int>{200, 200}));
  EXPECT_EQ(escreve(d.vitima, d.eb), (std::vector<int>{200, 200})) << "another company's text key blocked this one's";
  EXPECT_EQ(escreve(d.vitima, d.eb), (std::vector<int>{422, 422})) << "a company's own repeat";
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.sat WHERE sat_cd_sat = '" + codigo + "'"), "2");
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.pedido_pre_pagamento WHERE ppp_ui_id = '" + id + "'"), "2");
  qvtest::ownerSql(*env, "DELETE FROM public.sat WHERE sat_cd_sat = '" + codigo + "'; DELETE FROM public.pedido_pre_pagamento "
                         "WHERE ppp_ui_id = '" + id + "'");

  const auto servidor = qvtest::ownerSql(
      *env,
      "SELECT DISTINCT i.indexrelid::regclass::text FROM public.tenancia_tabela t JOIN pg_class c ON c.oid = to_regclass(t.tet_ds_tabela) "
      "JOIN pg_index i ON i.indrelid = c.oid AND i.indisunique "
      "WHERE t.tet_fl_escopo IN ('E', 'R', 'P') "
      "AND EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attnum = ANY (i.indkey) "
      "AND a.atttypid IN ('text'::regtype, 'varchar'::regtype, 'bpchar'::regtype)) "
      "AND NOT EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attnum = ANY (i.indkey) "
      "AND a.attname IN (t.tet_ds_coluna, 'tenancia_empresa', 'tenancia_rede'))");
  std::string nomes;
  for (const auto& l : servidor) nomes += l.at(0) + " ";
  EXPECT_TRUE(servidor.empty()) << "text keys unique over the server: " << nomes;
}

// One self-registered network's storm of key steps (chains of 10 steps of 100,000 keys, from several
// workstations at once) takes its steps in turn and within its bound of keys a minute, while another
// company saves and logs in: none of the other company's saves or logins fails or is answered busy,
// and the storming network drew no more keys in a minute than its bound. (The times are printed.) The
// other company's first save comes before the storm, so its times are a served company's.
TEST(ChavesNoBanco, OneNetworksStormOfKeyStepsLeavesTheOthersServed) {
  QV_REQUIRE_SERVER(env);
  DuasEmpresas d(*env);
  json tempestade = json::array();
  for (int i = 0; i < 10; ++i) tempestade.push_back(Passo("k" + std::to_string(i), "public.pedido", 100000));
  const auto salva = [&] {
    return d.vitima.cadeia(json::array({Passo("k", "public.pedido", 1),
                                        {{"sql", "INSERT INTO public.pedido (ped_cd_pedido, ped_cd_empresa) VALUES ($1, " + d.eb + ")"},
                                         {"parametros", {"k[1].chave"}}}}));
  };
  ASSERT_EQ(salva().status, 200);
  std::atomic<bool> parar{false};
  std::atomic<int> recusadas{0}, ocupadas{0}, servidas{0};
  std::vector<std::thread> atacantes;
  for (int t = 0; t < 4; ++t)
    atacantes.emplace_back([&] {
      ServerClient c(*env);
      c.session = d.atacante.session;
      while (!parar) {
        const auto r = c.cadeia(tempestade);
        if (r.status == 200) ++servidas;
        else if (r.status == 429) ++ocupadas;
        else if (r.body.value("sqlstate", "") == "54000") ++recusadas;
      }
    });
  std::vector<double> tempos;
  int falhas = 0;
  std::string primeira;
  // Through the storm: until its workstations have sent 12 chains and the other company 30 requests
  // (a minute at most).
  const auto ate = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int i = 0; (i < 30 || servidas + recusadas + ocupadas < 12) && std::chrono::steady_clock::now() < ate; ++i) {
    const auto inicio = std::chrono::steady_clock::now();
    const auto r = i % 10 == 9 ? ServerClient(*env).post("login/verifica",
                                                         json{{"empresa", 1}, {"login", "ADMIN"}, {"senha", env->adminPassword}}.dump())
                               : salva();
    tempos.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
    if (r.status != 200 && !(i % 10 == 9 && env->adminPassword.empty()) && ++falhas == 1) primeira = r.body.dump();
  }
  parar = true;
  for (auto& t : atacantes) t.join();
  EXPECT_EQ(falhas, 0) << primeira;
  const std::string porMinuto = Um(*env, "SELECT coalesce(max(chm_qt_chaves), 0) FROM sigilo.chave_contagem_minuto WHERE red_cd_rede = " + d.ea);
  EXPECT_LE(std::stoll(porMinuto), 1000000);
  const auto lenta = std::max_element(tempos.begin(), tempos.end()) - tempos.begin();
  std::cout << "[storm] the slowest of the other company's requests: #" << lenta << (lenta % 10 == 9 ? " (a login)" : " (a save)")
            << std::endl;
  std::sort(tempos.begin(), tempos.end());
  std::cout << "[storm] the network's chains: " << servidas << " served, " << recusadas << " past its bound, " << ocupadas
            << " busy; its most keys in a minute " << porMinuto << "; the other company's saves and logins: median "
            << tempos[tempos.size() / 2] << " ms, slowest " << tempos.back() << " ms" << std::endl;
}

namespace {

// A drawn key is the millisecond it was drawn in, counted from 2026-01-01 00:00 UTC, times 2^11, plus
// a bit that tells a step's key from a default's and ten low bits: the time is what the key's holder
// knows anyway.
constexpr std::int64_t kEpocaDasChavesMs = 1767225600000;
std::int64_t MsDaChave(std::int64_t chave) { return chave >> 11; }
std::int64_t BaixosDaChave(std::int64_t chave) { return chave & ((std::int64_t{1} << 11) - 1); }
std::int64_t MsAgora() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count() -
         kEpocaDasChavesMs;
}

}  // namespace

// From a second company's session: company A takes one key by a key step and one by a column's
// default, company B then saves N orders (N by their defaults and N by a key step), and A takes its
// two keys again. Were the keys one count over every tenant, A's two steps would differ by N + 1 and
// so would its two defaults; here the keys carry the millisecond they were drawn in (which A knows)
// and low bits that do not move with N: for every N of the table, and every round of it, the gaps
// less N are all different, and the milliseconds are the test's own clock's. Nor does A foresee its next key:
// twenty of its keys in a row (defaults, and steps) differ by no fixed step. And no role but the
// owner reads or moves a key's sequence (nextval, currval, last_value), which would give the count.
TEST(ChavesNoBanco, TwoKeyStepsAroundAnotherCompanysSavesTellNothingOfThem) {
  QV_REQUIRE_SERVER(env);
  if (env->sqlDsn.empty()) GTEST_SKIP() << "the fixture has no role of the program's own";
  DuasEmpresas d(*env);
  Direto a(*env, d.a, d.atacante.session), b(*env, d.b, d.vitima.session);
  const std::string pedidoA = "INSERT INTO public.pedido (ped_cd_empresa) VALUES (" + d.ea + ") RETURNING ped_cd_pedido";
  const auto passoA = [&] {
    const auto r = d.atacante.cadeia(json::array({Passo("k", "public.pedido", 1)}));
    EXPECT_EQ(r.status, 200) << r.body.dump();
    return r.status == 200 ? r.body["resultados"][0]["linhas"][0][0].get<std::int64_t>() : 0;
  };
  const auto padraoA = [&] {
    const auto r = a.Roda(pedidoA);
    EXPECT_EQ(r.sqlstate, "") << r.erro;
    return r.valor.empty() ? 0 : std::stoll(r.valor);
  };
  std::vector<std::int64_t> semN;
  std::cout << "[keys around the other company's saves]     N   step gap       default gap" << std::endl;
  for (const int n : {0, 1, 7, 100, 1000})
    for (int rodada = 0; rodada < 3; ++rodada) {
      const auto antes = MsAgora();
      const std::int64_t p1 = passoA(), d1 = padraoA();
      if (n > 0) {
        const auto salvas = b.Roda("INSERT INTO public.pedido (ped_cd_empresa) SELECT " + d.eb + " FROM generate_series(1, " +
                                       std::to_string(n) + ")",
                                   true);
        ASSERT_EQ(salvas.sqlstate, "") << salvas.erro;
        const auto passo = d.vitima.cadeia(json::array({Passo("k", "public.pedido", n)}));
        ASSERT_EQ(passo.status, 200) << passo.body.dump();
      }
      const std::int64_t p2 = passoA(), d2 = padraoA();
      const auto depois = MsAgora();
      for (const std::int64_t k : {p1, d1, p2, d2}) {
        EXPECT_GE(MsDaChave(k), antes - 1000) << k;
        EXPECT_LE(MsDaChave(k), depois + 1000) << k;
      }
      semN.push_back(p2 - p1 - n);
      semN.push_back(d2 - d1 - n);
      std::cout << "[keys around the other company's saves] " << std::setw(5) << n << std::setw(16) << p2 - p1 << std::setw(16)
                << d2 - d1 << std::endl;
    }
  // Counted keys give one gap less N over and over (the others' draws between, mostly none); these
  // give the elapsed milliseconds and unforeseeable low bits, so two rounds of the same elapsed time
  // may meet by chance (about one in two thousand a pair), but not many.
  std::sort(semN.begin(), semN.end());
  const auto distintos = std::unique(semN.begin(), semN.end()) - semN.begin();
  EXPECT_GE(distintos, 27) << "gaps less N repeat: the keys count";

  // Twenty of A's keys in a row, by its default and by its steps: no fixed step between them.
  for (const bool porPasso : {false, true}) {
    std::vector<std::int64_t> passos;
    std::int64_t anterior = porPasso ? passoA() : padraoA();
    for (int i = 0; i < 20; ++i) {
      const std::int64_t k = porPasso ? passoA() : padraoA();
      passos.push_back(BaixosDaChave(k) - BaixosDaChave(anterior));
      anterior = k;
    }
    std::sort(passos.begin(), passos.end());
    EXPECT_LE(std::count(passos.begin(), passos.end(), passos.empty() ? 0 : passos[passos.size() / 2]), 2)
        << (porPasso ? "steps" : "defaults") << " advance by a fixed step";
  }

  // The sequence's count is the owner's alone.
  for (const std::string& sql : {std::string("SELECT nextval('public.pedido_ped_cd_pedido_seq')"),
                                 std::string("SELECT currval('public.pedido_ped_cd_pedido_seq')"),
                                 std::string("SELECT last_value FROM public.pedido_ped_cd_pedido_seq"),
                                 std::string("SELECT setval('public.pedido_ped_cd_pedido_seq', 1)")})
    EXPECT_EQ(a.Roda(pedidoA + "; " + sql).sqlstate, "42501") << sql;
  const auto abertas = qvtest::ownerSql(
      *env, "SELECT DISTINCT s::regclass::text FROM pg_attrdef d, sigilo.sequencia_do_padrao(pg_get_expr(d.adbin, d.adrelid)) s "
            "WHERE s IS NOT NULL AND pg_get_expr(d.adbin, d.adrelid) ~ '^chave_nova\\(' AND EXISTS (SELECT FROM pg_trigger g "
            "WHERE g.tgrelid = d.adrelid AND g.tgname = 'zz_chave_entregue') AND (has_sequence_privilege('quorvane_sql', s, "
            "'USAGE, SELECT, UPDATE') OR "
            "has_sequence_privilege('quorvane_login', s, 'USAGE, SELECT, UPDATE'))");
  EXPECT_TRUE(abertas.empty()) << abertas.size() << " key sequences another role reaches, e.g. " << abertas.at(0).at(0);
  // But the tenants' own codes (a network's, a company's, a user's), which a user types at the login.
  EXPECT_EQ(Um(*env, "SELECT coalesce(string_agg(d.adrelid::regclass::text, ', ' ORDER BY 1), '') FROM pg_attrdef d JOIN "
                     "pg_trigger g ON g.tgrelid = d.adrelid AND g.tgname = 'zz_chave_entregue' WHERE pg_get_expr(d.adbin, "
                     "d.adrelid) ~ '^nextval\\(' AND d.adrelid NOT IN ('public.rede'::regclass, 'public.empresa'::regclass, "
                     "'public.usuario'::regclass)"),
            "")
      << "tables whose key still draws the sequence's count itself";
}

// A code kept as text (a stock location's key in a pre-count, say) holds any key the database draws:
// the catalogue's text columns named as codes (`xxx_cd_...`) take twenty characters or more, which
// every 64-bit key fits, but the codes of outside registers that are never a key of ours: a bank's
// agency and check digits and its one-letter codes, a fiscal series, the freight's CIOT.
TEST(ChavesNoBanco, TextColumnsThatHoldACodeFitAKey) {
  QV_REQUIRE_SERVER(env);
  EXPECT_EQ(Um(*env, "SELECT coalesce(string_agg(c.table_name || '.' || c.column_name || ' (' || c.character_maximum_length || ')', "
                     "', ' ORDER BY 1), '') FROM information_schema.columns c JOIN information_schema.tables t USING "
                     "(table_schema, table_name) WHERE t.table_type = 'BASE TABLE' AND c.table_schema = 'public' AND c.data_type IN "
                     "('character varying', 'character') AND c.column_name ~ '_cd_' AND c.character_maximum_length < 20 AND "
                     "c.table_name || '.' || c.column_name NOT IN ('boleto_configuracao.cbl_cd_codigo_desconto', "
                     "'boleto_configuracao.cbl_cd_codigo_multa', 'conta.con_cd_agencia', 'conta.con_cd_digito_agencia', "
                     "'conta.con_cd_digito_conta', 'mdfe.mdf_cd_ciot', 'nfs.nfs_cd_serie', 'nfs.nfs_cd_serie_rps')"),
            "")
      << "text columns of codes too narrow for a drawn key";
}
