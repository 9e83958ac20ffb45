#include "server/Database.h"

#include "platform/text/JsonExterno.h"
#include "server/HttpServers.h"
#include "server/Replicas.h"
#include "server/RequestTimes.h"
#include "core/net/FormasChave.h"
#include "platform/text/Numero.h"
#include "platform/text/Inteiro.h"

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <poll.h>
#include <strings.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace qvserver {

namespace dbdetail {

// Type names by OID for the answers' column lists; filled from pg_type on first use.
class TypeNames {
 public:
  // Without a connection to ask, only a name already known.
  std::optional<std::string> name(PGconn* conn, Oid oid) {
    std::lock_guard lock(mutex_);
    auto it = names_.find(oid);
    if (it != names_.end()) return it->second;
    if (!conn) return std::nullopt;
    PGresult* r = PQexec(conn, "SELECT oid, typname FROM pg_catalog.pg_type");
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
      for (int i = 0; i < PQntuples(r); ++i)
        names_[qv::text::InteiroCampo<Oid>(PQgetvalue(r, i, 0), "oid")] = PQgetvalue(r, i, 1);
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

// Whether any of eight bytes is a control character, a quote or a backslash: the bytes JSON escapes.
inline bool needsEscape8(const char* p) {
  std::uint64_t x;
  std::memcpy(&x, p, 8);
  constexpr std::uint64_t ones = 0x0101010101010101ull, high = 0x8080808080808080ull;
  const auto zero = [&](std::uint64_t y) { return (y - ones) & ~y & high; };
  return ((x - 0x20 * ones) & ~x & high) | zero(x ^ (0x22 * ones)) | zero(x ^ (0x5C * ones));
}

// Every text cell of every answer passes here: runs that need no escape are copied whole, found
// eight bytes at a time.
void appendJsonString(std::string& out, std::string_view s) {
  static const char* hex = "0123456789abcdef";
  out += '"';
  std::size_t run = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    while (i + 8 <= s.size() && !needsEscape8(s.data() + i)) i += 8;
    if (i >= s.size()) break;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(s.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 15];
    }
  }
  out.append(s.data() + run, s.size() - run);
  out += '"';
}

// The most bytes appendCell writes for a cell: what a row will add to an answer, known before it is
// added. A text's escapes count (a control character grows six times).
std::size_t cellSize(PGresult* r, int col) {
  if (PQgetisnull(r, 0, col)) return 4;
  const auto n = static_cast<std::size_t>(PQgetlength(r, 0, col));
  switch (PQftype(r, col)) {
    case 16: return 5;
    case 20:
    case 21:
    case 23:
    case 26: return n;
    case 700:
    case 701: return 32;
    default: break;
  }
  std::size_t size = n + 2;
  const auto* v = reinterpret_cast<const unsigned char*>(PQgetvalue(r, 0, col));
  for (std::size_t i = 0; i < n; ++i)
    if (v[i] < 0x20 || v[i] == '"' || v[i] == '\\') size += (v[i] < 0x20 && v[i] != '\n' && v[i] != '\r' && v[i] != '\t') ? 5 : 1;
  return size;
}

// A cell as JSON: integers and floats as numbers, bool as true/false, everything else (numeric
// included, so no digit is lost) as PostgreSQL's text. The session's encoding is UTF-8, so the
// text is valid UTF-8 already. `v` is null for SQL's null.
void appendCell(std::string& out, Oid type, const char* v, std::size_t n) {
  if (!v) {
    out += "null";
    return;
  }
  const std::string_view texto(v, n);
  switch (type) {
    case 16:  // bool
      out += v[0] == 't' ? "true" : "false";
      return;
    case 20:  // int8
    case 21:  // int2
    case 23:  // int4
    case 26:  // oid
      out += texto;
      return;
    case 700:  // float4
    case 701: {  // float8
      // PostgreSQL writes NaN and Infinity as words, which JSON has no number for.
      const auto d = qv::text::LeNumero(v);
      out += d ? nlohmann::json(*d).dump() : "null";
      return;
    }
    default:
      appendJsonString(out, texto);
  }
}

// Lost connection: the server went away or restarted under us.
struct ConnectionLost {};

// A standby has not yet replayed what the session must see: nothing ran, the read goes to the primary.
struct ReplicaBehind {};

std::string primaryMessage(PGresult* r, PGconn* c) {
  const char* m = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  std::string s = m ? m : PQerrorMessage(c);
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

void ignoreNotice(void*, const char*) {}

// The quoted name in one of PostgreSQL's messages ('relation "x" does not exist'), "" when none.
std::string quoted(const std::string& m) {
  const auto a = m.find('"');
  const auto b = a == std::string::npos ? std::string::npos : m.find('"', a + 1);
  return b == std::string::npos ? std::string() : m.substr(a + 1, b - a - 1);
}

// True when the failure was raised by the schema's own PL/pgSQL (RAISE in a trigger or function).
bool raisedBySchema(PGresult* r) {
  const char* f = r ? PQresultErrorField(r, PG_DIAG_SOURCE_FUNCTION) : nullptr;
  return f && std::strcmp(f, "exec_stmt_raise") == 0;
}

// What the user reads of a failed statement. PostgreSQL writes its messages in the cluster's
// language, English on most installations; the user reads in Portuguese what was refused, named by
// the table, column or constraint PostgreSQL names. The schema's own functions raise their messages
// in Portuguese already, and those go as they are.
std::string portugueseMessage(PGresult* r, PGconn* c) {
  const std::string original = primaryMessage(r, c);
  if (!r) return "a conexão com o banco de dados falhou: " + original;
  const auto field = [r](int code) {
    const char* v = PQresultErrorField(r, code);
    return std::string(v ? v : "");
  };
  if (raisedBySchema(r)) return original;
  const std::string state = field(PG_DIAG_SQLSTATE), table = field(PG_DIAG_TABLE_NAME),
                    column = field(PG_DIAG_COLUMN_NAME), constraint = field(PG_DIAG_CONSTRAINT_NAME);
  const std::string naTabela = table.empty() ? std::string() : " na tabela " + table;
  const std::string nome = quoted(original);
  if (state == "23505")
    return "já existe um registro com o mesmo valor" + naTabela + (constraint.empty() ? "" : " (chave " + constraint + ")");
  if (state == "23503")
    return "o registro" + naTabela + " depende de um registro que não existe, ou outro registro depende dele" +
           (constraint.empty() ? "" : " (ligação " + constraint + ")");
  if (state == "23502")
    return "o campo " + (column.empty() ? std::string("obrigatório") : column) + naTabela + " precisa ser preenchido";
  if (state == "23514")
    return "o registro" + naTabela + " não passa na verificação " + constraint;
  if (state == "22001") {
    const auto a = original.find('('), b = original.find(')');
    return "um texto passa do tamanho do campo" +
           (a != std::string::npos && b > a ? " (" + original.substr(a + 1, b - a - 1) + " caracteres)" : std::string());
  }
  if (state == "22003") return "um número passa do intervalo que o campo guarda";
  if (state == "22P02" || state == "22007" || state == "22008")
    return "um valor não está na forma que o campo pede" + (nome.empty() ? std::string() : ": \"" + nome + "\"");
  if (state == "22012") return "divisão por zero";
  if (state == "42501") {
    if (original.find("row-level security") != std::string::npos) {
      // 'new row violates row-level security policy "p" for table "t"': the table, not the rule.
      const auto em = original.find("for table ");
      const std::string tabela = !table.empty() ? table : em != std::string::npos ? quoted(original.substr(em)) : nome;
      return "o registro" + (tabela.empty() ? std::string() : " da tabela " + tabela) +
             " pertence a outra empresa ou rede, ou iria para uma delas: esta sessão não o grava";
    }
    // "permission denied for table x" (sequence, function, schema, view): the object named.
    static const std::pair<const char*, const char*> objetos[] = {{"for table ", " à tabela "},
                                                                   {"for relation ", " à tabela "},
                                                                   {"for view ", " à visão "},
                                                                   {"for sequence ", " à sequência "},
                                                                   {"for function ", " à função "},
                                                                   {"for schema ", " ao esquema "}};
    for (const auto& [en, pt] : objetos)
      if (const auto at = original.find(en); at != std::string::npos)
        return std::string("esta sessão não tem acesso") + pt + original.substr(at + std::strlen(en));
    return "esta sessão não tem acesso" + (nome.empty() ? std::string() : " a " + nome);
  }
  if (state == "42P01") return "a tabela " + nome + " não existe";
  if (state == "42703") return "a coluna " + nome + " não existe";
  if (state == "42883") return "a função chamada não existe com esses tipos de argumento";
  if (state.rfind("42", 0) == 0) return "o comando tem um erro: " + original;
  if (state == "40001" || state == "40P01") return "o registro foi alterado por outra estação ao mesmo tempo; tente de novo";
  if (state == "55P03") return "o registro está em uso por outra estação; tente de novo";
  if (state == "53400") return "o comando passou do espaço em disco que uma requisição pode usar no servidor";
  if (state.rfind("53", 0) == 0) return "o servidor de banco de dados ficou sem recursos para o comando";
  if (state == "54000" || state == "54001") return "o comando passou de um limite do banco de dados";
  return "o banco de dados recusou o comando (" + state + "): " + original;
}

}  // namespace dbdetail

class Connection {
 public:
  Connection(const std::string& dsn, const DatabaseLimits& limits) {
    // Start-up options are the session's reset values: DISCARD ALL after every request brings them
    // back whatever a statement changed through set_config().
    const std::string options = "-c DateStyle=ISO,DMY -c standard_conforming_strings=on -c client_min_messages=warning "
                                "-c default_transaction_read_only=on -c statement_timeout=" +
                                std::to_string(limits.statementTimeout.count()) +
                                " -c idle_in_transaction_session_timeout=" +
                                std::to_string(limits.statementTimeout.count() * 2);
    const char* keys[] = {"dbname", "options", "client_encoding", nullptr};
    const char* values[] = {dsn.c_str(), options.c_str(), "UTF8", nullptr};
    conn_ = PQconnectdbParams(keys, values, 1);
    PQsetNoticeProcessor(conn_, dbdetail::ignoreNotice, nullptr);
  }
  ~Connection() { PQfinish(conn_); }
  PGconn* get() const { return conn_; }
  bool ok() const { return PQstatus(conn_) == CONNECTION_OK; }
  void reset() {
    PQreset(conn_);
    resetPending = false;
  }
  std::string error() const {
    std::string e = PQerrorMessage(conn_);
    while (!e.empty() && (e.back() == '\n' || e.back() == ' ')) e.pop_back();
    return e;
  }
  // The DISCARD ALL sent on release, whose answer is read on the next acquire.
  bool resetPending = false;
  // Sent a parameter larger than a pipeline: not taken back into the pool.
  bool heavy = false;
  std::uint64_t holder = 0;  // whose share of the pool it is taken from while in use
  std::uint64_t group = 0;   // and the group of holders it counts against, if any
  bool longLane = false;     // taken in its holder's lane of long reads
  bool ownLane = false;      // one of the long reads' own connections, none of the others'

 private:
  PGconn* conn_;
};

namespace dbdetail {

void command(Connection& c, const char* sql) {
  ResultGuard g{PQexec(c.get(), sql)};
  if (PQresultStatus(g.r) != PGRES_COMMAND_OK) {
    if (!c.ok()) throw ConnectionLost{};
    throw StatementError(primaryMessage(g.r, c.get()), 0, "");
  }
}

// The settings views, rules and triggers read for whom the statements run: for the transaction
// (`local`), or for the database session until the connection is reset on its way back to the pool.
// Set by SET commands, not by set_config(), which the program's roles may be refused. A logged
// session's (`sessao`, the hash of its id) is asked of the database in the same round trip: a user
// deleted or blocked on any workstation, or through any server, ends it before its next statement,
// whatever a server's memory still holds. The hash is a setting too: a password changed by a session
// ends the user's other sessions, not that one.
std::string settingLiteral(const std::string& t) {
  std::string out = "'";
  for (char ch : t) {
    if (ch == '\0') continue;
    if (ch == '\'') out += '\'';
    out += ch;
  }
  return out + "'";
}

// The SET commands of the session's settings, one after the other.
constexpr std::size_t kContextSettings = 6;
std::string contextSettings(std::int64_t empresa, std::int64_t rede, std::int64_t usuario, const WriteContext* w,
                            const std::string& sessao, bool local) {
  const std::string set = local ? "SET LOCAL quorvane." : "SET quorvane.";
  return set + "empresa = " + settingLiteral(std::to_string(empresa)) + "; " + set + "rede = " +
         settingLiteral(std::to_string(rede)) + "; " + set + "usuario = " + settingLiteral(std::to_string(usuario)) + "; " +
         set + "maquina = " + settingLiteral(w ? std::to_string(w->maquina) : std::string("0")) + "; " + set +
         "modulo = " + settingLiteral(w ? w->modulo : std::string()) + "; " + set + "sessao = " + settingLiteral(sessao);
}

void setContext(Connection& c, std::int64_t empresa, std::int64_t rede, std::int64_t usuario, const WriteContext* w,
                const std::string& sessao, bool local, std::uint64_t minReplay = 0) {
  const auto literal = settingLiteral;
  std::string sql = contextSettings(empresa, rede, usuario, w, sessao, local);
  if (w && local)
    for (const auto& [table, run] : w->keyRuns)
      sql += "; SET LOCAL quorvane_chave.t" + std::to_string(table) + " = '" + std::to_string(run.first) + ":" +
             std::to_string(run.first + run.second - 1) + ":" + std::to_string(run.second) + "'";
  // The reports' lane is bounded in processors as in connections: a report on it is its backend's work
  // alone, never its parallel workers', so the reports take at most a processor a connection of the
  // lane and leave the others to the saves.
  if (c.ownLane) sql += std::string(local ? "; SET LOCAL" : "; SET") + " max_parallel_workers_per_gather = 0";
  const bool vigente = !sessao.empty();
  // On a standby the session's records are as far as it has replayed: its position is asked first,
  // and a standby short of it answers nothing for the session.
  const bool replay = minReplay != 0;
  // current_date, now() and localtimestamp answer on the company's state clock, as the program's
  // own dates do, whatever zone the database's machine keeps.
  const bool relogio = empresa > 0;
  if (vigente || replay || relogio) {
    sql += "; SELECT ";
    sql += replay ? "pg_catalog.pg_last_wal_replay_lsn() >= '" + lsnText(minReplay) + "'::pg_catalog.pg_lsn" : "true";
    sql += vigente ? ", public.sessao_vigente(" + literal(sessao) + ", " + std::to_string(usuario) + ")" : ", true";
    // A session's clock is its recorded company's; a connection of no session (the server's own) names
    // the company it works for.
    if (relogio)
      sql += std::string(", public.usa_relogio_da_empresa(") + (local ? "true" : "false") +
             (vigente ? std::string() : ", " + std::to_string(empresa)) + ")";
  }
  ResultGuard g{PQexec(c.get(), sql.c_str())};
  const auto status = PQresultStatus(g.r);
  if (status != (vigente || replay || relogio ? PGRES_TUPLES_OK : PGRES_COMMAND_OK)) {
    if (!c.ok()) throw ConnectionLost{};
    throw StatementError(primaryMessage(g.r, c.get()), 0, "");
  }
  if (replay && std::string_view(PQgetvalue(g.r, 0, 0)) != "t") throw ReplicaBehind{};
  // A standby may not have replayed the session's start yet (a login a moment ago, through another
  // server): only the primary says a session has ended.
  if (vigente && replay && std::string_view(PQgetvalue(g.r, 0, 1)) != "t") throw ReplicaBehind{};
  if (vigente && std::string_view(PQgetvalue(g.r, 0, 1)) != "t")
    throw SessionEnded("a sessão terminou: o usuário foi excluído, bloqueado ou mudou de empresa");
}

// Every transaction's statements run within the server's time-out whatever its session holds: a
// slow statement is cancelled instead of holding its connection and its worker.
std::string transactionTimeout(const DatabaseLimits& limits) {
  return "SET LOCAL statement_timeout = " + std::to_string(limits.statementTimeout.count());
}

std::string timeoutMessage(const DatabaseLimits& limits) {
  const auto segundos = std::max<std::int64_t>(
      1, static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(limits.statementTimeout).count()));
  return "O comando passou do tempo limite de " + std::to_string(segundos) +
         " segundos do servidor e foi cancelado; nada foi gravado. Refine a pesquisa ou tente de novo.";
}

// The time left to the statements of the request this thread serves: past it the statement running
// is cancelled and the request refused, naming its budget.
struct RequestBudget {
  std::chrono::steady_clock::time_point until = std::chrono::steady_clock::time_point::max();
  bool spent = false;
  bool bounded() const { return until != std::chrono::steady_clock::time_point::max(); }
};
thread_local RequestBudget budget;

// Bounds the statements this thread runs while it lives, counting from the first one.
class BudgetScope {
 public:
  explicit BudgetScope(const DatabaseLimits& limits) : time_(limits.requestTime) { budget = RequestBudget{}; }
  ~BudgetScope() { budget = RequestBudget{}; }
  BudgetScope(const BudgetScope&) = delete;
  BudgetScope& operator=(const BudgetScope&) = delete;
  // The statements start now (a second attempt on a fresh connection keeps the first's clock).
  void start() {
    if (time_.count() > 0 && !budget.bounded()) budget.until = std::chrono::steady_clock::now() + time_;
  }

 private:
  std::chrono::milliseconds time_;
};

void checkStatementCount(const DatabaseLimits& limits, std::size_t count) {
  if (limits.maxStatements == 0 || count <= limits.maxStatements) return;
  throw RequestOverBudget("A requisição tem " + std::to_string(count) + " comandos, mais que os " +
                              std::to_string(limits.maxStatements) +
                              " que o servidor aceita numa requisição; nada foi executado. Divida o lote.",
                          "54000");
}

std::string budgetMessage(const DatabaseLimits& limits) {
  const auto segundos = std::max<std::int64_t>(
      1, static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(limits.requestTime).count()));
  return "A requisição passou do tempo limite de " + std::to_string(segundos) +
         " segundos do servidor para todos os seus comandos juntos e foi cancelada; nada foi gravado. Divida o lote "
         "ou refine a pesquisa.";
}

void rollbackQuietly(Connection& c) {
  if (c.ok() && PQtransactionStatus(c.get()) != PQTRANS_IDLE) PQclear(PQexec(c.get(), "ROLLBACK"));
}

// The prelude's statements after the request's settings and time-out, in one text and one round trip:
// a transaction of their own (the session's are read-only by default), committed once the last has
// answered, and rolled back at the first that fails.
void runPrelude(Connection& c, const WriteContext& ctx, const DatabaseLimits& limits, const Prelude& prelude) {
  std::string sql = "BEGIN READ WRITE; " + contextSettings(ctx.empresa, ctx.rede, ctx.usuario, &ctx, ctx.sessao, true) +
                    "; " + transactionTimeout(limits);
  for (const auto& s : prelude.statements) sql += "; " + s;
  sql += "; COMMIT";
  if (!PQsendQuery(c.get(), sql.c_str())) throw ConnectionLost{};
  const std::size_t first = 1 + kContextSettings + 1;
  std::vector<std::string> values;
  std::optional<StatementError> failure;
  for (std::size_t k = 0; PGresult* r = PQgetResult(c.get()); ++k) {
    ResultGuard g{r};
    const auto st = PQresultStatus(r);
    if (st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK) {
      if (k >= first && k < first + prelude.statements.size())
        values.push_back(PQntuples(r) > 0 && PQnfields(r) > 0 ? PQgetvalue(r, 0, 0) : "");
    } else if (!failure) {
      const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
      failure.emplace(portugueseMessage(r, c.get()), k >= first ? k - first : 0, state ? state : "");
      failure->fromSchema = raisedBySchema(r);
    }
  }
  if (!c.ok()) throw ConnectionLost{};
  if (failure) {
    rollbackQuietly(c);
    if (prelude.refused) prelude.refused(failure->index, *failure);
    throw *failure;
  }
  if (prelude.answered)
    for (std::size_t i = 0; i < values.size(); ++i) prelude.answered(i, values[i]);
}

// Receives the rows of one statement as they arrive (single-row mode).
class RowSink {
 public:
  virtual ~RowSink() = default;
  virtual void row(PGresult* r) = 0;
  virtual void columns(PGresult* r) = 0;  // the statement's column list (first result seen)
};

void cancel(Connection& c) {
  if (PGcancel* cancel = PQgetCancel(c.get())) {
    char buf[256];
    PQcancel(cancel, buf, sizeof buf);
    PQfreeCancel(cancel);
  }
}

// The next result, watching meanwhile whether the client is still there and the request within its
// time.
PGresult* nextResult(Connection& c, const ClientGone& gone, bool& cancelled) {
  using namespace std::chrono;
  while ((gone || budget.bounded()) && !cancelled && PQisBusy(c.get())) {
    pollfd p{PQsocket(c.get()), POLLIN, 0};
    auto wait = milliseconds(500);
    if (budget.bounded())
      wait = std::clamp(duration_cast<milliseconds>(budget.until - steady_clock::now()) + milliseconds(1),
                        milliseconds(0), wait);
    const int n = poll(&p, 1, static_cast<int>(wait.count()));
    if (n == 0) {
      if (budget.bounded() && steady_clock::now() >= budget.until) {
        cancel(c);
        cancelled = true;
        budget.spent = true;
      } else if (gone && gone()) {
        cancel(c);
        cancelled = true;
      }
    } else if ((n < 0 && errno != EINTR) || (n > 0 && !PQconsumeInput(c.get()))) {
      break;
    }
  }
  return PQgetResult(c.get());
}

// What went wrong in the answers read so far; the first failure is the one reported, once the
// connection has read everything it was sent.
struct Outcome {
  std::optional<StatementError> failure;
  std::optional<AnswerTooLarge> tooLarge;
  bool cancelled = false;
};

// Reads the answer of one statement already sent, in single-row mode: rows go to the sink one at a
// time; answers the command's affected-row count.
std::int64_t collect(Connection& c, std::size_t index, RowSink* sink, const ClientGone& gone, Outcome& f) {
  std::int64_t affected = 0;
  bool described = false;
  while (PGresult* r = nextResult(c, gone, f.cancelled)) {
    ResultGuard g{r};
    const auto st = PQresultStatus(r);
    if (st == PGRES_SINGLE_TUPLE || st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK) {
      if (f.tooLarge || f.failure) continue;
      try {
        if (sink && !described) {
          sink->columns(r);
          described = true;
        }
        if (st == PGRES_SINGLE_TUPLE) {
          if (sink) sink->row(r);
        } else {
          const char* n = PQcmdTuples(r);
          affected = n && *n ? qv::text::InteiroCampo<long long>(n, "linhas afetadas") : 0;
        }
      } catch (const AnswerTooLarge& e) {
        // Stop the statement rather than read the rest of an answer that will not be sent.
        f.tooLarge = e;
        cancel(c);
      }
    } else if (st == PGRES_COPY_IN || st == PGRES_COPY_OUT || st == PGRES_COPY_BOTH) {
      // Refused by the statement check; should one get through, it is ended without data.
      if (st == PGRES_COPY_OUT) {
        char* buf = nullptr;
        while (PQgetCopyData(c.get(), &buf, 0) > 0) PQfreemem(buf);
      } else {
        PQputCopyEnd(c.get(), "recusado");
      }
      if (!f.failure) f.failure.emplace("COPY não é permitido numa requisição", index, "42501");
    } else if (!f.failure && !f.tooLarge) {
      // A statement skipped after an earlier failure of its pipeline is not a failure of its own.
      const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
      f.failure.emplace(portugueseMessage(r, c.get()), index, state ? state : "");
      f.failure->fromSchema = raisedBySchema(r);
    }
  }
  return affected;
}

void throwFirst(Connection& c, const Outcome& f) {
  if (f.tooLarge) throw *f.tooLarge;
  if (f.failure) {
    if (!c.ok()) throw ConnectionLost{};
    throw *f.failure;
  }
}

// Runs one statement with the extended protocol, which takes one statement per text. Rows go to
// the sink one at a time; answers the command's affected-row count.
std::int64_t run(Connection& c, const std::string& sql, std::size_t index, RowSink* sink, const ClientGone& gone) {
  if (!PQsendQueryParams(c.get(), sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0)) {
    if (!c.ok()) throw ConnectionLost{};
    throw StatementError(primaryMessage(nullptr, c.get()), index, "");
  }
  PQsetSingleRowMode(c.get());
  Outcome f;
  const std::int64_t affected = collect(c, index, sink, gone, f);
  throwFirst(c, f);
  return affected;
}

// A batch's statements go to the database in pipelines: a pipeline is sent whole and the database
// runs its statements one after another, so a batch of a thousand lines costs a few round trips
// instead of a thousand. A pipeline's text stays within what the sockets buffer, so sending never
// waits on a database that is itself waiting for its answers to be read.
constexpr std::size_t kPipelineBytes = 64 * 1024;
constexpr std::size_t kPipelineStatements = 256;

// What a chain's statements take from the answers before them. Of each answer a later statement
// is bound to, only what the bindings name is kept as its rows arrive: a column of all its rows as
// one array literal, built once and handed to every statement that binds it, or its one row's
// value. What is kept has a bound of its own (`bound`, measured before a row is added), and counts
// beside the answer against the answer's limit (`kept`).
class ChainValues {
 public:
  ChainValues(const std::vector<Statement>& chain, std::size_t bound)
      : chain_(chain), byStatement_(chain.size()), bound_(bound) {
    for (const auto& s : chain)
      for (const auto& b : s.params) want(b);
  }
  // A fresh start (the chain run again on a new connection).
  void clear() {
    for (auto& w : wants_) w.reset();
    kept_ = 0;
  }
  // Whether statement k must wait for the answer of one at or after `begin`.
  bool waitsOn(std::size_t k, std::size_t begin) const {
    for (const auto& b : chain_[k].params)
      if (b.from >= begin) return true;
    return false;
  }
  bool wanted(std::size_t k) const { return !byStatement_[k].empty(); }
  void columns(std::size_t k, PGresult* r) {
    for (const std::size_t i : byStatement_[k]) {
      Want& w = wants_[i];
      w.field = -1;
      for (int f = 0; f < PQnfields(r); ++f)
        if (strcasecmp(PQfname(r, f), w.column.c_str()) == 0) {
          w.field = f;
          break;
        }
    }
  }
  // Keeps what the bindings take of statement k's row. Throws AnswerTooLarge, nothing of the row
  // kept, when that would take what is kept past its bound.
  void row(std::size_t k, PGresult* r) {
    std::uint64_t adds = 0;
    for (const std::size_t i : byStatement_[k]) {
      const Want& w = wants_[i];
      if (w.field < 0) continue;
      const bool null = PQgetisnull(r, 0, w.field);
      const std::size_t n = static_cast<std::size_t>(PQgetlength(r, 0, w.field));
      if (w.allRows) adds += (w.array.size() > 1) + elementSize(null, {PQgetvalue(r, 0, w.field), n});
      if (w.single && w.rows == 0 && !null) adds += n;
      if (w.rowsPicked.count(w.rows + 1)) adds += n + kPickedEntry;
      if (kept_ + adds > bound_)
        throw AnswerTooLarge("comando " + std::to_string(k + 1) + " da requisição: o que a cadeia guarda da resposta "
                             "dele para os parâmetros dos comandos seguintes (" + w.shown + ") passa de " +
                             std::to_string(bound_) + " bytes; nada da requisição foi gravado. Divida a cadeia ou "
                             "refine o comando.");
    }
    for (const std::size_t i : byStatement_[k]) {
      Want& w = wants_[i];
      ++w.rows;
      if (w.field < 0) continue;
      const bool null = PQgetisnull(r, 0, w.field);
      const std::string_view v(PQgetvalue(r, 0, w.field), static_cast<std::size_t>(PQgetlength(r, 0, w.field)));
      if (w.allRows) {
        // Past its first megabyte the array gets the room of the whole bound at once: pages it does
        // not fill are never touched, and it is not copied again each time it doubles, which would
        // hold it twice near the bound.
        const std::size_t room = std::min<std::size_t>(bound_ + 2, std::size_t{1} << 30);
        if (w.array.size() > (1u << 20) && w.array.capacity() < room) w.array.reserve(room);
        appendElement(w.array, null, v);
      }
      if (w.single && w.rows == 1 && !null) w.first.emplace(v);
      if (w.rowsPicked.count(w.rows)) {
        auto& p = w.picked[w.rows];
        if (!null) p.emplace(v);
      }
    }
    kept_ += adds;
  }
  // Bytes kept for the bindings so far.
  std::uint64_t kept() const { return kept_; }
  // Bytes statement k's parameters take (its statements' sources have all answered).
  std::size_t paramBytes(std::size_t k) const {
    std::size_t n = 0;
    for (const auto& b : chain_[k].params) {
      const Want& w = wants_[find(b)];
      if (b.row > 0) {
        const auto p = w.picked.find(b.row);
        n += p != w.picked.end() && p->second ? p->second->size() : 0;
        continue;
      }
      n += b.allRows ? w.array.size() + 1 : w.first ? w.first->size() : 0;
    }
    return n;
  }
  // Statement k's parameters ($1 first), each pointing into what is kept; null is SQL's null.
  // Throws StatementError, with k's index, for a binding its statement did not answer.
  std::vector<const char*> values(std::size_t k) {
    std::vector<const char*> out;
    for (std::size_t p = 0; p < chain_[k].params.size(); ++p) {
      const Binding& b = chain_[k].params[p];
      Want& w = wants_[find(b)];
      const auto refuse = [&](const std::string& why, const char* state) {
        throw StatementError("comando " + std::to_string(k + 1) + " da requisição: o parâmetro $" + std::to_string(p + 1) +
                                 " (" + b.shown + ") " + why + "; nada da requisição foi gravado",
                             k, state);
      };
      if (w.field < 0)
        refuse("pede a coluna \"" + b.column + "\", que o comando " + std::to_string(b.from + 1) + " não respondeu",
               "42703");
      if (b.allRows) {
        if (!w.closed) {
          w.array += '}';
          w.closed = true;
        }
        out.push_back(w.array.c_str());
        continue;
      }
      if (b.row > 0) {
        if (w.rows < b.row)
          refuse("pede a linha " + std::to_string(b.row) + " do comando " + std::to_string(b.from + 1) +
                     ", que respondeu " + std::to_string(w.rows),
                 "P0002");
        const auto& v = w.picked[b.row];
        out.push_back(v ? v->c_str() : nullptr);
        continue;
      }
      if (w.rows != 1)
        refuse("pede uma linha do comando " + std::to_string(b.from + 1) + ", que respondeu " + std::to_string(w.rows),
               w.rows == 0 ? "P0002" : "P0003");
      out.push_back(w.first ? w.first->c_str() : nullptr);
    }
    return out;
  }

 private:
  // What a row bound by itself ("nome[n].coluna") costs beside its value: its entry in `picked`.
  static constexpr std::size_t kPickedEntry = 64;
  // One column of one earlier answer, as the bindings name it (without regard to case).
  struct Want {
    std::size_t from = 0;
    std::string column;
    std::string shown;  // as the first binding of it named it, for messages
    bool allRows = false, single = false;
    int field = -1;
    std::size_t rows = 0;
    std::string array = "{";
    bool closed = false;
    std::optional<std::string> first;
    std::set<std::size_t> rowsPicked;                         // rows (from 1) bound one by one
    std::map<std::size_t, std::optional<std::string>> picked;  // their values as they arrived
    void reset() {
      field = -1;
      rows = 0;
      array = "{";
      closed = false;
      first.reset();
      picked.clear();
    }
  };
  std::size_t find(const Binding& b) const {
    for (const std::size_t i : byStatement_[b.from])
      if (strcasecmp(wants_[i].column.c_str(), b.column.c_str()) == 0) return i;
    return 0;  // every binding was wanted at construction
  }
  void want(const Binding& b) {
    for (const std::size_t i : byStatement_[b.from])
      if (strcasecmp(wants_[i].column.c_str(), b.column.c_str()) == 0) {
        mark(wants_[i], b);
        return;
      }
    Want w;
    w.from = b.from;
    w.column = b.column;
    w.shown = b.shown;
    mark(w, b);
    byStatement_[b.from].push_back(wants_.size());
    wants_.push_back(std::move(w));
  }
  static void mark(Want& w, const Binding& b) {
    if (b.row > 0)
      w.rowsPicked.insert(b.row);
    else
      (b.allRows ? w.allRows : w.single) = true;
  }
  // The bytes appendElement adds for a value, but the comma before it.
  static std::size_t elementSize(bool null, std::string_view v) {
    if (null) return 4;
    return 2 + v.size() + static_cast<std::size_t>(std::count_if(v.begin(), v.end(), [](char ch) {
             return ch == '"' || ch == '\\';
           }));
  }
  // PostgreSQL's array input form: every element quoted, its quotes and backslashes escaped.
  static void appendElement(std::string& out, bool null, std::string_view v) {
    if (out.size() > 1) out += ',';
    if (null) {
      out += "NULL";
      return;
    }
    out += '"';
    for (char ch : v) {
      if (ch == '"' || ch == '\\') out += '\\';
      out += ch;
    }
    out += '"';
  }
  const std::vector<Statement>& chain_;
  std::vector<Want> wants_;
  std::vector<std::vector<std::size_t>> byStatement_;  // the wants of each statement's answer
  std::size_t bound_;
  std::uint64_t kept_ = 0;
};

// Sends one statement of a pipeline, with its chain's parameters.
bool sendOne(Connection& c, const Statement& s, const std::vector<const char*>& values) {
  if (values.empty()) return PQsendQueryParams(c.get(), s.sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
  return PQsendQueryParams(c.get(), s.sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                           nullptr, 0);
}

// Sends the batch in pipelines and has `answer(k, f)` read statement k's answer, in order. The
// first failure is raised with its statement's index, after the connection has left pipeline mode.
// In a chain a pipeline ends before a statement bound to an answer of its own pipeline, which has
// to be read first.
template <class Answer>
void runPipelined(Connection& c, const std::vector<Statement>& batch, const ClientGone& gone, Answer&& answer,
                  ChainValues* chain = nullptr) {
  // A connection that cannot go on with its pipeline is renewed, so that none goes back to the pool
  // in the middle of one; nothing was committed, so the batch may run again.
  auto lost = [&c] {
    if (c.ok()) c.reset();
    return ConnectionLost{};
  };
  for (std::size_t begin = 0; begin < batch.size();) {
    // Statements that each end quickly are bounded by the request's time too, between pipelines.
    if (budget.bounded() && std::chrono::steady_clock::now() >= budget.until) {
      budget.spent = true;
      throw StatementError("", begin, "57014");
    }
    // A chain's parameters count in the pipeline's bytes: a statement bound to a large array goes
    // in a pipeline of its own.
    std::size_t end = begin, bytes = 0;
    while (end < batch.size() && end - begin < kPipelineStatements) {
      if (end > begin && chain && chain->waitsOn(end, begin)) break;
      const std::size_t size = batch[end].sql.size() + (chain ? chain->paramBytes(end) : 0);
      if (end > begin && bytes + size > kPipelineBytes) break;
      bytes += size;
      ++end;
    }
    // The parameters come first: a binding its statement did not answer is refused before anything
    // more is sent. libpq keeps a buffer as large as the largest it sent: a connection that sent a
    // large one is closed after the request instead of going back to the pool with it.
    std::vector<std::vector<const char*>> values(end - begin);
    if (chain) {
      for (std::size_t k = begin; k < end; ++k) values[k - begin] = chain->values(k);
      if (bytes > kPipelineBytes) c.heavy = true;
    }
    if (!PQenterPipelineMode(c.get())) throw lost();
    std::size_t sent = begin;
    while (sent < end && sendOne(c, batch[sent], values[sent - begin])) ++sent;
    if (sent < end || !PQpipelineSync(c.get())) throw lost();
    Outcome f;
    for (std::size_t k = begin; k < end; ++k) {
      PQsetSingleRowMode(c.get());
      answer(k, f);
      if (!c.ok()) throw lost();
    }
    // The sync point's own result, then the connection is back to one statement at a time.
    PGresult* sync = nextResult(c, gone, f.cancelled);
    const bool ok = sync && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
    PQclear(sync);
    if (!ok || !PQexitPipelineMode(c.get())) throw lost();
    throwFirst(c, f);
    begin = end;
  }
}

// An answer's text compressed into its temporary file as it is handed over, a piece at a time: one
// zstd frame or one gzip stream at the fastest level. Level 1 was measured on a 50,000-row answer
// of ten numbers and ten texts a row against zstd's faster negative levels: 10.1 times smaller
// against 5.4 (-1) and 2.5 (-3), for 25 % more of the processor; the bytes are what a client off
// loopback waits for. zstd compresses on two threads of its own while the rows keep coming.
class Compressor {
 public:
  using Out = std::function<void(const char*, std::size_t)>;
  Compressor(AnswerCoding coding, Out to) : gzip_(coding == AnswerCoding::Gzip), to_(std::move(to)) {
    if (gzip_) {
      if (deflateInit2(&z_, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflateInit2");
      return;
    }
    zs_ = ZSTD_createCCtx();
    if (!zs_) throw std::runtime_error("ZSTD_createCCtx");
    ZSTD_CCtx_setParameter(zs_, ZSTD_c_compressionLevel, 1);
    // A library built without threads refuses this and compresses on the caller's.
    ZSTD_CCtx_setParameter(zs_, ZSTD_c_nbWorkers, 2);
  }
  ~Compressor() {
    if (gzip_) deflateEnd(&z_);
    ZSTD_freeCCtx(zs_);
  }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  // Compresses `n` bytes (the last ones when `last`) and answers the bytes handed on. With `flush`
  // everything given so far comes out now, for a client waiting on its first rows.
  std::uint64_t write(const char* p, std::size_t n, bool last, bool flush = false) {
    std::uint64_t written = 0;
    const auto put = [&](std::size_t k) {
      if (k) to_(buffer_.data(), k);
      written += k;
    };
    if (gzip_) {
      z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(p));
      z_.avail_in = static_cast<uInt>(n);
      do {
        z_.next_out = reinterpret_cast<Bytef*>(buffer_.data());
        z_.avail_out = static_cast<uInt>(buffer_.size());
        if (deflate(&z_, last ? Z_FINISH : flush ? Z_SYNC_FLUSH : Z_NO_FLUSH) == Z_STREAM_ERROR)
          throw std::runtime_error("deflate");
        put(buffer_.size() - z_.avail_out);
      } while (z_.avail_out == 0);
      return written;
    }
    ZSTD_inBuffer from{p, n, 0};
    std::size_t left = 0;
    const auto mode = last ? ZSTD_e_end : flush ? ZSTD_e_flush : ZSTD_e_continue;
    do {
      ZSTD_outBuffer to{buffer_.data(), buffer_.size(), 0};
      left = ZSTD_compressStream2(zs_, &to, &from, mode);
      if (ZSTD_isError(left)) throw std::runtime_error(std::string("zstd: ") + ZSTD_getErrorName(left));
      put(to.pos);
    } while (mode != ZSTD_e_continue ? left != 0 : from.pos < from.size);
    return written;
  }

  // Output into a temporary file.
  static Out into(std::FILE* f) {
    return [f](const char* p, std::size_t n) {
      if (std::fwrite(p, 1, n, f) != n) throw std::runtime_error("temporary file of an answer not written");
    };
  }

 private:
  bool gzip_;
  Out to_;
  z_stream z_{};
  ZSTD_CCtx* zs_ = nullptr;
  std::vector<char> buffer_ = std::vector<char>(256 * 1024);
};

// Writes the answers of a consulta as JSON text while the rows arrive, within the limits.
class AnswerWriter : public RowSink {
 public:
  AnswerWriter(const DatabaseLimits& limits, AnswerCoding coding, AnswerStream* stream)
      : limits_(limits), coding_(coding), stream_(stream) {}

  void start() {
    out = "{\"resultados\":[";
    rows_ = 0;
    pending_.clear();
    compressor_.reset();
    spill.reset();
    spilled = 0;
    text_ = 0;
    inStatement_ = false;
  }
  // Bytes of the answer have left: nothing of it may be tried again.
  bool begun() const { return begun_; }
  // The answer's text so far, however much of it went to the file.
  std::uint64_t textSize() const { return text_ + out.size(); }
  // How what the file holds is coded: all of the answer, once compression has begun.
  AnswerCoding coded() const { return compressor_ ? coding_ : AnswerCoding::Plain; }
  void beginStatement(std::size_t index) {
    if (index > 0) out += ',';
    out += "{\"linhas\":[";
    first_ = true;
    fields_.clear();
    inStatement_ = true;
  }
  void columns(PGresult* r) override {
    for (int f = 0; f < PQnfields(r); ++f) fields_.push_back({PQfname(r, f), PQftype(r, f)});
  }
  void row(PGresult* r) override {
    if (++rows_ > limits_.maxRows)
      throw AnswerTooLarge("a resposta passa de " + std::to_string(limits_.maxRows) +
                           " linhas; refine a consulta com filtros");
    const int nf = PQnfields(r);
    // Each cell read from the row once; an empty text is told from a null by asking.
    cells_.resize(static_cast<std::size_t>(nf));
    for (int f = 0; f < nf; ++f) {
      const auto n = static_cast<std::size_t>(PQgetlength(r, 0, f));
      cells_[static_cast<std::size_t>(f)] = {n == 0 && PQgetisnull(r, 0, f) ? nullptr : PQgetvalue(r, 0, f), n};
    }
    // Measured before it is added, so an answer never grows past its limit in memory: first by a
    // bound from the cells' lengths alone (a byte becomes at most six), and only near the limit by
    // reading every byte for its escapes.
    std::size_t size = 2 + static_cast<std::size_t>(nf);
    for (const auto& c : cells_) size += 6 * c.n + 32;
    if (text_ + out.size() + size > limits_.maxBytes) {
      size = 2 + static_cast<std::size_t>(nf);
      for (int f = 0; f < nf; ++f) size += cellSize(r, f);
    }
    if (text_ + out.size() + size > limits_.maxBytes)
      throw AnswerTooLarge("a resposta passa de " + std::to_string(limits_.maxBytes) +
                           " bytes; refine a consulta com filtros");
    out += first_ ? "[" : ",[";
    first_ = false;
    for (std::size_t f = 0; f < cells_.size(); ++f) {
      if (f) out += ',';
      appendCell(out, f < fields_.size() ? fields_[f].second : PQftype(r, static_cast<int>(f)), cells_[f].v, cells_[f].n);
    }
    out += ']';
    spillIfLarge();
  }
  // The column list goes after the rows. A type name not known yet needs a query of its own, which
  // cannot run while a statement is streaming or a pipeline is open: the list is then put in its
  // place once the connection is free (`nameColumns`).
  void endStatement() {
    inStatement_ = false;
    out += "],\"colunas\":[";
    std::string columns;
    if (writeColumns(columns, fields_, nullptr)) {
      out += columns;
    } else {
      pending_.push_back({out.size(), std::move(fields_)});
    }
    out += "]}";
  }
  void nameColumns(PGconn* conn) {
    // From the last, so that each insertion leaves the places of those before it as they were.
    for (auto p = pending_.rbegin(); p != pending_.rend(); ++p) {
      std::string columns;
      writeColumns(columns, p->fields, conn);
      out.insert(p->at, columns);
    }
    pending_.clear();
  }
  // `more`: members after the results (",\"afetadas\":[...]").
  void finish(const std::string& more = {}) {
    out += "]" + more + "}";
    if (begun_) return sendRest();
    if (compressor_) {
      spilled += compressor_->write(out.data(), out.size(), true);
      out.clear();
    }
    if (spill && std::fflush(spill.get()) != 0) throw std::runtime_error("temporary file of an answer not written");
  }

  // Closes an answer `failure` cut after its first bytes left: the rows so far, every list closed
  // (a column list not yet named stays empty), then the failure's members. False when nothing had
  // left, for the failure to be answered as before.
  bool cut(std::exception_ptr failure) {
    if (!begun_) return false;
    if (inStatement_) out += "],\"colunas\":[]}";
    out += ']';
    out += stream_->failureMembers(failure);
    out += '}';
    pending_.clear();
    sendRest();
    return true;
  }

  // The answer's text: the first `spilled` bytes in `spill`, the rest here.
  std::string out;
  std::shared_ptr<std::FILE> spill;
  std::uint64_t spilled = 0;

 private:
  using Fields = std::vector<std::pair<std::string, Oid>>;

  // False, with nothing written, when a name is not known and there is no connection to ask.
  static bool writeColumns(std::string& to, const Fields& fields, PGconn* conn) {
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const std::optional<std::string> type = typeNames().name(conn, fields[f].second);
      if (!type) return false;
      if (f) to += ',';
      to += "{\"nome\":";
      appendJsonString(to, fields[f].first);
      to += ",\"tipo\":";
      appendJsonString(to, *type);
      to += '}';
    }
    return true;
  }

  struct Pending {
    std::size_t at;  // where in `out` the list goes
    Fields fields;
  };

  // Past a megabyte the text written so far goes to the temporary file, up to where a column list
  // still has to be put in (a type first seen, named once the connection is free).
  void spillIfLarge() {
    if (stream_) return sendIfLarge();
    constexpr std::size_t kInMemory = 1024 * 1024;
    if (out.size() < kInMemory) return;
    const std::size_t upTo = pending_.empty() ? out.size() : pending_.front().at;
    if (upTo < kInMemory / 2) return;
    if (!spill) spill.reset(std::tmpfile(), &std::fclose);
    if (!spill) throw std::runtime_error("temporary file of an answer not made");
    if (coding_ != AnswerCoding::Plain) {
      if (!compressor_) compressor_ = std::make_unique<Compressor>(coding_, Compressor::into(spill.get()));
      spilled += compressor_->write(out.data(), upTo, false);
    } else {
      if (std::fwrite(out.data(), 1, upTo, spill.get()) != upTo)
        throw std::runtime_error("temporary file of an answer not written");
      spilled += upTo;
    }
    text_ += upTo;
    out.erase(0, upTo);
    for (auto& p : pending_) p.at -= upTo;
  }

  // With a stream, each piece of text goes to the client as soon as it is full: a report's first
  // page needs its first few hundred rows, not the answer. A piece is as large as a socket piece;
  // the first ones are compressed to their end at once (the rest as the compressor finds best).
  static constexpr std::size_t kPiece = 64 * 1024;
  static constexpr std::uint64_t kFlushedText = 512 * 1024;
  void sendIfLarge() {
    if (out.size() < kPiece) return;
    const std::size_t upTo = pending_.empty() ? out.size() : pending_.front().at;
    if (upTo < kPiece / 2) return;
    send(upTo, false);
    out.erase(0, upTo);
    for (auto& p : pending_) p.at -= upTo;
  }
  void send(std::size_t upTo, bool last) {
    if (!begun_) {
      stream_->begin(coding_);
      begun_ = true;
      if (coding_ != AnswerCoding::Plain)
        compressor_ = std::make_unique<Compressor>(coding_, [s = stream_](const char* p, std::size_t n) { s->send(p, n); });
    }
    if (compressor_) {
      compressor_->write(out.data(), upTo, last, text_ < kFlushedText);
    } else {
      stream_->send(out.data(), upTo);
    }
    text_ += upTo;
  }
  // All the text still here, then the answer's end.
  void sendRest() {
    send(out.size(), true);
    out.clear();
    stream_->end();
  }

  const DatabaseLimits& limits_;
  AnswerCoding coding_;
  AnswerStream* stream_;
  bool begun_ = false;
  bool inStatement_ = false;
  std::unique_ptr<Compressor> compressor_;
  std::uint64_t text_ = 0;  // the text moved to the file, however coded there
  std::size_t rows_ = 0;
  bool first_ = true;
  Fields fields_;
  struct Cell {
    const char* v;  // null for SQL's null
    std::size_t n;
  };
  std::vector<Cell> cells_;
  std::vector<Pending> pending_;
};

}  // namespace dbdetail

// The writes a read may make: the program's own key and lock forms, one definition for both sides.
bool isKeyOrLockStatement(const std::string& sql) { return qv::core::ChaveOuTrava(sql); }

Database::Database(std::string dsn, DatabaseLimits limits) : dsn_(std::move(dsn)), limits_(limits) {}
Database::~Database() = default;

void Database::useReplicas(const std::vector<std::string>& dsns, std::chrono::milliseconds maxLag) {
  replicas_ = nullptr;
  standbys_.clear();
  if (dsns.empty()) return;
  for (const auto& dsn : dsns) {
    DatabaseLimits l = limits_;
    // Past a short wait for a connection the read goes to the primary instead.
    l.poolWait = std::min(l.poolWait, std::chrono::milliseconds(1000));
    // A standby takes no save: its reports take half of a network's share there, and its short
    // reads the rest.
    l.longPool = l.longShare = l.longWaiting = 0;
    // A standby machine that is off answers no connection at all: the read waits two seconds for it,
    // not the system's minutes, and goes to the primary.
    const bool uri = dsn.rfind("postgres", 0) == 0;
    standbys_.push_back(std::make_unique<Database>(
        uri || dsn.find("connect_timeout") != std::string::npos ? dsn : dsn + " connect_timeout=2", l));
  }
  replicas_ = std::make_unique<Replicas>(dsn_, dsns, maxLag);
}

nlohmann::json Database::replicaStatus() const { return replicas_ ? replicas_->status() : nlohmann::json(); }

std::uint64_t Database::sessionPosition(const std::string& sessao) const {
  return replicas_ && !sessao.empty() ? replicas_->position(sessao) : 0;
}

namespace dbdetail {

// Connections this thread has used for the answer still being sent, by database: each waits in its
// pool's parked ones (Database::parked_), named by its number there.
struct Deferred {
  Database* db;
  std::uint64_t parked;
};
thread_local std::vector<Deferred> deferred;

}  // namespace dbdetail

void Database::releaseHeldNow() {
  for (auto& d : std::exchange(dbdetail::deferred, {})) d.db->unpark(d.parked);
}

void Database::unpark(std::uint64_t parked) {
  std::unique_ptr<Connection> c;
  {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(parked_.begin(), parked_.end(), [&](const auto& p) { return p.first == parked; });
    if (it == parked_.end()) return;  // a request that waited for a connection took it back already
    c = std::move(it->second);
    parked_.erase(it);
  }
  releaseNow(std::move(c));
}

std::unique_ptr<Connection> Database::acquire(std::uint64_t holder) {
  TimedPart waited(&RequestTimes::pool);
  // A second use within the same request gives back what the first one left for after the answer,
  // of this pool or another: one request never waits on a connection it holds itself, and one whose
  // session was looked up on the owner's pool does not keep that connection through its own
  // statements (slow requests would hold the owner's few, and every session look-up wait on them).
  // (After the share's look-up, which may use the owner's pool itself.)
  const bool longLane = (holder & kLongLane) != 0;
  holder &= ~kLongLane;
  // Long reads of a holder (reports) take the connections of their own lane where the pool has one,
  // and nothing of the others': the holder's saves and short reads never wait for a report, nor are
  // refused for the connections its reports hold.
  const bool ownLane = longLane && holder != 0 && limits_.longPool > 0;
  const int size = ownLane ? limits_.longPool : limits_.poolSize;
  int share = holder != 0 && limits_.share > 0 ? limits_.share : limits_.poolSize;
  bool leavesReserve = false;
  std::uint64_t group = 0;
  int groupSize = 0;
  if (holder != 0 && shareOf_) {
    const Share s = shareOf_(holder);
    holder = s.holder != 0 ? s.holder : holder;
    share = std::clamp(s.size, 1, share);
    leavesReserve = s.leavesReserve;
    group = s.group;
    groupSize = s.groupSize;
  }
  if (ownLane) share = std::clamp(share, 1, limits_.longShare > 0 ? limits_.longShare : limits_.longPool);
  const int waitingLine = ownLane ? limits_.longWaiting : limits_.waiting;
  for (auto& d : std::exchange(dbdetail::deferred, {})) d.db->unpark(d.parked);
  std::unique_lock lock(mutex_);
  // What the holder holds of the lane it asks: of its own lane's, or of the others.
  const auto heldNow = [&] {
    const auto count = [&](const auto& map) {
      const auto h = map.find(holder);
      return h == map.end() ? 0 : h->second;
    };
    return ownLane ? count(heldOwnLane_) : count(held_);
  };
  // Without a lane of their own, long reads take at most half of the holder's share, in a line of
  // their own: the holder's saves and short reads always have the other half, and never wait
  // behind a report.
  const int longShare = std::max(1, share / 2);
  const auto heldLongNow = [&] {
    const auto h = heldLong_.find(holder);
    return h == heldLong_.end() ? 0 : h->second;
  };
  const std::uint64_t line = longLane ? holder | kLongLane : holder;
  // A holder takes a connection within its share; one that holds some already leaves the reserve,
  // and the turn, to the other holders waiting that hold none now. (Its own requests that came
  // while it held none do not count: a burst of one network's requests would have each wait on the
  // others, and the network be served one at a time with its line full.)
  const auto anotherWaitsHoldingNone = [&] {
    for (const auto& [l, queue] : waiting_) {
      const std::uint64_t h = l & ~kLongLane;
      if (h == holder || queue.empty() || ((l & kLongLane) != 0 && limits_.longPool > 0)) continue;
      const auto held = held_.find(h);
      if (held == held_.end() || held->second == 0) return true;
    }
    return false;
  };
  std::uint64_t ticket = 0;
  const auto mayTake = [&] {
    const int inUse = ownLane ? inUseOwnLane_ : inUse_;
    const std::size_t free = static_cast<std::size_t>(std::max(0, size - inUse));
    if (free == 0) return false;
    if (holder == 0) return true;
    // A holder's requests take their connections in the order they came.
    if (const auto w = waiting_.find(line); w != waiting_.end() && !w->second.empty() && w->second.front() != ticket)
      return false;
    const int n = heldNow();
    if (n >= share) return false;
    if (group != 0) {
      const auto g = heldGroup_.find(group);
      if (g != heldGroup_.end() && g->second >= groupSize) return false;
    }
    // In the reports' own lane a holder that holds some takes another only while more than two stay
    // free: two networks flooding it hold all but one, which the next network's report finds.
    if (ownLane) return n == 0 || free > static_cast<std::size_t>(kReportsKeptFree);
    if (longLane && heldLongNow() >= longShare) return false;
    if (n == 0 && !leavesReserve) return true;
    return free > static_cast<std::size_t>(limits_.reserve) && (n == 0 || !anotherWaitsHoldingNone());
  };
  // A flood is a holder's requests past what it may hold and have wait, in their own lane: its
  // requests waiting only their turn behind one another while it holds less than its share
  // (workstations that ask at the same moment) are no flood, and a network's reports waiting are
  // no flood of its saves.
  if (holder != 0 && waitingLine > 0 && !mayTake()) {
    const auto w = waiting_.find(line);
    if (w != waiting_.end() && w->second.size() >= static_cast<std::size_t>(waitingLine) &&
        static_cast<std::size_t>(heldNow()) + w->second.size() >= static_cast<std::size_t>(share + waitingLine))
      throw DatabaseBusy(std::string("servidor ocupado: a sua rede já usa as conexões com o banco de dados que lhe cabem") +
                             (ownLane ? " para relatórios" : "") + " e tem " + std::to_string(w->second.size()) +
                             (ownLane ? " relatórios" : " requisições") + " à espera; tente de novo",
                         true);
  }
  if (holder != 0) {
    ticket = ++tickets_;
    waiting_[line].push_back(ticket);
  }
  // The connections parked for answers still going out are the pool's the moment a request waits:
  // their requests need them no more, and one of those may itself be waiting for something this
  // request holds (a lock, a look-up's turn), which would keep both waiting to the end.
  bool got = false;
  const auto until = std::chrono::steady_clock::now() + limits_.poolWait;
  for (;;) {
    if ((got = mayTake())) break;
    if (!parked_.empty()) {
      auto c = std::move(parked_.front().second);
      parked_.erase(parked_.begin());
      lock.unlock();
      releaseNow(std::move(c));
      lock.lock();
      continue;
    }
    if (available_.wait_until(lock, until) == std::cv_status::timeout) {
      got = mayTake();
      break;
    }
  }
  if (holder != 0) {
    auto& queue = waiting_[line];
    queue.erase(std::find(queue.begin(), queue.end(), ticket));
    if (queue.empty()) waiting_.erase(line);
    // Another waiter may have been held back by this one's turn.
    available_.notify_all();
  }
  if (!got) {
    // Waited out while the network held its whole share (or its reports their part): its own budget.
    if (holder != 0 && (heldNow() >= share || (longLane && !ownLane && heldLongNow() >= longShare)))
      throw DatabaseBusy(std::string("servidor ocupado: a sua rede já usa todas as conexões com o banco de dados que lhe "
                                     "cabem") +
                             (ownLane ? " para relatórios" : "") + "; tente de novo em alguns segundos",
                         true);
    throw DatabaseBusy("servidor ocupado: todas as conexões com o banco de dados estão em uso; tente de novo");
  }
  if (holder != 0) ++(ownLane ? heldOwnLane_ : held_)[holder];
  if (group != 0) ++heldGroup_[group];
  if (holder != 0 && longLane && !ownLane) ++heldLong_[holder];
  ++(ownLane ? inUseOwnLane_ : inUse_);
  const auto mark = [&](Connection& c) {
    c.holder = holder;
    c.group = group;
    c.longLane = holder != 0 && longLane && !ownLane;
    c.ownLane = ownLane;
  };
  if (!idle_.empty()) {
    auto c = std::move(idle_.back());
    idle_.pop_back();
    lock.unlock();
    mark(*c);
    if (c->resetPending) {
      c->resetPending = false;
      bool clean = true;
      // The answer has usually arrived meanwhile: taken in as it is, it is read without a wait.
      PQconsumeInput(c->get());
      while (PGresult* r = PQgetResult(c->get())) {
        clean = clean && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
      }
      if (!clean) c->reset();
    }
    return c;
  }
  ++open_;
  lock.unlock();
  auto c = std::make_unique<Connection>(dsn_, limits_);
  mark(*c);
  return c;
}

// Inside a request the connection goes back once the answer has gone out: sending the DISCARD ALL
// wakes the database server, which the client need not wait for.
// Until then it is parked: a request that waits for a connection meanwhile takes it back at once.
void Database::release(std::unique_ptr<Connection> c) {
  if (!c) return;
  const bool first = dbdetail::deferred.empty();
  if (first && !afterAnswer([] {
        auto deferred = std::move(dbdetail::deferred);
        dbdetail::deferred.clear();
        for (auto& d : deferred) d.db->unpark(d.parked);
      })) {
    releaseNow(std::move(c));
    return;
  }
  std::uint64_t parked = 0;
  {
    std::lock_guard lock(mutex_);
    parked = ++parkedCount_;
    parked_.emplace_back(parked, std::move(c));
  }
  dbdetail::deferred.push_back({this, parked});
  // A request already waiting takes it.
  available_.notify_all();
}

// Back to the pool with a DISCARD ALL on its way, so the next request starts from the session's
// start-up state; its answer is read by the next acquire, off this request's path. A connection
// still inside a transaction is not trusted again.
void Database::releaseNow(std::unique_ptr<Connection> c) {
  const bool reusable = c && c->ok() && !c->heavy && PQtransactionStatus(c->get()) == PQTRANS_IDLE &&
                        PQsendQuery(c->get(), "DISCARD ALL") == 1;
  std::lock_guard lock(mutex_);
  if (c) --(c->ownLane ? inUseOwnLane_ : inUse_);
  if (c && c->holder != 0) {
    auto& held = c->ownLane ? heldOwnLane_ : held_;
    auto h = held.find(c->holder);
    if (h != held.end() && --h->second <= 0) held.erase(h);
    if (c->longLane) {
      auto l = heldLong_.find(c->holder);
      if (l != heldLong_.end() && --l->second <= 0) heldLong_.erase(l);
      c->longLane = false;
    }
    c->holder = 0;
  }
  if (c && c->group != 0) {
    auto g = heldGroup_.find(c->group);
    if (g != heldGroup_.end() && --g->second <= 0) heldGroup_.erase(g);
    c->group = 0;
  }
  if (c) c->ownLane = false;
  if (reusable) {
    c->resetPending = true;
    idle_.push_back(std::move(c));
  } else {
    c.reset();
    --open_;
  }
  // Every waiter looks again: the first in line may be a holder still at its share.
  available_.notify_all();
}

// Runs fn(connection), inside BEGIN/COMMIT when asked; on a lost connection before COMMIT it
// resets and tries once more. A connection lost during COMMIT leaves the outcome unknown and is
// reported as such.
template <class Fn>
void Database::withConnection(bool transaction, bool readWrite, Fn fn, std::uint64_t holder, std::uint64_t* commitLsn,
                              const std::function<void(Connection&)>& before) {
  auto c = acquire(holder);
  struct Back {
    Database& db;
    std::unique_ptr<Connection>& c;
    ~Back() { db.release(std::move(c)); }
  } back{*this, c};

  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!c->ok()) c->reset();
    if (!c->ok()) throw DatabaseUnavailable("banco de dados indisponível: " + c->error());
    try {
      if (before) {
        // The prelude is a transaction of its own, its commit's wait among the keys' time.
        TimedPart keys(&RequestTimes::keys);
        before(*c);
      }
      if (transaction) {
        TimedPart opening(&RequestTimes::opening);
        dbdetail::command(*c, (std::string(readWrite ? "BEGIN READ WRITE; " : "BEGIN READ ONLY; ") +
                               dbdetail::transactionTimeout(limits_)).c_str());
      }
      try {
        fn(*c);
      } catch (const StatementError& e) {
        dbdetail::rollbackQuietly(*c);
        if (e.sqlState == "57014")
          throw StatementError(dbdetail::budget.spent ? dbdetail::budgetMessage(limits_) : dbdetail::timeoutMessage(limits_),
                               e.index, e.sqlState);
        throw;
      } catch (const AnswerTooLarge&) {
        dbdetail::rollbackQuietly(*c);
        throw;
      } catch (const SessionEnded&) {
        dbdetail::rollbackQuietly(*c);
        throw;
      }
    } catch (const dbdetail::ConnectionLost&) {
      continue;  // nothing was committed: safe to run the batch again on a fresh connection
    }
    if (!transaction) return;
    // With standbys the commit's position comes back in the same round trip: once COMMIT has
    // answered, the primary's insert position is past the commit's record (its write position need
    // not be, where commits do not wait for the disk).
    TimedPart committing(&RequestTimes::commit);
    dbdetail::ResultGuard g{
        PQexec(c->get(), commitLsn ? "COMMIT; SELECT pg_catalog.pg_current_wal_insert_lsn()" : "COMMIT")};
    if (PQresultStatus(g.r) != (commitLsn ? PGRES_TUPLES_OK : PGRES_COMMAND_OK)) {
      if (!c->ok())
        throw DatabaseUnavailable("conexão com o banco perdida na confirmação; verifique se a operação foi gravada");
      throw StatementError(dbdetail::primaryMessage(g.r, c->get()), 0, "");
    }
    if (commitLsn) *commitLsn = replayable(parseLsn(PQgetvalue(g.r, 0, 0)).value_or(0));
    return;
  }
  throw DatabaseUnavailable("banco de dados indisponível: " + c->error());
}

std::string Database::consultaText(const std::vector<Statement>& batch, const ClientGone& gone,
                                   const ReadContext* context, std::uint64_t holder) {
  AnswerText a = consultaAnswer(batch, gone, context, holder);
  if (!a.spill) return std::move(a.tail);
  std::string text(a.spilled, '\0');
  if (std::fseek(a.spill.get(), 0, SEEK_SET) != 0 || std::fread(text.data(), 1, text.size(), a.spill.get()) != text.size())
    throw std::runtime_error("temporary file of an answer not read");
  return text + a.tail;
}

AnswerText Database::consultaAnswer(const std::vector<Statement>& batch, const ClientGone& gone,
                                    const ReadContext* context, std::uint64_t holder, AnswerCoding coding,
                                    AnswerStream* stream, bool writes) {
  dbdetail::checkStatementCount(limits_, batch.size());
  const bool generators =
      writes || std::all_of(batch.begin(), batch.end(), [](const Statement& s) { return isKeyOrLockStatement(s.sql); });
  // The key and lock forms commit after their answer is written: theirs waits whole for the commit.
  if (generators) stream = nullptr;
  if (!replicas_ || !context || context->sessao.empty())
    return consultaHere(batch, gone, context, holder, generators, coding, stream);
  if (!generators) {
    const auto choice = replicas_->choose(context->sessao, context->committed, [this] {
      TimedPart asking(&RequestTimes::position);
      const auto r = consulta({{"SELECT pg_catalog.pg_current_wal_insert_lsn()::text", false}});
      const auto lsn = parseLsn(r[0]["linhas"][0][0].get<std::string>());
      return lsn ? replayable(*lsn) : ~std::uint64_t{0};
    });
    // A report longer than the time a session is remembered is still this server's: the next read
    // of its session needs only the session's own commits, not the primary's position of now.
    struct Ended {
      Replicas& replicas;
      const std::string& sessao;
      ~Ended() { replicas.read(sessao); }
    } ended{*replicas_, context->sessao};
    if (choice.standby) {
      ReadContext there = *context;
      there.minReplay = std::max<std::uint64_t>(choice.needed, 1);
      auto& place = requestTimes().place;
      place = "replica " + std::to_string(choice.index + 1);
      try {
        AnswerText answer = standbys_[choice.index]->consultaAnswer(batch, gone, &there, holder, coding, stream);
        replicas_->served(choice.index);
        return answer;
      } catch (const dbdetail::ReplicaBehind&) {
        place += " atrasada";
        replicas_->behind(choice.index);
      } catch (const DatabaseUnavailable& e) {
        replicas_->failed(choice.index, e.what());
      } catch (const DatabaseBusy&) {
        replicas_->onPrimary();
      } catch (const StatementError& e) {
        // A read the standby cancelled for a conflict with its replay (40001) or while it shut down
        // (57P01-57P03) would pass on the primary; any other failure is the statement's own.
        if (e.sqlState == "40001") {
          replicas_->onPrimary();
        } else if (e.sqlState.rfind("57P0", 0) == 0) {
          replicas_->failed(choice.index, e.what());
        } else {
          throw;
        }
      }
    } else {
      replicas_->onPrimary();
    }
    auto& place = requestTimes().place;
    place = choice.standby ? place + " -> primario" : std::string("primario");
    return consultaHere(batch, gone, context, holder, false, coding, stream);
  }
  // The key and lock forms write: what they wrote is the session's to see on its next read.
  return consultaHere(batch, gone, context, holder, true, coding, nullptr);
}

AnswerText Database::consultaHere(const std::vector<Statement>& batch, const ClientGone& gone,
                                  const ReadContext* context, std::uint64_t holder, bool generators,
                                  AnswerCoding coding, AnswerStream* stream) {
  dbdetail::BudgetScope budget(limits_);
  dbdetail::AnswerWriter writer(limits_, coding, stream);
  std::uint64_t lsn = 0;
  std::uint64_t* commitLsn = generators && replicas_ && context ? &lsn : nullptr;
  // One statement needs no transaction of its own: the session's default makes it read-only,
  // and it saves two round trips on the commonest request. Several go in pipelines, a round trip
  // for the lot instead of one for each; reads take their BEGIN and COMMIT along.
  const bool ownTransaction = batch.size() > 1 && !generators;
  std::vector<Statement> lote;
  if (ownTransaction) {
    lote.reserve(batch.size() + 3);
    lote.push_back({"BEGIN READ ONLY"});
    lote.push_back({dbdetail::transactionTimeout(limits_)});
    lote.insert(lote.end(), batch.begin(), batch.end());
    lote.push_back({"COMMIT"});
  }
  const auto read = [&](Connection& c) {
    if (context) {
      TimedPart opening(&RequestTimes::opening);
      dbdetail::setContext(c, context->empresa, context->rede, context->usuario, nullptr, context->sessao, false,
                           context->minReplay);
    }
    TimedPart running(&RequestTimes::statements);
    writer.start();
    budget.start();
    if (batch.size() == 1) {
      writer.beginStatement(0);
      dbdetail::run(c, batch[0].sql, 0, &writer, gone);
      writer.endStatement();
    } else {
      const std::size_t before = ownTransaction ? 2 : 0;  // the BEGIN and its time-out sent ahead of the batch
      dbdetail::runPipelined(c, ownTransaction ? lote : batch, gone, [&](std::size_t k, dbdetail::Outcome& f) {
        // A failure of BEGIN or COMMIT is told as one of the first or the last statement.
        if (k < before || k - before >= batch.size()) {
          dbdetail::collect(c, k < before ? 0 : batch.size() - 1, nullptr, gone, f);
          return;
        }
        writer.beginStatement(k - before);
        dbdetail::collect(c, k - before, &writer, gone, f);
        writer.endStatement();
      });
    }
    writer.nameColumns(c.get());
    writer.finish();
  };
  const auto once = [&](Connection& c) {
    try {
      read(c);
    } catch (const dbdetail::ConnectionLost&) {
      // Rows already sent cannot be sent again: the batch is not run a second time.
      if (writer.begun()) throw DatabaseUnavailable("conexão com o banco perdida durante a resposta; consulte de novo");
      throw;
    }
  };
  try {
    withConnection(generators, generators, once, holder, commitLsn);
  } catch (...) {
    // Past its first bytes the answer itself carries the failure, as its last members.
    if (!writer.cut(std::current_exception())) throw;
  }
  if (commitLsn && context) replicas_->wrote(context->sessao, lsn);
  AnswerText answer{writer.spill, writer.spilled, std::move(writer.out), writer.coded()};
  answer.streamed = writer.begun();
  if (answer.streamed) answer.tail.clear();
  return answer;
}

nlohmann::json Database::consulta(const std::vector<Statement>& batch) {
  return std::move(qv::text::LeJsonExterno(consultaText(batch), "A resposta do PostgreSQL",
                                           qv::text::kJsonSemLimiteDeTamanho)["resultados"]);
}

namespace dbdetail {

// The answer a save of this identity recorded, asked in the request's transaction (its settings name
// the network and the user); none where no such save committed. An identity recorded for another
// request (another digest) is refused: answering that request's answer would tell of a save never made.
std::optional<std::pair<AnswerCoding, std::string>> recordedAnswer(Connection& c, const WriteContext& ctx) {
  const std::string resumo = "\\x" + ctx.resumo;
  const char* values[] = {ctx.pedido.c_str(), resumo.c_str()};
  ResultGuard g{PQexecParams(c.get(), "SELECT codificacao, resposta, outro FROM public.pedido_gravado($1, $2::bytea)", 2,
                             nullptr, values, nullptr, nullptr, 1)};
  if (PQresultStatus(g.r) != PGRES_TUPLES_OK) {
    if (!c.ok()) throw ConnectionLost{};
    throw StatementError(primaryMessage(g.r, c.get()), 0, "");
  }
  if (PQntuples(g.r) == 0) return std::nullopt;
  if (*PQgetvalue(g.r, 0, 2) != 0)
    throw StatementError("a identidade desta gravação já é de outra gravação, que foi feita com outros comandos; nada "
                         "foi gravado agora: grave de novo",
                         0, "23505");
  if (PQgetisnull(g.r, 0, 1))
    throw StatementError("esta gravação já foi feita; a sua resposta, grande demais para ser guardada, não pode ser "
                         "dada outra vez: consulte o que foi gravado",
                         0, "55000");
  std::int16_t coding = 0;
  std::memcpy(&coding, PQgetvalue(g.r, 0, 0), sizeof coding);
  coding = static_cast<std::int16_t>(ntohs(static_cast<std::uint16_t>(coding)));
  return std::pair{static_cast<AnswerCoding>(coding), std::string(PQgetvalue(g.r, 0, 1), PQgetlength(g.r, 0, 1))};
}

// Records the save's identity, its digest and its answer (none: too large to keep) before its commit;
// the database keeps an answer only within its bound of bytes.
void recordAnswer(Connection& c, const WriteContext& ctx, const std::string* answer) {
  const std::string resumo = "\\x" + ctx.resumo;
  const char* values[] = {ctx.pedido.c_str(), resumo.c_str(), "0", answer ? answer->data() : nullptr};
  const int lengths[] = {0, 0, 0, answer ? static_cast<int>(answer->size()) : 0};
  const int formats[] = {0, 0, 0, 1};
  ResultGuard g{PQexecParams(c.get(), "SELECT public.grava_pedido($1, $2::bytea, $3::smallint, $4::bytea)", 4, nullptr,
                             values, lengths, formats, 0)};
  if (PQresultStatus(g.r) != PGRES_TUPLES_OK) {
    if (!c.ok()) throw ConnectionLost{};
    const char* state = PQresultErrorField(g.r, PG_DIAG_SQLSTATE);
    StatementError e(portugueseMessage(g.r, c.get()), 0, state ? state : "");
    e.fromSchema = raisedBySchema(g.r);
    throw e;
  }
}

}  // namespace dbdetail

std::function<void(Connection&)> Database::preludeOf(const WriteContext& ctx, const Prelude* before) const {
  if (!before || before->statements.empty()) return {};
  return [this, &ctx, before](Connection& c) { dbdetail::runPrelude(c, ctx, limits_, *before); };
}

std::optional<std::pair<AnswerCoding, std::string>> Database::recorded(const WriteContext& ctx, std::uint64_t holder) {
  std::optional<std::pair<AnswerCoding, std::string>> found;
  withConnection(true, false, [&](Connection& c) {
    dbdetail::setContext(c, ctx.empresa, ctx.rede, ctx.usuario, &ctx, ctx.sessao, true);
    found = dbdetail::recordedAnswer(c, ctx);
  }, holder);
  return found;
}

template <class Run>
void Database::onceBy(const WriteContext& ctx, std::uint64_t holder, Run run,
                      const std::function<void(std::pair<AnswerCoding, std::string>&&)>& repeat) {
  if (ctx.pedido.empty()) return run();
  try {
    run();
  } catch (const StatementError&) {
    // The same save, sent again while its first copy was still running, waited for it and then failed
    // on what the first wrote (the identity, or a key): the first's answer stands for both.
    auto first = recorded(ctx, holder);
    if (!first) throw;
    repeat(std::move(*first));
  }
}

std::vector<std::int64_t> Database::executa(const std::vector<Statement>& batch, const WriteContext& ctx,
                                             const ClientGone& gone, std::uint64_t holder, const Prelude* before) {
  dbdetail::checkStatementCount(limits_, batch.size());
  dbdetail::BudgetScope budget(limits_);
  std::vector<std::int64_t> counts;
  std::uint64_t lsn = 0;
  const auto repeated = [&](std::pair<AnswerCoding, std::string>&& first) {
    counts = qv::text::LeJsonExterno(first.second, "A resposta do PostgreSQL", qv::text::kJsonSemLimiteDeTamanho)
                 .get<std::vector<std::int64_t>>();
  };
  onceBy(ctx, holder, [&] {
    withConnection(true, true, [&](Connection& c) {
      counts.clear();
      {
        TimedPart opening(&RequestTimes::opening);
        dbdetail::setContext(c, ctx.empresa, ctx.rede, ctx.usuario, &ctx, ctx.sessao, true);
      }
      if (!ctx.pedido.empty())
        if (auto first = dbdetail::recordedAnswer(c, ctx)) return repeated(std::move(*first));
      TimedPart running(&RequestTimes::statements);
      counts.reserve(batch.size());
      budget.start();
      dbdetail::runPipelined(
          c, batch, gone,
          [&](std::size_t k, dbdetail::Outcome& f) { counts.push_back(dbdetail::collect(c, k, nullptr, gone, f)); });
      if (!ctx.pedido.empty()) {
        const std::string answer = nlohmann::json(counts).dump();
        dbdetail::recordAnswer(c, ctx, &answer);
      }
    }, holder, replicas_ && !ctx.sessao.empty() ? &lsn : nullptr, preludeOf(ctx, before));
  }, repeated);
  if (lsn) replicas_->wrote(ctx.sessao, lsn);
  return counts;
}

nlohmann::json Database::chama(const Statement& statement, const WriteContext& ctx, std::uint64_t holder) {
  dbdetail::BudgetScope budget(limits_);
  dbdetail::AnswerWriter writer(limits_, AnswerCoding::Plain, nullptr);
  std::uint64_t lsn = 0;
  withConnection(true, true, [&](Connection& c) {
    dbdetail::setContext(c, ctx.empresa, ctx.rede, ctx.usuario, &ctx, ctx.sessao, true);
    writer.start();
    budget.start();
    writer.beginStatement(0);
    dbdetail::run(c, statement.sql, 0, &writer, {});
    writer.endStatement();
    writer.nameColumns(c.get());
    writer.finish();
  }, holder, replicas_ && !ctx.sessao.empty() ? &lsn : nullptr);
  if (lsn) replicas_->wrote(ctx.sessao, lsn);
  std::string text = writer.out;
  if (writer.spill) {
    text.assign(writer.spilled, '\0');
    if (std::fseek(writer.spill.get(), 0, SEEK_SET) != 0 ||
        std::fread(text.data(), 1, text.size(), writer.spill.get()) != text.size())
      throw std::runtime_error("temporary file of an answer not read");
    text += writer.out;
  }
  return std::move(qv::text::LeJsonExterno(text, "A resposta do PostgreSQL",
                                           qv::text::kJsonSemLimiteDeTamanho)["resultados"][0]["linhas"]);
}

namespace dbdetail {

// A chain's statement's rows go to the answer and, when a later statement is bound to them, are kept.
class ChainSink : public RowSink {
 public:
  ChainSink(AnswerWriter& writer, ChainValues& values, std::size_t k, const DatabaseLimits& limits)
      : writer_(writer), values_(values), k_(k), limits_(limits) {}
  void columns(PGresult* r) override {
    writer_.columns(r);
    if (values_.wanted(k_)) values_.columns(k_, r);
  }
  void row(PGresult* r) override {
    writer_.row(r);
    if (!values_.wanted(k_)) return;
    try {
      values_.row(k_, r);
    } catch (const AnswerTooLarge&) {
      over = k_;
      throw;
    }
    if (writer_.textSize() + values_.kept() > limits_.maxBytes) {
      over = k_;
      throw AnswerTooLarge("comando " + std::to_string(k_ + 1) + " da requisição: as respostas da cadeia e o que ela "
                           "guarda delas para os parâmetros dos comandos seguintes passam de " +
                           std::to_string(limits_.maxBytes) +
                           " bytes; nada da requisição foi gravado. Divida a cadeia ou refine o comando.");
    }
  }
  // The statement whose kept answer took the chain past its limit.
  std::optional<std::size_t> over;

 private:
  AnswerWriter& writer_;
  ChainValues& values_;
  std::size_t k_;
  const DatabaseLimits& limits_;
};

}  // namespace dbdetail

AnswerText Database::cadeia(const std::vector<Statement>& chain, const WriteContext& ctx, const ClientGone& gone,
                            std::uint64_t holder, AnswerCoding coding, const Prelude* before) {
  dbdetail::checkStatementCount(limits_, chain.size());
  dbdetail::BudgetScope budget(limits_);
  dbdetail::AnswerWriter writer(limits_, coding, nullptr);
  dbdetail::ChainValues values(chain, limits_.maxBindings);
  std::vector<std::int64_t> counts;
  std::uint64_t lsn = 0;
  std::optional<std::size_t> over;
  std::optional<AnswerText> first;
  const auto repeated = [&](std::pair<AnswerCoding, std::string>&& answer) {
    first = AnswerText{nullptr, 0, std::move(answer.second), answer.first};
  };
  try {
    onceBy(ctx, holder, [&] {
    withConnection(true, true, [&](Connection& c) {
      counts.clear();
      values.clear();
      over.reset();
      first.reset();
      {
        TimedPart opening(&RequestTimes::opening);
        dbdetail::setContext(c, ctx.empresa, ctx.rede, ctx.usuario, &ctx, ctx.sessao, true);
      }
      if (!ctx.pedido.empty())
        if (auto recorded = dbdetail::recordedAnswer(c, ctx)) return repeated(std::move(*recorded));
      TimedPart running(&RequestTimes::statements);
      writer.start();
      budget.start();
      dbdetail::runPipelined(
          c, chain, gone,
          [&](std::size_t k, dbdetail::Outcome& f) {
            writer.beginStatement(k);
            dbdetail::ChainSink sink(writer, values, k, limits_);
            counts.push_back(dbdetail::collect(c, k, &sink, gone, f));
            if (sink.over && !over) over = sink.over;
            writer.endStatement();
          },
          &values);
      writer.nameColumns(c.get());
      std::string afetadas = ",\"afetadas\":[";
      for (std::size_t k = 0; k < counts.size(); ++k) afetadas += (k ? "," : "") + std::to_string(counts[k]);
      writer.finish(afetadas + "]");
      // An answer past a megabyte waits in a file and is not kept: its repeat is told so.
      if (!ctx.pedido.empty()) dbdetail::recordAnswer(c, ctx, writer.spill ? nullptr : &writer.out);
    }, holder, replicas_ && !ctx.sessao.empty() ? &lsn : nullptr, preludeOf(ctx, before));
    }, repeated);
  } catch (const AnswerTooLarge& e) {
    // Refused at the statement whose answer the chain kept past its limit.
    if (over) throw StatementError(e.what(), *over, "54000");
    throw;
  }
  if (lsn) replicas_->wrote(ctx.sessao, lsn);
  if (first) return std::move(*first);
  AnswerText answer{writer.spill, writer.spilled, std::move(writer.out), writer.coded()};
  for (const auto n : counts) answer.affected += n;
  return answer;
}

void Database::script(const std::string& sql, const std::string& what) {
  withConnection(true, true, [&](Connection& c) {
    dbdetail::ResultGuard g{PQexec(c.get(), sql.c_str())};
    auto st = PQresultStatus(g.r);
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
      if (!c.ok()) throw dbdetail::ConnectionLost{};
      const char* estado = PQresultErrorField(g.r, PG_DIAG_SQLSTATE);
      const char* detalhe = PQresultErrorField(g.r, PG_DIAG_MESSAGE_DETAIL);
      std::string mensagem = what + ": " + dbdetail::primaryMessage(g.r, c.get());
      if (detalhe && *detalhe) mensagem += " (" + std::string(detalhe) + ")";
      // A unique key over rows that already repeat: the rows must be put right by hand, and the message
      // names the key and its repeated values so they can be found.
      if (estado && std::string_view(estado) == "23505")
        mensagem = what + ": há linhas duplicadas que impedem a chave única. " + mensagem.substr(what.size() + 2) +
                   ". Corrija as linhas duplicadas e inicie o servidor de novo.";
      throw StatementError(mensagem, 0, estado ? estado : "");
    }
  });
}

namespace dbdetail {

class ResultRow : public RowView {
 public:
  explicit ResultRow(PGresult* r) : r_(r) {}
  int size() const override { return PQnfields(r_); }
  bool isNull(int column) const override { return PQgetisnull(r_, 0, column) != 0; }
  std::string_view text(int column) const override {
    return {PQgetvalue(r_, 0, column), static_cast<std::size_t>(PQgetlength(r_, 0, column))};
  }

 private:
  PGresult* r_;
};

class RowCallback : public RowSink {
 public:
  explicit RowCallback(const std::function<void(const RowView&)>& f) : f_(f) {}
  void row(PGresult* r) override { f_(ResultRow(r)); }
  void columns(PGresult*) override {}

 private:
  const std::function<void(const RowView&)>& f_;
};

// The generation's transaction begins read-write for the temporary tables of its shared rows, made
// before anything else, and turns read-only at its first read.
class ConnectionSnapshot : public Snapshot {
 public:
  ConnectionSnapshot(Connection& c, const ClientGone& gone) : c_(c), gone_(gone) {}
  void query(const std::string& sql, const std::function<void(const RowView&)>& row) override {
    SoLeitura();
    RowCallback sink(row);
    run(c_, sql, 0, &sink, gone_);
  }
  std::string conjunto(const std::string& nome, const std::string& funcao, const std::string& origem) override {
    const auto minuscula = [](char ch) { return (ch >= 'a' && ch <= 'z') || ch == '_'; };
    if (nome.empty() || !std::all_of(nome.begin(), nome.end(), minuscula))
      throw std::logic_error("a generation's set is named by a lower-case identifier: " + nome);
    const std::string tabela = "pg_temp.geracao_" + nome;
    if (const auto f = feitos_.find(nome); f != feitos_.end()) return f->second == funcao ? tabela : funcao;
    if (leu_) return funcao;
    // The statements over a set need its row count and the common values of a few codes (its kinds
    // of document, its situations): a sample of 3,000 rows gives them, in a tenth of the default's
    // time (about 150 ms of a month of 300,000 items).
    if (feitos_.empty()) command(c_, "SET LOCAL default_statistics_target = 10");
    run(c_, "CREATE TEMPORARY TABLE " + tabela + " ON COMMIT DROP AS " + (origem.empty() ? "SELECT * FROM " + funcao : origem),
        0, nullptr, gone_);
    run(c_, "ANALYZE " + tabela, 0, nullptr, gone_);
    feitos_.emplace(nome, funcao);
    return tabela;
  }

 private:
  void SoLeitura() {
    if (leu_) return;
    command(c_, "SET TRANSACTION READ ONLY");
    leu_ = true;
  }
  Connection& c_;
  const ClientGone& gone_;
  bool leu_ = false;
  std::map<std::string, std::string> feitos_;  // name -> the call its table holds
};

}  // namespace dbdetail

std::int64_t RowView::integer(int column) const {
  if (isNull(column)) return 0;
  const std::string_view t = text(column);
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return ec == std::errc() && end == t.data() + t.size() ? v : 0;
}

void Database::generation(const ReadContext& context, GenerationLock lock, std::chrono::seconds timeout,
                          const std::function<void(Snapshot&)>& read, const std::function<void()>& after,
                          const ClientGone& gone, std::uint64_t holder) {
  const std::string ms = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count());
  const std::string chave = std::to_string(lock.kind) + ", " + std::to_string(lock.key);
  try {
    withConnection(false, false, [&](Connection& c) {
      // Session settings, all undone when the connection goes back (DISCARD ALL, which also lets the
      // lock go whatever happened). The lock is taken before the transaction, so the second of two
      // generations reads what the first one left.
      dbdetail::setContext(c, context.empresa, context.rede, context.usuario, nullptr, context.sessao, false);
      dbdetail::command(c, ("SET statement_timeout = " + ms + "; SET idle_in_transaction_session_timeout = " + ms).c_str());
      dbdetail::run(c, "SELECT public.trava_geracao(" + chave + ")", 0, nullptr, gone);
      dbdetail::command(c, "BEGIN ISOLATION LEVEL REPEATABLE READ READ WRITE");
      // A file's statements are few and each reads its rows once: compiling their expressions
      // (25 to 50 ms a statement over a month of notes) costs more than it saves.
      dbdetail::command(c, "SET LOCAL jit = off");
      // A file is written in the order of the month's documents, item by item: its sorts hold a
      // month of rows (a hundred thousand notes with 300,000 items sort 18 to 94 MB in memory), which
      // at the session's default spill to disk and merge there. The generations of one company come
      // one at a time (the lock above), so this is what one file's sort may take while it is written.
      dbdetail::command(c, "SET LOCAL work_mem = '256MB'");
      // A file reads a month of the company's rows joined whole to whole; the tables are read through
      // the company's and network's own rows (the row rules' indexes), so a join of them by hash costs
      // what the company holds. Left to its figures the planner joined them in loops sized for the few
      // rows it took a set function (or a company not yet analysed) for: 100,000 documents against the
      // 300,000 items it had gathered, each against each, minutes where hashing takes a second.
      dbdetail::command(c, "SET LOCAL enable_nestloop = off");
      try {
        dbdetail::ConnectionSnapshot snapshot(c, gone);
        read(snapshot);
        dbdetail::command(c, "COMMIT");
      } catch (...) {
        dbdetail::rollbackQuietly(c);
        throw;
      }
      if (after) after();
      PQclear(PQexec(c.get(), ("SELECT public.solta_geracao(" + chave + ")").c_str()));
    }, holder);
  } catch (const StatementError& e) {
    if (e.sqlState != "57014") throw;
    throw StatementError("A geração passou do tempo limite de " + std::to_string(timeout.count()) +
                             " segundos do servidor e foi cancelada.",
                         e.index, e.sqlState);
  }
}

bool Database::ping() {
  try {
    consultaText({{"SELECT 1", false}});
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qvserver
