#pragma once

#include <cstddef>
#include <string>

namespace qvserver {

// The application server's settings file (JSON). It holds the database connection string and the
// hash of the basic-authentication password, so scripts create it readable by its owner only.
struct ServerConfig {
  std::string listen = "127.0.0.1";
  int port = 9030;                  // 0: any free port
  std::string tlsCertificate;       // PEM files; without them only a loopback address may be used
  std::string tlsKey;
  std::string authUser;
  std::string authPasswordHash;     // see PasswordHash.h
  std::string databaseDsn;
  std::string schemaDir;            // ordered SQL files applied at start
  std::string seedDir;              // optional development seed, applied after the schema
  int poolSize = 8;
  int threads = 16;
  std::size_t maxBody = 32u * 1024u * 1024u;

  static ServerConfig load(const std::string& path);
  bool tls() const { return !tlsCertificate.empty(); }
};

bool isLoopback(const std::string& host);

}  // namespace qvserver
