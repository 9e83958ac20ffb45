/*
 * Keeps one bearer session with the web API and sends requests under it. CreateSession and
 * RefreshSession both go through Post, hand a refused answer to Recusa and otherwise let
 * GuardaTokens store the token pair. Executa reads the access token back for each request and, on
 * a 401 or 403, calls RefreshSession before trying again, so a session has to be created first.
 * The mutex covers the two tokens alone and is not held during network calls.
 */
#include "core/net/Authorization.h"

#include <nlohmann/json.hpp>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/net/Configuracao.h"
#include "platform/text/JsonExterno.h"

namespace qv::core {

namespace detail_authorization {

// Strings come back without JSON quotes and other values as JSON text, so a numeric code 12 reads
// "12". The contains test must come first: operator[] on a const object requires the key to exist.
std::string Membro(const nlohmann::json& j, const char* nome) {
  if (!j.contains(nome)) return {};
  const auto& v = j[nome];
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return {};
  return v.dump();
}

// A transport failure has no error body to read, so it is raised apart from an HTTP refusal. A 503
// whose body is not a JSON object gives "503 - ", the status standing in for the missing code.
[[noreturn]] void Recusa(const qv::platform::HttpResponse& r) {
  if (r.failure != qv::platform::HttpFailure::None)
    API::raiseException("Erro ao acessar o serviço", r.error.empty() ? "Sem resposta" : r.error);
  TError e = TError::De(r.body);
  if (e.code.empty() && e.message.empty()) e.code = std::to_string(r.status);
  throw AppError(e.code + " - " + e.message);
}

}  // namespace detail_authorization

TError TError::De(const std::string& corpo) {
  TError e;
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(corpo);
  if (!j.is_object()) return e;
  e.code = detail_authorization::Membro(j, "code");
  e.message = detail_authorization::Membro(j, "message");
  e.value = detail_authorization::Membro(j, "value");
  if (j.contains("formatted") && !j["formatted"].is_null()) e.formatted = j["formatted"].dump();
  return e;
}

TAuthorization::TAuthorization(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}

// Trailing slashes go because callers' paths begin with one: "host/api//" with "/refresh" becomes
// "host/api/refresh".
std::string TAuthorization::Base() const {
  // The program-wide session is made before the settings may be read, so an unset base follows them.
  std::string b = baseUrl_.empty() ? ConfiguracaoRedeAtual().webApiUrl : baseUrl_;
  while (!b.empty() && b.back() == '/') b.pop_back();
  return b;
}

qv::platform::HttpResponse TAuthorization::Post(const std::string& caminho, const std::string& corpo) const {
  qv::platform::HttpRequest req{.method = "POST", .url = Base() + caminho, .body = corpo};
  req.headers.emplace("Content-Type", "application/json");
  req.headers.emplace("Accept", "application/json");
  return qv::platform::httpPerform(req);
}

void TAuthorization::GuardaTokens(const qv::platform::HttpResponse& r) {
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(r.body);
  const std::string access = j.is_object() ? detail_authorization::Membro(j, "accessToken") : std::string{};
  const std::string refresh = j.is_object() ? detail_authorization::Membro(j, "refreshToken") : std::string{};
  // Raised before the lock and the assignments, so an answer without an access token leaves the
  // stored pair as it was.
  if (access.empty()) API::raiseException("Erro ao acessar o serviço", "Resposta sem token de acesso");
  std::lock_guard lock(mutex_);
  access_ = access;
  refresh_ = refresh;
}

void TAuthorization::CreateSession(const TLoginUsuario& login) {
  const nlohmann::json corpo{{"Empresa", login.Empresa}, {"Login", login.Login}, {"Senha", login.Senha}};
  // With the replace handler, bytes that are not valid UTF-8 become U+FFFD; the default handler
  // would throw from dump.
  const auto r = Post("/sessions", corpo.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (!r.ok()) detail_authorization::Recusa(r);
  GuardaTokens(r);
}

void TAuthorization::RefreshSession() {
  std::string token;
  {
    // The lock ends with this block. GuardaTokens takes the same non-recursive mutex later, so
    // holding it through the call would deadlock.
    std::lock_guard lock(mutex_);
    token = refresh_;
  }
  const auto r = Post("/refresh", nlohmann::json{{"token", token}}.dump());
  if (!r.ok()) detail_authorization::Recusa(r);
  GuardaTokens(r);
}

std::string TAuthorization::AccessToken() const { return "Bearer " + AccessTokenWithoutBearer(); }

std::string TAuthorization::AccessTokenWithoutBearer() const {
  std::lock_guard lock(mutex_);
  return access_;
}

qv::platform::HttpResponse TAuthorization::Executa(const std::string& metodo, const std::string& caminho,
                                                   const std::string& corpo, const std::string& accept) {
  // Builds the request anew at each call, so the repeat picks up the token that RefreshSession has
  // just stored.
  auto uma = [&] {
    qv::platform::HttpRequest req{.method = metodo, .url = Base() + caminho, .body = corpo};
    req.headers.emplace("Authorization", AccessToken());
    req.headers.emplace("Accept", accept);
    if (!corpo.empty()) req.headers.emplace("Content-Type", "application/json");
    return qv::platform::httpPerform(req);
  };
  auto r = uma();
  // A session the web API no longer takes answers 401, or 403 on some routes: renewed once.
  if (r.failure == qv::platform::HttpFailure::None && (r.status == 401 || r.status == 403)) {
    // A refused renewal throws from here, and the caller gets that exception instead of the 401.
    // If the repeat is refused too, its response is returned as it is.
    RefreshSession();
    r = uma();
  }
  return r;
}

TAuthorization& GetAuthorization() {
  static TAuthorization unica;
  return unica;
}

}  // namespace qv::core
