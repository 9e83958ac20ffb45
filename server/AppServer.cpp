#include "server/AppServer.h"

#include "platform/text/JsonExterno.h"
#include "server/AcessoResource.h"
#include "server/Budgets.h"
#include "server/Connections.h"
#include "server/HashPool.h"
#include "server/Database.h"
#include "server/Replicas.h"
#include "server/GuessGuard.h"
#include "server/Housekeeping.h"
#include "server/LoginResource.h"
#include "server/MappingMigration.h"
#include "server/HttpForms.h"
#include "server/HttpServers.h"
#include "server/KeyBlocks.h"
#include "server/LoopServer.h"
#include "server/Migrator.h"
#include "server/RecoveryMail.h"
#include "platform/http/Descompactar.h"
#include "platform/text/PasswordHash.h"
#include "platform/text/Texto.h"
#include "server/RequestTimes.h"
#include "server/Requests.h"
#include "server/Sessions.h"
#include "server/StatementCheck.h"
#include "server/TenanciaResource.h"
#include "server/tabelas/TabelasOficiais.h"
#include "server/tabelas/TabelasResource.h"
#include "server/taxfiles/TaxFileResources.h"
#include "platform/text/Inteiro.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "compile with the flags of pkg-config cpp-httplib"
#endif
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/ssl.h>

#include <sys/socket.h>
#include <unistd.h>
#include <zstd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <future>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace qvserver {

namespace srvdetail {

// The advisory lock the starts on one database take turns under (the owner's own: no other role may
// take an advisory lock), apart from the per-file lock of the schema files (7236001).
constexpr std::int64_t kStartTurn = 7236000;

// Secure ciphers of TLS 1.2 only: forward secrecy (ECDHE) and authenticated encryption (GCM,
// ChaCha20). TLS 1.3 suites are all of that kind already.
const char* const kTls12Ciphers = "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
                                  "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305:"
                                  "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256";

// The key exchanges of the handshake, whatever the machine's OpenSSL settings prefer: each costs a
// twentieth of P-384's, whose generic arithmetic took most of a handshake's processor time (so a burst
// of logins waited on its handshakes before any reached the password hash), and neither is weaker than
// the RSA-2048 or P-256 certificate of an installation. A client that offers another share first is
// asked once more for one of these.
const char* const kKeyExchangeGroups = "X25519:P-256";

std::string timestamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// The server code of the path; nullopt when it is not a number we could serve.
std::optional<long> serverCode(const std::string& text) {
  long code = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return code;
}

// Answers and then ends the connection: for a body the server will not read (what is left of it
// would be taken for the next request) and for a wrong credential. The provider writes the whole
// answer and then reports failure, the one way the HTTP library is told to close.
void sendErrorAndClose(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  auto body = std::make_shared<std::string>(
      nlohmann::json{{"erro", message}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  res.set_header("Connection", "close");
  res.set_content_provider(body->size(), "application/json; charset=utf-8",
                           [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                             sink.write(body->data() + offset, length);
                             return false;
                           });
}

// The coding a large answer is compressed in as its rows are written.
AnswerCoding answerCoding(const httplib::Request& req) {
  switch (chosenCoding(req.get_header_value("Accept-Encoding"))) {
    case Coding::Zstd: return AnswerCoding::Zstd;
    case Coding::Gzip: return AnswerCoding::Gzip;
    case Coding::None: break;
  }
  return AnswerCoding::Plain;
}

// A search's answer compressed when the client takes it and it is large enough to gain.
void compressIfAsked(const httplib::Request& req, httplib::Response& res) {
  res.set_header("Vary", "Accept-Encoding");
  if (res.body.size() < 1024) return;
  // The fastest levels: most of what a larger one saves is already saved, at a fraction of the time.
  switch (chosenCoding(req.get_header_value("Accept-Encoding"))) {
    case Coding::None: return;
    case Coding::Gzip:
      res.body = qv::platform::CompactarGZip(res.body, 1);
      res.set_header("Content-Encoding", "gzip");
      return;
    case Coding::Zstd: {
      std::string out(ZSTD_compressBound(res.body.size()), '\0');
      const std::size_t n = ZSTD_compress(out.data(), out.size(), res.body.data(), res.body.size(), 1);
      if (ZSTD_isError(n)) throw std::runtime_error(std::string("zstd: ") + ZSTD_getErrorName(n));
      out.resize(n);
      res.body = std::move(out);
      res.set_header("Content-Encoding", "zstd");
      return;
    }
  }
}

// The bytes of an answer from `offset`, at most `size`: from its temporary file, then its tail.
bool readAnswer(const AnswerText& a, std::uint64_t offset, char* to, std::size_t size, std::size_t& got) {
  if (offset < a.spilled) {
    const auto n = ::pread(fileno(a.spill.get()), to, static_cast<std::size_t>(std::min<std::uint64_t>(size, a.spilled - offset)),
                           static_cast<off_t>(offset));
    if (n <= 0) return false;
    got = static_cast<std::size_t>(n);
    return true;
  }
  got = static_cast<std::size_t>(std::min<std::uint64_t>(size, a.size() - offset));
  std::memcpy(to, a.tail.data() + (offset - a.spilled), got);
  return true;
}

// A search's answer: a small one in memory as before, a large one sent from its temporary file in
// pieces, each gone out before the next is read, so the request's memory stays the same whatever
// the answer's size. Compressed when the client takes it.
void sendAnswer(const httplib::Request& req, httplib::Response& res, AnswerText answer) {
  res.set_header("Content-Type", "application/json; charset=utf-8");
  if (!answer.spill) {
    res.body = std::move(answer.tail);
    return compressIfAsked(req, res);
  }
  res.set_header("Vary", "Accept-Encoding");
  if (answer.coding != AnswerCoding::Plain)
    res.set_header("Content-Encoding", answer.coding == AnswerCoding::Gzip ? "gzip" : "zstd");
  auto a = std::make_shared<AnswerText>(std::move(answer));
  res.set_content_provider(a->size(), "application/json; charset=utf-8",
                           [a](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                             char piece[64 * 1024];
                             std::size_t got = 0;
                             if (!readAnswer(*a, offset, piece, std::min(length, sizeof piece), got) || got == 0) return false;
                             return sink.write(piece, got);
                           });
}

// The status and body a failure of a request is answered with, where it is the database's or a
// limit's; null for any other (the caller's own to answer).
// A refusal within a network's own budget says when to come back (`retryAfter`, seconds).
struct FailureAnswer {
  int status = 500;
  nlohmann::json body;
  int retryAfter = 0;
};
std::optional<FailureAnswer> failureAnswer(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const StatementError& e) {
    // Never an empty text: the user would read nothing of why the request was refused.
    const std::string said = *e.what() ? std::string(e.what())
                             : e.sqlState.empty()
                                 ? std::string("o banco de dados recusou o comando")
                                 : "o banco de dados recusou o comando (código " + e.sqlState + ")";
    FailureAnswer a{422, {{"erro", said}, {"indice", e.index}, {"sqlstate", e.sqlState}}};
    if (e.fromSchema) a.body["proprio"] = true;
    return a;
  } catch (const AnswerTooLarge& e) {
    return FailureAnswer{422, {{"erro", e.what()}, {"sqlstate", "54000"}}};
  } catch (const RequestOverBudget& e) {
    return FailureAnswer{422, {{"erro", e.what()}, {"sqlstate", e.sqlState}}};
  } catch (const DatabaseBusy& e) {
    if (e.ownShare) return FailureAnswer{429, {{"erro", e.what()}}, budgets::kShareRetryAfter};
    return FailureAnswer{503, {{"erro", e.what()}}};
  } catch (const DatabaseUnavailable& e) {
    return FailureAnswer{503, {{"erro", e.what()}}};
  } catch (...) {
    return std::nullopt;
  }
}

// A search's answer sent while its rows are written: chunked, compressed as the client takes it.
class HttpAnswerStream : public AnswerStream {
 public:
  explicit HttpAnswerStream(httplib::Response& res) : res_(res) {}
  void begin(AnswerCoding coding) override {
    res_.set_header("Content-Type", "application/json; charset=utf-8");
    res_.set_header("Vary", "Accept-Encoding");
    if (coding != AnswerCoding::Plain) res_.set_header("Content-Encoding", coding == AnswerCoding::Gzip ? "gzip" : "zstd");
    answer_.emplace(res_);
  }
  void send(const char* data, std::size_t size) override {
    if (!answer_->write(data, size)) throw std::runtime_error("the client does not take its answer");
  }
  void end() override {
    if (!answer_->end()) throw std::runtime_error("the client does not take its answer");
  }
  // As the error's own answer would have had it, with its status: {..., "erro", "sqlstate",
  // "indice", "status"}.
  std::string failureMembers(std::exception_ptr failure) override {
    auto answer = failureAnswer(failure).value_or(FailureAnswer{500, {{"erro", "erro interno do servidor"}}});
    answer.body["status"] = answer.status;
    if (answer.retryAfter > 0) answer.body["espera"] = answer.retryAfter;
    const std::string text = answer.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return ',' + text.substr(1, text.size() - 2);
  }

 private:
  httplib::Response& res_;
  std::optional<StreamedAnswer> answer_;
};

// Whether the client of a request has hung up: a peek that reads the end of its stream. Asked only
// while a statement runs long. Behind a balancer the request's address is the client's and its port
// the balancer's connection's, whose end is the one to read.
bool clientGone(const std::string& address, int port, int serverPort, const std::vector<std::string>& balancers) {
  for (const auto& s : clientSockets(serverPort)) {
    if (s.port != port ||
        (s.address != address && std::find(balancers.begin(), balancers.end(), s.address) == balancers.end()))
      continue;
    char b;
    const auto n = recv(s.fd, &b, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
  }
  return false;
}

DatabaseLimits limitsOf(const ServerConfig& c, int poolSize, int share = 0, int reserve = 0, int longPool = 0,
                        int longShare = 0) {
  DatabaseLimits l;
  l.poolSize = poolSize;
  l.share = share;
  l.reserve = reserve;
  // Of the program's pool, a few times as many of a network's requests may wait as it may hold, in
  // each lane: a flood of one network's requests beyond that is answered busy, so it does not hold
  // every worker waiting.
  l.waiting = reserve > 0 ? budgets::kWaitingShares * share : 0;
  l.longPool = longPool;
  l.longShare = longShare;
  l.longWaiting = budgets::kWaitingShares * longShare;
  // A connection in use is free again within the statement time-out, so no request waits longer.
  l.poolWait = std::chrono::seconds(std::min(c.poolWait, c.statementTimeout));
  l.statementTimeout = std::chrono::seconds(c.statementTimeout);
  l.maxRows = c.maxRows;
  l.maxBytes = c.maxAnswer;
  l.maxBindings = c.maxBindings;
  l.requestTime = std::chrono::seconds(c.requestTime);
  l.maxStatements = c.maxStatements;
  return l;
}

}  // namespace srvdetail

struct AppServer::Impl {
  ServerConfig config;
  // The schema owner: migrations, the server list and the login and tenancy resources, which read
  // the secret tables themselves and answer only yes or no. A pool of its own also keeps `servidor`
  // answering while the program's statements fill the other.
  Database owner;
  // The program's SQL, as the role without DDL and without the secret tables.
  std::unique_ptr<Database> sqlPool;
  Database* sql = nullptr;
  // The named actions before a login (the company list, the shared code lists, the
  // self-registration), as the role that reaches their functions and the shared tables only. A pool
  // of its own: what anyone holding the workstations' credential may ask before a login cannot fill
  // the other.
  std::unique_ptr<Database> loginPool;
  Database* preLogin = nullptr;
  // The login window's company list, as the same role, on a connection of its own.
  std::unique_ptr<Database> companyPool;
  // Outlives the front: a login being served waits on it.
  std::unique_ptr<HashPool> hashes;
  std::unique_ptr<LoopServer> http;
  int port = 0;

  std::atomic<std::uint64_t> credentialChecks{0};
  std::mutex authMutex;
  std::set<std::string> verifiedCredentials;  // SHA-256 of "user:password" already checked by PBKDF2
  std::map<std::string, std::shared_future<bool>> checking;  // the same, being checked now
  // Wrong guesses of the server credential per client address, and of login passwords per login
  // and per address. An address counts more freely: several workstations may share one. All count in
  // the database: every server shares them, a restart keeps them. The credential's are counted for
  // the credential guessed (its stored hash), so the servers that take one credential count together
  // and a new credential starts afresh.
  GuessGuard credentialGuesses{{30, 100, std::chrono::seconds(1), std::chrono::seconds(60), std::chrono::minutes(15)}, owner,
                               "credencial " + qv::text::Sha256Hex(config.authUser + '\n' + config.authPasswordHash)};
  GuessGuard addressGuesses{{30, 100, std::chrono::seconds(1), std::chrono::seconds(60), std::chrono::minutes(15)}, owner,
                            "endereco"};
  GuessGuard userGuesses{GuessGuard::Rules{}, owner, "usuario"};
  // A login's wrong passwords from every address together: past 20 in a quarter of an hour only the
  // user's own workstation (its token) goes on, for the next quarter.
  GuessGuard loginGuesses{{20, 20, std::chrono::seconds(1), std::chrono::seconds(60), std::chrono::minutes(15)}, owner,
                          "login"};
  // Recoveries asked for: each mails a code, so a few an hour per login, more per address.
  GuessGuard recoveryUserGuesses{{3, 10, std::chrono::seconds(60), std::chrono::seconds(900), std::chrono::minutes(60)},
                                 owner, "recupera-usuario"};
  GuessGuard recoveryAddressGuesses{{20, 100, std::chrono::seconds(60), std::chrono::seconds(900), std::chrono::minutes(60)},
                                    owner, "recupera-endereco"};
  RecoveryMail recoveryMail;
  // Self-registrations the database refused, per client address: each costs its address, past four
  // times its registrations of an hour a wait, and a lock for the hour at ten times. Counted by each
  // server apart (a bound of what a registrant costs this server's hash and the database, not a
  // guess of a secret).
  GuessGuard refusedRegistrations{{4 * std::max(1, config.registrationsPerHour), 10 * std::max(1, config.registrationsPerHour),
                                   std::chrono::seconds(1), std::chrono::seconds(600), std::chrono::minutes(60)}};

  Sessions sessions;
  std::unique_ptr<Housekeeping> housekeeping;

  std::mutex codesMutex;
  std::set<long> codes;
  std::chrono::steady_clock::time_point codesLoaded{};

  // The schema's own functions a statement called, as found in the catalog; a name not found is
  // asked again next time, so a function a migration adds is found without a restart.
  std::mutex ownMutex;
  std::set<std::string> ownFunctions;

  bool ownFunction(const std::string& schema, const std::string& name) {
    const std::string key = schema + "." + name;
    {
      std::lock_guard<std::mutex> lock(ownMutex);
      if (ownFunctions.count(key)) return true;
    }
    // Only the owner's functions, of its schemas but the secret one and the rules' triggers, and none
    // an extension brought; an unqualified name only where PostgreSQL has no function of that name,
    // as pg_catalog comes first on every search path. A function that runs as its owner only where the
    // program's list says its statements call it (sigilo.funcao_do_programa): the others of the list
    // (a session's check, a save's record, a key step, a generation's lock) are the server's to call,
    // and no other runs as the owner for a statement. Every function of the name must be so, whichever
    // a call resolves to.
    const std::string mine = "p.proname = " + sqlLiteral(name) +
                             (schema.empty() ? std::string() : " AND n.nspname = " + sqlLiteral(schema)) +
                             " AND n.nspname NOT LIKE 'pg\\_%' AND n.nspname NOT IN ('information_schema', 'sigilo', 'tenancia', "
                             "'acesso') AND p.proname NOT LIKE 'pg\\_%'"
                             " AND p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user)"
                             " AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = "
                             "p.oid AND d.deptype = 'e')";
    const std::string sql =
        "SELECT EXISTS (SELECT FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE " + mine +
        ") AND NOT EXISTS (SELECT FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE " + mine +
        " AND p.prosecdef AND NOT EXISTS (SELECT FROM sigilo.funcao_do_programa l WHERE l.fun_ds_esquema = n.nspname AND "
        "l.fun_ds_nome = p.proname AND l.fun_fl_comando = 'S'))" +
        (schema.empty() ? " AND NOT EXISTS (SELECT FROM pg_proc q WHERE q.pronamespace = 'pg_catalog'::regnamespace AND "
                          "q.proname = " + sqlLiteral(name) + ")"
                        : std::string());
    const auto found = owner.consulta({{sql, false}});
    if (!found[0]["linhas"][0][0].get<bool>()) return false;
    std::lock_guard<std::mutex> lock(ownMutex);
    ownFunctions.insert(key);
    return true;
  }
  // The blocks of its networks' counts this server hands keys from.
  KeyBlocks keyBlocks;
  // The bits of a key below its network's space, as the schema's layout says: the layout is in one
  // place, and the statement check reads a key's space as the database does. Read once.
  std::atomic<int> countBits{0};
  int keyCountBits() {
    if (const int known = countBits.load()) return known;
    const auto leiaute = owner.consulta({{"SELECT bits_da_contagem FROM sigilo.leiaute_das_chaves()", false}});
    const int bits = qv::text::Estreito<int>(leiaute[0]["linhas"][0][0].get<std::int64_t>(), "bits_da_contagem");
    countBits = bits;
    return bits;
  }
  // The columns of the tables a write names, as the catalog holds them (a table the catalog does not
  // hold is asked again next time, and nothing is kept of it).
  std::mutex columnsMutex;
  std::map<std::string, std::vector<TableColumn>> tableColumns;

  std::vector<TableColumn> columnsOf(const std::string& schema, const std::string& table) {
    const std::string key = schema + "." + table;
    {
      std::lock_guard<std::mutex> lock(columnsMutex);
      if (const auto it = tableColumns.find(key); it != tableColumns.end()) return it->second;
    }
    // A name without its schema is the table the program's statements find through their search path
    // (not the owner's).
    const std::string relation =
        schema.empty() ? "(SELECT c.oid FROM unnest(" + sqlLiteral(programSchemas()) + "::text[]) WITH ORDINALITY AS p(esquema, "
                         "ordem) JOIN pg_namespace n ON n.nspname = p.esquema JOIN pg_class c ON c.relnamespace = n.oid AND "
                         "c.relname = " + sqlLiteral(table) + " ORDER BY p.ordem LIMIT 1)"
                       : "to_regclass(format('%I.%I', " + sqlLiteral(schema) + ", " + sqlLiteral(table) + "))";
    const auto found = owner.consulta(
        {{"SELECT a.attname::text, k.cht_cd_tabela IS NOT NULL OR a.attidentity <> '' OR coalesce(pg_get_expr(d.adbin, "
          "d.adrelid) ~ '(nextval|chave_seguinte|set_range_generator)\\(', false), coalesce(k.cht_cd_sequencia::regclass::text, "
          "substring(pg_get_expr(d.adbin, d.adrelid) FROM '^(?:public\\.)?nextval\\(''([^'']+)''::regclass\\)$'), ''), "
          "EXISTS (SELECT FROM pg_index i WHERE i.indrelid = a.attrelid AND i.indisprimary AND a.attnum = ANY (i.indkey)), "
          "(SELECT format('%I.%I', n.nspname, c.relname) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
          "WHERE c.oid = a.attrelid), NOT coalesce(k.cht_fl_curta, false) AND a.atttypid IN ('int8'::regtype, 'numeric'::regtype), "
          "x.ndt_ds_coluna IS NOT NULL, coalesce(x.ndt_fl_sempre, false) "
          "FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = "
          "a.attnum LEFT JOIN sigilo.chave_de_tabela k ON k.cht_cd_tabela = a.attrelid AND k.cht_ds_coluna = a.attname "
          "LEFT JOIN sigilo.numero_de_tabela x ON to_regclass(x.ndt_ds_tabela) = a.attrelid AND x.ndt_ds_coluna = a.attname "
          "WHERE a.attrelid = " + relation + " AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
          false}});
    std::vector<TableColumn> columns;
    for (const auto& row : found[0]["linhas"])
      columns.push_back({row[0].get<std::string>(), row[1].get<bool>(), row[2].get<std::string>(), row[3].get<bool>(),
                         row[4].get<std::string>(), row[5].get<bool>(), row[6].get<bool>(), row[7].get<bool>()});
    if (columns.empty()) return columns;
    std::lock_guard<std::mutex> lock(columnsMutex);
    tableColumns.emplace(key, columns);
    return columns;
  }

  // The schemas the program's statements find a table in without its schema, in their order (a text
  // array), as their role's connections are set up.
  std::mutex programPathMutex;
  std::string programPath;

  std::string programSchemas() {
    {
      std::lock_guard<std::mutex> lock(programPathMutex);
      if (!programPath.empty()) return programPath;
    }
    // Read outside the lock, as the server codes are: no request waits for another's read.
    auto lido = sql->consulta({{"SELECT current_schemas(false)::text", false}})[0]["linhas"][0][0].get<std::string>();
    std::lock_guard<std::mutex> lock(programPathMutex);
    if (programPath.empty()) programPath = std::move(lido);
    return programPath;
  }

  // Who a write runs for: a logged session writes for its own login's company, network and user,
  // whatever the body says.
  WriteContext writeContext(const nlohmann::json& body, const httplib::Response& res) {
    WriteContext ctx;
    ctx.empresa = intMember(body, "empresa");
    ctx.maquina = intMember(body, "maquina");
    ctx.usuario = intMember(body, "usuario");
    ctx.modulo = textMember(body, "modulo");
    ctx.pedido = saveIdentity(body);
    // What makes the save: its statements, as parsed (a copy sent again brings the same).
    if (!ctx.pedido.empty()) ctx.resumo = qv::text::Sha256Hex(body.contains("comandos") ? body["comandos"].dump() : "");
    if (const auto login = sessions.login(sessionOf(res))) {
      ctx.empresa = login->empresa;
      ctx.rede = login->rede;
      ctx.usuario = login->usuario;
      ctx.sessao = sessionHash(sessionOf(res));
    }
    return ctx;
  }

  // Checks a batch (StatementCheck.h) for the session: answers the keys its statements draw as far as
  // their texts tell, and where asked, those its writes draw by their key columns' defaults, by table.
  // `written`: where given, the tables the batch writes, as the catalog names them.
  // `numbered`: where given, the rows its INSERTs leave to their company's counter, by table.
  long long check(const std::vector<Statement>& batch, Endpoint endpoint, const SessionLogin& login,
                  std::map<std::string, long long>* defaultKeys = nullptr, std::set<std::string>* written = nullptr,
                  std::map<std::string, long long>* numbered = nullptr) {
    TimedPart checking(&RequestTimes::check);
    CheckRules rules;
    rules.defaultKeys = defaultKeys;
    rules.numberedRows = numbered;
    rules.maxText = config.maxAnswer;
    rules.keySpace = login.espaco;
    rules.keySpaceShift = keyCountBits();
    // Each target of the batch is asked once. One the catalog does not hold is asked of the database
    // every time it is named: past kMaxWriteTargets of them (no save writes in so many tables) the
    // batch is refused, so that no request holds the owner's connections with its lookups.
    auto asked = std::make_shared<std::map<std::string, std::vector<TableColumn>>>();
    rules.columns = [this, asked, written](const std::string& schema, const std::string& table) {
      const std::string key = schema + "." + table;
      if (const auto it = asked->find(key); it != asked->end()) return it->second;
      if (asked->size() >= kMaxWriteTargets)
        throw std::length_error("a requisição escreve em mais de " + std::to_string(kMaxWriteTargets) +
                                " tabelas (divida-a em requisições menores)");
      const auto& columns = asked->emplace(key, columnsOf(schema, table)).first->second;
      if (written && !columns.empty() && !columns.front().relation.empty()) written->insert(columns.front().relation);
      return columns;
    };
    rules.clientDraws = !config.serverKeysOnly;
    return checkBatch(
        batch, endpoint, [this](const std::string& schema, const std::string& name) { return ownFunction(schema, name); },
        rules);
  }

  // The planner's figures of the tables a request wrote in bulk (kBulkRows rows or more), taken again
  // as soon as it commits and before it is answered: the program's role may not take them, and
  // autovacuum takes them only once a tenth of a table changed, which a new network's rows beside
  // the others' never reach. Without them a list read right after an import of thirty thousand
  // products was planned for a network of one row. A failure is the server's log's, not the
  // committed request's.
  static constexpr std::int64_t kBulkRows = 1000;
  void analyseAfterBulk(const std::set<std::string>& written, std::int64_t affected) {
    if (affected < kBulkRows) return;
    for (const auto& relation : written) {
      try {
        owner.script("ANALYZE " + relation, "estatísticas de " + relation);
      } catch (const std::exception& e) {
        std::clog << "the statistics of " << relation << " after a bulk write were not taken: " << e.what() << '\n';
      }
    }
  }

  // The keys a save takes, before its transaction: each of the chain's key steps takes its run from this
  // server's block of the session's network's count of its table (KeyBlocks, drawing a block where
  // the one held is spent), the step then answering its run inside the chain as rows of `chave`; and
  // the rows its writes leave without their key take a run of each table the same way, set for the
  // save's transaction alone (WriteContext::keyRuns), where the tables' trigger takes them from. So a
  // save neither holds nor waits for its network's counts: only a block's draw goes to the database.
  // A table whose keys keep their sequence (a user's) takes them on the save's connection before its
  // transaction (the prelude, public.passo_de_chaves), as do what the request's own statements draw by
  // the thousand (a series of rows whose keys are drawn), counted against its network's keys of the
  // minute and the hour as a block is: drawn by a write a row rule then refuses, they would be drawn
  // all the same. Nothing but the numbers the database gave becomes a step's text.
  // And the numbers of its company's counters the rows its INSERTs leave without one take (`numbered`,
  // by table) are drawn there too, in the same short transaction, and handed to the save's transaction as
  // a run of each table (WriteContext::numberRuns): so no save of a company holds its counter to its
  // commit, nor waits for another's.
  Prelude keyPrelude(std::vector<Statement>& chain, long long draws, const std::map<std::string, long long>& defaults,
                     WriteContext& ctx, std::uint64_t holder, const std::map<std::string, long long>& numbered = {}) {
    Prelude before;
    std::vector<std::size_t> steps;
    // A block's draw of the table as named, on the network's own connections, in a transaction of its own.
    const auto drawOf = [this, &ctx, holder](const std::string& table, bool counted) {
      return [this, &ctx, holder, table, counted](long long count) -> std::optional<std::pair<std::int64_t, std::uint32_t>> {
        WriteContext draw;
        draw.empresa = ctx.empresa;
        draw.rede = ctx.rede;
        draw.usuario = ctx.usuario;
        draw.sessao = ctx.sessao;
        draw.modulo = "chaves";
        TimedPart drawing(&RequestTimes::keys);
        const auto linhas = sql->chama(
            {"SELECT public.bloco_de_chaves(" + sqlLiteral(table) + ", " + std::to_string(count) + ", " +
                 (counted ? "true" : "false") + ")",
             false},
            draw, holder);
        if (!linhas.is_array() || linhas.empty() || !linhas[0][0].is_string()) return std::nullopt;
        const std::string value = linhas[0][0].get<std::string>();
        const auto colon = value.find(':');
        if (colon == std::string::npos) throw std::runtime_error("bloco de chaves sem tabela: " + value);
        return std::pair{qv::text::InteiroCampo<std::int64_t>(value.substr(0, colon), "chave"),
                         qv::text::InteiroCampo<std::uint32_t>(value.substr(colon + 1), "tabela")};
      };
    };
    const auto stepRefused = [&chain](std::size_t k, const StatementError& e) {
      // Named as the step wrote it: the catalog's own spelling would tell that the table exists.
      std::string said = e.what();
      const std::string& written = chain[k].keys->table;
      const auto at = said.find("esta sessão não recebe chaves da tabela ");
      if (at != std::string::npos) said = said.substr(0, at) + "esta sessão não recebe chaves da tabela " + written;
      throw StatementError("comando " + std::to_string(k + 1) + " da requisição: " + said + "; nada da requisição foi gravado",
                           k, e.sqlState);
    };
    const auto drawsRefused = [draws](const StatementError& e) {
      throw StatementError("a requisição tiraria " + std::to_string(draws) + " chaves: " + e.what() +
                               "; nada da requisição foi executado",
                           0, e.sqlState);
    };
    // What the request's statements draw by the thousand is counted before any key is drawn for it.
    if (draws >= 1000) {
      try {
        sql->chama({"SELECT public.conta_chaves(" + std::to_string(draws) + ")", false}, ctx, holder);
      } catch (const StatementError& e) {
        drawsRefused(e);
      }
    }
    for (std::size_t k = 0; k < chain.size(); ++k) {
      if (!chain[k].keys) continue;
      const KeyStep& step = *chain[k].keys;
      // The table as the program's statements find it: the owner's function finds it by its schema.
      const auto [schema, table] = keyStepTable(step.table);
      const auto columns = columnsOf(schema, table);
      const std::string named = columns.empty() || columns.front().relation.empty() ? step.table : columns.front().relation;
      std::optional<KeyRun> run;
      try {
        run = keyBlocks.take(ctx.rede, named, step.count, drawOf(named, true));
      } catch (const StatementError& e) {
        stepRefused(k, e);
      }
      if (run) {
        chain[k].sql = "SELECT chave FROM generate_series(" + std::to_string(run->first) + "::bigint, " +
                       std::to_string(run->first + run->count - 1) + "::bigint) AS chave";
        continue;
      }
      before.statements.push_back("SELECT public.passo_de_chaves(" + sqlLiteral(named) + ", " + std::to_string(step.count) + ")");
      steps.push_back(k);
    }
    for (const auto& [table, keys] : defaults) {
      const long long count = std::min(keys, kMaxKeysPerStep);
      std::optional<KeyRun> run;
      try {
        run = keyBlocks.take(ctx.rede, table, count, drawOf(table, false));
      } catch (const StatementError& e) {
        // A table the session takes no keys of: its writes go on as they would, and fail on their own.
        if (e.sqlState == "42501") continue;
        drawsRefused(e);
      }
      if (run) ctx.keyRuns[run->table] = {run->first, run->count};
      else before.statements.push_back("SELECT public.passo_de_chaves(" + sqlLiteral(table) + ", " + std::to_string(count) + ", true)");
    }
    // The numbers come after the key steps, whose answers are the steps' by their order.
    const std::size_t firstNumber = before.statements.size();
    for (const auto& [table, rows] : numbered)
      before.statements.push_back("SELECT public.numeros_da_gravacao(" + sqlLiteral(table) + ", " +
                                  std::to_string(std::min(rows, kMaxKeysPerStep)) + ")");
    before.answered = [&chain, &ctx, steps, firstNumber, numbered](std::size_t i, const std::string& value) {
      if (i >= firstNumber) {
        // "first:oid", or nothing for a table no company counter numbers.
        const auto colon = value.find(':');
        if (colon == std::string::npos) return;
        auto it = numbered.begin();
        std::advance(it, static_cast<std::ptrdiff_t>(i - firstNumber));
        ctx.numberRuns[qv::text::InteiroCampo<std::uint32_t>(value.substr(colon + 1), "tabela")] = {
            qv::text::InteiroCampo<std::int64_t>(value.substr(0, colon), "número"), std::min(it->second, kMaxKeysPerStep)};
        return;
      }
      if (i >= steps.size()) return;
      Statement& s = chain[steps[i]];
      // A run's first key, or a sequence's keys one by one (a user's) where another draw came between them.
      if (value.find(',') == std::string::npos) {
        const std::int64_t first = qv::text::InteiroCampo<std::int64_t>(value, "chave");
        s.sql = "SELECT chave FROM generate_series(" + std::to_string(first) + "::bigint, " +
                std::to_string(first + s.keys->count - 1) + "::bigint) AS chave";
        return;
      }
      std::string keys;
      for (std::size_t at = 0; at <= value.size();) {
        const auto comma = std::min(value.find(',', at), value.size());
        keys += (keys.empty() ? "" : ",") + std::to_string(qv::text::InteiroCampo<std::int64_t>(value.substr(at, comma - at), "chave"));
        at = comma + 1;
      }
      s.sql = "SELECT chave FROM unnest('{" + keys + "}'::bigint[]) WITH ORDINALITY AS e(chave, ordem) ORDER BY ordem";
    };
    before.refused = [steps, stepRefused, drawsRefused, firstNumber](std::size_t i, const StatementError& e) {
      if (i >= firstNumber) throw StatementError("os números da gravação: " + std::string(e.what()) + "; nada da requisição foi gravado",
                                                 0, e.sqlState);
      if (i >= steps.size()) drawsRefused(e);
      stepRefused(steps[i], e);
    };
    return before;
  }

  // The old workstations' key form `select nextval('seq')` draws as a key step of the table whose key
  // the sequence was: the sequences themselves are the owner's alone, and their count is no key.
  static void drawByNetwork(std::vector<Statement>& batch) {
    for (auto& s : batch) {
      const std::string lower = qv::text::Minusculas(s.sql);
      const auto at = lower.find("nextval");
      const auto close = lower.rfind(')');
      if (at == std::string::npos || close == std::string::npos || close < at) continue;
      s.sql = s.sql.substr(0, at) + "public.passo_de_chaves" + s.sql.substr(at + 7, close - at - 7) + ", 1)::bigint" +
              s.sql.substr(close + 1);
    }
  }

  ~Impl() { clearLoginHashPool(hashes.get()); }

  explicit Impl(ServerConfig c)
      : config(std::move(c)),
        owner(config.databaseDsn, srvdetail::limitsOf(config, 4)),
        recoveryMail(config.mail, owner) {
    if (!config.databaseSqlDsn.empty())
      sqlPool = std::make_unique<Database>(config.databaseSqlDsn,
                                           srvdetail::limitsOf(config, config.poolSize, config.poolShare(), config.poolReserve(),
                                                               config.reportPool(), config.reportShare()));
    sql = sqlPool ? sqlPool.get() : &owner;
    if (sqlPool) sqlPool->useReplicas(config.databaseReplicas, std::chrono::seconds(config.replicaLag));
    if (!config.databaseLoginDsn.empty())
      loginPool = std::make_unique<Database>(config.databaseLoginDsn,
                                             srvdetail::limitsOf(config, config.poolLogin, config.poolLoginShare()));
    preLogin = loginPool ? loginPool.get() : sql;
    if (!config.databaseLoginDsn.empty())
      companyPool = std::make_unique<Database>(config.databaseLoginDsn, srvdetail::limitsOf(config, 1));
    sql->shareBy([this](std::uint64_t holder) { return networkShare(holder); });
    hashes = std::make_unique<HashPool>(config.hashThreads);
    setLoginHashPool(hashes.get());
    http = std::make_unique<LoopServer>(loopLimits(), config.tlsCertificate, config.tlsKey, [](SSL_CTX* ctx) {
      SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
      SSL_CTX_set_cipher_list(ctx, srvdetail::kTls12Ciphers);
      SSL_CTX_set1_groups_list(ctx, srvdetail::kKeyExchangeGroups);
    });
    if (!http->is_valid()) throw std::runtime_error("cannot start the HTTP server (TLS certificate or key?)");
    routes();
    sessions.setStore(sessionStore());
  }

  // The housekeeping's passes start once the server listens: before, the schema may not be in place,
  // and a loaded machine's start outlasts a pass's interval, which would run its deletes among the
  // start's changes of the same tables.
  void startHousekeeping() {
    if (housekeeping) return;
    housekeeping = std::make_unique<Housekeeping>(
        config.databaseDsn, srvdetail::limitsOf(config, 1), std::chrono::seconds(config.housekeepingEvery),
        std::chrono::duration_cast<std::chrono::seconds>(Sessions::kLoggedIdle), config.savesPerNetwork,
        config.savedBytesPerNetwork);
  }

  // Logged-in sessions in the owner's secret table, by the hash of their id.
  SessionStore sessionStore() {
    SessionStore s;
    s.save = [this](const std::string& hash, const SessionLogin& l) {
      WriteContext ctx;
      ctx.empresa = l.empresa;
      ctx.rede = l.rede;
      ctx.usuario = l.usuario;
      ctx.modulo = "sessao";
      // The sessions idle past their time go by the server's housekeeping, not inside this login.
      owner.executa({{"INSERT INTO sigilo.sessao (ses_ds_hash, usu_cd_usuario, emp_cd_empresa, red_cd_rede) VALUES (" +
                          sqlLiteral(hash) + ", " + std::to_string(l.usuario) + ", " + std::to_string(l.empresa) + ", " +
                          std::to_string(l.rede) + ") ON CONFLICT (ses_ds_hash) DO UPDATE SET usu_cd_usuario = "
                          "EXCLUDED.usu_cd_usuario, emp_cd_empresa = EXCLUDED.emp_cd_empresa, red_cd_rede = "
                          "EXCLUDED.red_cd_rede, ses_ts_uso = now()",
                      false}},
                    ctx);
    };
    s.find = [this](const std::string& hash, std::chrono::seconds idle) -> std::optional<SessionLogin> {
      const auto answer = owner.consulta(
          {{"SELECT s.usu_cd_usuario, s.emp_cd_empresa, s.red_cd_rede, coalesce(k.esc_nr_espaco, 0) FROM sigilo.sessao s "
            "LEFT JOIN sigilo.espaco_de_chaves k ON k.red_cd_rede = s.red_cd_rede WHERE s.ses_ds_hash = " + sqlLiteral(hash) +
                " AND s.ses_ts_uso > now() - interval '" + std::to_string(idle.count()) + " seconds'",
            false}});
      const auto& linhas = answer[0]["linhas"];
      if (linhas.empty()) return std::nullopt;
      return SessionLogin{linhas[0][0].get<std::int64_t>(), linhas[0][1].get<std::int64_t>(),
                          linhas[0][2].get<std::int64_t>(), linhas[0][3].get<std::int64_t>()};
    };
    s.used = [this](const std::string& hash) {
      WriteContext ctx;
      ctx.modulo = "sessao";
      owner.executa({{"UPDATE sigilo.sessao SET ses_ts_uso = now() WHERE ses_ds_hash = " + sqlLiteral(hash), false}}, ctx);
    };
    s.forget = [this](const std::string& hash) {
      WriteContext ctx;
      ctx.modulo = "sessao";
      owner.executa({{"DELETE FROM sigilo.sessao WHERE ses_ds_hash = " + sqlLiteral(hash), false}}, ctx);
    };
    return s;
  }

  // The loop holds every connection; a request reaches a worker only once it is in whole, and
  // workers are as many as the database connections that could serve them at once (the owner's
  // four among them, and each standby's pool, whose reads hold a worker as long as the primary's
  // do), within `threads`.
  LoopLimits loopLimits() const {
    LoopLimits l;
    l.readTimeout = std::chrono::seconds(config.readTimeout);
    l.keepAlive = std::chrono::seconds(config.keepAlive);
    l.requestTimeout = std::chrono::seconds(config.requestTimeout);
    l.perAddress = config.connectionsPerAddress;
    l.balancers = config.balancers;
    l.backlog = config.listenBacklog;
    l.maxBody = config.maxBody;
    const int standbys = static_cast<int>(config.databaseReplicas.size());
    // Beside those, room for the requests that wait for a connection (a network's line, a few times
    // what can be served), so one network's waiting requests leave workers to the others.
    l.workers = std::min(config.threads, (1 + budgets::kWaitingShares) * config.poolSize * (1 + standbys) +
                                             2 * config.reportPool() + config.poolLogin + 4);
    // Logins (and their recovery, and self-registrations): their password checks run on the hash pool,
    // so these workers mostly wait; twice its threads keep every one of them fed while the others read
    // their user's row.
    LoopLimits::Lane logins;
    logins.workers = std::min(config.threads, std::max(2, 2 * hashes->threads()));
    logins.queue = config.loginQueue;
    logins.busy = "muitos logins ao mesmo tempo; tente de novo em alguns segundos";
    logins.picks = [](std::string_view line) {
      return line.find("/login/") != std::string_view::npos || line.find("/cadastro/") != std::string_view::npos;
    };
    // Served across the client addresses in turn: a flood of logins from some addresses waits
    // behind itself, and another address's login is among the next few served.
    logins.perAddress = std::max(64, config.loginQueue / 16);
    // And by the addresses' standing, as the hash's threads take them: a flood of wrong passwords
    // waits behind every other address's login, and a right login finds a worker of the reserve.
    logins.standings = [pool = hashes.get()](const std::deque<std::string>& addresses) { return pool->standings(addresses); };
    logins.reserve = hashes->reserve();
    // And before all that, an address in good standing is accepted and shakes hands on a loop of its
    // own: a flood's new connections never hold its TLS handshake behind theirs.
    l.favoured = [pool = hashes.get()](const std::string& address) { return pool->standing(address) < 0; };
    // The login window's company list: a lane of its own, so reads of the code lists never queue it.
    LoopLimits::Lane companies;
    companies.workers = 1;  // as many as its connection
    companies.queue = config.preLoginQueue;
    companies.busy = "muitos pedidos da lista de empresas ao mesmo tempo; tente de novo em alguns segundos";
    companies.picks = [](std::string_view line) { return line.find("/acesso/empresas") != std::string_view::npos; };
    companies.perAddress = std::max(64, config.preLoginQueue / 16);
    // The actions before a login: one worker per connection of their pool, so a flood of them waits
    // here in arrival order instead of on the pool, holding none of the logged-in sessions' workers.
    LoopLimits::Lane preLogin;
    preLogin.workers = std::min(config.threads, config.poolLogin);
    preLogin.queue = config.preLoginQueue;
    preLogin.busy = "muitos pedidos antes do login ao mesmo tempo; tente de novo em alguns segundos";
    preLogin.picks = [](std::string_view line) { return line.find("/acesso/") != std::string_view::npos; };
    preLogin.perAddress = std::max(64, config.preLoginQueue / 16);
    l.lanes = {std::move(logins), std::move(companies), std::move(preLogin)};
    l.timing = config.serverTiming;
    return l;
  }

  // A wrong user name costs the same PBKDF2 work as a wrong password, so the answer's time does
  // not tell which of the two was wrong.
  // A credential already checked passes at once; any other waits out the address's earlier wrong
  // guesses (`wait` > 0, nothing checked) before its password is checked.
  bool authorised(const httplib::Request& req, std::chrono::seconds& wait) {
    wait = std::chrono::seconds(0);
    // No credential read, no guess made: nothing to slow.
    const auto credential = basicCredential(req.get_header_value("Authorization"));
    if (!credential) return false;
    const std::string &pair = credential->pair, &user = credential->user, &password = credential->password;
    const bool userMatches = qv::text::constantTimeEquals(user, config.authUser);
    const std::string key = qv::text::Sha256Hex(pair);
    if (userMatches) {
      std::lock_guard lock(authMutex);
      if (verifiedCredentials.count(key)) return true;
    }
    wait = credentialGuesses.wait(req.remote_addr);
    // The count's connection goes back now, not after the answer: the burst that waits below for
    // one check of the credential holds none of the owner's connections meanwhile.
    Database::releaseHeldNow();
    if (wait.count() > 0) return false;
    // Workstations that connect together (at opening time, after a restart) all bring the one
    // credential: one of them checks it and the others wait for its answer instead of each paying
    // the hash again.
    std::promise<bool> mine;
    std::shared_future<bool> answer;
    bool checker = false;
    {
      std::lock_guard lock(authMutex);
      if (userMatches && verifiedCredentials.count(key)) return true;
      auto it = checking.find(key);
      if (it != checking.end()) {
        answer = it->second;
      } else {
        answer = mine.get_future().share();
        checking.emplace(key, answer);
        checker = true;
      }
    }
    if (checker) {
      ++credentialChecks;
      bool ok = false;
      try {
        ok = qv::text::verifyPassword(password, config.authPasswordHash) && userMatches;
      } catch (...) {
      }
      {
        std::lock_guard lock(authMutex);
        if (ok) verifiedCredentials.insert(key);
        checking.erase(key);
      }
      mine.set_value(ok);
    }
    if (!answer.get()) {
      credentialGuesses.failed(req.remote_addr);
      return false;
    }
    return true;
  }

  bool knownCode(long code) {
    const auto now = std::chrono::steady_clock::now();
    {
      std::lock_guard lock(codesMutex);
      if (codes.count(code)) return true;
      if (now - codesLoaded < std::chrono::seconds(1)) return false;
    }
    // Read once a second at most, counted from a read that was answered: a read the busy owner's
    // pool refused (answered 503) leaves the next request to read again, not to be told for a
    // second that its server is unknown. Read outside the lock: the requests of a new server's first
    // moment would otherwise each wait for one read of the owner's few connections behind another.
    auto answer = owner.consulta({{"SELECT codigo FROM public.servidor_aplicacao", false}});
    std::set<long> lidos;
    for (const auto& row : answer[0]["linhas"]) lidos.insert(row[0].get<long>());
    std::lock_guard lock(codesMutex);
    codesLoaded = now;
    codes = std::move(lidos);
    return codes.count(code) > 0;
  }

  ClientGone gone(const httplib::Request& req) const {
    return [address = req.remote_addr, port = req.remote_port, serverPort = this->port, balancers = &config.balancers] {
      return srvdetail::clientGone(address, port, serverPort, *balancers);
    };
  }

  // The program's SQL never runs under a session other than the one it was composed for: a request whose
  // session the server no longer knows (idle past its time, or its records gone) is refused, nothing run,
  // and the answer carries the new session (before a login the client repeats the request on it).
  // Before a login the server runs no statement: what a workstation may do then is the named
  // actions (acesso/, cadastro/, login/).
  static void refuseBeforeLogin(httplib::Response& res) {
    sendJson(res, 403, {{"erro", "Entre no sistema antes de ler ou gravar dados: antes do login o servidor não executa "
                                 "comandos do programa."},
                        {"sessao", "anonima"}});
  }

  // The session's last commit position as the program sends it back; none when it sends none, or
  // sends what is no position.
  static std::optional<std::uint64_t> committedOf(const httplib::Request& req) {
    return req.has_header(kPositionHeader) ? parseLsn(req.get_header_value(kPositionHeader)) : std::nullopt;
  }
  // Tells the program the session's position where this request moved it past what the program sent.
  void answerPosition(const httplib::Request& req, httplib::Response& res) {
    const auto at = sql->sessionPosition(sessionHash(sessionOf(res)));
    if (at > committedOf(req).value_or(0)) res.set_header(kPositionHeader, lsnText(at));
  }

  static bool sessionLost(const httplib::Request& req, httplib::Response& res) {
    const std::string sent = req.get_header_value(kSessionHeader);
    if (sent.empty() || sent == sessionOf(res)) return false;
    sendJson(res, 401, {{"erro", "Sua sessão no servidor expirou. Entre no sistema de novo."}, {"sessao", "expirada"}});
    return true;
  }

  // Whose share of its pool a request takes: its login's network (a company of none, itself), or
  // before a login its address (the two pools apart, so the numbers never meet).
  static constexpr std::uint64_t kNetworkHolder = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kCompanyHolder = std::uint64_t{1} << 62;
  static std::uint64_t holder(const httplib::Request& req, const std::optional<SessionLogin>& login) {
    if (login && login->rede > 0) return static_cast<std::uint64_t>(login->rede) | kNetworkHolder;
    if (login) return static_cast<std::uint64_t>(login->empresa) | kCompanyHolder;
    return (std::hash<std::string>{}(req.remote_addr) | 1) & ~Database::kLongLane;
  }
  // A read the program marks as long (a report's, header "Faixa: longa") takes its network's lane of
  // long reads: a network's reports never fill the connections its saves need.
  static std::uint64_t readHolder(const httplib::Request& req, const std::optional<SessionLogin>& login) {
    const std::uint64_t h = holder(req, login);
    return login && req.get_header_value("Faixa") == "longa" ? h | Database::kLongLane : h;
  }

  // A network whose first company registered itself before a login within the last hour holds a
  // small share of the pool, so the credential every workstation holds cannot register networks
  // that fill it. Known from the database, asked again a minute later.
  std::mutex youngMutex;
  struct Young {
    bool young = false;
    std::chrono::steady_clock::time_point asked{};
  };
  std::unordered_map<std::uint64_t, Young> youngNetworks;

  // The networks registered within the hour hold a connection each, from a newcomers' reserve of
  // `poolNewNetwork` for them all (the group of the network of no key), and none of the general
  // reserve: the credential cannot register networks that take the pool, and one hostile newcomer
  // never makes another wait behind it.
  static constexpr std::uint64_t kYoungNetworks = kNetworkHolder;
  Database::Share networkShare(std::uint64_t holder) {
    const auto share = [&](bool young) {
      return young ? Database::Share{holder, 1, true, kYoungNetworks, config.poolNewNetwork}
                   : Database::Share{holder, config.poolShare()};
    };
    if ((holder & kNetworkHolder) == 0) return share(false);
    const std::uint64_t rede = holder & ~kNetworkHolder;
    const auto now = std::chrono::steady_clock::now();
    {
      std::lock_guard lock(youngMutex);
      const auto it = youngNetworks.find(rede);
      if (it != youngNetworks.end() && now - it->second.asked < std::chrono::minutes(1)) return share(it->second.young);
    }
    bool young = false;
    try {
      const auto r = owner.consulta(
          {{"SELECT coalesce(min(coalesce(g.reg_ts_registro, '-infinity')) > now() - interval '1 hour', false) "
            "FROM public.empresa e LEFT JOIN sigilo.empresa_registro g ON g.emp_cd_empresa = e.emp_cd_empresa "
            "AND g.reg_fl_origem = 'A' WHERE e.emp_cd_rede = " + std::to_string(rede),
            false}});
      young = r[0]["linhas"][0][0] == true;
    } catch (const std::exception&) {
      young = false;  // the database will answer the request itself
    }
    std::lock_guard lock(youngMutex);
    if (youngNetworks.size() > 100000) youngNetworks.clear();
    youngNetworks[rede] = Young{young, now};
    return share(young);
  }

  template <class Handler>
  void guarded(const httplib::Request& req, httplib::Response& res, Handler handler) {
    try {
      auto code = srvdetail::serverCode(req.matches[1].str());
      if (!code || !knownCode(*code)) return sendError(res, 404, "servidor desconhecido: " + req.matches[1].str());
      handler();
    } catch (const std::invalid_argument& e) {
      sendError(res, 400, e.what());
    } catch (const nlohmann::json::exception&) {
      sendError(res, 400, "corpo da requisição fora do formato esperado");
    } catch (const qv::text::EJsonExterno& e) {
      sendError(res, 400, e.what());
    } catch (const SessionEnded&) {
      // The id is never honoured again; the answer brings an anonymous one for the login window.
      try {
        sessions.end(sessionOf(res));
      } catch (const std::exception&) {
      }
      res.headers.erase(kSessionHeader);
      res.set_header(kSessionHeader, sessions.touch({}));
      sendJson(res, 401, {{"erro", "Sua sessão no servidor foi encerrada: o usuário foi excluído ou bloqueado. Entre no "
                                   "sistema de novo."},
                          {"sessao", "expirada"}});
    } catch (const std::exception&) {
      if (auto answer = srvdetail::failureAnswer(std::current_exception())) {
        if (answer->retryAfter > 0) res.set_header("Retry-After", std::to_string(answer->retryAfter));
        sendJson(res, answer->status, answer->body);
      } else {
        sendError(res, 500, "erro interno do servidor");
      }
    }
    if (config.serverTiming) res.set_header("Server-Timing", serverTimingHeader(requestTimes()));
  }

  void routes() {
    using namespace srvdetail;
    const std::string prefix = R"(/quorvane/srv(\d+)/)";
    http->set_payload_max_length(config.maxBody);
    http->set_keep_alive_max_count(10000);
    // Short: a client that holds a connection without sending holds a worker.
    http->set_keep_alive_timeout(config.keepAlive);
    http->set_read_timeout(config.readTimeout);
    http->set_write_timeout(config.readTimeout);

    // Runs before the body is read: an oversized or unmeasured body is refused at once, and the
    // connection closed instead of read to its end.
    http->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
      if (req.has_header("Transfer-Encoding") ||
          (!req.has_header("Content-Length") && (req.method == "POST" || req.method == "PUT" || req.method == "PATCH"))) {
        sendErrorAndClose(res, 411, "envie o corpo com Content-Length");
        return httplib::Server::HandlerResponse::Handled;
      }
      // Lengths that differ leave the body's end unknown, and whatever follows could be read as
      // another request (RFC 9112 6.3): refused, and the connection closed.
      for (std::size_t i = 1; i < req.get_header_value_count("Content-Length"); ++i)
        if (req.get_header_value("Content-Length", i) != req.get_header_value("Content-Length")) {
          sendErrorAndClose(res, 400, "a requisição traz dois Content-Length diferentes");
          return httplib::Server::HandlerResponse::Handled;
        }
      std::uint64_t bodyBytes = 0;
      if (req.has_header("Content-Length")) {
        const std::string len = req.get_header_value("Content-Length");
        auto [end, ec] = std::from_chars(len.data(), len.data() + len.size(), bodyBytes);
        if (ec != std::errc() || end != len.data() + len.size() || bodyBytes > config.maxBody) {
          sendErrorAndClose(res, 413, "corpo da requisição grande demais");
          return httplib::Server::HandlerResponse::Handled;
        }
      }
      std::chrono::seconds wait{0};
      bool allowed = false;
      try {
        allowed = authorised(req, wait);
      } catch (const DatabaseBusy& e) {
        // The guesses are counted in the database: without it no credential is checked.
        sendErrorAndClose(res, 503, e.what());
        return httplib::Server::HandlerResponse::Handled;
      } catch (const std::exception&) {
        sendErrorAndClose(res, 503, "banco de dados indisponível; tente de novo em alguns segundos");
        return httplib::Server::HandlerResponse::Handled;
      }
      if (!allowed) {
        if (wait.count() > 0) {
          res.set_header("Retry-After", std::to_string(wait.count()));
          sendErrorAndClose(res, 429, waitMessage(wait));
          return httplib::Server::HandlerResponse::Handled;
        }
        res.set_header("WWW-Authenticate", "Basic realm=\"Quorvane\"");
        sendErrorAndClose(res, 401, "credencial inválida");
        return httplib::Server::HandlerResponse::Handled;
      }
      res.set_header(kSessionHeader, sessions.touch(req.get_header_value(kSessionHeader)));
      return httplib::Server::HandlerResponse::Unhandled;
    });
    http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
      if (!res.body.empty() || res.get_header_value("Connection") == "close") return;
      switch (res.status) {
        case 404: sendError(res, 404, "recurso desconhecido"); break;
        case 413: sendError(res, 413, "corpo da requisição grande demais"); break;
        default: sendError(res, res.status, "erro " + std::to_string(res.status));
      }
    });
    http->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
      sendError(res, 500, "erro interno do servidor");
    });
    // The library calls the logger once an answer is written.
    http->set_logger([](const httplib::Request& req, const httplib::Response& res) {
      // The answer goes out before the line is written: the client waits on the one only.
      flushAnswer();
      // Request line and status only: bodies carry SQL with personal data and passwords. One write
      // per line, so lines of concurrent requests do not interleave.
      std::string line = timestamp() + ' ' + req.method + ' ' + req.path + ' ' + std::to_string(res.status) + '\n';
      std::fwrite(line.data(), 1, line.size(), stderr);
    });

    http->Get(prefix + "servidor", [this](const httplib::Request& req, httplib::Response& res) {
      guarded(req, res, [&] {
        if (!owner.ping()) return sendError(res, 503, "banco de dados indisponível");
        nlohmann::json answer{{"status", "ok"}};
        if (auto replicas = sql->replicaStatus(); !replicas.is_null()) answer.update(replicas);
        sendJson(res, 200, answer);
      });
    });
    http->Get(prefix + "servidor_aplicacao", [this](const httplib::Request& req, httplib::Response& res) {
      guarded(req, res, [&] {
        auto answer = owner.consulta({{"SELECT codigo, ip, nome_exibicao, porta, codigo_tenante "
                                       "FROM public.servidor_aplicacao ORDER BY codigo",
                                       false}});
        nlohmann::json list = nlohmann::json::array();
        for (const auto& r : answer[0]["linhas"])
          list.push_back({{"codigo", r[0]}, {"ip", r[1]}, {"nome_exibicao", r[2]}, {"porta", r[3]},
                          {"codigo_tenante", r[4]}});
        sendJson(res, 200, {{"data", list}});
      });
    });
    http->Post(prefix + "antigoservidor/consulta", [this](const httplib::Request& req, httplib::Response& res) {
      guarded(req, res, [&] {
        if (sessionLost(req, res)) return;
        const auto login = sessions.login(sessionOf(res));
        if (!login) return refuseBeforeLogin(res);
        auto batch = readBatch(parseBody(req.body));
        // The keys a key form draws count against its network as a key step's do, where it draws them.
        check(batch, Endpoint::Consulta, *login);
        // The answer may be hundreds of megabytes: past its first piece it goes out as its rows are
        // written, chunked, and a failure after that is told in its last members.
        res.status = 200;
        ReadContext context{login->empresa, login->rede, login->usuario, sessionHash(sessionOf(res))};
        context.committed = committedOf(req);
        srvdetail::HttpAnswerStream stream(res);
        const bool keyForms =
            std::all_of(batch.begin(), batch.end(), [](const Statement& s) { return isKeyOrLockStatement(s.sql); });
        if (keyForms) drawByNetwork(batch);
        // Chunked answers are HTTP/1.1's: an older client gets the answer whole, from disk.
        auto answer = sql->consultaAnswer(batch, gone(req), &context, readHolder(req, login),
                                          keyForms ? AnswerCoding::Plain : srvdetail::answerCoding(req),
                                          req.version == "HTTP/1.1" && !keyForms ? &stream : nullptr, keyForms);
        if (answer.streamed) return;
        // The key and lock forms commit: the program's next read must see them.
        answerPosition(req, res);
        srvdetail::sendAnswer(req, res, std::move(answer));
      });
    });
    http->Post(prefix + "antigoservidor/executa", [this](const httplib::Request& req, httplib::Response& res) {
      guarded(req, res, [&] {
        if (sessionLost(req, res)) return;
        const auto login = sessions.login(sessionOf(res));
        if (!login) return refuseBeforeLogin(res);
        auto body = parseBody(req.body);
        auto batch = readBatch(body);
        std::map<std::string, long long> defaults, numbered;
        std::set<std::string> written;
        const long long draws = check(batch, Endpoint::Executa, *login, &defaults, &written, &numbered);
        WriteContext ctx = writeContext(body, res);
        std::vector<Statement> none;
        const Prelude before = keyPrelude(none, draws, defaults, ctx, holder(req, login), numbered);
        auto counts = sql->executa(batch, ctx, gone(req), holder(req, login), &before);
        std::int64_t affected = 0;
        for (const auto n : counts) affected += n;
        analyseAfterBulk(written, affected);
        answerPosition(req, res);
        sendJson(res, 200, {{"ok", true}, {"linhas", counts}});
      });
    });
    // A chain: executa's statements, checked as executa's are, where later statements take their
    // parameters from the answers of earlier ones, in one transaction; answers as consulta does.
    http->Post(prefix + "antigoservidor/cadeia", [this](const httplib::Request& req, httplib::Response& res) {
      guarded(req, res, [&] {
        if (sessionLost(req, res)) return;
        // As every statement's: none runs before a login.
        const auto login = sessions.login(sessionOf(res));
        if (!login) return refuseBeforeLogin(res);
        auto body = parseBody(req.body);
        auto chain = readChain(body);
        std::map<std::string, long long> defaults, numbered;
        std::set<std::string> written;
        const long long draws = check(chain, Endpoint::Executa, *login, &defaults, &written, &numbered);
        WriteContext ctx = writeContext(body, res);
        const Prelude before = keyPrelude(chain, draws, defaults, ctx, holder(req, login), numbered);
        auto answer = sql->cadeia(chain, ctx, gone(req), holder(req, login), srvdetail::answerCoding(req), &before);
        analyseAfterBulk(written, answer.affected);
        answerPosition(req, res);
        res.status = 200;
        srvdetail::sendAnswer(req, res, std::move(answer));
      });
    });
    registerLoginResource(
        *http, prefix, owner,
        [this](const httplib::Request& req, httplib::Response& res, const std::function<void()>& handler) {
          guarded(req, res, handler);
        },
        LoginGuards{userGuesses, addressGuesses, recoveryUserGuesses, recoveryAddressGuesses, loginGuesses}, sessions, recoveryMail);
    AcessoServices acesso{*preLogin, *sql, sessions, recoveryMail, config,
                          [this](const httplib::Request& req, httplib::Response& res, const std::function<void()>& handler) {
                            guarded(req, res, handler);
                          },
                          [](const httplib::Request& req, const std::optional<SessionLogin>& login) { return holder(req, login); }};
    acesso.companies = companyPool.get();
    acesso.refused = &refusedRegistrations;
    registerAcessoResource(*http, prefix, acesso);
    tabelas::registerTabelasResource(
        *http, prefix,
        tabelas::TabelasServices{owner, sessions, config,
                                 [this](const httplib::Request& req, httplib::Response& res,
                                        const std::function<void()>& handler) { guarded(req, res, handler); }});
    registerTenanciaResource(*http, prefix, owner, [this](const httplib::Request& req, httplib::Response& res,
                                                          const std::function<void()>& handler) { guarded(req, res, handler); });
    registerTaxFileResources(
        *http, prefix,
        TaxFileServices{*sql, owner, sessions, config,
                        [this](const httplib::Request& req, httplib::Response& res, const std::function<void()>& handler) {
                          guarded(req, res, handler);
                        },
                        [this](const httplib::Request& req) { return gone(req); },
                        [](const httplib::Request& req, const std::optional<SessionLogin>& login) {
                          return holder(req, login);
                        }});
  }

  // What the pre-login role may do is the schema's own list (its function), given again at every
  // start so that a list a migration changed takes effect; the role must be neither of the others.
  void grantLoginRole() {
    if (!loginPool) return;
    auto who = loginPool->consulta({{"SELECT current_user", false}});
    const std::string role = who[0]["linhas"][0][0].get<std::string>();
    if (sqlPool && sqlPool->consulta({{"SELECT current_user", false}})[0]["linhas"][0][0].get<std::string>() == role)
      throw std::runtime_error("database_login must name a role other than the one of database_sql");
    Migrator::step(owner, "SELECT public.concede_acesso_pre_login(" + sqlLiteral(role) + ")", "grants of the pre-login role");
  }

  // What the program's role may do is the schema's own function too, given at every start from
  // nothing: rights by each table's class (under a row rule, shared reference, the server's own), the
  // row rules, no DDL but the temporary tables of the tax files' generations. It stops the start on a
  // table of no class, naming it.
  void grantSqlRole() {
    if (!sqlPool) return;
    auto who = sqlPool->consulta({{"SELECT current_user", false}});
    const std::string role = who[0]["linhas"][0][0].get<std::string>();
    auto me = owner.consulta({{"SELECT current_user", false}});
    if (me[0]["linhas"][0][0].get<std::string>() == role)
      throw std::runtime_error("database_sql must name a role other than the schema owner");
    // The tables' keys were registered by the start just before: the rights alone. Then the triggers
    // the rights made again (the children's tenancy) plan by their keys, as every trigger does.
    Migrator::step(owner,
                   "SELECT public.concede_direitos_programa(" + sqlLiteral(role) + "); SELECT public.restringe_acesso_programa(" +
                       sqlLiteral(role) + "); SELECT public.concede_temporarias_geracao(" + sqlLiteral(role) +
                       "); SELECT public.gatilhos_pelo_indice()",
                   "row rules of the SQL role");
  }

  // The functions that reach past a statement and the statistics views are taken from PUBLIC by the
  // cluster's superuser (server/privilegios.sql), which the owner cannot do: a database where that
  // was not done does not start, as its roles would set their own company or end other sessions.
  void checkPrivileges() {
    for (Database* pool : {sqlPool.get(), loginPool.get()}) {
      if (!pool) continue;
      const std::string role = pool->consulta({{"SELECT current_user", false}})[0]["linhas"][0][0].get<std::string>();
      const std::string r = sqlLiteral(role);
      auto found = owner.consulta(
          {{"SELECT concat_ws(', ', (SELECT string_agg(DISTINCT p.proname, ', ') FROM pg_proc p "
            "WHERE p.pronamespace = 'pg_catalog'::regnamespace AND p.proname IN ('set_config', 'setval', "
            "'pg_terminate_backend', 'pg_cancel_backend', 'pg_notify', 'pg_advisory_lock', 'pg_advisory_xact_lock', "
            "'lo_from_bytea', 'lo_import', 'query_to_xml', 'cursor_to_xml', 'ts_stat', 'pg_stat_get_activity', "
            "'pg_read_file') AND has_function_privilege(" + r + ", p.oid, 'EXECUTE')), "
            "CASE WHEN has_table_privilege(" + r + ", 'pg_catalog.pg_stat_activity', 'SELECT') THEN 'pg_stat_activity' END)",
            false}});
      const std::string still = found[0]["linhas"][0][0].is_string() ? found[0]["linhas"][0][0].get<std::string>() : "";
      if (!still.empty())
        throw std::runtime_error("the role " + role + " may still use " + still +
                                 ": run server/privilegios.sql in this database as the cluster's superuser "
                                 "(psql -v dono=<owner> -v papeis=<roles> -f server/privilegios.sql <database>)");
      // What one statement of the role may take of the server (memory of its sorts, temporary
      // files): bounds only the superuser sets.
      const auto bounds = owner.consulta(
          {{"SELECT count(*) FROM pg_catalog.pg_db_role_setting s, unnest(s.setconfig) c WHERE s.setrole = (SELECT oid "
            "FROM pg_catalog.pg_roles WHERE rolname = " + r + ") AND s.setdatabase IN (0, (SELECT oid FROM "
            "pg_catalog.pg_database WHERE datname = current_database())) AND split_part(c, '=', 1) IN ('work_mem', "
            "'temp_file_limit')",
            false}});
      if (bounds[0]["linhas"][0][0].get<std::int64_t>() < 2)
        throw std::runtime_error("the role " + role + " has no work_mem and temp_file_limit of its own: run "
                                 "server/privilegios.sql in this database as the cluster's superuser "
                                 "(psql -v dono=<owner> -v papeis=<roles> -f server/privilegios.sql <database>)");
    }
  }
};

AppServer::AppServer(ServerConfig config) : impl_(std::make_unique<Impl>(std::move(config))) {}
AppServer::~AppServer() = default;

void AppServer::migrate() {
  // Servers started together on one database (a restart of the balanced servers, a failover) take
  // turns here, for their start alone: each step below reads the database as the one before left it
  // and changes only what it lacks, so the second start changes nothing and the servers already
  // serving see none of it. The turn is the owner's, on a connection of its own, let go at the end.
  const SessionLock turn(impl_->config.databaseDsn, srvdetail::kStartTurn,
                         [] { std::clog << "start: another server is starting on this database; waiting for its turn\n"; });
  Migrator m(impl_->owner);
  for (const auto& f : m.apply(impl_->config.schemaDir, "schema")) std::clog << "schema: applied " << f << '\n';
  applyMappingMigration(impl_->owner);
  // Keys and indexes over tables that only the mapping creates come after it.
  const std::string pos = impl_->config.schemaDir + "/pos";
  if (std::filesystem::is_directory(pos))
    for (const auto& f : m.apply(pos, "pos")) std::clog << "schema (after mapping): applied " << f << '\n';
  // A file after the keys' conversion may add a table with a 32-bit key: it is made 64-bit here (a
  // read of the catalog where nothing is left).
  Migrator::step(impl_->owner, "SELECT public.chaves_de_64_bits()", "chaves de 64 bits");
  // Every table whose key the database draws from its network's count, the ones that file or the
  // mapping added among them (a table the mapping makes takes its sequence's default until here).
  Migrator::step(impl_->owner, "SELECT sigilo.guarda_chaves_das_tabelas()", "chaves guardadas pelo banco");
  // A network's code is its registration's, drawn as its space is.
  Migrator::step(impl_->owner, "SELECT sigilo.numera_redes_no_cadastro()", "códigos das redes no cadastro");
  // A shared code list the mapping made at this start counts its changes too, for the server's copy.
  Migrator::step(impl_->owner, "SELECT sigilo.versiona_auxiliares()", "versão das tabelas auxiliares");
  // The national tables as the program ships them, where they are new to this database.
  for (const auto& t : tabelas::CarregaDoPrograma(impl_->owner)) std::clog << "tabela oficial: carregada " << t << '\n';
  if (!impl_->config.seedDir.empty())
    for (const auto& f : m.apply(impl_->config.seedDir, "seed")) std::clog << "seed: applied " << f << '\n';
  // The operator learns at the start of a rate of the IBS or the CBS no act in the tables has fixed yet.
  for (const auto& a : tabelas::AliquotasQueFaltam(impl_->owner)) std::clog << "AVISO: " << a << '\n';
  impl_->grantSqlRole();
  impl_->grantLoginRole();
  impl_->checkPrivileges();
}

int AppServer::bind() {
  auto& c = impl_->config;
  impl_->port = impl_->http->listenOn(c.listen, c.port);
  if (impl_->port <= 0) throw std::runtime_error("cannot listen on " + c.listen + ":" + std::to_string(c.port));
  impl_->startHousekeeping();
  return impl_->port;
}

std::uint64_t AppServer::hashesChecked() const { return impl_->credentialChecks + passwordHashesChecked(); }

void AppServer::serve() { impl_->http->serveLoop(); }
void AppServer::stop() { impl_->http->stopLoop(); }

}  // namespace qvserver
