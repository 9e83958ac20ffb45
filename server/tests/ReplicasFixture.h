#pragma once
// What the tests on a "replicas" fixture (tests/support/testreplicas) share: the fixture's own
// description, sessions logged in through its servers and a company table of the tests' own.

#include "server/tests/ServerClient.h"
#include "tests/support/TestEnv.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace qvtest::replicas {

// What a fixture started by tests/support/testreplicas wrote of itself (empty when it did not run).
inline std::map<std::string, std::string> fixture(const char* envFile) {
  std::map<std::string, std::string> env;
  std::ifstream in(envFile);
  for (std::string line; std::getline(in, line);)
    if (const auto eq = line.find('='); eq != std::string::npos) env[line.substr(0, eq)] = line.substr(eq + 1);
  return env;
}

inline qvtest::ServerEnv owner(const std::map<std::string, std::string>& env) {
  qvtest::ServerEnv e;
  e.pgDsn = env.at("PGDSN");
  return e;
}

// A session logged in as the development user (or `login`, of the same password), through `port` (a
// server or the balancer).
inline std::unique_ptr<qvtest::ServerClient> logged(const std::map<std::string, std::string>& env, int port,
                                                    const std::string& login = "ADMIN") {
  auto c = std::make_unique<qvtest::ServerClient>(env.at("HOST"), port, 1, env.at("USER"), env.at("PASSWORD"));
  const auto a = c->post("login/verifica", nlohmann::json{{"empresa", 1}, {"login", login}, {"senha", env.at("ADMINPASSWORD")}}.dump());
  if (a.status != 200 || !a.body.value("ok", false)) return nullptr;
  return c;
}

// A company table of the test's own: the program's role is given it by the rule of its company column.
inline void ensureTable(const qvtest::ServerEnv& o) {
  static std::once_flag once;
  std::call_once(once, [&] {
    qvtest::ownerSql(o, "CREATE TABLE IF NOT EXISTS public.qv_replica_lancamento (lan_cd_lancamento bigint PRIMARY KEY, "
                        "lan_cd_empresa bigint NOT NULL, lan_cd_serie bigint NOT NULL, lan_nr_valor bigint NOT NULL)");
    qvtest::ownerSql(o, "CREATE SEQUENCE IF NOT EXISTS public.qv_replica_serie");
    // The rights a server's start gives, now over the new table too.
    qvtest::ownerSql(o, "SELECT public.concede_acesso_programa('quorvane_sql'); "
                        "SELECT public.restringe_acesso_programa('quorvane_sql')");
  });
}

// Each test's rows apart from every other run's on the same fixture.
inline std::int64_t newSerie(const qvtest::ServerEnv& o) {
  return std::stoll(qvtest::ownerSql(o, "SELECT nextval('public.qv_replica_serie')")[0][0]);
}

inline std::int64_t integer(const nlohmann::json& cell) {
  return cell.is_number() ? cell.get<std::int64_t>() : std::stoll(cell.get<std::string>());
}

}  // namespace qvtest::replicas
