#pragma once
// Itaú's charge API on loopback (its sandbox paths), for tests and for scripts/run: HTTPS, the token
// endpoints POST /api/jwt and /api/oauth/token (client credentials in the body), registration POST
// /itau-ep9-gtw-cash-management-ext-v2/v2/boletos with the key and correlation headers, the Pix registration
// POST /itau-ep9-gtw-pix-recebimentos-conciliacoes-v2-ext/v2/boletos_pix with the correlation header
// alone, changes and write-offs PATCH .../boletos/{beneficiary, wallet, own number}/{segment}, and the query
// GET .../boletos?id_beneficiario=&codigo_carteira=&nosso_numero=; and the older gateway's
// POST /identity/connect/token and POST /router-gateway-app/public/codigo_barras/registro. Refusals come as the bank writes them
// ("codigo", "mensagem", "campos"). Registered titles can be paid; the query then reports them settled.

#include "standins/Fakes.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class FakeItau : public HttpFake {
 public:
  // The client's id and secret and the beneficiary's 12-character identifier (agency, account, digit).
  FakeItau(const std::string& certFile, const std::string& keyFile, std::string clientId, std::string clientSecret,
           std::string beneficiario);

  struct Pedido {
    std::string metodo, caminho, consulta, authorization, apikey, correlacao, corpo;
    bool temApikey = false;
  };
  std::vector<Pedido> pedidos() const;
  bool pagar(const std::string& nossoNumero);

 private:
  struct Titulo {
    std::string carteira, nossoNumero, seuNumero, vencimento, emissao, codBarras, linha;
    long long centavos = 0;
    bool pago = false, baixado = false;
  };
  std::string clientId_, clientSecret_, beneficiario_;
  mutable std::mutex m_;
  std::vector<Pedido> pedidos_;
  std::vector<std::string> tokens_;
  std::map<std::string, Titulo> titulos_;
};

}  // namespace qvfakes
