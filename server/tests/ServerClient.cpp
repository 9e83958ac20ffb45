/*
 * Sends requests to the application server over one HTTP client and turns the replies into plain
 * structs. `consulta`, `executa` and `cadeia` only build a JSON body and hand it to `post`. `get`
 * and `post` send the stored session and position and then store what the reply brings, so each
 * call depends on the ones before it on the same object. `postAsSent` sends the session but takes
 * nothing back from the reply.
 */
#include "server/tests/ServerClient.h"

#include "tests/support/TestEnv.h"

#include <httplib.h>

#include <fstream>

namespace qvtest {

// On the fixture's server, logged in as the program is past its login window.
ServerClient::ServerClient(const ServerEnv& env)
    : ServerClient(env.host, env.port, env.code, env.user, env.password) {
  // Assigned in the body because a delegating constructor can't initialize members itself.
  session = loggedSession(env);
}

ServerClient::ServerClient(const std::string& host, int port, int code, const std::string& user,
                           const std::string& password, const std::string& caFile)
    : prefix("/quorvane/srv" + std::to_string(code) + "/"),
      http_(caFile.empty() ? std::make_unique<httplib::Client>(host, port)
                           : std::make_unique<httplib::Client>("https://" + host + ":" + std::to_string(port))) {
  if (!caFile.empty()) {
    http_->set_ca_cert_path(caFile.c_str());
    http_->enable_server_certificate_verification(true);
  }
  http_->set_basic_auth(user.c_str(), password.c_str());
  http_->set_keep_alive(true);
  http_->set_tcp_nodelay(true);
  http_->set_read_timeout(60);
}

// Defined here, where `httplib::Client` is complete: the header only declares it, and `unique_ptr`
// can't delete an incomplete type.
ServerClient::~ServerClient() = default;

void ServerClient::readTimeout(std::chrono::milliseconds wait) { http_->set_read_timeout(wait); }

namespace {
// Whether the position `a` lies past `b` ("16/B374D848": two hexadecimal halves).
bool past(const std::string& a, const std::string& b) {
  // Compared as numbers, high half first, since text order would put "9/0" after "16/0". Text
  // without a slash, such as an empty position, counts as 0/0; halves that aren't hexadecimal make
  // `stoull` throw.
  auto halves = [](const std::string& t) {
    const auto slash = t.find('/');
    if (slash == std::string::npos) return std::pair<unsigned long long, unsigned long long>{0, 0};
    return std::pair{std::stoull(t.substr(0, slash), nullptr, 16), std::stoull(t.substr(slash + 1), nullptr, 16)};
  };
  return halves(a) > halves(b);
}
}  // namespace

void ServerClient::keepPosition(const std::string& answered) {
  if (!answered.empty() && past(answered, position)) position = answered;
}

ServerClient::Answer ServerClient::finish(int status, const std::string& body, const std::string& sessionHeader) {
  Answer a;
  a.status = status;
  // With exceptions off, a body that isn't JSON becomes a discarded value and the status can still
  // be checked.
  a.body = nlohmann::json::parse(body, nullptr, false);
  a.session = sessionHeader;
  // Taken whatever the status: a 401 that hands over a new session replaces the old id, so a test
  // that wants to repeat the old one must set it again.
  if (!sessionHeader.empty()) session = sessionHeader;
  return a;
}

ServerClient::Answer ServerClient::get(const std::string& resource) {
  httplib::Headers h;
  if (!session.empty()) h.emplace("SecaoID", session);
  if (!position.empty()) h.emplace("SecaoPosicao", position);
  auto r = http_->Get((prefix + resource).c_str(), h);
  // No HTTP reply at all, as on a failed connection or a timeout: session and position stay as
  // they were.
  if (!r) return Answer{-1, nullptr, ""};
  keepPosition(r->get_header_value("SecaoPosicao"));
  auto a = finish(r->status, r->body, r->get_header_value("SecaoID"));
  a.retryAfter = r->get_header_value("Retry-After");
  return a;
}

ServerClient::Answer ServerClient::post(const std::string& resource, const std::string& body) {
  httplib::Headers h;
  if (!session.empty()) h.emplace("SecaoID", session);
  if (!position.empty()) h.emplace("SecaoPosicao", position);
  // Goes with `executa` and `cadeia` too, as they pass through here, but not with `get`.
  if (!lane.empty()) h.emplace("Faixa", lane);
  auto r = http_->Post((prefix + resource).c_str(), h, body, "application/json");
  if (!r) return Answer{-1, nullptr, ""};
  keepPosition(r->get_header_value("SecaoPosicao"));
  auto a = finish(r->status, r->body, r->get_header_value("SecaoID"));
  a.timing = r->get_header_value("Server-Timing");
  a.retryAfter = r->get_header_value("Retry-After");
  return a;
}

ServerClient::Wire ServerClient::postAsSent(const std::string& resource, const std::string& body,
                                            const std::string& acceptEncoding) {
  httplib::Headers h{{"Accept-Encoding", acceptEncoding}};
  if (!session.empty()) h.emplace("SecaoID", session);
  http_->set_decompress(false);
  auto r = http_->Post((prefix + resource).c_str(), h, body, "application/json");
  // Restored because `get` and `post` share this client and need decoded text to parse.
  http_->set_decompress(true);
  if (!r) return Wire{-1, "", "", ""};
  return Wire{r->status, r->body, r->get_header_value("Content-Encoding"), r->get_header_value("Transfer-Encoding")};
}

ServerClient::Answer ServerClient::consulta(const std::vector<std::string>& sqls) {
  // Starts as an array so that an empty `sqls` still sends "comandos": [].
  nlohmann::json b = {{"comandos", nlohmann::json::array()}};
  for (const auto& s : sqls) b["comandos"].push_back({{"sql", s}});
  return post("antigoservidor/consulta", b.dump());
}

ServerClient::Answer ServerClient::executa(const std::vector<std::string>& sqls, const std::string& pedido) {
  nlohmann::json b = {{"empresa", 1}, {"maquina", 1}, {"usuario", 1}, {"modulo", "TTeste"},
                      {"comandos", nlohmann::json::array()}};
  for (const auto& s : sqls) b["comandos"].push_back({{"sql", s}});
  // Left out when empty, rather than sent as an empty string.
  if (!pedido.empty()) b["pedido"] = pedido;
  return post("antigoservidor/executa", b.dump());
}

ServerClient::Answer ServerClient::cadeia(const nlohmann::json& comandos) {
  const nlohmann::json b = {{"empresa", 1}, {"maquina", 1}, {"usuario", 1}, {"modulo", "TTeste"}, {"comandos", comandos}};
  return post("antigoservidor/cadeia", b.dump());
}

bool keysFromServerOnly(const ServerEnv& env) {
  std::ifstream f(env.dir + "/server.json");
  // A missing or malformed file yields a discarded value, which is not an object and so gives
  // true; `value` would throw on it.
  const auto settings = nlohmann::json::parse(f, nullptr, false);
  // Left out, it is the server's default: on.
  return !settings.is_object() || settings.value("chaves_so_do_servidor", true);
}

}  // namespace qvtest
