#include "server/AppServer.h"

#include "server/Database.h"
#include "server/LoginResource.h"
#include "server/MappingMigration.h"
#include "server/Migrator.h"
#include "server/PasswordHash.h"
#include "server/TenanciaResource.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "compile with the flags of pkg-config cpp-httplib"
#endif
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <set>
#include <unordered_map>

namespace qvserver {

namespace srvdetail {

const char* const kSessionHeader = "SecaoID";
const std::size_t kMaxSessions = 100000;
const std::chrono::hours kSessionIdle{12};

void sendJson(httplib::Response& res, int status, const nlohmann::json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json; charset=utf-8");
}

void sendError(httplib::Response& res, int status, const std::string& message) {
  sendJson(res, status, {{"erro", message}});
}

std::string base64Decode(const std::string& in) {
  static const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int val = 0, bits = -8;
  for (char c : in) {
    if (c == '=') break;
    auto pos = chars.find(c);
    if (pos == std::string::npos) return {};
    val = (val << 6) + static_cast<int>(pos);
    bits += 6;
    if (bits >= 0) {
      out.push_back(static_cast<char>((val >> bits) & 0xFF));
      bits -= 8;
    }
  }
  return out;
}

std::string newSessionId() {
  unsigned char b[16];
  if (RAND_bytes(b, sizeof b) != 1) throw std::runtime_error("RAND_bytes failed");
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (unsigned char c : b) {
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s;
}

std::string timestamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// Reads {"comandos":[{"sql":"...","sigilo":bool}, ...]}.
std::vector<Statement> readBatch(const nlohmann::json& body) {
  if (!body.is_object() || !body.contains("comandos") || !body["comandos"].is_array())
    throw std::invalid_argument("o corpo deve ser um objeto com a lista \"comandos\"");
  std::vector<Statement> batch;
  for (const auto& c : body["comandos"]) {
    if (!c.is_object() || !c.contains("sql") || !c["sql"].is_string())
      throw std::invalid_argument("cada comando deve ter o texto \"sql\"");
    Statement s;
    s.sql = c["sql"].get<std::string>();
    if (s.sql.find('\0') != std::string::npos) throw std::invalid_argument("comando com caractere nulo");
    s.secret = c.value("sigilo", false);
    batch.push_back(std::move(s));
  }
  if (batch.empty()) throw std::invalid_argument("a lista \"comandos\" está vazia");
  return batch;
}

std::int64_t intMember(const nlohmann::json& body, const char* name) {
  if (!body.contains(name)) throw std::invalid_argument(std::string("falta o campo \"") + name + "\"");
  const auto& v = body[name];
  if (!v.is_number_integer()) throw std::invalid_argument(std::string("o campo \"") + name + "\" deve ser inteiro");
  return v.get<std::int64_t>();
}

}  // namespace srvdetail

struct AppServer::Impl {
  ServerConfig config;
  Database db;
  std::unique_ptr<httplib::Server> http;
  int port = 0;

  std::mutex authMutex;
  std::set<std::string> verifiedCredentials;  // SHA-256 of "user:password" already checked by PBKDF2

  std::mutex sessionMutex;
  std::unordered_map<std::string, std::chrono::steady_clock::time_point> sessions;

  std::mutex codesMutex;
  std::set<long> codes;
  std::chrono::steady_clock::time_point codesLoaded{};

  explicit Impl(ServerConfig c) : config(std::move(c)), db(config.databaseDsn, config.poolSize) {
    if (config.tls())
      http = std::make_unique<httplib::SSLServer>(config.tlsCertificate.c_str(), config.tlsKey.c_str());
    else
      http = std::make_unique<httplib::Server>();
    if (!http->is_valid()) throw std::runtime_error("cannot start the HTTP server (TLS certificate or key?)");
    routes();
  }

  bool authorised(const httplib::Request& req) {
    auto header = req.get_header_value("Authorization");
    if (header.rfind("Basic ", 0) != 0) return false;
    std::string pair = srvdetail::base64Decode(header.substr(6));
    auto colon = pair.find(':');
    if (colon == std::string::npos) return false;
    const std::string user = pair.substr(0, colon), password = pair.substr(colon + 1);
    if (!constantTimeEquals(user, config.authUser)) return false;
    const std::string key = sha256Hex(pair);
    {
      std::lock_guard lock(authMutex);
      if (verifiedCredentials.count(key)) return true;
    }
    if (!verifyPassword(password, config.authPasswordHash)) return false;
    std::lock_guard lock(authMutex);
    verifiedCredentials.insert(key);
    return true;
  }

  // Answers with the caller's session id, or a new one when it has none or an unknown one.
  void session(const httplib::Request& req, httplib::Response& res) {
    auto now = std::chrono::steady_clock::now();
    std::string id = req.get_header_value(srvdetail::kSessionHeader);
    std::lock_guard lock(sessionMutex);
    auto it = id.empty() ? sessions.end() : sessions.find(id);
    if (it == sessions.end() || now - it->second > srvdetail::kSessionIdle) {
      if (sessions.size() >= srvdetail::kMaxSessions) {
        for (auto s = sessions.begin(); s != sessions.end();)
          s = now - s->second > srvdetail::kSessionIdle ? sessions.erase(s) : std::next(s);
      }
      id = srvdetail::newSessionId();
    }
    sessions[id] = now;
    res.set_header(srvdetail::kSessionHeader, id);
  }

  bool knownCode(long code) {
    std::lock_guard lock(codesMutex);
    if (codes.count(code)) return true;
    auto now = std::chrono::steady_clock::now();
    if (now - codesLoaded < std::chrono::seconds(1)) return false;
    codesLoaded = now;
    auto answer = db.consulta({{"SELECT codigo FROM public.servidor_aplicacao", false}});
    codes.clear();
    for (const auto& row : answer[0]["linhas"]) codes.insert(row[0].get<long>());
    return codes.count(code) > 0;
  }

  template <class Handler>
  void guarded(const httplib::Request& req, httplib::Response& res, Handler handler) {
    try {
      long code = std::stol(req.matches[1].str());
      if (!knownCode(code)) return srvdetail::sendError(res, 404, "servidor desconhecido: " + req.matches[1].str());
      handler();
    } catch (const std::invalid_argument& e) {
      srvdetail::sendError(res, 400, e.what());
    } catch (const nlohmann::json::exception& e) {
      srvdetail::sendError(res, 400, std::string("JSON inválido: ") + e.what());
    } catch (const StatementError& e) {
      srvdetail::sendJson(res, 422, {{"erro", e.what()}, {"indice", e.index}, {"sqlstate", e.sqlState}});
    } catch (const DatabaseUnavailable& e) {
      srvdetail::sendError(res, 503, e.what());
    } catch (const std::exception& e) {
      srvdetail::sendError(res, 500, e.what());
    }
  }

  void routes() {
    using namespace srvdetail;
    const std::string prefix = R"(/quorvane/srv(\d+)/)";
    http->set_payload_max_length(config.maxBody);
    http->set_keep_alive_max_count(10000);
    http->set_keep_alive_timeout(30);
    http->set_read_timeout(300);
    http->set_tcp_nodelay(true);
    const int threads = config.threads;
    http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };

    http->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
      if (!authorised(req)) {
        res.set_header("WWW-Authenticate", "Basic realm=\"Quorvane\"");
        sendError(res, 401, "credencial inválida");
        return httplib::Server::HandlerResponse::Handled;
      }
      session(req, res);
      return httplib::Server::HandlerResponse::Unhandled;
    });
    http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
      if (!res.body.empty()) return;
      switch (res.status) {
        case 404: sendError(res, 404, "recurso desconhecido"); break;
        case 413: sendError(res, 413, "corpo da requisição grande demais"); break;
        default: sendError(res, res.status, "erro " + std::to_string(res.status));
      }
    });
    http->set_logger([](const httplib::Request& req, const httplib::Response& res) {
      // Request line and status only: bodies carry SQL with personal data and passwords.
      std::clog << timestamp() << ' ' << req.method << ' ' << req.path << ' ' << res.status << '\n';
    });

    http->Get(prefix + "servidor", [this](const httplib::Request& req, httplib::Response& res) {
      guarded(req, res, [&] {
        if (!db.ping()) return sendError(res, 503, "banco de dados indisponível");
        sendJson(res, 200, {{"status", "ok"}});
      });
    });
    http->Get(prefix + "servidor_aplicacao", [this](const httplib::Request& req, httplib::Response& res) {
      guarded(req, res, [&] {
        auto answer = db.consulta({{"SELECT codigo, ip, nome_exibicao, porta, codigo_tenante "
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
        auto batch = readBatch(nlohmann::json::parse(req.body));
        sendJson(res, 200, {{"resultados", db.consulta(batch)}});
      });
    });
    http->Post(prefix + "antigoservidor/executa", [this](const httplib::Request& req, httplib::Response& res) {
      guarded(req, res, [&] {
        auto body = nlohmann::json::parse(req.body);
        auto batch = readBatch(body);
        WriteContext ctx;
        ctx.empresa = intMember(body, "empresa");
        ctx.maquina = intMember(body, "maquina");
        ctx.usuario = intMember(body, "usuario");
        if (!body.contains("modulo") || !body["modulo"].is_string())
          throw std::invalid_argument("falta o campo \"modulo\"");
        ctx.modulo = body["modulo"].get<std::string>();
        auto counts = db.executa(batch, ctx);
        sendJson(res, 200, {{"ok", true}, {"linhas", counts}});
      });
    });
    registerLoginResource(*http, prefix, db, [this](const httplib::Request& req, httplib::Response& res,
                                                    const std::function<void()>& handler) { guarded(req, res, handler); });
    registerTenanciaResource(*http, prefix, db, [this](const httplib::Request& req, httplib::Response& res,
                                                       const std::function<void()>& handler) { guarded(req, res, handler); });
  }
};

AppServer::AppServer(ServerConfig config) : impl_(std::make_unique<Impl>(std::move(config))) {}
AppServer::~AppServer() = default;

void AppServer::migrate() {
  Migrator m(impl_->db);
  for (const auto& f : m.apply(impl_->config.schemaDir, "schema")) std::clog << "schema: applied " << f << '\n';
  applyMappingMigration(impl_->db);
  // Keys and indexes over tables that only the mapping creates come after it.
  const std::string pos = impl_->config.schemaDir + "/pos";
  if (std::filesystem::is_directory(pos))
    for (const auto& f : m.apply(pos, "pos")) std::clog << "schema (after mapping): applied " << f << '\n';
  if (!impl_->config.seedDir.empty())
    for (const auto& f : m.apply(impl_->config.seedDir, "seed")) std::clog << "seed: applied " << f << '\n';
}

int AppServer::bind() {
  auto& c = impl_->config;
  if (c.port == 0) {
    impl_->port = impl_->http->bind_to_any_port(c.listen);
  } else {
    impl_->port = impl_->http->bind_to_port(c.listen, c.port) ? c.port : -1;
  }
  if (impl_->port <= 0) throw std::runtime_error("cannot listen on " + c.listen + ":" + std::to_string(c.port));
  return impl_->port;
}

void AppServer::serve() { impl_->http->listen_after_bind(); }
void AppServer::stop() { impl_->http->stop(); }

}  // namespace qvserver
