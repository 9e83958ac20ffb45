#include "tests/support/TestEnv.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>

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
    env.host = kv["HOST"];
    env.port = std::atoi(kv["PORT"].c_str());
    env.code = std::atoi(kv["CODE"].c_str());
    env.user = kv["USER"];
    env.password = kv["PASSWORD"];
    env.dir = kv["DIR"];
    loaded = !env.pgDsn.empty() && env.port > 0;
  });
  return loaded ? &env : nullptr;
}

bool servicesRequired() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

}  // namespace qvtest
