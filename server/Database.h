#pragma once

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstdio>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qvserver {

// A statement of a batch failed (or was refused before it ran); the batch was rolled back.
class StatementError : public std::runtime_error {
 public:
  StatementError(const std::string& msg, std::size_t index, std::string sqlState)
      : std::runtime_error(msg), index(index), sqlState(std::move(sqlState)) {}
  std::size_t index;
  std::string sqlState;
  // Raised by the schema's own code (a trigger's RAISE), whose Portuguese text names the cause: the
  // client shows it as it is, not the general text of its SQLSTATE.
  bool fromSchema = false;
};

// The database cannot be reached (or was lost at a point where the outcome is unknown).
class DatabaseUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The session a request ran for ended meanwhile (its user deleted, blocked or moved to another
// company): nothing of the request ran.
class SessionEnded : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every pooled connection stayed busy for the whole wait. `ownShare`: the request's network held all it
// may (its share of the connections, or its line of waiting requests), a budget of its own answered
// 429 with when to come back; otherwise the server itself is short of connections (503).
class DatabaseBusy : public std::runtime_error {
 public:
  explicit DatabaseBusy(const std::string& msg, bool ownShare = false) : std::runtime_error(msg), ownShare(ownShare) {}
  bool ownShare;
};

// An answer passed the configured number of rows or bytes; nothing was sent.
class AnswerTooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A request asked more of the server than one request may have (statements, time): nothing of it
// was kept. `sqlState` is PostgreSQL's code of the limit.
class RequestOverBudget : public std::runtime_error {
 public:
  RequestOverBudget(const std::string& msg, std::string sqlState) : std::runtime_error(msg), sqlState(std::move(sqlState)) {}
  std::string sqlState;
};

// In a chain, what one of a statement's parameters ($1, $2, ...) takes from the answer of an earlier
// statement: the value of `column` in its one row, or with `allRows` the column of all its rows as
// one array (a PostgreSQL array literal, for `= ANY($1::bigint[])`). The value reaches PostgreSQL as
// a parameter of the extended protocol, never as text of the statement.
struct Binding {
  std::size_t from = 0;  // the earlier statement's index
  std::string column;
  bool allRows = false;
  std::size_t row = 0;  // from 1: that row of the answer ("chaves[2].chave"), which must have it
  std::string shown;  // as the request named it ("pedido.ped_cd_pedido"), for messages
};

// A chain's key step, "N keys of table T": the server draws them itself, for the session, and the
// step answers them as rows of one column, `chave`, in the order drawn.
struct KeyStep {
  std::string table;
  long long count = 0;
};

struct Statement {
  std::string sql;
  bool secret = false;  // writes a password or token: never logged
  std::vector<Binding> params;  // a chain's statement: $1..$n, in order
  std::optional<KeyStep> keys;  // a key step: `sql` is the server's, set once the keys are drawn
};

// What the server runs on a request's connection before the request's transaction, in a short
// transaction of its own with the request's settings (a key step's draw, the count of the keys the
// request's statements draw): so that the network's rows those statements move are held for them only,
// not until the request commits. Each statement answers one value; a connection lost meanwhile runs them
// again on the next, with the request.
struct Prelude {
  std::vector<std::string> statements;
  // Each statement's value (its first row's first column), in order, once all of them have answered.
  std::function<void(std::size_t statement, const std::string& value)> answered;
  // Throws the request's refusal for the statement's (the batch's own index, its words).
  std::function<void(std::size_t statement, const StatementError& refusal)> refused;
};

// Who writes: stored in transaction-local settings (quorvane.empresa, quorvane.rede, ...) for the
// program's own statements; the schema's rules take whom they serve from the server's record of the
// session, found by `sessao` (quorvane.sessao). For the program's SQL the company, network and user
// come from the server's own session record, never from a request's body.
struct WriteContext {
  std::int64_t empresa = 0;
  std::int64_t rede = 0;
  std::int64_t maquina = 0;
  std::int64_t usuario = 0;
  std::string modulo;
  std::string sessao;  // SHA-256 of the logged session's id: nothing runs once the database no longer holds it
  // The save's identity, chosen by the workstation (empty: none): recorded with the save's answer in its
  // transaction, so that the same save sent again is answered with that answer and not run twice.
  std::string pedido;
  // The digest of what the save asked (SHA-256, in hexadecimal), kept with its answer: a copy is the
  // same save only where it brings the same digest.
  std::string resumo;
  // The runs of keys the server handed the save for the rows its writes leave without their key, by
  // table (its oid, the first key, how many): set for its transaction alone, where the tables' key
  // trigger takes them from.
  std::map<std::uint32_t, std::pair<std::int64_t, long long>> keyRuns;
  // The runs of its company's numbers the server drew for the rows its writes leave without one, by
  // table (its oid, the first number, how many), set for its transaction alone as keyRuns are, where
  // the tables' numbering trigger takes them from.
  std::map<std::uint32_t, std::pair<std::int64_t, long long>> numberRuns;
};

// Whom a read runs for, from the server's session record: the settings quorvane.empresa,
// quorvane.rede, quorvane.usuario and quorvane.sessao of the request's database session (reset when
// the connection goes back to the pool); the views that answer for the logged company find it by the
// session's record.
struct ReadContext {
  std::int64_t empresa = 0;
  std::int64_t rede = 0;
  std::int64_t usuario = 0;
  std::string sessao;  // as WriteContext's
  // On a standby: the WAL position it must have replayed before anything runs (0: none).
  std::uint64_t minReplay = 0;
  // The position the program says the session's last commit reached, sent back with its request
  // from the answers of its writes (through whichever server); none from an older program.
  std::optional<std::uint64_t> committed;
};

// What one pool may spend: every bound answers with an error of its own instead of holding the
// server.
struct DatabaseLimits {
  int poolSize = 8;
  // Connections one holder (a network, or before a login a client address) may take at once, so
  // that one holder's slow requests leave the rest of the pool to the others; 0: the whole pool.
  // `Database::shareBy` may give some holders a smaller share.
  int share = 0;
  // Connections a holder that holds one already may not take: they stay for holders that hold none,
  // so a holder that comes when the others fill their shares still finds one.
  int reserve = 0;
  // Requests of one holder that may wait for a connection beyond those it holds; past them a request
  // is answered busy at once, so one holder's flood does not hold the server's workers (0: any).
  int waiting = 0;
  // The long reads' (reports') own lane: connections of their own beside `poolSize`, of which one
  // holder takes `longShare` at most (0: all) with `longWaiting` more of its reports waiting (0: any).
  // Without it (0) a holder's long reads take at most half of its share, in a line of their own.
  int longPool = 0;
  int longShare = 0;
  int longWaiting = 0;
  std::chrono::milliseconds poolWait{10000};       // waiting for a free connection, then DatabaseBusy
  std::chrono::milliseconds statementTimeout{60000};
  std::size_t maxRows = 1000000;                   // rows of one answer (all its statements)
  std::size_t maxBytes = 256u * 1024u * 1024u;     // JSON text of one answer
  // What one chain keeps of its answers for the bindings of its later statements, counted as the
  // rows arrive; a bound column is in memory twice while it is sent (kept, and in the driver's send
  // buffer), so this bounds what a chain adds to the server's memory.
  std::size_t maxBindings = 16u * 1024u * 1024u;
  // A request's budget beside each statement's: the time all its statements may run together, from
  // its first one (0: no bound but each statement's), and how many statements it may hold (0: any).
  std::chrono::milliseconds requestTime{0};
  std::size_t maxStatements = 0;
};

class Connection;
class Replicas;

// How the client takes an answer's bytes: as they are, or compressed (RFC 8878, RFC 1952).
enum class AnswerCoding { Plain, Zstd, Gzip };

// The JSON text of an answer. Past a megabyte, all but its last part waits in an unlinked temporary
// file, read back as it is sent, so a large answer costs disk instead of memory. An answer asked in a
// coding is compressed there as its rows are written: `coding` then says the whole of it is coded
// and lies in the file (a smaller one stays plain text in memory, for the sender to compress).
struct AnswerText {
  std::shared_ptr<std::FILE> spill;  // the first `spilled` bytes; null when all of it is in `tail`
  std::uint64_t spilled = 0;
  std::string tail;
  AnswerCoding coding = AnswerCoding::Plain;
  // The whole answer went out through its AnswerStream as it was written: nothing is left here.
  bool streamed = false;
  // The rows a chain's writes changed, all its statements together (none for a repeated answer).
  std::int64_t affected = 0;
  std::uint64_t size() const { return spilled + tail.size(); }
};

// Where an answer larger than a piece goes while its rows are still coming: the client's answer
// itself, so the client reads the first rows while PostgreSQL still yields the last. Nothing goes
// out before the first piece is full, so a smaller answer, and any failure before that, is answered
// whole as before (and a read may still be retried elsewhere); once begun, nothing of the request
// is tried again, and a failure closes the answer with the error in its last members.
class AnswerStream {
 public:
  virtual ~AnswerStream() = default;
  // Sends the answer's status and headers, its bytes in `coding`.
  virtual void begin(AnswerCoding coding) = 0;
  // Bytes as coded; throws when the client cannot take them.
  virtual void send(const char* data, std::size_t size) = 0;
  // The answer is whole.
  virtual void end() = 0;
  // The members (from their leading comma) that tell the client of `failure` after the answer's
  // rows: what an answer refused before its first byte would have said, with its status.
  virtual std::string failureMembers(std::exception_ptr failure) = 0;
};

// One row of a generation's read as it arrives: each cell as PostgreSQL's text, a null apart.
class RowView {
 public:
  virtual ~RowView() = default;
  virtual int size() const = 0;
  virtual bool isNull(int column) const = 0;
  virtual std::string_view text(int column) const = 0;
  // The cell as a whole number; 0 for a null or a text that is none.
  std::int64_t integer(int column) const;
};

// The reads of one generation, all inside its one transaction: each statement's rows are handed over
// one at a time, so what a generation keeps is what it writes.
class Snapshot {
 public:
  virtual ~Snapshot() = default;
  virtual void query(const std::string& sql, const std::function<void(const RowView&)>& row) = 0;
  // The FROM item of rows the generation reads in more than one statement (`funcao`, a call of a set
  // function): a temporary table of them, filled by `origem` (all of `funcao`'s rows when empty) and
  // analysed, made once at the first asking and dropped with the transaction, so each statement reads
  // them without computing them again and is planned on their real count (a set function is planned at
  // a thousand rows, whatever it answers). Asked once the transaction has read, it answers `funcao`
  // itself: the transaction's reads are read-only from the first. `nome` is a lower-case identifier.
  virtual std::string conjunto(const std::string& nome, const std::string& funcao, const std::string& origem = {}) {
    (void)nome, (void)origem;
    return funcao;
  }
};

// Serialises the generations of one kind and key (a company): the second waits for the first and
// reads what it left. The kinds are the schema's (public.trava_geracao), the key the session's company.
struct GenerationLock {
  std::int32_t kind = 0;
  std::int64_t key = 0;  // the company's, 64-bit as its key is
};

// Asked while a statement runs (about twice a second): true when the client that asked for it has
// gone, and the statement is cancelled rather than left running for no one.
using ClientGone = std::function<bool()>;

// A small pool of libpq connections with the session settings the client's SQL relies on, given
// as start-up options so that the reset after every request brings them back whatever a statement
// changed. Sessions are read-only by default: only executa and schema scripts open a read-write
// transaction. A statement text is one statement (extended protocol). What the program's batches
// may hold is checked before they reach here (StatementCheck.h): this runs the server's own SQL too.
// A connection found broken is reset and the batch tried once more, which is safe because a batch
// that never reached COMMIT left nothing behind.
class Database {
 public:
  Database(std::string dsn, DatabaseLimits limits);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs SELECTs read-only, in one transaction; answers the JSON text of the whole answer,
  // {"resultados":[{"colunas":[{"nome","tipo"}], "linhas":[[...]]}, ...]}. Rows are written as
  // they arrive, so the memory spent is the answer's text.
  // A holder with this bit set asks for its lane of long reads (reports): the pool's connections of
  // their own (`DatabaseLimits::longPool`), or else at most half of its share, so that its saves and
  // short reads always find the rest.
  static constexpr std::uint64_t kLongLane = std::uint64_t{1} << 61;
  // Of the long reads' own connections, a holder that holds some takes another only while more than
  // these stay free (where its share lets it hold more than one).
  static constexpr int kReportsKeptFree = 2;
  // `holder` names whose share of the pool the request takes (0: no one's, the whole pool).
  std::string consultaText(const std::vector<Statement>& batch, const ClientGone& gone = {},
                           const ReadContext* context = nullptr, std::uint64_t holder = 0);
  // The same answer, its text past a megabyte in a temporary file: for answers sent as they are read;
  // in `coding` when it is that large.
  // With `stream`, an answer past its first piece goes out through it as its rows are written.
  // `writes`: the batch is the server's own rewriting of the key forms, which draw keys and so commit,
  // as the key and lock forms the text shows do.
  AnswerText consultaAnswer(const std::vector<Statement>& batch, const ClientGone& gone = {},
                            const ReadContext* context = nullptr, std::uint64_t holder = 0,
                            AnswerCoding coding = AnswerCoding::Plain, AnswerStream* stream = nullptr,
                            bool writes = false);
  // The list of answers, parsed: for the server's own small reads.
  nlohmann::json consulta(const std::vector<Statement>& batch);
  // Runs writes in ONE transaction; answers the affected-row count of each statement.
  std::vector<std::int64_t> executa(const std::vector<Statement>& batch, const WriteContext& ctx,
                                    const ClientGone& gone = {}, std::uint64_t holder = 0, const Prelude* before = nullptr);
  // Runs one statement that writes and answers rows (a function of the server's named actions) in
  // ONE transaction with the context's settings; answers its rows, each an array of cells.
  nlohmann::json chama(const Statement& statement, const WriteContext& ctx, std::uint64_t holder = 0);
  // Runs a chain in ONE read-write transaction: the statements in order, each later one taking its
  // parameters from the answers before it (Binding). Answers as consultaText does, one result per
  // statement (a write's RETURNING rows, or none), and after them "afetadas", the affected-row count
  // of each. A binding its statement did not answer for (no row, several, no such column) refuses the
  // whole chain with the binding statement's index; nothing of it is kept.
  AnswerText cadeia(const std::vector<Statement>& chain, const WriteContext& ctx, const ClientGone& gone = {},
                    std::uint64_t holder = 0, AnswerCoding coding = AnswerCoding::Plain, const Prelude* before = nullptr);
  // Runs a whole SQL script (schema files, grants) in one transaction; no statement check.
  void script(const std::string& sql, const std::string& what);
  // One long generation (a tax file): once `lock` is free (the wait counts in `timeout`), `read` runs
  // in one REPEATABLE READ transaction as the context's session, so every read sees one moment of
  // the data, read-only from its first read (the temporary tables of Snapshot::conjunto come before
  // it), with `timeout` for each statement in place of the pool's. After the reads, `after` runs
  // while the lock is still held, before the commit that lets it go (the lock is the transaction's
  // own). A statement past the time-out raises StatementError (57014) with a message that names it.
  void generation(const ReadContext& context, GenerationLock lock, std::chrono::seconds timeout,
                  const std::function<void(Snapshot&)>& read, const std::function<void()>& after,
                  const ClientGone& gone = {}, std::uint64_t holder = 0);
  bool ping();

  // Logged sessions' reads go to these hot standbys (libpq connection strings of the same role)
  // once they have replayed the session's last commit; a standby past `maxLag` behind, or down, is
  // skipped. Call before serving.
  void useReplicas(const std::vector<std::string>& dsns, std::chrono::milliseconds maxLag);
  // The standbys' state for the status answer; null without standbys.
  nlohmann::json replicaStatus() const;
  // The last commit position this server knows of the session (the hash of its id), for the answer
  // the program keeps and sends back; 0 without standbys or commits.
  std::uint64_t sessionPosition(const std::string& sessao) const;
  // Gives back at once the connections the current thread holds for the answer it has yet to send:
  // for a request whose remaining work (a password's hash) needs none, so that its wait does not
  // keep them from others.
  static void releaseHeldNow();

  const DatabaseLimits& limits() const { return limits_; }
  // Whose connections a holder's requests count among, and how many those may be, where they
  // differ from the holder's own and `limits().share`: the networks registered within the hour
  // share one small share among them all. Asked outside the pool's lock, at every request: it must
  // answer from memory.
  struct Share {
    std::uint64_t holder = 0;
    int size = 0;
    // Takes none of the reserve even while it holds nothing: the reserve stays for the networks
    // that hold none.
    bool leavesReserve = false;
    // A group of holders (not 0) holds `groupSize` connections at most, all of its holders together:
    // each holder keeps its own share within it, so none of them waits behind another's.
    std::uint64_t group = 0;
    int groupSize = 0;
  };
  void shareBy(std::function<Share(std::uint64_t holder)> share) { shareOf_ = std::move(share); }

 private:
  template <class Fn>
  void withConnection(bool transaction, bool readWrite, Fn fn, std::uint64_t holder = 0,
                      std::uint64_t* commitLsn = nullptr, const std::function<void(Connection&)>& before = {});
  // A save with an identity (`ctx.pedido`): `run`, and where it fails on a copy of itself that committed
  // first, `repeat` with that copy's recorded answer.
  template <class Run>
  void onceBy(const WriteContext& ctx, std::uint64_t holder, Run run,
              const std::function<void(std::pair<AnswerCoding, std::string>&&)>& repeat);
  std::optional<std::pair<AnswerCoding, std::string>> recorded(const WriteContext& ctx, std::uint64_t holder);
  // What a request's connection runs before its transaction (nothing without a prelude).
  std::function<void(Connection&)> preludeOf(const WriteContext& ctx, const Prelude* before) const;
  AnswerText consultaHere(const std::vector<Statement>& batch, const ClientGone& gone, const ReadContext* context,
                          std::uint64_t holder, bool generators, AnswerCoding coding, AnswerStream* stream);
  std::unique_ptr<Connection> acquire(std::uint64_t holder);
  void release(std::unique_ptr<Connection> c);
  void releaseNow(std::unique_ptr<Connection> c);
  // The parked connection of that number back to the pool, unless a waiting request took it already.
  void unpark(std::uint64_t parked);

  std::string dsn_;
  DatabaseLimits limits_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<Connection>> idle_;
  // Used by requests whose answers are still going out (release): still counted in use, by their
  // number; a request that waits for a connection gives them back first (acquire).
  std::vector<std::pair<std::uint64_t, std::unique_ptr<Connection>>> parked_;
  std::uint64_t parkedCount_ = 0;
  std::size_t open_ = 0;
  int inUse_ = 0;         // connections in use of `poolSize`
  int inUseOwnLane_ = 0;  // and of the long reads' own lane
  std::unordered_map<std::uint64_t, int> held_;     // connections in use, by holder
  std::unordered_map<std::uint64_t, int> heldOwnLane_;  // of the long reads' own lane, by holder
  std::unordered_map<std::uint64_t, int> heldGroup_;  // and by group of holders
  std::unordered_map<std::uint64_t, int> heldLong_;  // of those, in the holder's lane of long reads
  // When each holder was last given one of the long reads' own connections (a count of the grants):
  // of the holders waiting for one, the one holding the fewest takes the next, and of those the one
  // served longest ago, so a holder whose report just ended goes behind those that waited holding none.
  std::unordered_map<std::uint64_t, std::uint64_t> servedOwnLane_;
  std::uint64_t ownLaneGrants_ = 0;
  // Requests waiting for one, by holder, in arrival order (their tickets): a holder's are served
  // in the order they came.
  std::unordered_map<std::uint64_t, std::deque<std::uint64_t>> waiting_;
  std::uint64_t tickets_ = 0;
  std::function<Share(std::uint64_t)> shareOf_;
  std::unique_ptr<Replicas> replicas_;
  // The standbys' pools, in the order of the set's standbys (`Replicas::Choice::index`).
  std::vector<std::unique_ptr<Database>> standbys_;
};

// An advisory lock of the database held by a connection of its own, from the moment it is got until
// the object goes (the connection's end lets it go whatever happened): what the servers starting on one
// database take turns under, so that one start's schema steps never meet another's. Waits as long as
// another holds it, saying so once through `waiting`.
class SessionLock {
 public:
  SessionLock(const std::string& dsn, std::int64_t key, const std::function<void()>& waiting = {});
  ~SessionLock();
  SessionLock(const SessionLock&) = delete;
  SessionLock& operator=(const SessionLock&) = delete;

 private:
  std::unique_ptr<Connection> c_;
};

// True for the writes consulta runs: keys from a sequence, document numbers and a record's edit
// lock, in the exact forms the program composes.
bool isKeyOrLockStatement(const std::string& sql);

}  // namespace qvserver
