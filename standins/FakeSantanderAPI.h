#pragma once
// Santander's charge-management API on loopback, for tests and for scripts/run: HTTPS, the token endpoint
// POST /auth/oauth/v2/token (client credentials in the form), and under /collection_bill_management/v2 with
// a bearer token and "X-Application-Key": registration POST and instructions PATCH on
// /workspaces/{workspace}/bank_slips, the list entry GET /bills?beneficiaryCode=&bankNumber=, and by
// "{covenant}.{bank number}" the slip (tipoConsulta=bankslip) and its settlement (tipoConsulta=settlement).
// Refusals come as "_errors". Registered titles can be paid; the list entry then says "LIQUIDADO".

#include "standins/Fakes.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class FakeSantanderAPI : public HttpFake {
 public:
  FakeSantanderAPI(const std::string& certFile, const std::string& keyFile, std::string clientId,
                   std::string clientSecret, std::string workspace, std::string convenio);

  struct Pedido {
    std::string metodo, caminho, consulta, authorization, chave, corpo;
  };
  std::vector<Pedido> pedidos() const;
  bool pagar(const std::string& nossoNumero);

 private:
  struct Titulo {
    std::string cliente, vencimento, emissao, codBarras, linha, emv, nome, documento;
    long long centavos = 0;
    bool pago = false, baixado = false;
  };
  std::string clientId_, clientSecret_, workspace_, convenio_;
  mutable std::mutex m_;
  std::vector<Pedido> pedidos_;
  std::vector<std::string> tokens_;
  std::map<std::string, Titulo> titulos_;
};

}  // namespace qvfakes
