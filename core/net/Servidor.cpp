#include "core/net/Servidor.h"

#include "core/net/Configuracao.h"
#include "platform/http/HttpClient.h"

namespace qv::core {

TServidor TServidor::create(bool pTeste) {
  const ConfiguracaoRede c = ConfiguracaoRedeAtual();
  TServidor s;
  if (pTeste) {
    s.url = c.servidorTesteUrl;
    s.porta_url = 9030;
    qv::platform::UrlParts partes;
    s.ip = qv::platform::parseUrl(c.servidorTesteUrl, partes) ? partes.host : "127.0.0.1";
  } else {
    s.url = c.servidorUrl;
    s.porta_url = 443;
    s.ip = c.servidorIp;
  }
  s.porta_ip = 9030;
  s.usandoIP = false;
  // A configured address may carry its own port ("https://host:9443"): keep host and port apart,
  // or the port would be written twice into every request.
  qv::platform::UrlParts partes;
  if (!s.url.empty() && qv::platform::parseUrl(s.url, partes) && partes.port > 0) {
    const std::string marca = ":" + std::to_string(partes.port);
    const auto pos = s.url.find(marca, s.url.find("://") + 3);
    if (pos != std::string::npos) {
      s.url.erase(pos, marca.size());
      s.porta_url = partes.port;
    }
  }
  return s;
}

}  // namespace qv::core
