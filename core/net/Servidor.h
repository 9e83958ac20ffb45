#pragma once
// TServidor: one application server of the server list.

#include <string>

namespace qv::core {

struct TServidor {
  int codigo = 1;
  std::string nome_exibicao;
  std::string url;  // "https://host" (or "http://127.0.0.1" in test mode)
  int porta_url = 443;
  std::string ip;   // the direct address of the same server
  int porta_ip = 9030;
  bool usandoIP = false;

  // Test mode: the local test server over HTTP on 9030; otherwise the configured default server
  // over HTTPS on 443. The direct port is 9030 in both.
  static TServidor create(bool pTeste);
};

}  // namespace qv::core
