#pragma once
// Sicoob's charge API (version 2) on loopback, its sandbox paths, for tests and for scripts/run: HTTPS, the
// sandbox's fixed bearer token and the "client_id" header; every body is one object inside a JSON array.
// Registration POST /sicoob/sandbox/cobranca-bancaria/v2/boletos, write-off PATCH .../boletos/baixa, a new
// due date PATCH .../boletos/prorrogacoes/data-vencimento, and the detail GET .../boletos?numeroContrato=
// &modalidade=1&nossoNumero=. Each item answers with its own "status" in "resultado"; an unknown slip is a
// 404 with "mensagens". Registered titles can be paid; the detail then reports them "Liquidado" with the
// payment in its history.

#include "standins/Fakes.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class FakeSicoob : public HttpFake {
 public:
  FakeSicoob(const std::string& certFile, const std::string& keyFile, std::string token, std::string clientId,
             long long contrato);

  struct Pedido {
    std::string metodo, caminho, consulta, authorization, clientId, corpo;
  };
  std::vector<Pedido> pedidos() const;
  bool pagar(long long nossoNumero);

 private:
  struct Titulo {
    std::string vencimento, emissao, seuNumero, empresa, especie, codBarras, linha;
    long long centavos = 0;
    bool pago = false, baixado = false;
  };
  std::string token_, clientId_;
  long long contrato_;
  mutable std::mutex m_;
  std::vector<Pedido> pedidos_;
  std::map<long long, Titulo> titulos_;
};

}  // namespace qvfakes
