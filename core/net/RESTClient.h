#pragma once
// TRESTClient: the connection settings of one REST base (server address, port, credentials,
// time-out) and TRESTResponse, what a call gives back.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/HttpClient.h"

namespace qv::core {

struct TRESTResponse {
  long ResponseCode = 0;  // 0 when no answer came (transport error)
  std::string StatusText;
  std::string BodyAsString;
  qv::platform::HttpHeaders Headers;
  qv::platform::HttpFailure Falha = qv::platform::HttpFailure::None;
  std::string ErroTransporte;

  bool Sucesso() const { return Falha == qv::platform::HttpFailure::None && ResponseCode >= 200 && ResponseCode < 300; }
};

class TRESTClient {
 public:
  TRESTClient(std::string baseUrl, int porta);
  // Base URL with scheme and host ("https://host"); the port comes apart.
  const std::string& BaseUrl() const { return baseUrl_; }
  // For a base that comes from a setting read again before each call.
  void SetBaseUrl(std::string baseUrl);
  int Porta() const { return porta_; }
  // Connect to this address instead of resolving the host; TLS still checks the host name.
  std::string EnderecoFixo;
  std::string Usuario;
  std::string Senha;
  long ReadTimeout = 300000;
  long ConnectTimeout = 30000;
  std::string CaFile;
  // Asks for compressed answers on loopback too (off loopback they are always asked).
  bool ComprimeSempre = false;
  // Follows 3xx answers with a Location (same method and body), as some REST services require.
  bool SeguirRedirecionamentos = false;

  // "scheme://host:port" + path.
  std::string Url(const std::string& caminho) const;
  // `aoReceber`: each piece of a successful answer's body as it arrives (see HttpRequest::onBodyPiece).
  TRESTResponse Executa(const std::string& metodo, const std::string& caminho, const std::string& corpo,
                        const qv::platform::HttpHeaders& cabecalhos,
                        const std::function<bool(std::string_view, std::size_t)>& aoReceber = {}) const;

 private:
  std::string baseUrl_;
  int porta_;
};

}  // namespace qv::core
