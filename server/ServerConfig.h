#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qvserver {

// The mail account the server sends password recovery codes from ("smtp" in the settings file). No
// host: no mail goes out, and a recovery asked for is answered the same but reaches no one.
struct MailSettings {
  std::string host;
  int port = 587;
  std::string security = "starttls";  // "starttls", "tls" or "none" (loopback only)
  std::string user;
  std::string password;
  std::string caFile;
  std::string from;
  std::string fromName = "Quorvane";
};

// The cloud storage the monthly package fetches a document's XML from when the database keeps none
// ("s3" in the settings file). No endpoint: such documents are left out of the package.
struct StorageSettings {
  std::string endpoint;
  std::string region = "us-east-1";
  std::string accessKey;
  std::string secretKey;  // never logged
  std::string bucket = "files";
  std::string publicUrl;  // prefix of the bucket's public addresses, when the rows keep those
};

// The application server's settings file (JSON). It holds the database connection strings and the
// hash of the basic-authentication password, so scripts create it readable by its owner only.
struct ServerConfig {
  std::string listen = "127.0.0.1";
  int port = 9030;                  // 0: any free port
  std::string tlsCertificate;       // PEM files; without them only a loopback address may be used
  std::string tlsKey;
  std::string authUser;
  std::string authPasswordHash;     // see PasswordHash.h
  std::string databaseDsn;          // the schema owner: migrations and the server's own tables
  // The role the program's SQL runs as: no DDL, no secret tables. Required in the settings file;
  // empty (servers built in code, as in tests) runs it as the owner.
  std::string databaseSqlDsn;
  // The role of the named actions before a login (the company list, the shared code lists, the
  // self-registration): the functions of those actions and the shared reference tables, nothing
  // else. Required in the settings file; empty (servers built in code) runs them as the program's
  // role.
  std::string databaseLoginDsn;
  // Hot standbys of the database (libpq connection strings, as the program's role): the logged
  // sessions' reads go there once a standby has replayed the session's last commit.
  std::vector<std::string> databaseReplicas;
  int replicaLag = 5;               // seconds a standby may be behind the primary and still be read
  std::string schemaDir;            // ordered SQL files applied at start
  std::string seedDir;              // optional development seed, applied after the schema
  int poolSize = 8;
  // Connections of `pool` the companies of one network may hold at once; 0: three quarters of the
  // pool, so another network's work and its logins always find one. The networks whose first company
  // registered itself within the last hour hold one connection each, from a newcomers' reserve of
  // `poolNewNetwork` for them all; and a quarter of the pool is kept for networks that hold none, so a
  // network that comes when others fill their shares still finds one.
  int poolPerNetwork = 0;
  int poolNewNetwork = 2;
  int poolLogin = 2;                // connections of the sessions not yet logged in
  // Connections of the long reads (reports, marked by the program) beside `pool`: their lane of their
  // own, of which one network holds three quarters at most, with as many of its reports waiting; a
  // network's saves and short reads take none of them, nor wait behind them. Negative: half the pool;
  // 0: no lane of their own, a network's reports taking at most half of its share.
  int poolReports = -1;
  // Most workers: the server runs as many as its database connections (`poolSize` for the primary and
  // for each standby, the reports' lane, + `poolLogin` + the owner's 4) within this; the event loop
  // holds the connections, so a waiting one takes none.
  int threads = 256;
  // The password hash's threads (0: three quarters of the processors), and the logins (and recoveries, and
  // self-registrations) that may wait in arrival order for a worker of theirs; past that one is
  // answered 503 at once.
  int hashThreads = 0;
  int loginQueue = 4096;
  // The actions before a login (the company list, the shared code lists) that may wait in arrival
  // order for a worker of their own, one per `poolLogin` connection; past that one is answered 503 at once.
  int preLoginQueue = 4096;
  // Connections waiting to be accepted: as many as logins may wait, so the workstations of a whole
  // installation logging in at once are all taken in (past the backlog a connection's opening is
  // dropped and tried again a second later, and again two seconds after that).
  int listenBacklog = 4096;
  std::size_t maxBody = 32u * 1024u * 1024u;
  int statementTimeout = 60;        // seconds one statement may run
  int poolWait = 10;                // seconds a request waits for a database connection, then 503
  // A request's budget: seconds all its statements may run together (each within `statementTimeout`),
  // and statements it may hold; past either it is refused (422) and nothing of it kept.
  int requestTime = 120;
  std::size_t maxStatements = 100000;
  std::size_t maxRows = 1000000;    // rows of one consulta answer
  std::size_t maxAnswer = 256u * 1024u * 1024u;  // bytes of one consulta answer
  // Bytes one chain keeps of its answers for its later statements' bindings. The program's own
  // chains bind keys one by one (a key step holds at most kMaxKeysPerStep, about 8 MB counted with
  // each row's entry); a column bound whole is held twice while it is sent.
  std::size_t maxBindings = 16u * 1024u * 1024u;
  int readTimeout = 10;             // seconds without a byte from a client inside a request or handshake
  int keepAlive = 5;                // seconds an idle keep-alive connection is kept
  // Seconds a connection has, from its accept, to finish its TLS handshake and send its request's
  // headers, however it spreads the bytes (the next request: after `keepAlive` more).
  int requestTimeout = 10;
  // Connections one client address may hold at once; a NAT or a terminal server stands for many
  // workstations.
  int connectionsPerAddress = 200;
  // The addresses of the balancers in front of this server (haproxy): each of their connections
  // starts with a PROXY protocol v2 header naming the client, whose address every per-address rule
  // then counts. A connection from any other address is the client's own (a header from it refused).
  std::vector<std::string> balancers;
  // Seconds each statement of a tax file's generation may run (and the wait for a generation of the
  // same kind and company before it): the files read a month of documents. Every other request
  // keeps `statementTimeout`.
  int generationTimeout = 1800;
  // Each answer says where its time went on the server (a Server-Timing header: the wait for a
  // worker and for a connection, the statements, the commit, the database read): for load runs.
  bool serverTiming = false;
  // The self-registration before a login: networks one client address may register in an hour, and
  // requests to join that one network may hold pending.
  int registrationsPerHour = 5;
  int pendingJoinsPerNetwork = 20;
  // The server is one company's (the development install): a workstation without a list of its own
  // is offered every company of the server before a login. Off for a shared server, whose companies
  // are other customers': a workstation then gets only the companies it names.
  bool listAllCompanies = false;
  // The server is its owner's, for the owner's own companies: a logged user who holds the right loads
  // a newer official table (CFOP, NCM, ...) from the program's window. Off for a shared server, whose
  // tables are every customer's: its administrator loads them with `quorvane-server carrega-tabela`.
  bool tablesFromProgram = false;
  // The network that operates the installation ("rede_operadora"): its users alone, holding the right,
  // load a national table from the program (with `tablesFromProgram`). The national tables are the
  // installation's, read by every company: no other network's right reaches them. 0: none, and no
  // program loads them.
  std::int64_t operatorNetwork = 0;
  // Keys are the server's alone: a client statement that draws one itself (nextval, setval,
  // set_range_generator, chave_seguinte, the key forms of `consulta`) is refused wherever it sits, and
  // a save takes its keys from its chain's key step or its columns' defaults. Turned off only to serve
  // old workstations that still draw their keys by `select nextval`.
  bool serverKeysOnly = true;
  // Seconds between the housekeeping's passes (idle sessions, old counts of keys); 0: none.
  int housekeepingEvery = 60;
  // The saves' identities and answers a network's records keep (the oldest go past it, at the
  // housekeeping's passes): many times what the program's 30 s of sending a save again need.
  int savesPerNetwork = 200000;
  // And the bytes their rows may keep together (each its identity, its request's digest and its
  // answer while that is within 16 KiB; never the request's body): what a network's saves cost the
  // shared disk, whatever they carry.
  std::int64_t savedBytesPerNetwork = std::int64_t{64} << 20;
  MailSettings mail;
  StorageSettings storage;

  static ServerConfig load(const std::string& path);
  int poolShare() const { return poolPerNetwork > 0 ? poolPerNetwork : std::max(1, poolSize - std::max(1, poolSize / 4)); }
  int poolReserve() const { return poolSize >= 4 ? poolSize / 4 : 0; }
  int reportPool() const { return poolReports < 0 ? std::max(1, poolSize / 2) : poolReports; }
  // A network's part of the reports' own lane: a quarter of it (one of the four of a pool of 8), so as
  // many networks as that run a report at once, whatever the others flood it with.
  int reportShare() const { return reportPool() == 0 ? 0 : std::max(1, reportPool() / 4); }
  // Before a login, one client address may hold all but one of the login pool's connections.
  int poolLoginShare() const { return std::max(1, poolLogin - 1); }
  bool tls() const { return !tlsCertificate.empty(); }
};

// True for a literal address of the loopback network (127.0.0.0/8, ::1); host names are not
// resolved, so a name that merely starts with "127." is not loopback.
bool isLoopback(const std::string& address);

}  // namespace qvserver
