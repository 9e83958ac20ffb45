#pragma once
// Banco do Brasil's charging API (version 2) on loopback, for tests and for scripts/run: HTTPS, the token
// endpoint POST /oauth/token (client credentials in Basic, the grant in the body or the query), and under
// /cobrancas/v2 with a bearer token and the application key "gw-dev-app-key": registration (POST /boletos),
// change (PATCH /boletos/{id}), write-off (POST .../baixar), detail (GET /boletos/{id}), the list
// (GET /boletos, paged by "indice"), and the slip's Pix (POST .../gerar-pix, .../cancelar-pix, GET .../pix).
// Refusals come as the bank writes them ("erros" items, or "statusCode"/"error"/"message"); an unknown slip
// is an empty 404. Registered titles can be paid, and the detail then reports them settled.
// The older SOAP registration, POST /registrarBoleto with the same bearer and SOAPAction "registrarBoleto",
// answers a "resposta" (return code 0, or 92 with the bank's message) and keeps the title beside the API's.

#include "standins/Fakes.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class FakeBancoBrasil : public HttpFake {
 public:
  // PEM files of the server's certificate and key; `clientCaFile`, when given, makes a client certificate
  // under it required. The client's credentials, the application key and the agreement it accepts.
  FakeBancoBrasil(const std::string& certFile, const std::string& keyFile, const std::string& clientCaFile,
                  std::string clientId, std::string clientSecret, std::string appKey, std::string convenio);

  struct Pedido {
    std::string metodo, caminho, consulta, authorization, contentType, corpo;
  };
  std::vector<Pedido> pedidos() const;
  // The next API request (not the token) answers `status` with `corpo` as it is.
  void falharProxima(int status, std::string corpo);
  // Slips per list page (300 by default).
  void tamanhoPagina(int n);
  // The slip paid at the counter; false when unknown or written off.
  bool pagar(const std::string& numero, double valor);
  int tokens() const;

 private:
  struct Titulo {
    std::string numero, numeroTituloBeneficiario, vencimento, emissao, registro, codBarras, linha, txid, emv;
    long long centavos = 0;
    bool pix = false, pago = false, baixado = false;
    double valorPago = 0;
  };
  std::string clientId_, clientSecret_, appKey_, convenio_;
  mutable std::mutex m_;
  std::vector<Pedido> pedidos_;
  std::map<std::string, Titulo> titulos_;
  std::vector<std::string> ordem_;
  std::vector<std::string> tokensEmitidos_;
  int falhaStatus_ = 0;
  std::string falhaCorpo_;
  int pagina_ = 300;
};

}  // namespace qvfakes
