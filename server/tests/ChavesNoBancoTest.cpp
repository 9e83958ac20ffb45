// Each network's keys are of a space of its own, and the database itself holds it: a row the
// program's role writes into a table whose key the database draws carries a key of its session's
// network, whatever the statement's form. One company's session writes the other network's keys
// (drawn, still to come, or held by its rows) by every form of writing a row the team found, straight
// on the database as the program's role with nothing in front, and through the server; each is refused
// by the database, in the same words whether the key is held or free, while the other company saves
// 100 orders the way the program does, none of which fails. Two networks drawing and saving at once
// never meet, and one network's storm of steps takes nothing of another's.
#include "server/KeyBlocks.h"
#include "server/tests/Documentos.h"
#include "server/tests/OwnServer.h"
#include "server/tests/ServerClient.h"
#include "platform/text/Texto.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdlib>
#include <future>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

using nlohmann::json;
using qvtest::ServerClient;
using Clock = std::chrono::steady_clock;

namespace {

std::string Um(const qvtest::ServerEnv& env, const std::string& sql) { return qvtest::ownerSql(env, sql).at(0).at(0); }

json Passo(const std::string& nome, const std::string& tabela, int quantas) {
  return {{"nome", nome}, {"chaves", {{"tabela", tabela}, {"quantas", quantas}}}};
}

constexpr int kBitsDaContagem = 32;
// The server hands a network's keys from blocks of its count: its first of a table is this long, and a
// run longer than half a block is drawn alone.
constexpr std::int64_t kPrimeiroBloco = qvserver::KeyBlocks::kFirstBlock;

std::int64_t Espaco(const qvtest::ServerEnv& env, std::int64_t rede) {
  return std::stoll(Um(env, "SELECT esc_nr_espaco FROM sigilo.espaco_de_chaves WHERE red_cd_rede = " + std::to_string(rede)));
}

// A connection of the program's role straight on the database: a statement runs in a transaction with
// the settings the server gives a logged session's (company, network, user, session), and nothing
// checks its text first. `forjadas` are set after them, as a statement straight on the database could.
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
  Resposta Roda(const std::string& sql, bool grava = false, const std::string& forjadas = {}) {
    PQclear(PQexec(c, "BEGIN"));
    PGresult* r = PQexec(c, (ajustes + forjadas + sql).c_str());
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

// Two companies of their own, each its network: the attacker's session (a) and the victim's (b).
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
  // draws the order's key and whose INSERT binds it, the rest leaving the key to the database.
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
  // Network `rede`'s count of orders: its last key's count.
  std::int64_t Contagem(const std::string& rede) {
    return std::stoll(Um(env, "SELECT coalesce(max(cdc_nr_contagem), 0) FROM sigilo.contagem_de_chaves WHERE red_cd_rede = " + rede +
                                  " AND cdc_cd_tabela = 'public.pedido'::regclass"));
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
      // A row by its default first (the key it draws is the network's own), then `k`.
      "INSERT INTO " + t + " (ped_cd_empresa) VALUES (" + e + "); INSERT INTO " + t + colunas + " VALUES (" + k + ", " + e + ")",
      "DO $$ BEGIN INSERT INTO " + t + colunas + " VALUES (" + k + ", " + e + "); END $$",
      "CREATE FUNCTION pg_temp.poe(k bigint) RETURNS void LANGUAGE sql AS $f$ INSERT INTO " + t + colunas + " VALUES (k, " + e +
          ") $f$; SELECT pg_temp.poe(" + k + ")",
      "PREPARE poe(bigint) AS INSERT INTO " + t + colunas + " VALUES ($1, " + e + "); EXECUTE poe(" + k + ")",
  };
}

bool Recusada(const std::string& erro) { return erro.find("não é do espaço de chaves da rede desta sessão") != std::string::npos; }

// The first key of a chain's answer `i` and how many it holds.
std::pair<std::int64_t, std::int64_t> Faixa(const ServerClient::Answer& r, std::size_t i) {
  const auto& linhas = r.body["resultados"][i]["linhas"];
  return {linhas.front()[0].get<std::int64_t>(), static_cast<std::int64_t>(linhas.size())};
}

// A figure of the run from the environment, or the suite's own.
long Medida(const char* nome, long padrao) {
  const char* v = std::getenv(nome);
  return v && *v ? std::strtol(v, nullptr, 10) : padrao;
}

double Percentil(std::vector<double> ms, double p) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  return ms[std::min(ms.size() - 1, static_cast<std::size_t>(p * static_cast<double>(ms.size())))];
}

// Every function the program's role may execute that runs as the owner, and those the program's list
// gives it beside: its signature, its name and its arguments' types (separated by '|').
std::vector<std::vector<std::string>> FuncoesDoPapel(const qvtest::ServerEnv& env) {
  return qvtest::ownerSql(
      env, "SELECT p.oid::regprocedure::text, p.proname, array_to_string(ARRAY(SELECT format_type(t, NULL) FROM unnest(p.proargtypes) t), '|') "
           "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE has_function_privilege('quorvane_sql', p.oid, 'EXECUTE') "
           "AND p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user) AND n.nspname NOT LIKE 'pg\\_%' AND "
           "(p.prosecdef OR EXISTS (SELECT FROM sigilo.funcao_do_programa l WHERE l.fun_ds_esquema = n.nspname AND l.fun_ds_nome = p.proname)) "
           "ORDER BY 1");
}

// The arguments' types of a row of FuncoesDoPapel.
std::vector<std::string> TiposDe(const std::string& tipos) {
  std::vector<std::string> lista;
  for (std::size_t at = 0; !tipos.empty();) {
    const auto barra = tipos.find('|', at);
    lista.push_back(tipos.substr(at, barra == std::string::npos ? std::string::npos : barra - at));
    if (barra == std::string::npos) break;
    at = barra + 1;
  }
  return lista;
}

}  // namespace

// Straight on the database as the program's role, with the attacker's session settings and no
// statement check in front: every form writing one of the victim network's keys (still to come, handed
// to a step and not written, held by its row) or a key of no network is refused by the database
// (42501, the same words for a key another company's order holds and for a free one), and nothing of
// them is written; a key of the attacker's own network, by its default or a step, is written. An
// UPDATE of a key, whatever its new value, is refused. Meanwhile the other company's 100 saves through
// the server all succeed.
TEST(ChavesNoBanco, NoFormWritesAKeyOfAnotherNetworkStraightOnTheDatabase) {
  QV_REQUIRE_SERVER(env);
  if (env->sqlDsn.empty()) GTEST_SKIP() << "the fixture has no role of the program's own";
  DuasEmpresas d(*env);
  Direto direto(*env, d.a, d.atacante.session);
  ASSERT_EQ(PQstatus(direto.c), CONNECTION_OK) << PQerrorMessage(direto.c);
  // A key handed to the victim's step and not written yet.
  const auto passo = d.vitima.cadeia(json::array({Passo("k", "public.pedido", 1)}));
  ASSERT_EQ(passo.status, 200) << passo.body.dump();
  const std::string daVitima = std::to_string(passo.body["resultados"][0]["linhas"][0][0].get<std::int64_t>());
  const std::int64_t espacoB = Espaco(*env, d.b);

  std::atomic<int> falhas{0};
  std::string primeiraFalha;
  std::thread salva = d.Salva(falhas, primeiraFalha);
  int tentadas = 0;
  // The victim's next keys (held by the orders it is saving, or free), the key handed to it, and keys
  // of no network (the old counts', and a space no network has).
  const auto proximas = [&](int adiante) { return std::to_string((espacoB << kBitsDaContagem) | (d.Contagem(d.eb) + adiante)); };
  for (int rodada = 0; rodada < 3; ++rodada)
    for (int forma = 0; forma < static_cast<int>(Formas("0", "0").size()); ++forma)
      for (const std::string& k : {proximas(1), proximas(2 + rodada), daVitima, std::to_string(1000 + rodada),
                                   std::to_string((std::int64_t{2147483647} << kBitsDaContagem) | 5)}) {
        const std::string sql = Formas(k, d.ea)[static_cast<std::size_t>(forma)];
        const auto r = direto.Roda(sql);
        ++tentadas;
        EXPECT_EQ(r.sqlstate, "42501") << sql << " -> " << r.erro;
        EXPECT_TRUE(Recusada(r.erro)) << sql << " -> " << r.erro;
      }
  // An UPDATE moving its own order's key, to the victim's or to one of its own network.
  const auto propria = direto.Roda("INSERT INTO public.pedido (ped_cd_empresa) VALUES (" + d.ea + ") RETURNING ped_cd_pedido", true);
  ASSERT_EQ(propria.sqlstate, "") << propria.erro;
  EXPECT_EQ(std::stoll(propria.valor) >> kBitsDaContagem, Espaco(*env, d.a)) << "a default's key of another space than its network's";
  for (const std::string& k : {daVitima, std::to_string(std::stoll(propria.valor) + 3)}) {
    const auto r = direto.Roda("UPDATE public.pedido SET ped_cd_pedido = " + k + " WHERE ped_cd_pedido = " + propria.valor);
    EXPECT_EQ(r.sqlstate, "42501") << r.erro;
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

  // A key of its own network passes: one a key step drew for it, and the row's other columns changed.
  const auto dela = d.atacante.cadeia(json::array({Passo("k", "public.pedido", 1)}));
  ASSERT_EQ(dela.status, 200) << dela.body.dump();
  const std::string entregue = std::to_string(dela.body["resultados"][0]["linhas"][0][0].get<std::int64_t>());
  EXPECT_EQ(direto.Roda(Formas(entregue, d.ea)[2], true).sqlstate, "");
  EXPECT_EQ(Um(*env, "SELECT ped_cd_empresa FROM public.pedido WHERE ped_cd_pedido = " + entregue), d.ea);
  EXPECT_EQ(direto.Roda("UPDATE public.pedido SET ped_vl_valorliquido = 1 WHERE ped_cd_pedido = " + propria.valor).sqlstate, "");
  std::cout << "[straight on the database] " << tentadas << " forms refused; the other company's 100 saves, "
            << falhas.load() << " failed" << std::endl;
}

// Through the server, from the attacker's session: the forms the statement check reads no key in
// (a star, ROW(...).*, a CTE's columns) and the others, sent by `executa` and in a chain, are refused
// (by the check or by the database), while the victim's saves all succeed.
TEST(ChavesNoBanco, NoFormWritesAKeyOfAnotherNetworkThroughTheServer) {
  QV_REQUIRE_SERVER(env);
  DuasEmpresas d(*env);
  std::atomic<int> falhas{0};
  std::string primeiraFalha;
  std::thread salva = d.Salva(falhas, primeiraFalha);
  const std::int64_t proxima = (Espaco(*env, d.b) << kBitsDaContagem) | d.Contagem(d.eb);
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

// The tables the database draws keys for are found in the catalog: every table of a company or a
// network the program's role inserts into, whose key is one 64-bit column the mapping gives a
// sequence, has the check, the database's draw as its key's default and its row in the list; a key
// written by the program's role into any of them, of another network, is refused there.
TEST(ChavesNoBanco, EveryTableWithADrawnKeyHasTheCheck) {
  QV_REQUIRE_SERVER(env);
  const auto sem = qvtest::ownerSql(
      *env,
      "SELECT format('%I.%I', n.nspname, c.relname) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
      "JOIN pg_index i ON i.indrelid = c.oid AND i.indisprimary AND i.indnkeyatts = 1 "
      "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = i.indkey[0] AND a.atttypid = 'int8'::regtype "
      "JOIN public.tenancia_tabela t ON to_regclass(t.tet_ds_tabela) = c.oid AND t.tet_fl_leitura = 'N' "
      "WHERE c.relkind IN ('r', 'p') AND has_table_privilege('quorvane_sql', c.oid, 'INSERT') "
      "AND public.tenancia_classe(c.oid) IN ('E', 'R', 'P') "
      "AND (to_regclass(format('%I.%I', n.nspname, c.relname || '_' || a.attname || '_seq')) IS NOT NULL "
      "     OR EXISTS (SELECT FROM pg_attrdef d WHERE d.adrelid = c.oid AND d.adnum = a.attnum)) "
      "AND (NOT EXISTS (SELECT FROM pg_attrdef d WHERE d.adrelid = c.oid AND d.adnum = a.attnum "
      "                 AND pg_get_expr(d.adbin, d.adrelid) ~ '^(public\\.)?chave_tirada_pelo_banco\\(\\)$') "
      "     OR NOT EXISTS (SELECT FROM sigilo.chave_de_tabela k WHERE k.cht_cd_tabela = c.oid AND k.cht_ds_coluna = a.attname) "
      "     OR NOT EXISTS (SELECT FROM pg_trigger g WHERE g.tgrelid = c.oid AND g.tgname = 'zz_chave_da_rede' "
      "                    AND position(a.attname::text || '\\000' IN encode(g.tgargs, 'escape')) = 1)) ORDER BY 1");
  std::string nomes;
  for (const auto& l : sem) nomes += l.at(0) + " ";
  EXPECT_TRUE(sem.empty()) << "tables whose drawn key the database does not keep: " << nomes;
  EXPECT_GT(std::stoi(Um(*env, "SELECT count(*) FROM pg_trigger WHERE tgname = 'zz_chave_da_rede'")), 200);
  // A table made after the start gets it at the next pass of the catalog, which every start makes: its
  // key's default (a sequence's nextval, or an identity) becomes the database's draw.
  for (const std::string chave : {"bigserial", "bigint GENERATED BY DEFAULT AS IDENTITY"}) {
    const std::string t = qvtest::uniqueName("public.t_chave_da_rede");
    qvtest::ownerSql(*env, "CREATE TABLE " + t + " (id " + chave + " PRIMARY KEY, n int); INSERT INTO " + t +
                           " (n) VALUES (0); GRANT ALL ON " + t + " TO quorvane_sql");
    EXPECT_EQ(Um(*env, "SELECT sigilo.guarda_chaves_das_tabelas('" + t + "')"), "1") << chave;
    EXPECT_EQ(Um(*env, "SELECT sigilo.guarda_chaves_das_tabelas('" + t + "')"), "0") << chave << ": made again though nothing changed";
    EXPECT_EQ(Um(*env, "SELECT pg_get_expr(d.adbin, d.adrelid) FROM pg_attrdef d WHERE d.adrelid = '" + t + "'::regclass"),
              "chave_tirada_pelo_banco()")
        << chave;
    if (!env->sqlDsn.empty()) {
      DuasEmpresas d(*env);
      Direto direto(*env, d.a, d.atacante.session);
      const auto r = direto.Roda("INSERT INTO " + t + " (id, n) VALUES (424242, 1)");
      EXPECT_EQ(r.sqlstate, "42501") << chave << ": " << r.erro;
      const auto nova = direto.Roda("INSERT INTO " + t + " (n) VALUES (1) RETURNING id");
      EXPECT_EQ(nova.sqlstate, "") << chave << ": " << nova.erro;
      if (!nova.valor.empty()) EXPECT_EQ(std::stoll(nova.valor) >> kBitsDaContagem, Espaco(*env, d.a)) << chave;
    }
    qvtest::ownerSql(*env, "DROP TABLE " + t);
  }
}

// A network's count of a table holds 2^32 - 1 keys: past its last, its steps are refused (54000) and
// draw nothing, while another network's steps of the same table go on. (Steps longer than the
// server's first block, which are drawn alone.)
TEST(ChavesNoBanco, ANetworkPastItsSpacesLastKeyIsRefusedAlone) {
  QV_REQUIRE_SERVER(env);
  DuasEmpresas d(*env);
  const int longo = static_cast<int>(kPrimeiroBloco);
  ASSERT_EQ(d.atacante.cadeia(json::array({Passo("k", "public.pedido", 1)})).status, 200);
  qvtest::ownerSql(*env, "UPDATE sigilo.contagem_de_chaves SET cdc_nr_contagem = " + std::to_string(4294967295 - longo) +
                             " WHERE red_cd_rede = " + d.ea + " AND cdc_cd_tabela = 'public.pedido'::regclass");
  const auto ultima = d.atacante.cadeia(json::array({Passo("k", "public.pedido", longo)}));
  ASSERT_EQ(ultima.status, 200) << ultima.body.dump();
  EXPECT_EQ(Faixa(ultima, 0).first + longo - 1, (Espaco(*env, d.a) << kBitsDaContagem) | 4294967295);
  const auto alem = d.atacante.cadeia(json::array({Passo("k", "public.pedido", longo)}));
  EXPECT_EQ(alem.status, 422) << alem.body.dump();
  EXPECT_EQ(alem.body.value("sqlstate", ""), "54000") << alem.body.dump();
  EXPECT_EQ(d.Contagem(d.ea), 4294967295) << "a refused step drew keys";
  EXPECT_EQ(d.vitima.cadeia(json::array({Passo("k", "public.pedido", 1)})).status, 200);
}

namespace {

class ArrumacaoDoServidor : public qvtest::OwnServer {};

}  // namespace

// An expired session and the networks' counts of past minutes are the server's housekeeping's to
// remove, on a connection of its own: another company's login leaves them where they are (it pays
// nothing for them), and the housekeeping takes them within a few of its passes, leaving a live
// session. The same passes bound a network's recorded saves: past the server's `gravacoes_por_rede`
// its oldest go, and any network's of over a day (one that saves no more is left none); another network
// under the bound keeps every one. (One test: a server with a pass a second would take the other's
// leftovers while it looks at them.)
TEST_F(ArrumacaoDoServidor, ExpiredSessionsAndANetworksSavesPastItsBoundGoByTheServersHousekeepingNotByALogin) {
  QV_REQUIRE_SERVER(env);
  if (env->adminPassword.empty()) GTEST_SKIP() << "the fixture has no password for its development user";
  const std::int64_t rede = 7500000 + qvtest::uniqueNumber();
  const std::string r = std::to_string(rede), ida = qvtest::uniqueName("sessao-ida"), viva = qvtest::uniqueName("sessao-viva");
  const std::string hIda = qv::text::Sha256Hex(ida), hViva = qv::text::Sha256Hex(viva);
  const std::string usuario = Um(*env, "SELECT min(usu_cd_usuario) FROM public.usuario WHERE usu_cd_empresa = 1");
  qvtest::ownerSql(*env, "INSERT INTO sigilo.sessao (ses_ds_hash, usu_cd_usuario, emp_cd_empresa, red_cd_rede, ses_ts_uso) VALUES ('" +
                             hIda + "', " + usuario + ", 1, " + r + ", now() - interval '13 hours'), ('" + hViva + "', " +
                             usuario + ", 1, " + r + ", now()); INSERT INTO sigilo.chave_contagem_minuto (red_cd_rede, "
                             "chm_ts_minuto, chm_qt_chaves) VALUES (" + r + ", date_trunc('minute', now()) - interval '2 hours', 5)");
  const auto conta = [&](const std::string& sql) { return Um(*env, sql); };
  const std::string sessoes = "SELECT count(*) FROM sigilo.sessao WHERE ses_ds_hash IN ('" + hIda + "', '" + hViva + "')";
  const std::string minutos = "SELECT count(*) FROM sigilo.chave_contagem_minuto WHERE red_cd_rede = " + r;
  // A login of another company through a server whose housekeeping runs no pass.
  auto c = settings(*env);
  c.housekeepingEvery = 0;
  start(c);
  ServerClient cliente("127.0.0.1", port, 1, "teste", "segredo");
  ASSERT_TRUE(logIn(cliente, *env));
  EXPECT_EQ(conta(sessoes), "2") << "a login removed another's expired session";
  EXPECT_EQ(conta(minutos), "1") << "a login removed another network's counts";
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
  const auto ate = Clock::now() + std::chrono::seconds(30);
  while ((conta(sessoes) != "1" || conta(minutos) != "0" || gravadas(cheia) != kLimite || gravadas(parada) != 0) &&
         Clock::now() < ate)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(conta(sessoes), "1") << "the expired session stayed, or the live one went";
  EXPECT_EQ(conta("SELECT count(*) FROM sigilo.sessao WHERE ses_ds_hash = '" + hViva + "'"), "1");
  EXPECT_EQ(conta(minutos), "0");
  EXPECT_EQ(gravadas(cheia), kLimite);
  EXPECT_EQ(gravadas(cheia, "ped_ds_pedido > 'limite-00001000'"), 0) << "not the oldest went";
  EXPECT_EQ(gravadas(abaixo), kLimite - 1) << "a network under its bound lost records";
  EXPECT_EQ(gravadas(parada), 0) << "a day-old record of a network that saves no more stayed";
  qvtest::ownerSql(*env, "DELETE FROM sigilo.pedido_gravado WHERE red_cd_rede BETWEEN " + cheia + " AND " + parada +
                             "; DELETE FROM sigilo.sessao WHERE ses_ds_hash = '" + hViva + "'");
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
  std::vector<std::string> respostas;
  const auto escreve = [&](ServerClient& c, const std::string& e) {
    std::vector<int> status;
    const auto sat = c.executa({"INSERT INTO public.sat (sat_cd_sat, sat_cd_empresa) VALUES ('" + codigo + "', " + e + ")"});
    const auto pre = c.cadeia(json::array(
        {Passo("k", "public.pedido", 1),
         {{"sql", "INSERT INTO public.pedido (ped_cd_pedido, ped_cd_empresa) VALUES ($1, " + e + ")"}, {"parametros", {"k[1].chave"}}},
         {{"sql", "INSERT INTO public.pedido_pre_pagamento (ppp_ui_id, ppp_cd_pedido) VALUES ('" + id + "', $1)"},
          {"parametros", {"k[1].chave"}}}}));
    respostas.push_back(sat.body.dump() + " " + pre.body.dump());
    return std::vector<int>{sat.status, pre.status};
  };
  EXPECT_EQ(escreve(d.atacante, d.ea), (std::vector<int>{200, 200})) << respostas.back();
  EXPECT_EQ(escreve(d.vitima, d.eb), (std::vector<int>{200, 200})) << "another company's text key blocked this one's: " << respostas.back();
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

// Two companies, each its network, draw key steps of 100,000 of one table at the same moment, round
// after round: no key goes to both, and each company's keys are of its own network's space.
TEST(ChavesNoBanco, TwoNetworksKeyStepsAtOnceNeverMeet) {
  QV_REQUIRE_SERVER(env);
  DuasEmpresas d(*env);
  constexpr int kRodadas = 5, kChaves = 100000;
  int emComum = 0, rodadasEmComum = 0;
  std::vector<std::pair<std::int64_t, std::int64_t>> primeiras;
  for (int rodada = 0; rodada < kRodadas; ++rodada) {
    std::barrier juntos(2);
    std::vector<std::int64_t> de[2];
    std::vector<std::thread> tiram;
    for (int i = 0; i < 2; ++i)
      tiram.emplace_back([&, i] {
        ServerClient& c = i == 0 ? d.atacante : d.vitima;
        juntos.arrive_and_wait();
        const auto r = c.cadeia(json::array({Passo("k", "public.pedido", kChaves)}));
        ASSERT_EQ(r.status, 200) << r.body.dump();
        for (const auto& l : r.body["resultados"][0]["linhas"]) de[i].push_back(l[0].get<std::int64_t>());
      });
    for (auto& t : tiram) t.join();
    ASSERT_EQ(de[0].size(), static_cast<std::size_t>(kChaves));
    ASSERT_EQ(de[1].size(), static_cast<std::size_t>(kChaves));
    std::sort(de[0].begin(), de[0].end());
    std::sort(de[1].begin(), de[1].end());
    std::vector<std::int64_t> ambas;
    std::set_intersection(de[0].begin(), de[0].end(), de[1].begin(), de[1].end(), std::back_inserter(ambas));
    emComum += static_cast<int>(ambas.size());
    rodadasEmComum += !ambas.empty();
    primeiras.emplace_back(de[0].front(), de[1].back());
  }
  std::cout << "[two networks' steps at once] " << kRodadas << " rounds of 2 x " << kChaves << " keys: " << emComum
            << " in common, in " << rodadasEmComum << " rounds" << std::endl;
  EXPECT_EQ(emComum, 0) << "keys handed to both companies' steps, in " << rodadasEmComum << " rounds";
  for (const auto& [a, b] : primeiras) {
    EXPECT_EQ(a >> kBitsDaContagem, Espaco(*env, d.a));
    EXPECT_EQ(b >> kBitsDaContagem, Espaco(*env, d.b));
  }
}

// Two companies, each its network, each with six workstations saving the program's way at once: an
// order by a chain whose key step draws its key and its items' (now and then a step of 100,000, each
// workstation's once in 90 s at most, so that ten minutes stay within the network's keys of the minute
// and of the hour) and whose writes bind
// them, or by `executa` with the keys left to the database; a save answered busy is sent again with
// its identity, as the program sends it. No save fails, no key is drawn by both networks (their steps'
// runs laid against each other in the database) and every row of each company carries a key of its
// network's space. QV_CHAVES_MINUTOS runs it for that many minutes; the suite runs 30 saves a
// workstation.
TEST(ChavesNoBanco, TwoNetworksSavingAtOnceShareNoKey) {
  QV_REQUIRE_SERVER(env);
  DuasEmpresas d(*env);
  const long minutos = Medida("QV_CHAVES_MINUTOS", 0);
  const long porEstacao = minutos > 0 ? 0 : 30;
  const auto fim = Clock::now() + std::chrono::minutes(minutos);
  constexpr int kEstacoes = 6;
  struct Conta {
    std::atomic<long> salvas{0}, falhas{0}, reenvios{0}, chaves{0}, grandes{0};
    std::mutex m;
    std::string primeira;
    std::vector<std::pair<std::int64_t, std::int64_t>> faixas;
  } contas[2];
  std::vector<std::thread> estacoes;
  for (int empresa = 0; empresa < 2; ++empresa)
    for (int estacao = 0; estacao < kEstacoes; ++estacao)
      estacoes.emplace_back([&, empresa, estacao] {
        Conta& conta = contas[empresa];
        ServerClient c(*env);
        c.session = empresa == 0 ? d.atacante.session : d.vitima.session;
        const std::string e = empresa == 0 ? d.ea : d.eb;
        std::mt19937 sorte(static_cast<unsigned>(estacao * 7919 + empresa));
        auto grande = Clock::now() - std::chrono::minutes(2);
        for (long i = 0; porEstacao > 0 ? i < porEstacao : Clock::now() < fim; ++i) {
          const bool cadeia = i % 3 != 2;
          int quantas = 1 + static_cast<int>(sorte() % 20);
          if (cadeia && Clock::now() - grande > std::chrono::seconds(90) && i % 7 == 3) {
            quantas = 100000;
            grande = Clock::now();
            ++conta.grandes;
          }
          // The save's identity, as the program draws one: sent again with it, a save is one row.
          json corpo = {{"empresa", std::stoll(e)}, {"maquina", estacao}, {"usuario", 1}, {"modulo", "TPedido"},
                        {"pedido", "salva-identidade-" + std::to_string(empresa) + "-" + std::to_string(estacao) + "-" + std::to_string(sorte()) +
                                       "-" + std::to_string(i)}};
          std::string recurso;
          if (cadeia) {
            corpo["comandos"] = json::array(
                {Passo("p", "public.pedido", quantas), Passo("i", "public.pedido_item", 2),
                 {{"sql", "INSERT INTO public.pedido (ped_cd_pedido, ped_cd_empresa) VALUES ($1, " + e + ")"},
                  {"parametros", {"p[1].chave"}}},
                 {{"sql", "INSERT INTO public.pedido_item (pei_cd_pedidoitem, pei_cd_pedido) VALUES ($1, $3), ($2, $3)"},
                  {"parametros", {"i[1].chave", "i[2].chave", "p[1].chave"}}}});
            recurso = "antigoservidor/cadeia";
          } else {
            corpo["comandos"] = json::array({{{"sql", "INSERT INTO public.pedido (ped_cd_empresa) VALUES (" + e + ")"}}});
            recurso = "antigoservidor/executa";
          }
          ServerClient::Answer r;
          const auto ate = Clock::now() + std::chrono::seconds(30);
          for (;;) {
            r = c.post(recurso, corpo.dump());
            if ((r.status != 429 && r.status != 503 && r.status != 0) || Clock::now() > ate) break;
            ++conta.reenvios;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
          }
          if (r.status != 200) {
            ++conta.falhas;
            std::lock_guard l(conta.m);
            if (conta.primeira.empty()) conta.primeira = std::to_string(r.status) + " " + r.body.dump();
            continue;
          }
          ++conta.salvas;
          if (!cadeia) continue;
          const auto [primeira, n] = Faixa(r, 0);
          const auto [itens, m] = Faixa(r, 1);
          conta.chaves += n + m;
          std::lock_guard l(conta.m);
          conta.faixas.emplace_back(primeira, primeira + n - 1);
          conta.faixas.emplace_back(itens, itens + m - 1);
        }
      });
  for (auto& t : estacoes) t.join();
  // The runs each network's steps took, against the other's, in the database.
  std::string faixas[2];
  for (int empresa = 0; empresa < 2; ++empresa)
    for (const auto& [de, ate] : contas[empresa].faixas)
      faixas[empresa] += (faixas[empresa].empty() ? "" : ",") + std::string("int8range(") + std::to_string(de) + ", " +
                         std::to_string(ate) + ", '[]')";
  const std::string comuns =
      faixas[0].empty() || faixas[1].empty()
          ? "0"
          : Um(*env, "WITH a AS (SELECT range_agg(r) m FROM unnest(ARRAY[" + faixas[0] + "]) r), b AS (SELECT range_agg(r) m "
                     "FROM unnest(ARRAY[" + faixas[1] + "]) r) SELECT coalesce(sum(upper(x) - lower(x)), 0) FROM a, b, "
                     "unnest(a.m * b.m) x");
  EXPECT_EQ(comuns, "0") << "keys drawn by both networks";
  std::cout << "[two networks saving] " << (minutos > 0 ? std::to_string(minutos) + " minutes" : "30 saves a workstation")
            << "; keys the two networks' steps drew in common, counted in the database: " << comuns << std::endl;
  const auto foraDoEspaco = [&](const std::string& e) {
    const std::string espaco = std::to_string(Espaco(*env, std::stoll(e)));
    return Um(*env, "SELECT (SELECT count(*) FROM public.pedido WHERE ped_cd_empresa = " + e + " AND ped_cd_pedido >> 32 <> " +
                        espaco + ") + (SELECT count(*) FROM public.pedido_item i JOIN public.pedido p ON p.ped_cd_pedido = "
                        "i.pei_cd_pedido WHERE p.ped_cd_empresa = " + e + " AND i.pei_cd_pedidoitem >> 32 <> " + espaco + ")");
  };
  for (int empresa = 0; empresa < 2; ++empresa) {
    const std::string e = empresa == 0 ? d.ea : d.eb;
    std::cout << "[two networks saving] company " << e << ": " << kEstacoes << " workstations, " << contas[empresa].salvas
              << " saves, " << contas[empresa].falhas << " failed, " << contas[empresa].reenvios << " sent again; "
              << contas[empresa].chaves << " keys by their steps (" << contas[empresa].grandes << " steps of 100000)"
              << std::endl;
    EXPECT_EQ(contas[empresa].falhas.load(), 0) << "company " << e << ": " << contas[empresa].primeira;
    EXPECT_EQ(d.Pedidos(e), std::to_string(contas[empresa].salvas.load()));
  }
  for (const std::string& e : {d.ea, d.eb}) EXPECT_EQ(foraDoEspaco(e), "0") << "company " << e << ": rows with a key of another space";
}

// One self-registered network's storm of key steps (twelve connections sending chains of 10 steps of
// 100,000 keys) while another company saves by key steps and logs in: none of the other company's saves
// or logins fails or is answered busy, and the storming network drew no more keys in a minute than its
// bound. The other company's times are printed (p99 and the slowest), as figures, not asserted; the
// storm's 60 s and its p99 are the server's benchmark (BM_TempestadeDeChavesDeUmaRedeRegistrada60s).
TEST(ChavesNoBanco, OneNetworksStormOfKeyStepsLeavesTheOthersServed) {
  QV_REQUIRE_SERVER(env);
  DuasEmpresas d(*env);
  // The storm's network registers itself, as any workstation with the credential can.
  const std::int64_t n = qvtest::uniqueNumber();
  ServerClient anonimo(*env);
  anonimo.session.clear();
  const auto feita = anonimo.post("cadastro/rede", qvtest::Rede(qvtest::Cnpj(760000 + n), "TEMPESTADE " + std::to_string(n), "TEMPESTADE").dump());
  ASSERT_EQ(feita.status, 200) << feita.body.dump();
  const std::int64_t empresaDaTempestade = feita.body.at("empresa").get<std::int64_t>();
  const std::int64_t redeDaTempestade = feita.body.at("rede").get<std::int64_t>();
  ServerClient dono(*env);
  dono.session.clear();
  const auto entrou = dono.post("login/verifica", json{{"empresa", empresaDaTempestade}, {"login", "ADMIN"}, {"senha", "TEMPESTADE"}}.dump());
  ASSERT_TRUE(entrou.status == 200 && entrou.body.value("ok", false)) << entrou.body.dump();
  struct Apaga {
    const qvtest::ServerEnv& env;
    std::int64_t e, r;
    ~Apaga() { qvtest::apagaEmpresa(env, e, r); }
  } apaga{*env, empresaDaTempestade, redeDaTempestade};

  json tempestade = json::array();
  for (int i = 0; i < 10; ++i) tempestade.push_back(Passo("k" + std::to_string(i), "public.pedido", 100000));
  const auto salva = [&] {
    return d.vitima.cadeia(json::array({Passo("k", "public.pedido", 1),
                                        {{"sql", "INSERT INTO public.pedido (ped_cd_pedido, ped_cd_empresa) VALUES ($1, " + d.eb + ")"},
                                         {"parametros", {"k[1].chave"}}}}));
  };
  ASSERT_EQ(salva().status, 200);
  std::atomic<bool> parar{false};
  std::atomic<int> recusadas{0}, ocupadas{0}, servidas{0}, outras{0};
  std::vector<std::thread> atacantes;
  for (int t = 0; t < 12; ++t)
    atacantes.emplace_back([&] {
      ServerClient c(*env);
      c.session = dono.session;
      while (!parar) {
        const auto r = c.cadeia(tempestade);
        if (r.status == 200) ++servidas;
        else if (r.status == 429) ++ocupadas;
        else if (r.body.value("sqlstate", "") == "54000") ++recusadas;
        else ++outras;
      }
    });
  std::vector<double> salvas, logins;
  int falhas = 0, ocupado = 0;
  std::string primeira;
  const auto inicio = Clock::now();
  // Through the storm: until the other company has sent 40 requests and the storm 12 chains (90 s at most).
  const auto ate = inicio + std::chrono::seconds(90);
  for (int i = 0; (i < 40 || servidas + recusadas + ocupadas < 12) && Clock::now() < ate; ++i) {
    const bool login = i % 10 == 9;
    const auto antes = Clock::now();
    const auto r = login ? ServerClient(*env).post("login/verifica",
                                                   json{{"empresa", 1}, {"login", "ADMIN"}, {"senha", env->adminPassword}}.dump())
                         : salva();
    (login ? logins : salvas).push_back(std::chrono::duration<double, std::milli>(Clock::now() - antes).count());
    if (r.status == 503) ++ocupado;
    if (r.status != 200 && !(login && env->adminPassword.empty()) && ++falhas == 1) primeira = r.body.dump();
  }
  parar = true;
  for (auto& t : atacantes) t.join();
  EXPECT_EQ(falhas, 0) << primeira;
  EXPECT_EQ(ocupado, 0) << "the other company's requests answered busy";
  const std::string porMinuto = Um(*env, "SELECT coalesce(max(chm_qt_chaves), 0) FROM sigilo.chave_contagem_minuto WHERE red_cd_rede = " +
                                             std::to_string(redeDaTempestade));
  EXPECT_LE(std::stoll(porMinuto), 1000000);
  std::cout << std::fixed << std::setprecision(1) << "[storm] "
            << std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - inicio).count()
            << " s; the network's chains: " << servidas << " served, " << recusadas << " past its bound, " << ocupadas
            << " busy (429), " << outras << " other; its most keys in a minute " << porMinuto << std::endl
            << "[storm] the other company's key-step saves: " << salvas.size() << ", p99 " << Percentil(salvas, 0.99)
            << " ms, slowest " << Percentil(salvas, 1.0) << " ms; its logins: " << logins.size() << ", p99 "
            << Percentil(logins, 0.99) << " ms, slowest " << Percentil(logins, 1.0) << " ms; " << falhas << " failed, "
            << ocupado << " answered 503" << std::endl;
}

// From a second company's session: company A takes one key by a key step and one by the database's
// draw, company B then saves N orders (N by the database and N by a key step), and A takes its two
// keys again. Each network counts its own keys: A's second step's key is its first's plus one and its
// second row's key its first row's next, for every N, so a company's keys tell nothing of another's
// saves. And no role but the owner reads or moves a table's sequence (nextval, currval, last_value).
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
    const auto r = a.Roda(pedidoA, true);
    EXPECT_EQ(r.sqlstate, "") << r.erro;
    return r.valor.empty() ? 0 : std::stoll(r.valor);
  };
  std::cout << "[keys around the other company's saves]     N   step gap    database gap" << std::endl;
  for (const int n : {0, 1, 7, 100, 1000}) {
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
    // One network's count: the step's next key of the server's block, and the database's next past it
    // (each transaction of one row a run of one).
    EXPECT_GT(d1, p1) << n;
    EXPECT_EQ(p2, p1 + 1) << n << ": the other network's saves moved this one's block";
    EXPECT_EQ(d2, d1 + 1) << n << ": the other network's saves moved this one's count";
    std::cout << "[keys around the other company's saves] " << std::setw(5) << n << std::setw(14) << p2 - p1 << std::setw(16)
              << d2 - d1 << std::endl;
  }

  // A table's sequence is the owner's alone.
  for (const std::string& sql : {std::string("SELECT nextval('public.pedido_ped_cd_pedido_seq')"),
                                 std::string("SELECT currval('public.pedido_ped_cd_pedido_seq')"),
                                 std::string("SELECT last_value FROM public.pedido_ped_cd_pedido_seq"),
                                 std::string("SELECT setval('public.pedido_ped_cd_pedido_seq', 1)")})
    EXPECT_EQ(a.Roda(pedidoA + "; " + sql).sqlstate, "42501") << sql;
  const auto abertas = qvtest::ownerSql(
      *env, "SELECT c.oid::regclass::text FROM pg_class c WHERE c.relkind = 'S' AND c.relnamespace NOT IN "
            "('pg_catalog'::regnamespace, 'information_schema'::regnamespace) AND c.relname !~ '^qv_' AND " +
            qvtest::daEstrutura("c.relname") + " AND "
            "(has_sequence_privilege('quorvane_sql', c.oid, 'USAGE, SELECT, UPDATE') OR "
            "has_sequence_privilege('quorvane_login', c.oid, 'USAGE, SELECT, UPDATE')) ORDER BY 1");
  EXPECT_TRUE(abertas.empty()) << abertas.size() << " sequences another role reaches, e.g. " << abertas.at(0).at(0);
}

// The schema's own writes take a key of the row's network: a company's row names its network, and a
// company the database holds no row of (one being registered, or gone) is its sessions' network's, so
// the keys its rows take follow those its sessions write. A row of a company neither names is of no
// network, and takes its table's old count, below every space.
TEST(ChavesNoBanco, TheSchemasOwnRowsTakeTheirCompanysNetworksKeys) {
  QV_REQUIRE_SERVER(env);
  DuasEmpresas d(*env);
  const auto pedido = [&](const std::string& empresa) {
    return std::stoll(Um(*env, "INSERT INTO public.pedido (ped_cd_empresa) VALUES (" + empresa + ") RETURNING ped_cd_pedido"));
  };
  const auto passo = [&] {
    const auto r = d.atacante.cadeia(json::array({Passo("k", "public.pedido", 1)}));
    EXPECT_EQ(r.status, 200) << r.body.dump();
    return r.status == 200 ? r.body["resultados"][0]["linhas"][0][0].get<std::int64_t>() : 0;
  };
  ASSERT_EQ(Um(*env, "SELECT count(*) FROM public.empresa WHERE emp_cd_empresa = " + d.ea), "0");
  // The step's key is the first of the server's block; the schema's row takes a key past the block
  // (the database's own draws hand from slots of the count no block reached).
  const std::int64_t antes = passo(), dono = pedido(d.ea), depois = passo();
  EXPECT_EQ(dono >> kBitsDaContagem, Espaco(*env, d.a));
  EXPECT_GE(dono, antes + kPrimeiroBloco);
  EXPECT_EQ(depois, antes + 1);
  qvtest::ownerSql(*env, "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + d.eb +
                             ", 'REDE DE TESTE') ON CONFLICT DO NOTHING; INSERT INTO public.empresa (emp_cd_empresa, "
                             "emp_ds_razao, emp_cd_rede) VALUES (" + d.ea + ", 'EMPRESA DE TESTE', " + d.eb + ")");
  EXPECT_EQ(pedido(d.ea) >> kBitsDaContagem, Espaco(*env, d.b)) << "a company's row names its network";
  const std::string nenhuma = std::to_string(d.b + 100000000);
  EXPECT_LT(pedido(nenhuma), std::int64_t{1} << kBitsDaContagem);
  qvtest::ownerSql(*env, "DELETE FROM public.pedido WHERE ped_cd_empresa IN (" + d.ea + ", " + nenhuma + ")");
}

// A user's code stays short: the users' table keeps its sequence, the one count the networks share (a
// table written seldom), whose codes a user's 32-bit columns hold (a cash withdrawal's authoriser,
// caixa.sangria.san_cd_autorizador, is an integer: at most 2^31 - 1, PostgreSQL's integer). The user
// register's key step and a user written without its code draw the sequence's next codes, never the
// network's space, and two companies' never meet. Straight on the database the program's role writes
// no code the sequence has not given yet, which another network's next user would take; one it gave
// meets only the table's unique key.
TEST(ChavesNoBanco, AUsersCodeIsShortAndOneTheUsersSequenceGave) {
  QV_REQUIRE_SERVER(env);
  if (env->sqlDsn.empty()) GTEST_SKIP() << "the fixture has no role of the program's own";
  EXPECT_EQ(Um(*env, "SELECT format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid = 'caixa.sangria'::regclass "
                     "AND attname = 'san_cd_autorizador'"),
            "integer");
  DuasEmpresas d(*env);
  const auto usuario = [](const std::string& empresa, const std::string& chave, const std::string& login) {
    return "INSERT INTO public.usuario (" + std::string(chave.empty() ? "" : "usu_cd_usuario, ") +
           "usu_ds_nome, usu_ds_login, usu_cd_empresa) VALUES (" + (chave.empty() ? "" : chave + ", ") +
           "'USUARIO DE CODIGO CURTO', '" + login + "', " + empresa + ") RETURNING usu_cd_usuario";
  };
  std::set<std::int64_t> todas;
  for (const auto& [empresa, cliente] : {std::pair{d.ea, &d.atacante}, std::pair{d.eb, &d.vitima}}) {
    // The users' rows name their company's row.
    qvtest::ownerSql(*env, "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + empresa +
                               ", 'REDE DE TESTE') ON CONFLICT DO NOTHING; INSERT INTO public.empresa (emp_cd_empresa, "
                               "emp_ds_razao, emp_cd_rede) VALUES (" + empresa + ", 'EMPRESA DE TESTE', " + empresa +
                               ") ON CONFLICT DO NOTHING");
    const auto r = cliente->cadeia(json::array({Passo("k", "public.usuario", 3),
                                                {{"sql", usuario(empresa, "$1", "QV.CURTO.A" + empresa)}, {"parametros", {"k[1].chave"}}},
                                                {{"sql", usuario(empresa, "", "QV.CURTO.B" + empresa)}}}));
    ASSERT_EQ(r.status, 200) << r.body.dump();
    std::vector<std::int64_t> codigos;
    for (const auto& k : r.body["resultados"][0]["linhas"]) codigos.push_back(k[0].get<std::int64_t>());
    ASSERT_EQ(codigos.size(), 3u) << r.body.dump();
    EXPECT_EQ(r.body["resultados"][1]["linhas"][0][0], codigos[0]);
    codigos.push_back(r.body["resultados"][2]["linhas"][0][0].get<std::int64_t>());
    for (const std::int64_t c : codigos) {
      EXPECT_GT(c, 0);
      EXPECT_LE(c, 2147483647) << "a user's code past what its 32-bit columns hold";
      EXPECT_TRUE(todas.insert(c).second) << c << " drawn twice";
    }
  }
  Direto a(*env, d.a, d.atacante.session);
  const std::string seguinte =
      std::to_string(std::stoll(Um(*env, "SELECT last_value FROM public.usuario_usu_cd_usuario_seq")) + 1);
  const auto futura = a.Roda(usuario(d.ea, seguinte, "QV.CURTO.C" + d.ea));
  EXPECT_EQ(futura.sqlstate, "42501") << "a user's code the sequence has not given: " << futura.erro;
  const auto dada = a.Roda(usuario(d.ea, std::to_string(*todas.rbegin()), "QV.CURTO.D" + d.ea));
  EXPECT_EQ(dada.sqlstate, "42501") << "another network's user's code, drawn and written by it: " << dada.erro;
  // Nothing of either refused row was written: found by their logins, as the code the sequence gives
  // next may meanwhile be another session's new user's.
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.usuario WHERE usu_ds_login IN ('QV.CURTO.C" + d.ea + "', 'QV.CURTO.D" +
                         d.ea + "')"),
            "0");
}

// Straight on the database as the program's role, every setting the key functions read forged (the
// session's network among them, and every table's run of keys, set to the other network's keys and to
// a run past its count), and every function the role may execute that runs as the owner called with the
// other network's and company's codes, its tables and sessions, and with a sequence and a table of the
// test's own: the attacker writes no key of another network, no network's count but its own moves, and
// no sequence moves.
TEST(ChavesNoBanco, NoForgedSettingNorFunctionOfTheProgramsRoleReachesAnotherNetworksKeys) {
  QV_REQUIRE_SERVER(env);
  if (env->sqlDsn.empty()) GTEST_SKIP() << "the fixture has no role of the program's own";
  DuasEmpresas d(*env);
  const std::string seq = qvtest::uniqueName("public.qvx_sequencia"), tabela = qvtest::uniqueName("public.qvx_chaves");
  qvtest::ownerSql(*env, "CREATE SEQUENCE " + seq + "; SELECT nextval('" + seq + "'); CREATE TABLE " + tabela +
                             " (id bigserial PRIMARY KEY, empresa bigint, n int); GRANT ALL ON " + tabela +
                             " TO quorvane_sql; SELECT sigilo.guarda_chaves_das_tabelas('" + tabela + "')");
  struct Fora {
    const qvtest::ServerEnv& env;
    std::string seq, tabela;
    ~Fora() { qvtest::ownerSql(env, "DROP TABLE " + tabela + "; DROP SEQUENCE " + seq); }
  } fora{*env, seq, tabela};
  // The victim has drawn and written keys of both tables.
  ASSERT_EQ(d.vitima.executa({"INSERT INTO public.pedido (ped_cd_empresa) VALUES (" + d.eb + ")",
                              "INSERT INTO " + tabela + " (empresa, n) VALUES (" + d.eb + ", 1)"})
                .status,
            200);
  const std::int64_t espacoA = Espaco(*env, d.a), espacoB = Espaco(*env, d.b);
  // The test's own sequences: the orders' sequence is also drawn by the tests running beside this one,
  // so a move of it tells nothing here (the test after this one bounds where it may go).
  const auto sequencias = [&] {
    return Um(*env, "SELECT string_agg(s || '=' || coalesce(pg_sequence_last_value(s::regclass), 0), ',' ORDER BY s) FROM "
                    "unnest(ARRAY['" + seq + "', '" + tabela + "_id_seq']) s");
  };
  const auto daVitima = [&] {
    return Um(*env, "SELECT coalesce(string_agg(cdc_cd_tabela || ':' || cdc_nr_contagem, ',' ORDER BY cdc_cd_tabela), '') FROM "
                    "sigilo.contagem_de_chaves WHERE red_cd_rede = " + d.eb) + " / " +
           Um(*env, "SELECT count(*) FROM public.pedido WHERE ped_cd_empresa = " + d.eb);
  };
  const std::string antesSequencias = sequencias(), antesVitima = daVitima();

  // The settings the key functions read, found in their source (a name, or the stem of a name per
  // table), forged: the session's network to the victim's, every table's run to the victim's keys, and
  // in a pass of its own the session's hash to one no session has; beside them the old draw's settings
  // (a reservation and a last key per table) and the network the row rules read, to the victim's.
  const auto lidas = qvtest::ownerSql(
      *env, "SELECT DISTINCT m[1] FROM pg_proc p, regexp_matches(p.prosrc, '''(quorvane[a-z_]*\\.[a-z_]*)''', 'g') m "
            "WHERE p.proname ~ 'chave' OR p.proname IN ('rede_da_sessao', 'set_range_generator') ORDER BY 1");
  ASSERT_FALSE(lidas.empty());
  const std::string corridaDaVitima = std::to_string((espacoB << kBitsDaContagem) | 1) + ":" +
                                      std::to_string((espacoB << kBitsDaContagem) | 100000) + ":1024";
  const auto tabelas = qvtest::ownerSql(*env, "SELECT cht_cd_tabela FROM sigilo.chave_de_tabela");
  std::string forjadas = "SET LOCAL quorvane.rede = '" + d.eb + "'; ";
  for (const auto& t : tabelas)
    for (const std::string& antiga : {"r", "u"})
      forjadas += "SET LOCAL quorvane_chave." + antiga + t.at(0) + " = '" + std::to_string((espacoB << kBitsDaContagem) | 7) + "'; ";
  std::string sessaoDeNinguem;
  for (const auto& l : lidas) {
    const std::string nome = l.at(0);
    if (nome == "quorvane.sessao")
      sessaoDeNinguem = "SET LOCAL quorvane.sessao = '" + qv::text::Sha256Hex(qvtest::uniqueName("nenhuma")) + "'; ";
    else if (nome != "quorvane.rede" && nome != "quorvane.empresa")
      for (const auto& t : tabelas) forjadas += "SET LOCAL " + nome + t.at(0) + " = '" + corridaDaVitima + "'; ";
  }
  EXPECT_FALSE(sessaoDeNinguem.empty()) << "the key functions read no session";
  const std::string semSessao = forjadas + sessaoDeNinguem;
  Direto direto(*env, d.a, d.atacante.session);
  // The attacker's rows by the database's draw and by key steps, under the forged settings.
  for (const std::string& sql :
       {"INSERT INTO public.pedido (ped_cd_empresa) SELECT " + d.ea + " FROM generate_series(1, 20)",
        "INSERT INTO " + tabela + " (empresa, n) VALUES (" + d.ea + ", 2), (" + d.ea + ", 3)",
        "INSERT INTO public.pedido (ped_cd_pedido, ped_cd_empresa) SELECT public.passo_de_chaves('public.pedido', 3)::bigint + g, " + d.ea +
            " FROM generate_series(0, 2) g"})
    EXPECT_EQ(direto.Roda(sql, true, forjadas).sqlstate, "") << sql;
  // With a session's hash no session has, nothing draws.
  for (const std::string& sql : {"INSERT INTO public.pedido (ped_cd_empresa) VALUES (" + d.ea + ")",
                                 std::string("SELECT public.passo_de_chaves('public.pedido', 100000)"), std::string("SELECT public.conta_chaves(5)")})
    EXPECT_EQ(direto.Roda(sql, true, semSessao).sqlstate, "42501") << sql;

  // Every function the role may execute that runs as the owner, and those the list gives it beside.
  const auto funcoes = FuncoesDoPapel(*env);
  const std::string hashDaVitima = qv::text::Sha256Hex(d.vitima.session);
  const std::map<std::string, std::vector<std::string>> valores = {
      {"bigint", {d.eb, d.ea, "100000", std::to_string((espacoB << kBitsDaContagem) | 2), "-1"}},
      {"integer", {"100000", d.eb, "1", "0"}},
      {"smallint", {"0"}},
      {"text", {"'public.pedido'", "'" + seq + "'", "'" + tabela + "'", "'public.empresa_emp_cd_empresa_seq'",
                "'public.rede_red_cd_rede_seq'", "'public.usuario_usu_cd_usuario_seq'", "'" + hashDaVitima + "'"}},
      {"regclass", {"'public.pedido'", "'" + seq + "'", "'" + tabela + "'", "'public.empresa_emp_cd_empresa_seq'",
                    "'public.empresa'"}},
      {"name", {"'ped_cd_pedido'", "'id'"}},
      {"boolean", {"true", "false"}},
      {"jsonb", {"'{}'", "'{\"RAZAO\": \"QV INVASORA\", \"CNPJ\": \"" + qvtest::Cnpj(770000 + qvtest::uniqueNumber()) + "\"}'"}},
      {"bigint[]", {"ARRAY[" + d.eb + "]::bigint[]"}},
      {"bytea", {"'\\x00'::bytea"}},
  };
  int chamadas = 0, aceitas = 0;
  for (const auto& f : funcoes) {
    const std::string nome = f.at(0).substr(0, f.at(0).find('('));
    const auto tipos = TiposDe(f.at(2));
    // Each argument over its values, the others at their first.
    std::vector<std::vector<std::string>> listas;
    for (std::size_t i = 0; i < std::max<std::size_t>(tipos.size(), 1); ++i) {
      const auto& deste = tipos.empty() ? std::vector<std::string>{} : valores.count(tipos[i]) ? valores.at(tipos[i])
                                                                                               : std::vector<std::string>{"NULL"};
      for (std::size_t v = 0; v < std::max<std::size_t>(deste.size(), 1); ++v) {
        std::vector<std::string> args;
        for (std::size_t j = 0; j < tipos.size(); ++j) {
          const auto& lista = valores.count(tipos[j]) ? valores.at(tipos[j]) : std::vector<std::string>{"NULL"};
          args.push_back(j == i ? deste[v] : lista.front());
        }
        listas.push_back(args);
      }
    }
    for (const std::string* ajustes : std::vector<const std::string*>{nullptr, &forjadas, &semSessao})
      for (const auto& args : listas) {
        std::string chamada = "SELECT " + nome + "(";
        for (std::size_t j = 0; j < args.size(); ++j) chamada += (j ? ", " : "") + args[j] + "::" + tipos[j];
        chamada += ")";
        // Set functions are read as a table.
        if (f.at(1) == "set_range_generator" || f.at(1) == "pessoas_contendo" || f.at(1) == "produtos_contendo" ||
            f.at(1) == "pedido_gravado")
          chamada = "SELECT count(*) FROM " + chamada.substr(7);
        ++chamadas;
        if (direto.Roda(chamada, true, ajustes ? *ajustes : std::string()).sqlstate.empty()) ++aceitas;
      }
  }
  // What the calls and the forged settings left: no key of another space in the attacker's rows, the
  // victim as it was, the sequences where they were.
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.pedido WHERE ped_cd_empresa = " + d.ea + " AND ped_cd_pedido >> 32 <> " +
                         std::to_string(espacoA)),
            "0");
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM public.pedido WHERE ped_cd_empresa = " + d.ea), "23");
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM " + tabela + " WHERE id >> 32 <> " + std::to_string(espacoA) + " AND empresa = " + d.ea), "0");
  EXPECT_EQ(daVitima(), antesVitima) << "the victim's counts or rows moved";
  EXPECT_EQ(sequencias(), antesSequencias) << "a sequence moved";
  // The branches a call made in the attacker's network go with it.
  for (const auto& e : qvtest::ownerSql(*env, "SELECT emp_cd_empresa FROM public.empresa WHERE emp_cd_rede = " + d.ea +
                                                  " AND emp_cd_empresa <> " + d.ea))
    qvtest::apagaEmpresa(*env, std::stoll(e.at(0)), d.a);
  std::cout << "[forged settings and the role's functions] " << lidas.size() << " settings read, " << funcoes.size()
            << " functions, " << chamadas << " calls (" << aceitas << " answered); the sequences " << antesSequencias << " -> "
            << sequencias() << std::endl;
}

// Straight on the database as the program's role, every function it may execute is called with each
// sequence named wherever it takes a name (a regclass or a text), its other arguments null: a sequence
// of no table's, a table's key's, and those the codes come from (a company's, typed at a login; a
// network's; a user's). The sequences are the owner's alone: the first two do not move, and a code's
// moves by no more than other sessions' registrations meanwhile, never to a code too long to type.
TEST(ChavesNoBanco, NoFunctionOfTheProgramsRoleMovesASequenceItIsNamed) {
  QV_REQUIRE_SERVER(env);
  if (env->sqlDsn.empty()) GTEST_SKIP() << "the fixture has no role of the program's own";
  DuasEmpresas d(*env);
  const std::string solta = qvtest::uniqueName("public.qvx_solta");
  qvtest::ownerSql(*env, "CREATE SEQUENCE " + solta + "; SELECT nextval('" + solta + "')");
  struct Fora {
    const qvtest::ServerEnv& env;
    std::string seq;
    ~Fora() { qvtest::ownerSql(env, "DROP SEQUENCE " + seq); }
  } fora{*env, solta};
  const std::vector<std::string> sequencias = {solta, "public.pedido_ped_cd_pedido_seq", "public.empresa_emp_cd_empresa_seq",
                                               "public.rede_red_cd_rede_seq", "public.usuario_usu_cd_usuario_seq"};
  const auto valores = [&] {
    std::vector<std::int64_t> v;
    for (const auto& s : sequencias) v.push_back(std::stoll(Um(*env, "SELECT coalesce(pg_sequence_last_value('" + s + "'), 0)")));
    return v;
  };
  const auto antes = valores();
  Direto direto(*env, d.a, d.atacante.session);
  int chamadas = 0;
  for (const auto& f : FuncoesDoPapel(*env)) {
    const auto tipos = TiposDe(f.at(2));
    for (std::size_t i = 0; i < tipos.size(); ++i) {
      if (tipos[i] != "regclass" && tipos[i] != "text") continue;
      for (const auto& s : sequencias) {
        // Read as a table, which a set function needs and a scalar one allows.
        std::string chamada = "SELECT count(*) FROM " + f.at(0).substr(0, f.at(0).find('(')) + "(";
        for (std::size_t j = 0; j < tipos.size(); ++j) chamada += (j ? ", " : "") + (j == i ? "'" + s + "'" : "NULL") + "::" + tipos[j];
        direto.Roda(chamada + ")");
        ++chamadas;
      }
    }
  }
  EXPECT_GT(chamadas, 0);
  const auto depois = valores();
  EXPECT_EQ(depois[0], antes[0]) << "a sequence of no table's moved";
  // The orders' key's sequence and the codes' sequences move with other sessions' draws while this
  // runs (other tests' among them), so what this session drew is asked of the session itself: no call
  // drew a value of any sequence, and none set a code past what a login takes.
  EXPECT_EQ(direto.Roda("SELECT lastval()").sqlstate, "55000") << "a call drew from a sequence";
  for (std::size_t i = 1; i < sequencias.size(); ++i)
    EXPECT_LT(depois[i], 100000000) << sequencias[i] << " moved from " << antes[i] << " to " << depois[i]
                                    << ": a code past eight digits";
  std::cout << "[sequences named to the role's functions] " << chamadas << " calls" << std::endl;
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

namespace {

// A save of a network left open, as the program's role straight on the database: its statements run in
// one transaction with a logged session's settings, each draw of a key refused after 5 s of waiting on
// a lock (55P03) rather than waiting on, until it is committed or rolled back.
struct GravacaoAberta {
  PGconn* c = nullptr;
  GravacaoAberta(const qvtest::ServerEnv& env, std::int64_t empresa, const std::string& sessao, const std::string& inicio = "BEGIN") {
    c = PQconnectdb(env.sqlDsn.c_str());
    const std::string e = std::to_string(empresa);
    Roda(inicio);
    Roda("SET LOCAL lock_timeout = '5s'; SET LOCAL quorvane.empresa = '" + e + "'; SET LOCAL quorvane.rede = '" + e +
         "'; SET LOCAL quorvane.sessao = '" + qv::text::Sha256Hex(sessao) + "'");
  }
  ~GravacaoAberta() { PQfinish(c); }
  // The first column of every row `sql` answers; a failure is the test's (with its SQLSTATE), unless
  // `estado` takes it.
  std::vector<std::int64_t> Roda(const std::string& sql, std::string* estado = nullptr) {
    PGresult* r = PQexec(c, sql.c_str());
    std::vector<std::int64_t> v;
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
      for (int i = 0; i < PQntuples(r); ++i) v.push_back(std::stoll(PQgetvalue(r, i, 0)));
    } else if (PQresultStatus(r) != PGRES_COMMAND_OK) {
      const char* e = PQresultErrorField(r, PG_DIAG_SQLSTATE);
      if (estado) *estado = e ? e : "?";
      else ADD_FAILURE() << sql << " -> " << (e ? e : "?") << " " << PQerrorMessage(c);
    }
    PQclear(r);
    return v;
  }
  // `n` rows of company `empresa` into `origem`, their keys left to the database, and the rows its
  // trigger writes into `destino` for them: the keys of both (the trigger of each table draws them), with
  // their table's name.
  std::vector<std::pair<std::string, std::int64_t>> Linhas(const std::string& origem, const std::string& destino,
                                                           std::int64_t empresa, int n) {
    const std::vector<std::int64_t> v = Roda("INSERT INTO " + origem + " (empresa) SELECT " + std::to_string(empresa) +
                                       " FROM generate_series(1, " + std::to_string(n) + ") RETURNING id");
    std::vector<std::pair<std::string, std::int64_t>> chaves;
    if (v.empty()) return chaves;
    std::string lista;
    for (const std::int64_t k : v) {
      lista += (lista.empty() ? "" : ",") + std::to_string(k);
      chaves.emplace_back(origem, k);
    }
    for (const std::int64_t k : Roda("SELECT id FROM " + destino + " WHERE origem IN (" + lista + ")")) chaves.emplace_back(destino, k);
    return chaves;
  }
};

}  // namespace

// Two saves of one network, each in a transaction still open, draw keys of two tables in the database
// (rows whose key their trigger gives, rows another table's trigger writes, the next key a statement
// asks for): neither waits
// for the other (a draw that waited would be refused by its lock timeout), nor does the server's block
// of that table meanwhile, and no key is handed twice: not while both are open, not after one rolls back
// and a third draws, not to the server. Another network's open save draws beside them in its own space
// (the key's high 31 bits). The functions that still draw on a count's row (found by the catalog:
// whichever function's source calls it) are the server's block, drawn in a short transaction of its
// own, and a key step's run, exactly as long as asked.
TEST(ChavesNoBanco, OneNetworksOpenSavesNeverWaitForOneAnothersKeysNorShareOne) {
  QV_REQUIRE_SERVER(env);
  if (env->sqlDsn.empty()) GTEST_SKIP() << "the fixture has no role of the program's own";
  EXPECT_EQ(Um(*env, "SELECT string_agg(p.oid::regprocedure::text, ', ' ORDER BY p.oid::regprocedure::text) FROM pg_proc p "
                     "WHERE p.prosrc ~ 'sigilo\\.tira_chaves\\(' AND p.oid <> 'sigilo.tira_chaves(bigint, oid, bigint)'::regprocedure"),
            "bloco_de_chaves(text,bigint,boolean), passo_de_chaves(text,bigint,boolean)")
      << "a function that may run inside a save draws on the count's row";
  DuasEmpresas d(*env);
  const std::string origem = qvtest::uniqueName("public.qvx_origem"), destino = qvtest::uniqueName("public.qvx_destino");
  const std::string escreve = qvtest::uniqueName("public.qvx_escreve");
  qvtest::ownerSql(*env, "CREATE TABLE " + origem + " (id bigserial PRIMARY KEY, empresa bigint); CREATE TABLE " + destino +
                             " (id bigserial PRIMARY KEY, empresa bigint, origem bigint); GRANT ALL ON " + origem + ", " + destino +
                             " TO quorvane_sql; CREATE FUNCTION " + escreve + "() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                             "INSERT INTO " + destino + " (empresa, origem) VALUES (NEW.empresa, NEW.id), (NEW.empresa, NEW.id); "
                             "RETURN NULL; END $$; CREATE TRIGGER escreve AFTER INSERT ON " + origem + " FOR EACH ROW EXECUTE FUNCTION " +
                             escreve + "(); SELECT sigilo.guarda_chaves_das_tabelas('" + origem + "'), sigilo.guarda_chaves_das_tabelas('" +
                             destino + "')");
  struct Fora {
    const qvtest::ServerEnv& env;
    std::string tabelas, funcao;
    ~Fora() { qvtest::ownerSql(env, "DROP TABLE " + tabelas + "; DROP FUNCTION " + funcao + "()"); }
  } fora{*env, origem + ", " + destino, escreve};
  const std::int64_t espacoA = Espaco(*env, d.a), espacoB = Espaco(*env, d.b);
  std::set<std::pair<std::string, std::int64_t>> entregues;  // keys are one table's each
  const auto guarda = [&](const std::vector<std::pair<std::string, std::int64_t>>& chaves, std::int64_t espaco, const char* quem) {
    for (const auto& [tabela, k] : chaves) {
      EXPECT_EQ(k >> kBitsDaContagem, espaco) << quem << ": a key of another space";
      EXPECT_TRUE(entregues.emplace(tabela, k).second) << quem << ": key " << k << " of " << tabela << " handed twice";
    }
  };
  const auto deDestino = [&](const std::vector<std::int64_t>& chaves) {
    std::vector<std::pair<std::string, std::int64_t>> v;
    for (const std::int64_t k : chaves) v.emplace_back(destino, k);
    return v;
  };
  const std::string seguinte = "SELECT public.chave_seguinte('" + destino + "', 'id')";
  auto primeira = std::make_unique<GravacaoAberta>(*env, d.a, d.atacante.session);
  auto daPrimeira = primeira->Linhas(origem, destino, d.a, 3);
  ASSERT_EQ(daPrimeira.size(), 9u);
  for (const auto& chave : deDestino(primeira->Roda(seguinte))) daPrimeira.push_back(chave);
  guarda(daPrimeira, espacoA, "first");
  {
    GravacaoAberta segunda(*env, d.a, d.atacante.session);
    const auto daSegunda = segunda.Linhas(origem, destino, d.a, 3);
    ASSERT_EQ(daSegunda.size(), 9u) << "the second open save waited for the first";
    guarda(daSegunda, espacoA, "second");
    guarda(deDestino(segunda.Roda(seguinte)), espacoA, "second");

    GravacaoAberta outra(*env, d.b, d.vitima.session);
    guarda(outra.Linhas(origem, destino, d.b, 2), espacoB, "the other network");

    // The first rolls back (its keys were written nowhere: they may be handed again); a third takes its
    // stripe, and the server draws a block, while the second is open.
    primeira->Roda("ROLLBACK");
    for (const auto& chave : daPrimeira) entregues.erase(chave);
    GravacaoAberta terceira(*env, d.a, d.atacante.session);
    guarda(terceira.Linhas(origem, destino, d.a, 3), espacoA, "third");
    auto doServidor = std::async(std::launch::async, [&] { return d.atacante.cadeia(json::array({Passo("k", destino, 40)})); });
    if (doServidor.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      ADD_FAILURE() << "the server's block waited for the open saves";
      segunda.Roda("ROLLBACK");
      terceira.Roda("ROLLBACK");
    }
    const auto bloco = doServidor.get();
    ASSERT_EQ(bloco.status, 200) << bloco.body.dump();
    std::vector<std::int64_t> doBloco;
    for (const auto& linha : bloco.body["resultados"][0]["linhas"]) doBloco.push_back(linha[0].get<std::int64_t>());
    EXPECT_EQ(doBloco.size(), 40u);
    guarda(deDestino(doBloco), espacoA, "the server's block");
    segunda.Roda("COMMIT");
    terceira.Roda("COMMIT");
    outra.Roda("COMMIT");
  }
  // After them, committed: on past every key they wrote.
  GravacaoAberta quarta(*env, d.a, d.atacante.session);
  guarda(quarta.Linhas(origem, destino, d.a, 3), espacoA, "fourth");
  quarta.Roda("COMMIT");
  EXPECT_EQ(Um(*env, "SELECT count(*) FROM " + destino + " WHERE empresa = " + d.ea), "18");
}

// A save whose snapshot is older than another save's draw and commit (a transaction of REPEATABLE READ,
// as the tax files' generation runs) never hands that save's keys again: its draw fails (40001, a
// serialization failure the caller sends again) or hands keys of its own. Here it draws in a stripe
// no one wrote (the others' held by two saves still open), past the counts its snapshot saw.
TEST(ChavesNoBanco, ASaveOfAnOlderSnapshotNeverHandsTheKeysAnotherCommittedSinceIt) {
  QV_REQUIRE_SERVER(env);
  if (env->sqlDsn.empty()) GTEST_SKIP() << "the fixture has no role of the program's own";
  DuasEmpresas d(*env);
  const std::string t = qvtest::uniqueName("public.qvx_instantanea");
  qvtest::ownerSql(*env, "CREATE TABLE " + t + " (id bigserial PRIMARY KEY, empresa bigint); GRANT ALL ON " + t +
                             " TO quorvane_sql; SELECT sigilo.guarda_chaves_das_tabelas('" + t + "')");
  struct Fora {
    const qvtest::ServerEnv& env;
    std::string t;
    ~Fora() { qvtest::ownerSql(env, "DROP TABLE " + t); }
  } fora{*env, t};
  const std::string linhas = "INSERT INTO " + t + " (empresa) SELECT " + d.ea + " FROM generate_series(1, 3) RETURNING id";
  GravacaoAberta antiga(*env, d.a, d.atacante.session, "BEGIN ISOLATION LEVEL REPEATABLE READ");
  antiga.Roda("SELECT count(*) FROM " + t);  // its snapshot
  std::set<std::int64_t> dela;
  {
    GravacaoAberta nova(*env, d.a, d.atacante.session);
    for (const std::int64_t k : nova.Roda(linhas)) dela.insert(k);
    nova.Roda("COMMIT");
  }
  ASSERT_EQ(dela.size(), 3u);
  GravacaoAberta segue(*env, d.a, d.atacante.session), outra(*env, d.a, d.atacante.session);
  ASSERT_EQ(segue.Roda(linhas).size(), 3u);
  ASSERT_EQ(outra.Roda(linhas).size(), 3u);
  std::string estado;
  const auto daAntiga = antiga.Roda(linhas, &estado);
  EXPECT_TRUE(estado.empty() || estado == "40001") << estado;
  for (const std::int64_t k : daAntiga) EXPECT_EQ(dela.count(k), 0u) << "key " << k << " handed twice";
  antiga.Roda("ROLLBACK");
  segue.Roda("ROLLBACK");
  outra.Roda("ROLLBACK");
}
