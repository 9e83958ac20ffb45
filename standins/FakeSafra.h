#pragma once
// Banco Safra's slip API on loopback, for tests and for scripts/run: HTTPS, the token endpoint
// POST /gateway/v1/oauth2/token (password grant: client id, user and password in the form body, the client
// in Basic), registration POST /gateway/cobrancas/v1/boletos and the list GET of the same path (filtered by
// "numero" and "numeroCliente"), each with a bearer token and a "Safra-Correlation-ID" in UUID form.
// Refusals come as the bank writes them: "violacoes" items for a bad registration, "codigo"/"mensagem" for
// an unknown slip. Registered titles can be paid, and the list then shows them "PAGO".

#include "standins/Fakes.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class FakeSafra : public HttpFake {
 public:
  // The client's id and secret, its user, and the beneficiary's agency (5 digits) and account with its
  // digit (as the bank writes it: "3217" for account 00321, digit 7).
  FakeSafra(const std::string& certFile, const std::string& keyFile, std::string clientId, std::string clientSecret,
            std::string usuario, std::string agencia, std::string conta);

  struct Pedido {
    std::string metodo, caminho, consulta, authorization, correlacao, corpo;
  };
  std::vector<Pedido> pedidos() const;
  bool pagar(const std::string& nossoNumero);

 private:
  struct Titulo {
    std::string nossoNumero, seuNumero, vencimento, emissao, codBarras, linha, nome, documento;
    long long centavos = 0;
    bool pago = false;
  };
  std::string clientId_, clientSecret_, usuario_, agencia_, conta_;
  mutable std::mutex m_;
  std::vector<Pedido> pedidos_;
  std::vector<std::string> tokens_;
  std::map<std::string, Titulo> titulos_;
};

}  // namespace qvfakes
