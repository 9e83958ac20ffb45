#include "server/Database.h"

#include <libpq-fe.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <map>

namespace qvserver {

namespace dbdetail {

// Type names by OID for the answers' column lists; filled from pg_type on first use.
class TypeNames {
 public:
  std::string name(PGconn* conn, Oid oid) {
    std::lock_guard lock(mutex_);
    auto it = names_.find(oid);
    if (it != names_.end()) return it->second;
    PGresult* r = PQexec(conn, "SELECT oid, typname FROM pg_catalog.pg_type");
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
      for (int i = 0; i < PQntuples(r); ++i)
        names_[static_cast<Oid>(std::strtoul(PQgetvalue(r, i, 0), nullptr, 10))] = PQgetvalue(r, i, 1);
    }
    PQclear(r);
    it = names_.find(oid);
    return it != names_.end() ? it->second : std::to_string(oid);
  }

 private:
  std::mutex mutex_;
  std::map<Oid, std::string> names_;
};

TypeNames& typeNames() {
  static TypeNames t;
  return t;
}

struct ResultGuard {
  PGresult* r;
  ~ResultGuard() { PQclear(r); }
};

nlohmann::json cell(PGresult* r, int row, int col) {
  if (PQgetisnull(r, row, col)) return nullptr;
  const char* v = PQgetvalue(r, row, col);
  switch (PQftype(r, col)) {
    case 16:  // bool
      return v[0] == 't';
    case 20:  // int8
    case 21:  // int2
    case 23:  // int4
    case 26:  // oid
      return std::strtoll(v, nullptr, 10);
    case 700:  // float4
    case 701:  // float8
      return std::strtod(v, nullptr);
    default:  // numeric stays text so no digit is lost on the way
      return std::string(v);
  }
}

}  // namespace dbdetail

class Connection {
 public:
  explicit Connection(const std::string& dsn) : conn_(PQconnectdb(dsn.c_str())) { prepare(); }
  ~Connection() { PQfinish(conn_); }
  PGconn* get() const { return conn_; }
  bool ok() const { return PQstatus(conn_) == CONNECTION_OK; }
  void reset() {
    PQreset(conn_);
    prepare();
  }
  std::string error() const {
    std::string e = PQerrorMessage(conn_);
    while (!e.empty() && (e.back() == '\n' || e.back() == ' ')) e.pop_back();
    return e;
  }

 private:
  void prepare() {
    if (!ok()) return;
    PGresult* r = PQexec(conn_,
                         "SET DateStyle TO 'ISO, DMY'; SET client_encoding TO 'UTF8'; "
                         "SET standard_conforming_strings TO on; SET client_min_messages TO warning");
    PQclear(r);
  }
  PGconn* conn_;
};

namespace dbdetail {

// Lost connection: the server went away or restarted under us.
struct ConnectionLost {};

std::string primaryMessage(PGresult* r, PGconn* c) {
  const char* m = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  std::string s = m ? m : PQerrorMessage(c);
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

void command(Connection& c, const char* sql) {
  ResultGuard g{PQexec(c.get(), sql)};
  if (PQresultStatus(g.r) != PGRES_COMMAND_OK) {
    if (!c.ok()) throw ConnectionLost{};
    throw StatementError(primaryMessage(g.r, c.get()), 0, "");
  }
}

void rollbackQuietly(Connection& c) {
  if (c.ok()) PQclear(PQexec(c.get(), "ROLLBACK"));
}

}  // namespace dbdetail

Database::Database(std::string dsn, int poolSize) : dsn_(std::move(dsn)), poolSize_(poolSize) {}
Database::~Database() = default;

std::unique_ptr<Connection> Database::acquire() {
  std::unique_lock lock(mutex_);
  available_.wait(lock, [&] { return !idle_.empty() || open_ < poolSize_; });
  if (!idle_.empty()) {
    auto c = std::move(idle_.back());
    idle_.pop_back();
    return c;
  }
  ++open_;
  lock.unlock();
  auto c = std::make_unique<Connection>(dsn_);
  return c;
}

void Database::release(std::unique_ptr<Connection> c) {
  std::lock_guard lock(mutex_);
  if (c && c->ok()) {
    idle_.push_back(std::move(c));
  } else {
    --open_;
  }
  available_.notify_one();
}

// Runs fn(connection) inside BEGIN/COMMIT; on a lost connection before COMMIT it resets and tries
// once more. A connection lost during COMMIT leaves the outcome unknown and is reported as such.
template <class Fn>
void Database::inTransaction(Fn fn) {
  auto c = acquire();
  struct Back {
    Database& db;
    std::unique_ptr<Connection>& c;
    ~Back() { db.release(std::move(c)); }
  } back{*this, c};

  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!c->ok()) c->reset();
    if (!c->ok()) throw DatabaseUnavailable("banco de dados indisponível: " + c->error());
    try {
      dbdetail::command(*c, "BEGIN");
      try {
        fn(*c);
      } catch (const StatementError&) {
        dbdetail::rollbackQuietly(*c);
        throw;
      }
    } catch (const dbdetail::ConnectionLost&) {
      continue;  // nothing was committed: safe to run the batch again on a fresh connection
    }
    dbdetail::ResultGuard g{PQexec(c->get(), "COMMIT")};
    if (PQresultStatus(g.r) != PGRES_COMMAND_OK) {
      if (!c->ok())
        throw DatabaseUnavailable("conexão com o banco perdida na confirmação; verifique se a operação foi gravada");
      throw StatementError(dbdetail::primaryMessage(g.r, c->get()), 0, "");
    }
    return;
  }
  throw DatabaseUnavailable("banco de dados indisponível: " + c->error());
}

nlohmann::json Database::consulta(const std::vector<Statement>& batch) {
  nlohmann::json answers;
  inTransaction([&](Connection& c) {
    answers = nlohmann::json::array();
    for (std::size_t i = 0; i < batch.size(); ++i) {
      // The simple-query protocol: a text may hold two statements; the last result is kept.
      dbdetail::ResultGuard g{PQexec(c.get(), batch[i].sql.c_str())};
      auto st = PQresultStatus(g.r);
      if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
        if (!c.ok()) throw dbdetail::ConnectionLost{};
        const char* state = PQresultErrorField(g.r, PG_DIAG_SQLSTATE);
        throw StatementError(dbdetail::primaryMessage(g.r, c.get()), i, state ? state : "");
      }
      nlohmann::json cols = nlohmann::json::array();
      nlohmann::json rows = nlohmann::json::array();
      int nf = PQnfields(g.r);
      for (int f = 0; f < nf; ++f)
        cols.push_back({{"nome", PQfname(g.r, f)}, {"tipo", dbdetail::typeNames().name(c.get(), PQftype(g.r, f))}});
      int nt = PQntuples(g.r);
      for (int t = 0; t < nt; ++t) {
        nlohmann::json row = nlohmann::json::array();
        for (int f = 0; f < nf; ++f) row.push_back(dbdetail::cell(g.r, t, f));
        rows.push_back(std::move(row));
      }
      answers.push_back({{"colunas", std::move(cols)}, {"linhas", std::move(rows)}});
    }
  });
  return answers;
}

std::vector<std::int64_t> Database::executa(const std::vector<Statement>& batch, const WriteContext& ctx) {
  std::vector<std::int64_t> counts;
  inTransaction([&](Connection& c) {
    counts.clear();
    const std::string empresa = std::to_string(ctx.empresa), maquina = std::to_string(ctx.maquina),
                      usuario = std::to_string(ctx.usuario);
    const char* values[4] = {empresa.c_str(), maquina.c_str(), usuario.c_str(), ctx.modulo.c_str()};
    dbdetail::ResultGuard ctxr{PQexecParams(
        c.get(),
        "SELECT set_config('quorvane.empresa', $1, true), set_config('quorvane.maquina', $2, true), "
        "set_config('quorvane.usuario', $3, true), set_config('quorvane.modulo', $4, true)",
        4, nullptr, values, nullptr, nullptr, 0)};
    if (PQresultStatus(ctxr.r) != PGRES_TUPLES_OK) {
      if (!c.ok()) throw dbdetail::ConnectionLost{};
      throw StatementError(dbdetail::primaryMessage(ctxr.r, c.get()), 0, "");
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
      dbdetail::ResultGuard g{PQexec(c.get(), batch[i].sql.c_str())};
      auto st = PQresultStatus(g.r);
      if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
        if (!c.ok()) throw dbdetail::ConnectionLost{};
        const char* state = PQresultErrorField(g.r, PG_DIAG_SQLSTATE);
        throw StatementError(dbdetail::primaryMessage(g.r, c.get()), i, state ? state : "");
      }
      const char* n = PQcmdTuples(g.r);
      counts.push_back(n && *n ? std::strtoll(n, nullptr, 10) : 0);
    }
  });
  return counts;
}

void Database::script(const std::string& sql, const std::string& what) {
  inTransaction([&](Connection& c) {
    dbdetail::ResultGuard g{PQexec(c.get(), sql.c_str())};
    auto st = PQresultStatus(g.r);
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
      if (!c.ok()) throw dbdetail::ConnectionLost{};
      throw StatementError(what + ": " + dbdetail::primaryMessage(g.r, c.get()), 0, "");
    }
  });
}

bool Database::ping() {
  try {
    consulta({{"SELECT 1", false}});
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qvserver
