/*
 * Reads the server's settings from a JSON file and throws when they are unreadable or break a
 * rule. load starts from the defaults of a fresh ServerConfig, replaces what the file gives and
 * ends with the required texts and ranges, so these hold for the final values, defaults included.
 * An exception leaves the caller with no half-filled settings. texts reads the lists, and
 * isLoopback decides whether the listen address may go without TLS.
 */
#include "server/ServerConfig.h"

#include "platform/text/JsonExterno.h"
#include "platform/text/Inteiro.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qvserver {

namespace {

// A list of non-empty texts of the settings file, none when absent.
std::vector<std::string> texts(const nlohmann::json& j, const char* key, const std::string& path, const char* what) {
  // An absent key and an empty list give the same empty result. A key that is present with another
  // type, null included, is an error.
  std::vector<std::string> out;
  if (!j.contains(key)) return out;
  if (!j[key].is_array())
    throw std::runtime_error("settings file " + path + ": " + key + " must be a list of " + what + "s");
  for (const auto& t : j[key]) {
    // One bad entry refuses the whole file instead of being dropped, so the result has the file's
    // entries in the file's order.
    if (!t.is_string() || t.get<std::string>().empty())
      throw std::runtime_error("settings file " + path + ": each of " + key + " must be a " + what);
    out.push_back(t.get<std::string>());
  }
  return out;
}

}  // namespace

ServerConfig ServerConfig::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read settings file " + path);
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function instead of reading the file.
  const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const nlohmann::json j = qv::text::LeJsonExterno(texto, "O arquivo de configuração " + path);
  ServerConfig c;
  // Here and below the member's current value is the fallback, so a default is written once, in
  // the struct. A text setting of the wrong type throws from the JSON library.
  c.listen = j.value("listen", c.listen);
  c.port = qv::text::ValorJson(j, "port", c.port);
  // The contains test guards the lookup: j is const, and operator[] on a const object must not be
  // given an absent key. The same holds for the other blocks.
  if (j.contains("tls")) {
    c.tlsCertificate = j["tls"].value("certificate", "");
    c.tlsKey = j["tls"].value("key", "");
  }
  if (j.contains("auth")) {
    c.authUser = j["auth"].value("user", "");
    c.authPasswordHash = j["auth"].value("password_hash", "");
  }
  // An empty text stands for an absent one in these three, which lets the checks at the end refuse
  // both alike.
  c.databaseDsn = j.value("database", "");
  c.databaseSqlDsn = j.value("database_sql", "");
  c.databaseLoginDsn = j.value("database_login", "");
  c.databaseReplicas = texts(j, "database_replicas", path, "connection string");
  c.balancers = texts(j, "balancers", path, "address");
  c.replicaLag = qv::text::ValorJson(j, "replica_lag", c.replicaLag);
  // Fractions aside, 1 is the lowest value taken; 0 does not switch the bound off, it stops the
  // load.
  if (c.replicaLag < 1)
    throw std::runtime_error("settings file " + path + ": replica_lag must be a number of seconds, 1 or more");
  c.schemaDir = j.value("schema", "");
  c.seedDir = j.value("seed", "");
  c.poolSize = qv::text::ValorJson(j, "pool", c.poolSize);
  c.poolLogin = qv::text::ValorJson(j, "pool_login", c.poolLogin);
  c.poolReports = qv::text::ValorJson(j, "pool_reports", c.poolReports);
  // The older name of the share, when it was a company's.
  c.poolPerNetwork = qv::text::ValorJson(j, "pool_per_network", qv::text::ValorJson(j, "pool_per_company", c.poolPerNetwork));
  c.poolNewNetwork = qv::text::ValorJson(j, "pool_new_network", c.poolNewNetwork);
  c.registrationsPerHour = qv::text::ValorJson(j, "cadastros_por_hora", c.registrationsPerHour);
  c.pendingJoinsPerNetwork = qv::text::ValorJson(j, "pedidos_por_rede", c.pendingJoinsPerNetwork);
  c.listAllCompanies = j.value("lista_empresas", c.listAllCompanies);
  c.tablesFromProgram = j.value("tabelas_pelo_programa", c.tablesFromProgram);
  c.operatorNetwork = j.value("rede_operadora", c.operatorNetwork);
  c.serverKeysOnly = j.value("chaves_so_do_servidor", c.serverKeysOnly);
  c.housekeepingEvery = qv::text::ValorJson(j, "arrumacao_segundos", c.housekeepingEvery);
  c.savesPerNetwork = qv::text::ValorJson(j, "gravacoes_por_rede", c.savesPerNetwork);
  c.savedBytesPerNetwork = qv::text::ValorJson(j, "gravacoes_bytes_por_rede", c.savedBytesPerNetwork);
  c.threads = qv::text::ValorJson(j, "threads", c.threads);
  c.maxBody = qv::text::ValorJson(j, "max_body", c.maxBody);
  c.statementTimeout = qv::text::ValorJson(j, "statement_timeout", c.statementTimeout);
  c.poolWait = qv::text::ValorJson(j, "pool_wait", c.poolWait);
  c.requestTime = qv::text::ValorJson(j, "request_time", c.requestTime);
  c.maxStatements = qv::text::ValorJson(j, "max_statements", c.maxStatements);
  c.maxRows = qv::text::ValorJson(j, "max_rows", c.maxRows);
  c.maxAnswer = qv::text::ValorJson(j, "max_answer", c.maxAnswer);
  c.maxBindings = qv::text::ValorJson(j, "max_bindings", c.maxBindings);
  c.readTimeout = qv::text::ValorJson(j, "read_timeout", c.readTimeout);
  c.keepAlive = qv::text::ValorJson(j, "keep_alive", c.keepAlive);
  c.requestTimeout = qv::text::ValorJson(j, "request_timeout", c.requestTimeout);
  c.connectionsPerAddress = qv::text::ValorJson(j, "connections_per_address", c.connectionsPerAddress);
  c.serverTiming = j.value("server_timing", c.serverTiming);
  c.hashThreads = qv::text::ValorJson(j, "hash_threads", c.hashThreads);
  c.loginQueue = qv::text::ValorJson(j, "login_queue", c.loginQueue);
  c.preLoginQueue = qv::text::ValorJson(j, "pre_login_queue", c.preLoginQueue);
  if (j.contains("smtp")) {
    // A reference into j, valid as long as j lives, which is to the end of load.
    const auto& m = j["smtp"];
    c.mail.host = m.value("host", "");
    c.mail.port = qv::text::ValorJson(m, "port", c.mail.port);
    c.mail.security = m.value("security", c.mail.security);
    c.mail.user = m.value("user", "");
    c.mail.password = m.value("password", "");
    c.mail.caFile = m.value("ca_file", "");
    c.mail.from = m.value("from", "");
    c.mail.fromName = m.value("from_name", c.mail.fromName);
    // Compared letter by letter: "TLS" in capitals is refused here, so later code meets only these
    // three spellings. An absent key keeps the default, which passes through the same test.
    if (c.mail.security != "starttls" && c.mail.security != "tls" && c.mail.security != "none")
      throw std::runtime_error("smtp.security must be starttls, tls or none");
    // The sender is demanded only together with a host; a block whose host is empty loads without
    // one.
    if (!c.mail.host.empty() && c.mail.from.empty()) throw std::runtime_error("smtp.from is missing");
  }
  c.generationTimeout = qv::text::ValorJson(j, "generation_timeout", c.generationTimeout);
  if (j.contains("s3")) {
    const auto& s3 = j["s3"];
    // Region and bucket fall back to the struct's defaults; the other members fall back to empty
    // text.
    c.storage.endpoint = s3.value("endpoint", "");
    c.storage.region = s3.value("region", c.storage.region);
    c.storage.accessKey = s3.value("access_key", "");
    c.storage.secretKey = s3.value("secret_key", "");
    c.storage.bucket = s3.value("bucket", c.storage.bucket);
    c.storage.publicUrl = s3.value("public_url", "");
  }
  c.listenBacklog = qv::text::ValorJson(j, "listen_backlog", c.listenBacklog);
  // Both halves are required: a user without a hash, or a hash without a user, stops the load.
  if (c.authUser.empty() || c.authPasswordHash.empty())
    throw std::runtime_error("settings file " + path + " has no auth.user / auth.password_hash");
  if (c.databaseDsn.empty()) throw std::runtime_error("settings file " + path + " has no database");
  if (c.databaseSqlDsn.empty())
    throw std::runtime_error("settings file " + path +
                             " has no database_sql (the role the program's SQL runs as, apart from the owner)");
  if (c.databaseLoginDsn.empty())
    throw std::runtime_error("settings file " + path +
                             " has no database_login (the role of the sessions not yet logged in, apart from the others)");
  // With TLS configured the listen address is not restricted here. Without it the address must be
  // a numeric loopback one: "localhost" is refused, because isLoopback resolves no names.
  if (!c.tls() && !isLoopback(c.listen))
    throw std::runtime_error("plain HTTP is only allowed on a loopback address (127.0.0.0/8, ::1); configure tls");
  // hash_threads is the exception in this group: 0 passes and only a negative number is refused.
  if (c.poolSize < 1 || c.poolLogin < 1 || c.threads < 1 || c.hashThreads < 0 || c.loginQueue < 1 ||
      c.preLoginQueue < 1)
    throw std::runtime_error("pool, pool_login, threads, login_queue and pre_login_queue must be positive");
  // Needs both values already read. With a pool of 20, a share of 20 passes and 21 is refused; 0
  // passes too, as the mark for three quarters of the pool.
  if (c.poolPerNetwork < 0 || c.poolPerNetwork > c.poolSize)
    throw std::runtime_error("pool_per_network must be between 1 and pool (0: three quarters of it)");
  if (c.poolNewNetwork < 1 || c.registrationsPerHour < 1 || c.pendingJoinsPerNetwork < 1)
    throw std::runtime_error("pool_new_network, cadastros_por_hora and pedidos_por_rede must be positive");
  // 0 is refused for each of these, so none of them can be turned off by setting it to 0.
  if (c.statementTimeout < 1 || c.generationTimeout < 1 || c.poolWait < 1 || c.readTimeout < 1 || c.keepAlive < 1 || c.requestTimeout < 1 || c.maxRows < 1 ||
      c.maxBindings < 1 || c.requestTime < 1 || c.maxStatements < 1 ||
      c.connectionsPerAddress < 1 || c.listenBacklog < 1 || c.savesPerNetwork < 1 || c.savedBytesPerNetwork < 1)
    throw std::runtime_error("time-outs and limits must be positive");
  return c;
}

bool isLoopback(const std::string& address) {
  unsigned char buf[16];
  if (inet_pton(AF_INET, address.c_str(), buf) == 1) return buf[0] == 127;
  if (inet_pton(AF_INET6, address.c_str(), buf) == 1) {
    static const unsigned char one[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    return std::equal(buf, buf + 16, one);
  }
  // Host names, empty text and malformed addresses end here and count as not loopback, so load
  // demands TLS for them.
  return false;
}

}  // namespace qvserver
