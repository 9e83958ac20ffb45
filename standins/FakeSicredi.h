#pragma once
// Sicredi's two slip services on loopback, for tests and for scripts/run, both over HTTPS.
// The current API, in production paths and under "/sb" for the sandbox: the token POST /auth/openapi/token
// (password grant in the form body, "context: COBRANCA" and the "x-api-key", no Authorization), then under
// /cobranca/boleto/v1 with the bearer, "x-api-key", "cooperativa" and "posto": registration POST /boletos,
// changes PATCH /boletos/{nn}/data-vencimento, /desconto, /juros, /data-desconto and the write-off
// PATCH /boletos/{nn}/baixa (each with "codigoBeneficiario"), the detail GET /boletos?codigoBeneficiario=
// &nossoNumero= and the day's settled slips GET /boletos/liquidados/dia?codigoBeneficiario=&dia=DD/MM/YYYY.
// Errors come as "error"/"message" or an "erros" list; an unknown slip is an empty 404.
// The e-commerce API under /sicredi-cobranca-ws-ecomm-api/ecomm/v1/boleto: a transaction key from
// POST /autenticacao for the master token in "token", then POST /emissao, POST /comandoInstrucao and
// GET /consulta?agencia=&posto=&cedente=&..., each with the key in "token"; errors as "codigo"/"mensagem"/
// "parametro". Registered titles can be paid; both APIs then report them settled.

#include "standins/Fakes.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class FakeSicredi : public HttpFake {
 public:
  struct Conta {
    std::string usuario, senha, apiKey;          // the API's password grant and key; the user is the master token
    std::string cooperativa, posto, beneficiario;  // "0100", "02", "12345"
  };
  FakeSicredi(const std::string& certFile, const std::string& keyFile, Conta conta);

  struct Pedido {
    std::string metodo, caminho, consulta, corpo;
    std::vector<std::pair<std::string, std::string>> cabecalhos;  // the ones the bank reads, in arrival order
    std::string cabecalho(const std::string& nome) const;
  };
  std::vector<Pedido> pedidos() const;
  // Pays the slip in full now; false for an unknown number.
  bool pagar(const std::string& nossoNumero);

 private:
  struct Titulo {
    std::string nossoNumero, seuNumero, vencimento, emissao, codBarras, linha, nome, documento, txid, emv;
    long long centavos = 0;
    std::string pagoEm, baixadoEm;  // "YYYY-MM-DDTHH:MM:SS"
  };
  Conta conta_;
  mutable std::mutex m_;
  std::vector<Pedido> pedidos_;
  std::vector<std::string> tokens_, chaves_;
  std::map<std::string, Titulo> titulos_;
};

}  // namespace qvfakes
