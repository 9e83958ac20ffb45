#pragma once
// CrediSIS's slip registration service on loopback, for tests and for scripts/run: HTTPS, SOAP 1.1 on
// POST /v2/ws with the action "INCLUSAO". The SOAP header's token and agreement must be the beneficiary's;
// each slip's composed own number must carry the bank's digit (modulo 11 of the own number, remainder 0
// giving 1 and 1 giving 0) and may be registered once. The answer is gerarBoletosResponse with the line,
// the barcode and a code and message ("0" when registered).

#include "standins/Fakes.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace qvfakes {

class FakeCredisis : public HttpFake {
 public:
  FakeCredisis(const std::string& certFile, const std::string& keyFile, std::string token, std::string convenio);

  struct Pedido {
    std::string soapAction, corpo;
  };
  std::vector<Pedido> pedidos() const;

 private:
  std::string token_, convenio_;
  mutable std::mutex m_;
  std::vector<Pedido> pedidos_;
  std::set<std::string> registrados_;
};

}  // namespace qvfakes
