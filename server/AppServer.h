#pragma once

#include "server/ServerConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qvserver {

class Database;

// The application server: REST resources under /quorvane/srv<code>/ over PostgreSQL.
// The wire format is described in server/README.md.
class AppServer {
 public:
  explicit AppServer(ServerConfig config);
  ~AppServer();

  // Applies the schema (and the seed, when configured).
  void migrate();
  // Binds the listening socket; returns the port (useful with port 0).
  int bind();
  // Serves until stop() is called.
  void serve();
  void stop();
  // Passwords checked against a hash so far (the server credential and logins), whether the name
  // given was known or not.
  std::uint64_t hashesChecked() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qvserver
