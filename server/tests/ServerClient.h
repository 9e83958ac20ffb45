#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>

namespace httplib {
class Client;
}

namespace qvtest {

struct ServerEnv;

// A test client of the application server: basic authentication and the session id header.
class ServerClient {
 public:
  explicit ServerClient(const ServerEnv& env);
  // Given `caFile` (PEM), over HTTPS, checking the server's certificate against it and `host`.
  ServerClient(const std::string& host, int port, int code, const std::string& user, const std::string& password,
               const std::string& caFile = {});
  ~ServerClient();

  struct Answer {
    int status = 0;
    nlohmann::json body;
    std::string session;
    std::string timing;  // the Server-Timing header, when the server sends one
    std::string retryAfter;
  };

  Answer get(const std::string& resource);
  Answer post(const std::string& resource, const std::string& body);
  Answer consulta(const std::vector<std::string>& sqls);
  // `pedido`: the save's identity, as the program sends it (none: a save without one).
  Answer executa(const std::vector<std::string>& sqls, const std::string& pedido = {});
  // A chain: `comandos` as the request carries them ({"sql","nome","parametros"} each).
  Answer cadeia(const nlohmann::json& comandos);
  // The answer's bytes as they came, not decoded, to a request that sends `acceptEncoding`.
  struct Wire {
    int status = 0;
    std::string body, contentEncoding, transferEncoding;
  };
  Wire postAsSent(const std::string& resource, const std::string& body, const std::string& acceptEncoding);

  // How long an answer is waited for (60 s unless set): a shorter wait leaves a request unanswered.
  void readTimeout(std::chrono::milliseconds wait);

  std::string session;  // sent when not empty; updated from every answer
  // The lane the program asks for its reads ("longa": a report's), sent as "Faixa" when not empty.
  std::string lane;
  // The session's last commit position, as the program keeps it: sent when not empty, and moved on
  // by each answer that brings a later one.
  std::string position;
  std::string prefix;

 private:
  void keepPosition(const std::string& answered);
  Answer finish(int status, const std::string& body, const std::string& sessionHeader);
  std::unique_ptr<httplib::Client> http_;
};

// Whether the fixture's server keeps keys its own (its setting `chaves_so_do_servidor`): no client
// statement then draws a key, and the key forms of `consulta` are refused.
bool keysFromServerOnly(const ServerEnv& env);

}  // namespace qvtest
