#pragma once
// A database of a test's own in the "db" fixture's cluster, made with the superuser's part
// (server/privilegios.sql) as an installation's is, and dropped at the test's end: for a test whose
// server starts on it (a start classifies every table, and other tests make tables of no class for a
// while) or that counts what the whole installation draws.

#include "platform/text/PasswordHash.h"
#include "tests/support/TestEnv.h"

#include <libpq-fe.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace qvtest {

// The server that starts on it: the built one, or another build's (QV_SERVIDOR_DAS_PARTIDAS) with that
// build's schema files (QV_ESQUEMA_DAS_PARTIDAS, a checkout's server/), to see a fault on that build.
inline std::string ServidorDasPartidas() {
  const char* outro = std::getenv("QV_SERVIDOR_DAS_PARTIDAS");
  return outro && *outro ? outro : QV_SERVIDOR;
}
inline std::string EsquemaDasPartidas() {
  const char* outro = std::getenv("QV_ESQUEMA_DAS_PARTIDAS");
  return outro && *outro ? outro : QV_PROJETO "/server";
}

inline std::string Aspas(const std::string& s) { return "'" + std::regex_replace(s, std::regex("'"), "'\\''") + "'"; }

struct BancoProprio {
  const ServerEnv& env;
  std::string nome = uniqueName("qv_partidas");
  std::string dados, porta;
  ServerEnv proprio;
  bool feito = false;
  // A fresh database's first start takes a lock of the cluster's shared table for every object a schema
  // file makes: the tests' own databases are made and started one at a time, so that two or three of
  // them at once do not fill the table the whole suite shares (and fail a test beside for lack of it).
  PGconn* vez = nullptr;

  explicit BancoProprio(const ServerEnv& e) : env(e), proprio(e) {
    vez = PQconnectdb(env.pgDsn.c_str());
    if (PQstatus(vez) == CONNECTION_OK) PQclear(PQexec(vez, "SELECT pg_advisory_lock(7236099)"));
    std::smatch m;
    if (std::regex_search(env.pgDsn, m, std::regex("port=([0-9]+)"))) porta = m[1];
    dados = env.dir + "/data";
    for (char& c : nome)
      if (c == '-' || c == '.') c = '_';
    feito = Superusuario("pg_psql \"$1\" \"$2\" \"CREATE DATABASE " + nome + " OWNER quorvane\" && pg_privileges \"$1\" \"$2\" " +
                         nome + " quorvane quorvane_sql quorvane_login");
    const auto troca = [&](const std::string& dsn) { return std::regex_replace(dsn, std::regex("dbname=[^ ]+"), "dbname=" + nome); };
    proprio.pgDsn = troca(env.pgDsn);
    proprio.sqlDsn = troca(env.sqlDsn);
    proprio.loginDsn = troca(env.loginDsn);
  }
  ~BancoProprio() {
    if (feito) Superusuario("pg_psql \"$1\" \"$2\" \"DROP DATABASE IF EXISTS " + nome + " WITH (FORCE)\"");
    PQfinish(vez);
  }
  BancoProprio(const BancoProprio&) = delete;
  BancoProprio& operator=(const BancoProprio&) = delete;
  bool Superusuario(const std::string& comandos) const {
    const std::string cmd = "bash -c " + Aspas(". " QV_PROJETO "/scripts/lib/pgcluster.sh && " + comandos) + " _ " +
                            Aspas(dados) + " " + Aspas(porta) + " >/dev/null";
    return std::system(cmd.c_str()) == 0;
  }
  // The settings of a server on this database, in a file of its own (the passwords are in it).
  std::string Configuracao() const {
    const std::string arquivo = std::filesystem::temp_directory_path() / (uniqueName("qvpartida") + ".json");
    const nlohmann::json c{{"listen", "127.0.0.1"},
                 {"port", 0},
                 {"auth", {{"user", "teste"}, {"password_hash", qv::text::hashPassword("segredo", 1000)}}},
                 {"database", proprio.pgDsn},
                 {"database_sql", proprio.sqlDsn},
                 {"database_login", proprio.loginDsn},
                 {"schema", EsquemaDasPartidas() + "/schema"},
                 {"seed", EsquemaDasPartidas() + "/seed"},
                 {"pool", 2},
                 {"lista_empresas", true},
                 {"tabelas_pelo_programa", true},
                 {"rede_operadora", 1},
                 {"arrumacao_segundos", 0}};
    std::ofstream(arquivo) << c.dump();
    std::filesystem::permissions(arquivo, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return arquivo;
  }
  // The whole start of the built server on it (its schema, the seed), as the first server's; true
  // when it started.
  bool Migra() const {
    const std::string cfg = Configuracao();
    const bool feita = std::system((Aspas(ServidorDasPartidas()) + " --config " + Aspas(cfg) + " --migrate-only >/dev/null 2>&1").c_str()) == 0;
    std::filesystem::remove(cfg);
    return feita;
  }
  std::string Um(const std::string& sql) const {
    const auto r = ownerSql(proprio, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  }
};

}  // namespace qvtest
