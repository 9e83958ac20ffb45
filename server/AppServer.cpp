#include "server/AppServer.h"

#include "server/Connections.h"
#include "server/Database.h"
#include "server/GuessGuard.h"
#include "server/LoginResource.h"
#include "server/MappingMigration.h"
#include "server/HttpServers.h"
#include "server/LoopServer.h"
#include "server/Migrator.h"
#include "server/RecoveryMail.h"
#include "platform/data/Base64.h"
#include "platform/http/Descompactar.h"
#include "platform/text/PasswordHash.h"
#include "platform/text/Texto.h"
#include "server/RequestTimes.h"
#include "server/Requests.h"
#include "server/Sessions.h"
#include "server/StatementCheck.h"
#include "server/TenanciaResource.h"
#include "server/taxfiles/TaxFileResources.h"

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
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace qvserver {

namespace srvdetail {

// Secure ciphers of TLS 1.2 only: forward secrecy (ECDHE) and authenticated encryption (GCM,
// ChaCha20). TLS 1.3 suites are all of that kind already.
const char* const kTls12Ciphers = "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
                                  "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305:"
                                  "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256";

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

// The coding a search's answer goes in, from the request's Accept-Encoding (RFC 9110 12.5.3): of
// zstd (RFC 8878) and gzip (RFC 1952), the one listed (or taken by "*") at the higher weight, zstd
// on a tie, as it is smaller and quicker at both ends; none when neither is taken above weight zero.
enum class Coding { None, Zstd, Gzip };

Coding chosenCoding(const httplib::Request& req) {
  const std::string value = req.get_header_value("Accept-Encoding");
  // Weights in thousandths; -1 while not listed.
  int zstd = -1, gzip = -1, any = -1;
  std::size_t start = 0;
  while (start <= value.size()) {
    const std::size_t end = std::min(value.find(',', start), value.size());
    std::string item = value.substr(start, end - start);
    start = end + 1;
    std::string weight;
    if (const auto semi = item.find(';'); semi != std::string::npos) {
      weight = item.substr(semi + 1);
      item.resize(semi);
    }
    const auto trim = [](std::string& t) {
      t.erase(0, t.find_first_not_of(" \t"));
      t.erase(t.find_last_not_of(" \t") + 1);
    };
    trim(item);
    trim(weight);
    std::transform(item.begin(), item.end(), item.begin(), [](unsigned char c) { return std::tolower(c); });
    // "q=0.5" is 500; "q=1", no weight or one we cannot read, 1000; "q=0", "q=0.000" refuse.
    int q = 1000;
    if (weight.size() >= 3 && (weight[0] == 'q' || weight[0] == 'Q') && weight[1] == '=') {
      const std::string n = weight.substr(2);
      if (!n.empty() && n[0] == '0') {
        q = 0;
        int scale = 100;
        for (std::size_t i = 2; i < n.size() && i < 5 && n[1] == '.' && std::isdigit(static_cast<unsigned char>(n[i]));
             ++i, scale /= 10)
          q += (n[i] - '0') * scale;
      }
    }
    if (item == "zstd") zstd = q;
    else if (item == "gzip") gzip = q;
    else if (item == "*") any = q;
  }
  if (zstd < 0) zstd = any;
  if (gzip < 0) gzip = any;
  if (zstd <= 0 && gzip <= 0) return Coding::None;
  return zstd >= gzip ? Coding::Zstd : Coding::Gzip;
}

// The coding a large answer is compressed in as its rows are written.
AnswerCoding answerCoding(const httplib::Request& req) {
  switch (chosenCoding(req)) {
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
  switch (chosenCoding(req)) {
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

// Whether the client of a request has hung up: a peek that reads the end of its stream. Asked only
// while a statement runs long.
bool clientGone(const std::string& address, int port, int serverPort) {
  for (const auto& s : clientSockets(serverPort)) {
    if (s.port != port || s.address != address) continue;
    char b;
    const auto n = recv(s.fd, &b, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
  }
  return false;
}

DatabaseLimits limitsOf(const ServerConfig& c, int poolSize, int share = 0) {
  DatabaseLimits l;
  l.poolSize = poolSize;
  l.share = share;
  // A connection in use is free again within the statement time-out, so no request waits longer.
  l.poolWait = std::chrono::seconds(std::min(c.poolWait, c.statementTimeout));
  l.statementTimeout = std::chrono::seconds(c.statementTimeout);
  l.maxRows = c.maxRows;
  l.maxBytes = c.maxAnswer;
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
  // The same SQL of a session not yet logged in, as the role that reads the auxiliary tables,
  // companies and networks and inserts a self-registered company's rows. A pool of its own: what
  // anyone holding the workstations' credential may send before a login cannot fill the other.
  std::unique_ptr<Database> loginPool;
  Database* preLogin = nullptr;
  std::unique_ptr<LoopServer> http;
  int port = 0;

  std::atomic<std::uint64_t> credentialChecks{0};
  std::mutex authMutex;
  std::set<std::string> verifiedCredentials;  // SHA-256 of "user:password" already checked by PBKDF2
  std::map<std::string, std::shared_future<bool>> checking;  // the same, being checked now
  // Wrong guesses of the server credential per client address, and of login passwords per login
  // and per address. An address counts more freely: several workstations may share one.
  GuessGuard credentialGuesses{{30, 100, std::chrono::seconds(1), std::chrono::seconds(60), std::chrono::minutes(15)}};
  GuessGuard addressGuesses{{30, 100, std::chrono::seconds(1), std::chrono::seconds(60), std::chrono::minutes(15)}};
  GuessGuard userGuesses{GuessGuard::Rules{}};
  // Recoveries asked for: each mails a code, so a few an hour per login, more per address.
  GuessGuard recoveryUserGuesses{{3, 10, std::chrono::seconds(60), std::chrono::seconds(900), std::chrono::minutes(60)}};
  GuessGuard recoveryAddressGuesses{{20, 100, std::chrono::seconds(60), std::chrono::seconds(900), std::chrono::minutes(60)}};
  RecoveryMail recoveryMail;

  Sessions sessions;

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
    // as pg_catalog comes first on every search path.
    const std::string sql =
        "SELECT EXISTS (SELECT FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
        "WHERE p.proname = " + sqlLiteral(name) + (schema.empty() ? std::string() : " AND n.nspname = " + sqlLiteral(schema)) +
        " AND n.nspname NOT LIKE 'pg\\_%' AND n.nspname NOT IN ('information_schema', 'sigilo', 'tenancia', 'chaves')"
        // A generation's session lock is the server's to take and let go around the generation: a
        // request holding it would keep its company's tax files waiting past the request.
        " AND p.proname NOT IN ('trava_geracao', 'solta_geracao')"
        " AND p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user)"
        " AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e'))" +
        (schema.empty() ? " AND NOT EXISTS (SELECT FROM pg_proc q WHERE q.pronamespace = 'pg_catalog'::regnamespace AND "
                          "q.proname = " + sqlLiteral(name) + ")"
                        : std::string());
    const auto found = owner.consulta({{sql, false}});
    if (!found[0]["linhas"][0][0].get<bool>()) return false;
    std::lock_guard<std::mutex> lock(ownMutex);
    ownFunctions.insert(key);
    return true;
  }
  void check(const std::vector<Statement>& batch, Endpoint endpoint) {
    checkBatch(batch, endpoint, [this](const std::string& schema, const std::string& name) { return ownFunction(schema, name); });
  }

  explicit Impl(ServerConfig c)
      : config(std::move(c)),
        owner(config.databaseDsn, srvdetail::limitsOf(config, 4)),
        recoveryMail(config.mail) {
    if (!config.databaseSqlDsn.empty())
      sqlPool = std::make_unique<Database>(config.databaseSqlDsn,
                                           srvdetail::limitsOf(config, config.poolSize, config.poolShare()));
    sql = sqlPool ? sqlPool.get() : &owner;
    if (sqlPool) sqlPool->useReplicas(config.databaseReplicas, std::chrono::seconds(config.replicaLag));
    if (!config.databaseLoginDsn.empty())
      loginPool = std::make_unique<Database>(config.databaseLoginDsn,
                                             srvdetail::limitsOf(config, config.poolLogin, config.poolLoginShare()));
    preLogin = loginPool ? loginPool.get() : sql;
    http = std::make_unique<LoopServer>(loopLimits(), config.tlsCertificate, config.tlsKey, [](SSL_CTX* ctx) {
      SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
      SSL_CTX_set_cipher_list(ctx, srvdetail::kTls12Ciphers);
    });
    if (!http->is_valid()) throw std::runtime_error("cannot start the HTTP server (TLS certificate or key?)");
    routes();
    sessions.setStore(sessionStore());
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
      const auto idle = std::chrono::duration_cast<std::chrono::seconds>(Sessions::kLoggedIdle).count();
      owner.executa({{"INSERT INTO sigilo.sessao (ses_ds_hash, usu_cd_usuario, emp_cd_empresa, red_cd_rede) VALUES (" +
                          sqlLiteral(hash) + ", " + std::to_string(l.usuario) + ", " + std::to_string(l.empresa) + ", " +
                          std::to_string(l.rede) + ") ON CONFLICT (ses_ds_hash) DO UPDATE SET usu_cd_usuario = "
                          "EXCLUDED.usu_cd_usuario, emp_cd_empresa = EXCLUDED.emp_cd_empresa, red_cd_rede = "
                          "EXCLUDED.red_cd_rede, ses_ts_uso = now()",
                      false},
                     {"DELETE FROM sigilo.sessao WHERE ses_ts_uso < now() - interval '" + std::to_string(idle) +
                          " seconds'",
                      false}},
                    ctx);
    };
    s.find = [this](const std::string& hash, std::chrono::seconds idle) -> std::optional<SessionLogin> {
      const auto answer = owner.consulta(
          {{"SELECT usu_cd_usuario, emp_cd_empresa, red_cd_rede FROM sigilo.sessao WHERE ses_ds_hash = " +
                sqlLiteral(hash) + " AND ses_ts_uso > now() - interval '" + std::to_string(idle.count()) + " seconds'",
            false}});
      const auto& linhas = answer[0]["linhas"];
      if (linhas.empty()) return std::nullopt;
      return SessionLogin{linhas[0][0].get<std::int64_t>(), linhas[0][1].get<std::int64_t>(),
                          linhas[0][2].get<std::int64_t>()};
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
    l.backlog = config.listenBacklog;
    l.maxBody = config.maxBody;
    const int standbys = static_cast<int>(config.databaseReplicas.size());
    l.workers = std::min(config.threads, config.poolSize * (1 + standbys) + config.poolLogin + 4);
    // The password checks of logins (and of their recovery) on half the processors at most.
    l.slowWorkers = std::min(config.threads, std::max(2, static_cast<int>(std::thread::hardware_concurrency() / 2)));
    l.slowLane = [](std::string_view line) { return line.find("/login/") != std::string_view::npos; };
    l.timing = config.serverTiming;
    return l;
  }

  // A wrong user name costs the same PBKDF2 work as a wrong password, so the answer's time does
  // not tell which of the two was wrong.
  // A credential already checked passes at once; any other waits out the address's earlier wrong
  // guesses (`wait` > 0, nothing checked) before its password is checked.
  bool authorised(const httplib::Request& req, std::chrono::seconds& wait) {
    wait = std::chrono::seconds(0);
    auto header = req.get_header_value("Authorization");
    if (header.rfind("Basic ", 0) != 0) return false;  // no guess made: nothing to slow
    const auto decoded = qv::data::base64::Decode(std::string_view(header).substr(6));
    if (!decoded) return false;
    const std::string& pair = *decoded;
    auto colon = pair.find(':');
    if (colon == std::string::npos) return false;
    const std::string user = pair.substr(0, colon), password = pair.substr(colon + 1);
    const bool userMatches = qv::text::constantTimeEquals(user, config.authUser);
    const std::string key = qv::text::Sha256Hex(pair);
    if (userMatches) {
      std::lock_guard lock(authMutex);
      if (verifiedCredentials.count(key)) return true;
    }
    wait = credentialGuesses.wait(req.remote_addr);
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
    std::lock_guard lock(codesMutex);
    if (codes.count(code)) return true;
    auto now = std::chrono::steady_clock::now();
    if (now - codesLoaded < std::chrono::seconds(1)) return false;
    codesLoaded = now;
    auto answer = owner.consulta({{"SELECT codigo FROM public.servidor_aplicacao", false}});
    codes.clear();
    for (const auto& row : answer[0]["linhas"]) codes.insert(row[0].get<long>());
    return codes.count(code) > 0;
  }

  ClientGone gone(const httplib::Request& req) const {
    return [address = req.remote_addr, port = req.remote_port, serverPort = this->port] {
      return srvdetail::clientGone(address, port, serverPort);
    };
  }

  // The program's SQL never runs under a session other than the one it was composed for: a request whose
  // session the server no longer knows (idle past its time, or its records gone) is refused, nothing run,
  // and the answer carries the new session (before a login the client repeats the request on it).
  static bool sessionLost(const httplib::Request& req, httplib::Response& res) {
    const std::string sent = req.get_header_value(kSessionHeader);
    if (sent.empty() || sent == sessionOf(res)) return false;
    sendJson(res, 401, {{"erro", "Sua sessão no servidor expirou. Entre no sistema de novo."}, {"sessao", "expirada"}});
    return true;
  }

  // Whose share of its pool a request takes: its login's company, or before a login its address (the
  // two pools apart, so the numbers never meet).
  static std::uint64_t holder(const httplib::Request& req, const std::optional<SessionLogin>& login) {
    if (login) return static_cast<std::uint64_t>(login->empresa) | (std::uint64_t{1} << 63);
    return std::hash<std::string>{}(req.remote_addr) | 1;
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
    } catch (const StatementError& e) {
      sendJson(res, 422, {{"erro", e.what()}, {"indice", e.index}, {"sqlstate", e.sqlState}});
    } catch (const AnswerTooLarge& e) {
      sendJson(res, 422, {{"erro", e.what()}, {"sqlstate", "54000"}});
    } catch (const RequestOverBudget& e) {
      sendJson(res, 422, {{"erro", e.what()}, {"sqlstate", e.sqlState}});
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
    } catch (const DatabaseBusy& e) {
      sendError(res, 503, e.what());
    } catch (const DatabaseUnavailable& e) {
      sendError(res, 503, e.what());
    } catch (const std::exception&) {
      sendError(res, 500, "erro interno do servidor");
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
      if (!authorised(req, wait)) {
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
        auto batch = readBatch(parseBody(req.body));
        check(batch, Endpoint::Consulta);
        // The answer may be hundreds of megabytes: past one it is kept on disk and sent from there.
        res.status = 200;
        // The program's role once the session is logged in, the pre-login role before that.
        const auto login = sessions.login(sessionOf(res));
        const ReadContext context{login ? login->empresa : 0, login ? login->rede : 0, login ? login->usuario : 0,
                                  login ? sessionHash(sessionOf(res)) : std::string()};
        srvdetail::sendAnswer(req, res,
                              (login ? *sql : *preLogin).consultaAnswer(batch, gone(req), login ? &context : nullptr,
                                                                         holder(req, login), srvdetail::answerCoding(req)));
      });
    });
    http->Post(prefix + "antigoservidor/executa", [this](const httplib::Request& req, httplib::Response& res) {
      guarded(req, res, [&] {
        if (sessionLost(req, res)) return;
        auto body = parseBody(req.body);
        auto batch = readBatch(body);
        check(batch, Endpoint::Executa);
        WriteContext ctx;
        ctx.empresa = intMember(body, "empresa");
        ctx.maquina = intMember(body, "maquina");
        ctx.usuario = intMember(body, "usuario");
        ctx.modulo = textMember(body, "modulo");
        // A logged session writes for its own login's company, network and user, whatever the body
        // says; before a login there is no one to write for but the company being registered.
        const auto login = sessions.login(sessionOf(res));
        if (login) {
          ctx.empresa = login->empresa;
          ctx.rede = login->rede;
          ctx.usuario = login->usuario;
          ctx.sessao = sessionHash(sessionOf(res));
        }
        auto counts = (login ? *sql : *preLogin).executa(batch, ctx, gone(req), holder(req, login));
        sendJson(res, 200, {{"ok", true}, {"linhas", counts}});
      });
    });
    registerLoginResource(
        *http, prefix, owner,
        [this](const httplib::Request& req, httplib::Response& res, const std::function<void()>& handler) {
          guarded(req, res, handler);
        },
        LoginGuards{userGuesses, addressGuesses, recoveryUserGuesses, recoveryAddressGuesses}, sessions, recoveryMail);
    registerTenanciaResource(*http, prefix, owner, [this](const httplib::Request& req, httplib::Response& res,
                                                          const std::function<void()>& handler) { guarded(req, res, handler); });
    registerTaxFileResources(
        *http, prefix,
        TaxFileServices{*sql, sessions, config,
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
    owner.script("SELECT public.concede_acesso_pre_login(" + sqlLiteral(role) + ")", "grants of the pre-login role");
  }

  // What the program's role may do is the schema's own function too, given at every start from
  // nothing: rights by each table's class (under a row rule, shared reference, the server's own), the
  // row rules, no DDL. It stops the start on a table of no class, naming it.
  void grantSqlRole() {
    if (!sqlPool) return;
    auto who = sqlPool->consulta({{"SELECT current_user", false}});
    const std::string role = who[0]["linhas"][0][0].get<std::string>();
    auto me = owner.consulta({{"SELECT current_user", false}});
    if (me[0]["linhas"][0][0].get<std::string>() == role)
      throw std::runtime_error("database_sql must name a role other than the schema owner");
    owner.script("SELECT public.concede_acesso_programa(" + sqlLiteral(role) + ")", "row rules of the SQL role");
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
                                 "(psql -v dono=<owner> -f server/privilegios.sql <database>)");
    }
  }
};

AppServer::AppServer(ServerConfig config) : impl_(std::make_unique<Impl>(std::move(config))) {}
AppServer::~AppServer() = default;

void AppServer::migrate() {
  Migrator m(impl_->owner);
  for (const auto& f : m.apply(impl_->config.schemaDir, "schema")) std::clog << "schema: applied " << f << '\n';
  applyMappingMigration(impl_->owner);
  // Keys and indexes over tables that only the mapping creates come after it.
  const std::string pos = impl_->config.schemaDir + "/pos";
  if (std::filesystem::is_directory(pos))
    for (const auto& f : m.apply(pos, "pos")) std::clog << "schema (after mapping): applied " << f << '\n';
  if (!impl_->config.seedDir.empty())
    for (const auto& f : m.apply(impl_->config.seedDir, "seed")) std::clog << "seed: applied " << f << '\n';
  impl_->grantSqlRole();
  impl_->grantLoginRole();
  impl_->checkPrivileges();
}

int AppServer::bind() {
  auto& c = impl_->config;
  impl_->port = impl_->http->listenOn(c.listen, c.port);
  if (impl_->port <= 0) throw std::runtime_error("cannot listen on " + c.listen + ":" + std::to_string(c.port));
  return impl_->port;
}

std::uint64_t AppServer::hashesChecked() const { return impl_->credentialChecks + passwordHashesChecked(); }

void AppServer::serve() { impl_->http->serveLoop(); }
void AppServer::stop() { impl_->http->stopLoop(); }

}  // namespace qvserver
