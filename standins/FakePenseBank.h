#pragma once
// Pense Bank's slip API on loopback, for tests and for scripts/run: HTTPS, a fixed bearer token and the
// routes hanging off the host: POST /Boleto (registration), /BoletoProrrogacao, /BoletoProtesto,
// /BoletoBaixa and /BoletoCancelamento, GET /BoletoConsulta (the slip its address names, "idboleto" and "numeroTituloCliente") and
// GET /BoletoConsultaLista (the last slip registered). Refusals carry the status and a "message"; an unknown
// slip is an empty 404. Registered titles can be paid, and the query then reports them "LIQUIDADO".

#include "standins/Fakes.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class FakePenseBank : public HttpFake {
 public:
  FakePenseBank(const std::string& certFile, const std::string& keyFile, std::string token);

  struct Pedido {
    std::string metodo, caminho, authorization, cabecalhoChave, corpo;
  };
  std::vector<Pedido> pedidos() const;
  void falharProxima(int status, std::string corpo);
  bool pagar(const std::string& idboleto);

 private:
  struct Titulo {
    long long id = 0;
    std::string numero, seuNumero, vencimento, codBarras, linha;
    long long centavos = 0;
    bool pago = false, baixado = false;
  };
  std::string token_;
  mutable std::mutex m_;
  std::vector<Pedido> pedidos_;
  std::map<std::string, Titulo> titulos_;  // by the beneficiary's document number (idboleto)
  std::string ultimo_;
  int falhaStatus_ = 0;
  std::string falhaCorpo_;
};

}  // namespace qvfakes
