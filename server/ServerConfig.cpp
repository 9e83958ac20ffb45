#include "server/ServerConfig.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace qvserver {

ServerConfig ServerConfig::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read settings file " + path);
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error("settings file " + path + " is not valid JSON: " + e.what());
  }
  ServerConfig c;
  c.listen = j.value("listen", c.listen);
  c.port = j.value("port", c.port);
  if (j.contains("tls")) {
    c.tlsCertificate = j["tls"].value("certificate", "");
    c.tlsKey = j["tls"].value("key", "");
  }
  if (j.contains("auth")) {
    c.authUser = j["auth"].value("user", "");
    c.authPasswordHash = j["auth"].value("password_hash", "");
  }
  c.databaseDsn = j.value("database", "");
  c.schemaDir = j.value("schema", "");
  c.seedDir = j.value("seed", "");
  c.poolSize = j.value("pool", c.poolSize);
  c.threads = j.value("threads", c.threads);
  c.maxBody = j.value("max_body", c.maxBody);
  if (c.authUser.empty() || c.authPasswordHash.empty())
    throw std::runtime_error("settings file " + path + " has no auth.user / auth.password_hash");
  if (c.databaseDsn.empty()) throw std::runtime_error("settings file " + path + " has no database");
  if (!c.tls() && !isLoopback(c.listen))
    throw std::runtime_error("plain HTTP is only allowed on a loopback address; configure tls");
  if (c.poolSize < 1 || c.threads < 1) throw std::runtime_error("pool and threads must be positive");
  return c;
}

bool isLoopback(const std::string& host) {
  return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace qvserver
