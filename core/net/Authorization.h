#pragma once
// TAuthorization: the one program-wide session on the maker's web API (bearer access token and
// refresh token). Workers use it too, so every member is guarded.

#include <mutex>
#include <string>

#include "platform/http/HttpClient.h"

namespace qv::core {

struct TLoginUsuario {
  std::string Empresa;  // the company's CNPJ
  std::string Login;
  std::string Senha;
};

// The web API's error body; missing members stay empty.
struct TError {
  std::string code;
  std::string message;
  std::string value;
  std::string formatted;  // the "formatted" object as JSON text
  static TError De(const std::string& corpo);
};

class TAuthorization {
 public:
  // The web API's base address; empty takes the configured one.
  explicit TAuthorization(std::string baseUrl = {});

  // Posts the login to /sessions and keeps both tokens; a refusal raises "<code> - <message>".
  void CreateSession(const TLoginUsuario& login);
  // "Bearer " + the access token, the value of the Authorization header.
  std::string AccessToken() const;
  std::string AccessTokenWithoutBearer() const;
  // Posts {"token": refresh token} to /refresh and replaces both tokens; a refusal raises like CreateSession.
  void RefreshSession();

  // A request to the web API with the bearer token; a 401 or 403 renews the session once and repeats.
  qv::platform::HttpResponse Executa(const std::string& metodo, const std::string& caminho,
                                     const std::string& corpo = {}, const std::string& accept = "application/json");

  std::string Base() const;

 private:
  void GuardaTokens(const qv::platform::HttpResponse& r);
  qv::platform::HttpResponse Post(const std::string& caminho, const std::string& corpo) const;

  std::string baseUrl_;
  mutable std::mutex mutex_;
  std::string access_;
  std::string refresh_;
};

// The program's one session, created on first use.
TAuthorization& GetAuthorization();

}  // namespace qv::core
