#pragma once
// Banco Inter's charge API on loopback, for tests and for scripts/run: HTTPS, the token endpoint
// POST /oauth/v2/token (client credentials in the form), version 2 under /cobranca/v2/boletos (registration,
// detail by own number, write-off .../cancelar, the paged list) and version 3 under /cobranca/v3/cobrancas
// (registration answering only its request code, the detail with the slip and its Pix, write-off, the
// paged list). Refusals come as "violacoes". Registered titles can be paid; the detail and the list then
// report them paid ("PAGO" in version 2, "RECEBIDO" in version 3).

#include "standins/Fakes.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class FakeInter : public HttpFake {
 public:
  FakeInter(const std::string& certFile, const std::string& keyFile, std::string clientId, std::string clientSecret);

  struct Pedido {
    std::string metodo, caminho, consulta, authorization, corpo;
  };
  std::vector<Pedido> pedidos() const;
  // Slips per list page (1000 by default, as the client asks).
  void tamanhoPagina(int n);
  bool pagar(const std::string& seuNumero);

 private:
  struct Titulo {
    std::string codigo, nossoNumero, seuNumero, vencimento, codBarras, linha, emv, nome, documento;
    long long centavos = 0;
    bool v3 = false, pago = false, baixado = false;
  };
  std::string clientId_, clientSecret_;
  mutable std::mutex m_;
  std::vector<Pedido> pedidos_;
  std::vector<std::string> tokens_;
  std::vector<Titulo> titulos_;
  int pagina_ = 1000;
};

}  // namespace qvfakes
