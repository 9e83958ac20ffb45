#pragma once
// Caixa's slip service bus on loopback, for tests and for scripts/run: HTTPS, SOAP 1.1 on
// /sibar/ManutencaoCobrancaBancaria/Boleto/Externo (INCLUI_BOLETO, ALTERA_BOLETO, BAIXA_BOLETO) and
// /sibar/ConsultaCobrancaBancaria/Boleto (CONSULTA_BOLETO). It checks what a bank checks: the action
// against the header's operation and the data group, the service user, the beneficiary code and the
// AUTENTICACAO hash it works out itself (SHA-256 in Base64 of code, own number, due date, cents and the
// beneficiary's document). It keeps the titles it registered, with a barcode, a digitable line and a
// Pix payload for the hybrid ones; a test pays them and the query reports them settled.

#include "standins/Fakes.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class FakeCaixa : public HttpFake {
 public:
  // PEM files of the server's certificate and key; `clientCaFile`, when given, makes a client certificate
  // under it required. The beneficiary's 7-digit code, its document (14 characters) and the service user.
  FakeCaixa(const std::string& certFile, const std::string& keyFile, const std::string& clientCaFile,
            std::string codigoBeneficiario, std::string documento, std::string usuario = "IKOUU66N");

  struct Pedido {
    std::string caminho, soapAction, contentType, corpo;
  };
  std::vector<Pedido> pedidos() const;
  // The next request answers `status` with `corpo` as it is (an empty 503, a gateway's page).
  void falharProxima(int status, std::string corpo);
  // A registered title paid at the counter: its query then reports it settled. False when unknown.
  bool pagar(const std::string& nossoNumero17);
  std::size_t titulos() const;

 private:
  struct Titulo {
    std::string tituloXml, codBarras, linha, qrcode;
    bool pago = false, baixado = false;
  };
  std::string atender(const std::string& caminho, const std::string& acao, const std::string& corpo, int& status);
  std::string codigo_, documento_, usuario_;
  mutable std::mutex m_;
  std::vector<Pedido> pedidos_;
  std::map<std::string, Titulo> titulos_;
  int falhaStatus_ = 0;
  std::string falhaCorpo_;
};

}  // namespace qvfakes
