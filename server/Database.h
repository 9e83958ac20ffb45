#pragma once

#include <nlohmann/json_fwd.hpp>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace qvserver {

// A statement of a batch failed; the batch was rolled back.
class StatementError : public std::runtime_error {
 public:
  StatementError(const std::string& msg, std::size_t index, std::string sqlState)
      : std::runtime_error(msg), index(index), sqlState(std::move(sqlState)) {}
  std::size_t index;
  std::string sqlState;
};

// The database cannot be reached (or was lost at a point where the outcome is unknown).
class DatabaseUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Statement {
  std::string sql;
  bool secret = false;  // writes a password or token: never logged
};

// Who writes: stored in transaction-local settings (quorvane.empresa, ...) for triggers and audit.
struct WriteContext {
  std::int64_t empresa = 0;
  std::int64_t maquina = 0;
  std::int64_t usuario = 0;
  std::string modulo;
};

class Connection;

// A small pool of libpq connections with the session settings the client's SQL relies on.
// A connection found broken is reset and the batch tried once more, which is safe because a
// batch that never reached COMMIT left nothing behind.
class Database {
 public:
  Database(std::string dsn, int poolSize);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs SELECTs in one transaction; each answer is {"colunas":[{"nome","tipo"}], "linhas":[[...]]}.
  nlohmann::json consulta(const std::vector<Statement>& batch);
  // Runs writes in ONE transaction; answers the affected-row count of each statement.
  std::vector<std::int64_t> executa(const std::vector<Statement>& batch, const WriteContext& ctx);
  // Runs a whole SQL script (schema files) in one transaction.
  void script(const std::string& sql, const std::string& what);
  bool ping();

 private:
  template <class Fn>
  void inTransaction(Fn fn);
  std::unique_ptr<Connection> acquire();
  void release(std::unique_ptr<Connection> c);

  std::string dsn_;
  std::size_t poolSize_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<Connection>> idle_;
  std::size_t open_ = 0;
};

}  // namespace qvserver
