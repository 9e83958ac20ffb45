#pragma once
// Santander's older slip registration on loopback, for tests and for scripts/run: HTTPS that asks the
// caller's client certificate (issued under `clientCaFile`), SOAP 1.1 on
// /dl-ticket-services/TicketEndpointService (GERA_TICKET: a ticket) and /ymbsrv/CobrancaV3EndpointService
// (INCLUI_BOLETO: the slip registered against a ticket it handed out, one registration per "nsu"). Refusals
// come in "descricaoErro", as the bank writes them.

#include "standins/Fakes.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace qvfakes {

class FakeSantanderSoap : public HttpFake {
 public:
  FakeSantanderSoap(const std::string& certFile, const std::string& keyFile, const std::string& clientCaFile,
                    std::string estacao);

  struct Pedido {
    std::string caminho, soapAction, corpo;
  };
  std::vector<Pedido> pedidos() const;
  // A ticket the registration accepts, as the ticket service would hand it out.
  std::string emitirTicket();

 private:
  std::string estacao_;
  mutable std::mutex m_;
  std::vector<Pedido> pedidos_;
  std::set<std::string> tickets_, nsus_;
};

}  // namespace qvfakes
