#pragma once
// The MDF-e services of the local state authority, as a table the authority serves (under
// /mdfe/<service>): service status, event reception and the query of the manifests a CNPJ still
// has open. Each message is checked against the official package (the message and, for events,
// its detail group on its own), its signature, the key's check digit and the published rules
// that need no outside database: an event on an unknown key, any event on a cancelled or closed
// manifest. Protocols are numbered; manifests are remembered per issuer.

#include "server/fakes/FakeSefaz.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qvfakes {

class FakeSefazMDFe {
 public:
  // The folder of the MDF-e 3.00 package (eventoMDFe_v3.00.xsd and the others).
  explicit FakeSefazMDFe(std::string schemaFolder);

  // The table to give FakeSefaz::serve; it answers from this object, which must outlive it.
  FakeSefaz::Kind tabela();

  // A manifest the authority authorised: remembered open under its issuer with a new protocol,
  // which is answered.
  std::string autoriza(const std::string& chave);
  // 0 unknown, 100 authorised and open, 101 cancelled, 132 closed.
  int situacao(const std::string& chave) const;

  // Scripted transport faults for the next requests: the request dropped with a 500, an answer
  // without its result, the answer held for `ms` milliseconds, or a protocol whose digest is not
  // the document's.
  enum class Falha { Nenhuma, Erro500, SemResultado, Demora, DigestErrado };
  void defineFalha(Falha f, int ms = 0);

  struct Pedido {
    std::string servico, contentType, soapAction, corpo;
  };
  std::vector<Pedido> pedidos() const;
  void esquece();

 private:
  struct Manifesto {
    std::string emitente, nProt;
    int cStat = 100;
    std::string dhRecbto;
    std::vector<std::string> eventos;  // each registered event as procEventoMDFe
  };
  std::string consulta(const std::string& corpo);
  std::string recepcaoSinc(const std::string& corpo);
  std::string status(const std::string& corpo);
  std::string evento(const std::string& corpo);
  std::string naoEncerrados(const std::string& corpo);
  // 0 when the SOAP header carries cUF and versaoDados and the body element names the service.
  int confereEnvelope(const std::string& servico, const std::string& corpo, std::string& motivo) const;
  std::string novoProtocolo();

  std::string schemas_;
  mutable std::mutex mutex_;
  std::map<std::string, Manifesto> manifestos_;
  std::vector<Pedido> pedidos_;
  long long seqProtocolo_ = 0;
  Falha falha_ = Falha::Nenhuma;
  int demoraMs_ = 0;
  // The service's answer through the scripted fault.
  std::optional<std::string> responde(std::string resposta);
};

}  // namespace qvfakes
