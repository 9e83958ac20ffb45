#include "core/net/RESTClient.h"

namespace qv::core {

namespace detail_restclient {
// libcurl hands back the status code only; the usual reason phrases for the log lines.
std::string TextoStatus(long status) {
  switch (status) {
    case 0: return "Sem resposta";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 422: return "Unprocessable Entity";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return {};
  }
}
}  // namespace detail_restclient

TRESTClient::TRESTClient(std::string baseUrl, int porta) : porta_(porta) { SetBaseUrl(std::move(baseUrl)); }

void TRESTClient::SetBaseUrl(std::string baseUrl) {
  baseUrl_ = std::move(baseUrl);
  while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

std::string TRESTClient::Url(const std::string& caminho) const {
  std::string u = baseUrl_;
  if (porta_ > 0) u += ":" + std::to_string(porta_);
  if (caminho.empty() || caminho.front() != '/') u += "/";
  return u + caminho;
}

TRESTResponse TRESTClient::Executa(const std::string& metodo, const std::string& caminho, const std::string& corpo,
                                   const qv::platform::HttpHeaders& cabecalhos,
                                   const std::function<bool(std::string_view, std::size_t)>& aoReceber) const {
  qv::platform::HttpRequest req;
  req.onBodyPiece = aoReceber;
  req.method = metodo;
  req.url = Url(caminho);
  req.headers = cabecalhos;
  req.body = corpo;
  req.user = Usuario;
  req.password = Senha;
  req.timeoutMs = ReadTimeout;
  req.connectTimeoutMs = ConnectTimeout;
  req.caFile = CaFile;
  req.pinnedAddress = EnderecoFixo;
  // Off loopback the answers travel compressed: a large search is a seventh of its size in zstd, a
  // tenth in gzip from a server without zstd. On loopback the bytes cost less than the compressing.
  // libcurl decodes either.
  if (qv::platform::UrlParts partes;
      ComprimeSempre || (qv::platform::parseUrl(req.url, partes) && !qv::platform::isLoopbackHost(partes.host)))
    req.acceptEncoding = "zstd, gzip";
  qv::platform::HttpResponse r =
      SeguirRedirecionamentos ? qv::platform::httpPerformFollowing(req) : qv::platform::httpPerform(req);
  TRESTResponse out;
  out.ResponseCode = r.failure == qv::platform::HttpFailure::None ? r.status : 0;
  out.StatusText = detail_restclient::TextoStatus(out.ResponseCode);
  out.BodyAsString = std::move(r.body);  // an answer of megabytes is not copied
  out.Headers = std::move(r.headers);
  out.Falha = r.failure;
  out.ErroTransporte = r.error;
  return out;
}

}  // namespace qv::core
