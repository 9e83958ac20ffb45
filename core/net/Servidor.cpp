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
  return s;
}

}  // namespace qv::core
