#pragma once
// An in-process server with its own pool and settings (short time-outs, small limits), over the
// "db" fixture's database and roles, so a test can push it to its limits without disturbing others.

#include "server/AppServer.h"
#include "server/tests/ServerClient.h"
#include "platform/text/PasswordHash.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace qvtest {

// A fresh folder with a self-signed certificate for 127.0.0.1 (cert.pem, key.pem); empty when
// openssl could not make one.
inline std::string selfSignedCertificate(const std::string& stem) {
  const std::string dir = std::filesystem::temp_directory_path() / uniqueName(stem);
  std::filesystem::create_directories(dir);
  const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 1 -subj /CN=127.0.0.1 "
                          "-addext subjectAltName=IP:127.0.0.1 -keyout " + dir + "/key.pem -out " + dir +
                          "/cert.pem 2>/dev/null";
  return std::system(cmd.c_str()) == 0 ? dir : std::string();
}

class OwnServer : public ::testing::Test {
 protected:
  // The settings a test starts from; change them before start().
  qvserver::ServerConfig settings(const ServerEnv& env) {
    qvserver::ServerConfig c;
    c.port = 0;
    c.authUser = "teste";
    c.authPasswordHash = qv::text::hashPassword("segredo", 1000);
    c.databaseDsn = env.pgDsn + " application_name=" + appName;
    c.databaseSqlDsn = env.sqlDsn.empty() ? std::string() : env.sqlDsn + " application_name=" + appName;
    c.databaseLoginDsn = env.loginDsn.empty() ? std::string() : env.loginDsn + " application_name=" + appName;
    c.poolSize = 2;
    c.threads = 4;
    return c;
  }
  // The same serving TLS with the certificate in `dir` (see selfSignedCertificate).
  qvserver::ServerConfig settings(const ServerEnv& env, const std::string& dir) {
    auto c = settings(env);
    c.tlsCertificate = dir + "/cert.pem";
    c.tlsKey = dir + "/key.pem";
    return c;
  }
  void start(const qvserver::ServerConfig& c) {
    server = std::make_unique<qvserver::AppServer>(c);
    port = server->bind();
    thread = std::thread([this] { server->serve(); });
  }
  void start(const ServerEnv& env, bool tls, const std::string& dir = {}) { start(tls ? settings(env, dir) : settings(env)); }
  // Logs a client of this server in as the fixture's user, so that its SQL runs as the program's
  // role, in the program's pool; false when it could not.
  // A login the server answers busy (503, or the network's share spent: 429) is asked again for a
  // while, as the program's login window lets its user try again: many clients logging in at once
  // on a loaded machine are not taken for refused ones.
  static bool logIn(ServerClient& client, const ServerEnv& env) {
    if (env.adminPassword.empty()) return false;
    const auto ate = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int tentativa = 1;; ++tentativa) {
      auto a = client.post("login/verifica",
                           nlohmann::json{{"empresa", 1}, {"login", "ADMIN"}, {"senha", env.adminPassword}}.dump());
      if (a.status == 200) return a.body.value("ok", false);
      if ((a.status != 503 && a.status != 429) || std::chrono::steady_clock::now() > ate) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(100 * std::min(tentativa, 10)));
    }
  }
  void TearDown() override {
    if (server) server->stop();
    if (thread.joinable()) thread.join();
  }
  std::string appName = uniqueName("qvown");
  std::unique_ptr<qvserver::AppServer> server;
  std::thread thread;
  int port = 0;
};

}  // namespace qvtest
