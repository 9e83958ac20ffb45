#include "tests/support/TestEnv.h"


#include "platform/text/PasswordHash.h"
#include "platform/text/Texto.h"

#include <httplib.h>
#include <libpq-fe.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <map>
#include <vector>
#include <utility>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace qvtest {

const ServerEnv* serverEnv() {
  static std::once_flag once;
  static ServerEnv env;
  static bool loaded = false;
  std::call_once(once, [] {
    const char* override = std::getenv("QV_TESTENV_FILE");
    std::ifstream in(override && *override ? override : QV_TESTENV_FILE);
    if (!in) return;
    std::map<std::string, std::string> kv;
    for (std::string line; std::getline(in, line);) {
      auto eq = line.find('=');
      if (eq != std::string::npos) kv[line.substr(0, eq)] = line.substr(eq + 1);
    }
    env.pgDsn = kv["PGDSN"];
    env.sqlDsn = kv["SQLDSN"];
    env.loginDsn = kv["LOGINDSN"];
    env.host = kv["HOST"];
    env.port = std::atoi(kv["PORT"].c_str());
    env.code = std::atoi(kv["CODE"].c_str());
    env.user = kv["USER"];
    env.password = kv["PASSWORD"];
    env.dir = kv["DIR"];
    env.adminPassword = kv["ADMINPASSWORD"];
    std::stringstream empresas(kv["MODELO_EMPRESAS"]);
    for (std::string e; std::getline(empresas, e, ',');)
      if (!e.empty()) env.templateCompanies.push_back(std::stoll(e));
    std::stringstream redes(kv["MODELO_REDES"]);
    for (std::string r; std::getline(redes, r, ',');)
      if (!r.empty()) env.templateNetworks.push_back(std::stoll(r));
    loaded = !env.pgDsn.empty() && env.port > 0;
  });
  return loaded ? &env : nullptr;
}

namespace {

// The tables the text's transaction wrote in bulk, as the server counts a bulk write (1,000 rows or
// more): listed by the same transaction, after the text, for ANALYZE once it commits.
constexpr const char* kEscritasEmMassa =
    "SELECT string_agg(format('%I.%I', schemaname, relname), ', ') FROM pg_stat_xact_user_tables "
    "WHERE schemaname NOT LIKE 'pg\\_temp%' AND n_tup_ins + n_tup_upd >= 1000";
// Words of the statements PostgreSQL runs only outside a transaction block.
constexpr const char* kForaDeBloco[] = {"VACUUM", "CONCURRENTLY", "DATABASE", "TABLESPACE", "SYSTEM", "SUBSCRIPTION",
                                        "PREPARED", "DISCARD"};

}  // namespace

std::vector<std::vector<std::string>> ownerSql(const ServerEnv& env, const std::string& sql) {
  // The statements of one text run as one transaction, which a deadlock rolls back whole: a test's
  // cleanup that met another test's (or a save's) locks in the other order is run again. A text that
  // commits on its own is not, as part of it may already stand.
  const std::string maiusculas = qv::text::Maiusculas(sql);
  const bool repetivel = maiusculas.find("COMMIT") == std::string::npos;
  // The planner's figures of the tables it wrote in bulk are taken as soon as it commits, as the
  // server takes them after the program's own bulk writes: a fixture's rows stand for rows a database
  // in use has long had analysed. Without them a read measured right after was planned for the empty
  // tables of a fresh copy whenever autovacuum had not come yet (the commissions of 20,000 products
  // listed ran into the statement time-out). A seeding run's template is analysed whole after its
  // seeds; a text that may hold a statement no transaction block takes (VACUUM, an index made
  // concurrently, a database's or the system's settings) runs alone, as it came.
  const bool sozinho = std::any_of(std::begin(kForaDeBloco), std::end(kForaDeBloco),
                                   [&](const char* w) { return maiusculas.find(w) != std::string::npos; });
  const bool analisa = repetivel && !sozinho && !seedingRun();
  const std::string texto = analisa ? sql + "\n;" + kEscritasEmMassa : sql;
  for (int tentativa = 1;; ++tentativa) {
    PGconn* c = PQconnectdb(env.pgDsn.c_str());
    std::vector<std::vector<std::string>> rows;
    std::string error, emMassa;
    if (PQsendQuery(c, texto.c_str()) != 1) error = PQerrorMessage(c);
    // Each statement's result in turn: the text's last one is the caller's, and the list of its bulk
    // writes comes after it.
    PGresult* ultimo = nullptr;
    PGresult* penultimo = nullptr;
    while (PGresult* r = PQgetResult(c)) {
      const auto st = PQresultStatus(r);
      if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK && st != PGRES_EMPTY_QUERY && error.empty())
        error = PQresultErrorMessage(r);
      PQclear(penultimo);
      penultimo = ultimo;
      ultimo = r;
    }
    PGresult* doTexto = analisa ? penultimo : ultimo;
    if (error.empty() && analisa && ultimo && PQntuples(ultimo) == 1 && !PQgetisnull(ultimo, 0, 0))
      emMassa = PQgetvalue(ultimo, 0, 0);
    if (error.empty() && doTexto && PQresultStatus(doTexto) == PGRES_TUPLES_OK)
      for (int i = 0; i < PQntuples(doTexto); ++i) {
        rows.emplace_back();
        for (int f = 0; f < PQnfields(doTexto); ++f) rows.back().push_back(PQgetvalue(doTexto, i, f));
      }
    PQclear(penultimo);
    PQclear(ultimo);
    if (error.empty() && !emMassa.empty()) {
      // A table another test dropped meanwhile is no fixture's failure: the rows stand.
      PGresult* a = PQexec(c, ("ANALYZE " + emMassa).c_str());
      if (PQresultStatus(a) != PGRES_COMMAND_OK)
        std::fprintf(stderr, "ownerSql: the tables written in bulk were not analysed (%s): %s", emMassa.c_str(),
                     PQerrorMessage(c));
      PQclear(a);
    }
    PQfinish(c);
    if (error.empty()) return rows;
    if (repetivel && tentativa < 6 && error.find("deadlock detected") != std::string::npos) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50 * tentativa));
      continue;
    }
    // The statement goes with the error: a fixture of many statements names the one that failed.
    throw std::runtime_error("ownerSql: " + error + "in: " + sql.substr(0, 400));
  }
}

namespace {
// The triggers that keep rows from being changed or going (a processed fiscal document's, the stock
// ledger's), by the names the schema gives them.
constexpr const char* kProtecao =
    "NOT g.tgisinternal AND (g.tgname LIKE '%protege%' OR g.tgname LIKE '%imutavel%')";

// `sql` run as the owner in a transaction of its own, the guards `quais` chooses (a condition over
// pg_trigger g and pg_class c) off before it and on again after it. With `primeiroComGuardas`, it
// runs first with every guard on, and only a refusal (a guard met, or anything else) takes the guards
// off for a second run: a statement that meets no guard (a fresh company's delete) takes no table's
// guards, so it never waits on another session's long transaction over that table (a seed of a
// million rows) nor makes every later writer of the table wait behind it.
std::vector<std::vector<std::string>> semGuardas(const ServerEnv& env, const std::string& sql,
                                                 const std::function<std::string(PGconn*)>& quais,
                                                 bool primeiroComGuardas) {
  PGconn* c = PQconnectdb(env.pgDsn.c_str());
  if (PQstatus(c) != CONNECTION_OK) {
    const std::string erro = PQerrorMessage(c);
    PQfinish(c);
    throw std::runtime_error("ownerSqlSemGuarda: " + erro);
  }
  const std::string condicao = quais(c);
  // The tables are taken in the order of their names, a document's before its lines' ("nfe" before
  // "nfe_item"), as the program writes them: two tests, or a test and a save, never wait on each other
  // in a ring.
  const auto guardas = [&condicao](const char* acao) {
    return std::string("DO $guarda$ DECLARE t record; BEGIN FOR t IN SELECT g.tgrelid::regclass::text AS tabela, g.tgname "
                       "FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid WHERE ") +
           kProtecao + " AND " + condicao + " ORDER BY c.relname, g.tgname LOOP EXECUTE format('ALTER TABLE %s " + acao +
           " TRIGGER %I', t.tabela, t.tgname); END LOOP; END $guarda$";
  };
  std::vector<std::vector<std::string>> rows;
  std::string error;
  const auto passo = [&](const std::string& comando, bool guardaLinhas) {
    if (!error.empty()) return;
    PGresult* r = PQexec(c, comando.c_str());
    const auto st = PQresultStatus(r);
    if (st == PGRES_TUPLES_OK && guardaLinhas) {
      for (int i = 0; i < PQntuples(r); ++i) {
        rows.emplace_back();
        for (int f = 0; f < PQnfields(r); ++f) rows.back().push_back(PQgetvalue(r, i, f));
      }
    } else if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
      error = PQerrorMessage(c);
    }
    PQclear(r);
  };
  if (primeiroComGuardas) {
    passo("BEGIN", false);
    passo(sql, true);
    passo("SET CONSTRAINTS ALL IMMEDIATE", false);
    if (error.empty()) passo("COMMIT", false);
    if (error.empty()) {
      PQfinish(c);
      return rows;
    }
    error.clear();
    rows.clear();
    passo("ROLLBACK", false);
    error.clear();
  }
  // A save of the program's takes its tables in its own order (a record's lines before the record when
  // it deletes them), so taking the guards may meet one holding a table this side wants next. Taking
  // them, this side waits no longer than a moment, well before the server looks for a ring: it gives
  // way, nothing of it kept, and starts again once the save is through, so the save never is the side
  // the server ends. A ring met later, in the statements, is ended by the server and started again too.
  for (int vez = 0; vez < 60; ++vez) {
    if (vez) std::this_thread::sleep_for(std::chrono::milliseconds(std::min(25 * vez, 500)));
    error.clear();
    rows.clear();
    passo("BEGIN", false);
    passo("SET LOCAL lock_timeout = '200ms'", false);
    passo(guardas("DISABLE"), false);
    passo("SET LOCAL lock_timeout = 0", false);
    passo(sql, true);
    // The deferred checks of the lines' ties run now: a table with events still pending takes no ALTER.
    passo("SET CONSTRAINTS ALL IMMEDIATE", false);
    passo(guardas("ENABLE"), false);
    const bool ciclo = error.find("deadlock detected") != std::string::npos || error.find("lock timeout") != std::string::npos;
    const std::string fim = error.empty() ? "COMMIT" : "ROLLBACK";
    const std::string erro = std::exchange(error, std::string());
    passo(fim, false);
    error = erro;
    if (!ciclo) break;
  }
  PQfinish(c);
  if (!error.empty()) throw std::runtime_error("ownerSqlSemGuarda: " + error + "in: " + sql.substr(0, 400));
  return rows;
}

std::string Literal(PGconn* c, const std::string& texto) {
  char* escrito = PQescapeLiteral(c, texto.data(), texto.size());
  const std::string literal = escrito ? escrito : "''";
  PQfreemem(escrito);
  return literal;
}
}  // namespace

std::vector<std::string> tabelasProtegidas(const ServerEnv& env) {
  std::vector<std::string> r;
  for (const auto& linha : ownerSql(env, std::string("SELECT DISTINCT g.tgrelid::regclass::text FROM pg_trigger g WHERE ") +
                                             kProtecao + " AND g.tgenabled <> 'D'"))
    r.push_back(linha.front());
  return r;
}

std::vector<std::vector<std::string>> ownerSqlSemGuarda(const ServerEnv& env, const std::string& sql) {
  // The guards of the tables the statements name, by word.
  return semGuardas(
      env, sql, [&sql](PGconn* c) { return Literal(c, sql) + " ~* ('\\m' || c.relname || '\\M')"; }, true);
}

std::vector<std::vector<std::string>> ownerSqlSemGuarda(const ServerEnv& env, const std::string& sql,
                                                        const std::vector<std::string>& tabelas) {
  return semGuardas(env, sql, [&tabelas](PGconn* c) {
    if (tabelas.empty()) return std::string("true");
    std::string lista;
    for (const auto& t : tabelas) lista += (lista.empty() ? "" : ", ") + Literal(c, t);
    return "g.tgrelid IN (SELECT to_regclass(x) FROM unnest(ARRAY[" + lista + "]::text[]) x)";
  }, false);
}

namespace {

// The keys as a PostgreSQL array literal ("{1,2}").
std::string Lista(const std::vector<std::int64_t>& chaves) {
  std::string r = "{";
  for (const auto k : chaves) r += (r.size() > 1 ? "," : "") + std::to_string(k);
  return r + "}";
}

// The columns that hold a company's or a network's key, each with the keys it is compared with:
// the part of a query over information_schema.columns c (and tables b) that apagaChaves reads.
std::string ColunasDeChave(const std::vector<std::int64_t>& empresas, const std::vector<std::int64_t>& redes,
                           bool comRede) {
  return R"sql(SELECT c.table_schema AS esquema, c.table_name AS tabela, c.column_name AS coluna,
                    CASE WHEN c.column_name LIKE '%\_cd\_rede' OR c.column_name = 'tenancia_rede' THEN ')sql" +
         Lista(redes) + "' ELSE '" + Lista(empresas) + R"sql(' END AS chaves
               FROM information_schema.columns c
               JOIN information_schema.tables b ON b.table_schema = c.table_schema AND b.table_name = c.table_name
              WHERE b.table_type = 'BASE TABLE' AND c.table_schema NOT LIKE 'pg\_%'
                AND c.table_schema NOT IN ('information_schema', 'auxiliares')
                AND (c.column_name LIKE '%\_cd\_empresa' OR c.column_name LIKE '%\_cd\_codempresa'
                     OR c.column_name IN ('empresa', 'tenancia_empresa')
                     OR ()sql" + (comRede ? "true" : "false") + R"sql( AND (c.column_name LIKE '%\_cd\_rede' OR c.column_name = 'tenancia_rede'))))sql";
}

// Takes away every row whose company column holds one of `empresas` and, with `comRede`, whose
// network column holds one of `redes`; with `fora`, every key above 0 but those instead. A table whose
// rows another still points at fails its pass and is tried again in the next, once the rows pointing
// at it are gone. The triggers that keep a processed fiscal document and the stock ledger from losing
// a row are off for this transaction alone, on the tables that hold rows of the keys alone: the
// company goes whole, its authorised notes too, and a company with no such row (a fresh template's,
// before its seed) takes no table's guards, so it never waits on another session's long write. A pass
// that fails as often as the last ends the work with the tables and their errors: no row is left
// without a word.
void apagaChaves(const ServerEnv& env, const std::vector<std::int64_t>& empresas, const std::vector<std::int64_t>& redes,
                 bool comRede, bool fora) {
  const std::string teste = fora ? "%I > 0 AND %I <> ALL (%L::bigint[])" : "%I > 0 AND %I = ANY (%L::bigint[])";
  const std::string colunas = ColunasDeChave(empresas, redes, comRede);
  // The guarded tables holding a row of the keys, each asked whether it has one (an index's first entry).
  // A table another test drops between the catalog's answer and the question (its own helper table) is
  // no longer there to hold a row: the question is asked again of the catalog as it is then.
  std::vector<std::string> guardadas;
  for (int tentativa = 1;; ++tentativa) {
    std::string existe;
    guardadas.clear();
    try {
      for (const auto& linha : ownerSql(env, "SELECT format('SELECT %L WHERE EXISTS (SELECT FROM %I.%I WHERE " + teste +
                                                 ")', k.esquema || '.' || k.tabela, k.esquema, k.tabela, k.coluna, "
                                                 "k.coluna, k.chaves) FROM (" + colunas + ") k WHERE EXISTS (SELECT FROM "
                                                 "pg_trigger g WHERE g.tgrelid = to_regclass(format('%I.%I', k.esquema, "
                                                 "k.tabela)) AND " + kProtecao + " AND g.tgenabled <> 'D')"))
        existe += (existe.empty() ? "" : " UNION ALL ") + linha.front();
      if (!existe.empty())
        for (const auto& linha : ownerSql(env, "SELECT DISTINCT * FROM (" + existe + ") t")) guardadas.push_back(linha.front());
      break;
    } catch (const std::runtime_error& e) {
      if (tentativa >= 5 || std::string(e.what()).find("does not exist") == std::string::npos) throw;
    }
  }
  const std::string apaga = R"sql(
DO $$
DECLARE
  t record;
  falhas integer;
  antes integer := -1;
  erros text;
  tem boolean;
BEGIN
  LOOP
    falhas := 0;
    erros := '';
    FOR t IN )sql" + colunas + R"sql(
              ORDER BY c.column_name LIKE '%\_cd\_rede' OR c.column_name = 'tenancia_rede', c.table_name
    LOOP
      BEGIN
        -- A table without such a row is not written to: a statement-level guard (the stock ledger's)
        -- refuses a delete of no row too.
        EXECUTE format('SELECT EXISTS (SELECT FROM %I.%I WHERE )sql" + teste + R"sql()', t.esquema, t.tabela, t.coluna, t.coluna,
                       t.chaves) INTO tem;
        IF tem THEN
          EXECUTE format('DELETE FROM %I.%I WHERE )sql" + teste + R"sql(', t.esquema, t.tabela, t.coluna, t.coluna, t.chaves);
        END IF;
      EXCEPTION WHEN OTHERS THEN
        falhas := falhas + 1;
        erros := erros || format(E'\n%I.%I: %s', t.esquema, t.tabela, SQLERRM);
      END;
    END LOOP;
    EXIT WHEN falhas = 0 OR falhas = antes;
    antes := falhas;
  END LOOP;
  IF falhas > 0 THEN
    RAISE EXCEPTION 'rows of the company were left:%', erros;
  END IF;
END
$$)sql";
  try {
    if (guardadas.empty()) ownerSql(env, apaga);
    else ownerSqlSemGuarda(env, apaga, guardadas);
    return;
  } catch (const std::runtime_error&) {
    // A guarded row written since the look (a save that was still running): every guard off.
  }
  ownerSqlSemGuarda(env, apaga, {});
}

}  // namespace

void apagaEmpresa(const ServerEnv& env, std::int64_t empresa, std::int64_t rede) {
  apagaChaves(env, {empresa}, {rede}, rede > 0, false);
}

bool apagaEmpresasForaDoModelo(const ServerEnv& env) {
  if (env.templateCompanies.empty() || env.templateNetworks.empty()) return false;
  apagaChaves(env, env.templateCompanies, env.templateNetworks, true, true);
  return true;
}

void apagaEmpresaAoSair(std::int64_t empresa, std::int64_t rede) {
  // The environment is read first, so it is made before the hook is registered and gone only after
  // the hook ran (a program that names its company before any case read the environment).
  serverEnv();
  static std::vector<std::pair<std::int64_t, std::int64_t>> empresas;
  // Registered after the list is made, so it runs before the list goes.
  if (empresas.empty())
    std::atexit([] {
      int resultado = 0;
      for (const auto& [e, r] : empresas) resultado |= apagaEmpresaAoFim(e, r);
      if (resultado != 0) std::_Exit(resultado);
    });
  empresas.emplace_back(empresa, rede);
}

int apagaEmpresaAoFim(std::int64_t empresa, std::int64_t rede) {
  const ServerEnv* env = serverEnv();
  if (empresa == 0 || !env || companyOfTemplate(empresa)) return 0;
  try {
    apagaEmpresa(*env, empresa, rede);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the benchmark's company %lld was not taken away: %s\n", static_cast<long long>(empresa), e.what());
    return 1;
  }
}

namespace {

// A login checks a password hash, which on a machine running the whole suite beside other builds
// can take longer than the client library's five seconds: it waits a minute, as the suite's other
// server clients do, so a slow login is not taken for a refused one.
void ParaLogin(httplib::Client& http, const ServerEnv& env) {
  http.set_basic_auth(env.user.c_str(), env.password.c_str());
  http.set_connection_timeout(30);
  http.set_read_timeout(60);
  http.set_write_timeout(60);
}

// The session id of a login of `body`. A server busy at that moment (every database connection taken
// by the tests around: 503, or the network's share spent: 429) is asked again, as the program's login
// window lets its user try again; the id is never left empty for the test to go on without a session,
// which made every later save refused (403) and the test end in a silent abort that named nothing.
std::string Entra(const ServerEnv& env, const std::string& body, const std::string& quem) {
  httplib::Client http(env.host, env.port);
  ParaLogin(http, env);
  const auto ate = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  for (int tentativa = 1;; ++tentativa) {
    auto r = http.Post((env.prefix() + "login/verifica").c_str(), body, "application/json");
    if (r && r->status == 200 && r->body.find(R"("ok":true)") != std::string::npos) return r->get_header_value("SecaoID");
    const bool ocupado = r && (r->status == 503 || r->status == 429);
    if (!ocupado || std::chrono::steady_clock::now() > ate)
      throw std::runtime_error("the test session's login (" + quem + ") was refused: " +
                               (r ? std::to_string(r->status) + " " + r->body : httplib::to_string(r.error())));
    std::this_thread::sleep_for(std::chrono::milliseconds(100 * std::min(tentativa, 10)));
  }
}

}  // namespace

std::string loggedSession(const ServerEnv& env) {
  static std::once_flag once;
  static std::string id;
  std::call_once(once, [&env] {
    if (env.adminPassword.empty()) return;
    id = Entra(env, R"({"empresa":1,"login":"ADMIN","senha":")" + env.adminPassword + R"("})", "ADMIN of company 1");
  });
  return id;
}

std::string companySession(const ServerEnv& env, std::int64_t empresa) {
  const std::string e = std::to_string(empresa);
  const std::string senha = "QV-" + uniqueName("sessao");
  ownerSql(env, "INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_fl_status, usu_fl_excluido) "
                "SELECT 'SESSAO DE TESTE', 'QV.TESTE', " + e + ", 'S', 'N' WHERE NOT EXISTS (SELECT FROM public.usuario "
                "WHERE usu_cd_empresa = " + e + " AND usu_ds_login = 'QV.TESTE' AND coalesce(usu_fl_excluido, 'N') <> 'S'); "
                "INSERT INTO sigilo.usuario_credencial (usu_cd_usuario, cre_ds_hash) SELECT usu_cd_usuario, '" +
                    qv::text::hashPassword(senha, 1000) + "' FROM public.usuario WHERE usu_cd_empresa = " + e +
                    " AND usu_ds_login = 'QV.TESTE' AND coalesce(usu_fl_excluido, 'N') <> 'S' ON CONFLICT (usu_cd_usuario) "
                    "DO UPDATE SET cre_ds_hash = EXCLUDED.cre_ds_hash");
  return Entra(env, R"({"empresa":)" + e + R"(,"login":"QV.TESTE","senha":")" + senha + R"("})", "company " + e);
}

std::string sessionOfCompany(const ServerEnv& env, std::int64_t empresa, std::int64_t rede) {
  if (empresa <= 1) return loggedSession(env);
  static std::mutex m;
  static std::map<std::int64_t, std::string> sessions;
  std::lock_guard l(m);
  auto& id = sessions[empresa];
  if (!id.empty()) return id;
  const std::string e = std::to_string(empresa), r = std::to_string(rede > 0 ? rede : empresa);
  const auto made = ownerSql(env, "WITH r AS (INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + r +
                                      ", 'REDE DE TESTE') ON CONFLICT DO NOTHING RETURNING red_cd_rede), "
                                  "e AS (INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" +
                                      e + ", 'EMPRESA DE TESTE', " + r +
                                      ") ON CONFLICT DO NOTHING RETURNING emp_cd_empresa) "
                                  "SELECT (SELECT count(*) FROM r), (SELECT count(*) FROM e)");
  id = companySession(env, empresa);
  // The login's user leaves the company without ending the session: its company becomes none (which
  // ends a session, so its stored record is written again as the server wrote it) and its login one
  // no test types.
  const auto quem = ownerSql(env, "SELECT usu_cd_usuario FROM public.usuario WHERE usu_cd_empresa = " + e +
                                      " AND usu_ds_login = 'QV.TESTE'");
  const std::string usuario = "(" + (quem.empty() ? std::string("NULL") : quem.at(0).at(0)) + ")";
  // As the server recorded it at the login (the rules serve the company and network of that record, as
  // the server does): its company's network then, whichever network the caller named.
  const auto registro = id.empty() ? std::vector<std::vector<std::string>>()
                                   : ownerSql(env, "SELECT red_cd_rede FROM sigilo.sessao WHERE ses_ds_hash = '" +
                                                       qv::text::Sha256Hex(id) + "'");
  const std::string redeGravada = registro.empty() ? r : registro.at(0).at(0);
  const std::string guardada =
      id.empty() || quem.empty()
          ? std::string()
          : "; INSERT INTO sigilo.sessao (ses_ds_hash, usu_cd_usuario, emp_cd_empresa, red_cd_rede) VALUES ('" +
                qv::text::Sha256Hex(id) + "', " + quem.at(0).at(0) + ", " + e + ", " + redeGravada + ") ON CONFLICT DO NOTHING";
  ownerSql(env, "DELETE FROM public.sistema_permissao WHERE spe_cd_usuario IN " + usuario +
                    "; DELETE FROM sigilo.usuario_credencial WHERE usu_cd_usuario IN " + usuario +
                    "; DELETE FROM sigilo.usuario_credencial_cancelamento WHERE usu_cd_usuario IN " + usuario +
                    "; DELETE FROM sigilo.usuario_recuperacao WHERE usu_cd_usuario IN " + usuario +
                    "; UPDATE public.usuario SET usu_cd_empresa = NULL, usu_ds_login = 'QV.TESTE.' || usu_cd_usuario "
                    "WHERE usu_cd_usuario IN " + usuario + guardada +
                    (made.at(0).at(1) == "1" ? "; DELETE FROM public.empresa WHERE emp_cd_empresa = " + e : "") +
                    (made.at(0).at(0) == "1" ? "; DELETE FROM public.rede WHERE red_cd_rede = " + r : ""));
  return id;
}

std::string sessaoGravada(const ServerEnv& env, std::int64_t empresa, std::int64_t rede) {
  const std::string hash = qv::text::Sha256Hex(uniqueName("sessao-gravada"));
  ownerSql(env, "INSERT INTO sigilo.sessao (ses_ds_hash, usu_cd_usuario, emp_cd_empresa, red_cd_rede) VALUES ('" + hash + "', 1, " +
                    std::to_string(empresa) + ", " + std::to_string(rede) + ")");
  return hash;
}

void definePassword(const ServerEnv& env, std::int64_t empresa, const std::string& login, const std::string& senha) {
  std::string l = "'";
  for (char c : login) l += c == '\'' ? std::string("''") : std::string(1, c);
  l += "'";
  const auto feitas = ownerSql(
      env, "INSERT INTO sigilo.usuario_credencial (usu_cd_usuario, cre_ds_hash, cre_dt_alteracao) SELECT usu_cd_usuario, '" +
               qv::text::hashPassword(senha, 1000) + "', now() FROM public.usuario WHERE usu_cd_empresa = " +
               std::to_string(empresa) + " AND usu_ds_login = " + l +
               " AND coalesce(usu_fl_excluido, 'N') <> 'S' ON CONFLICT (usu_cd_usuario) DO UPDATE SET cre_ds_hash = "
               "EXCLUDED.cre_ds_hash, cre_dt_alteracao = now() RETURNING usu_cd_usuario");
  if (feitas.empty()) throw std::runtime_error("definePassword: no user " + login + " in company " + std::to_string(empresa));
}

std::int64_t companyWithUser(const ServerEnv& env, const std::string& login, const std::string& senha) {
  const std::int64_t empresa = 760000000 + uniqueNumber();
  const std::string e = std::to_string(empresa);
  std::string l = "'";
  for (char c : login) l += c == '\'' ? std::string("''") : std::string(1, c);
  l += "'";
  ownerSql(env, "INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + e + ", 'REDE DE TESTE'); "
                "INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + e + ", 'EMPRESA DE TESTE', " +
                    e + "); "
                "INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_fl_status, usu_fl_excluido) VALUES "
                "('USUARIO DE TESTE', " + l + ", " + e + ", 'S', 'N')");
  definePassword(env, empresa, login, senha);
  return empresa;
}

std::int64_t uniqueNumber(int count) {
  if (count < 1) throw std::invalid_argument("uniqueNumber: count < 1");
  const ServerEnv* env = serverEnv();
  if (!env) {
    static std::atomic<std::int64_t> local{0};
    return local.fetch_add(count) + 1;
  }
  // A block is taken in two steps; every draw holds the lock, so none lands between them.
  const std::string extra = std::to_string(count - 1);
  const auto rows = ownerSql(*env, "SELECT pg_advisory_xact_lock(715001); "
                                   "SELECT setval('public.qv_teste_numero', nextval('public.qv_teste_numero') + " +
                                       extra + ") - " + extra);
  return std::stoll(rows.at(0).at(0));
}

std::string uniqueName(const std::string& stem) {
  if (serverEnv()) return stem + "_" + std::to_string(uniqueNumber());
  // Without the fixture a name only names a scratch folder, apart from those of the live processes.
  static std::atomic<int> n{0};
  return stem + "_" + std::to_string(getpid()) + "_" + std::to_string(++n);
}

std::string daEstrutura(const std::string& nome) { return "(" + nome + ")::text !~ '_[0-9]+(_|$)'"; }

bool seedingRun() {
  const char* s = std::getenv("QV_BENCH_SEMEIA");
  return s && std::string(s) == "1";
}

bool companyOfTemplate(std::int64_t empresa) {
  if (seedingRun()) return true;
  const ServerEnv* env = serverEnv();
  if (!env) return false;
  const auto& modelo = env->templateCompanies;
  return std::find(modelo.begin(), modelo.end(), empresa) != modelo.end();
}

bool servicesRequired() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

}  // namespace qvtest
