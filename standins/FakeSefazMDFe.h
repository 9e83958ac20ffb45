#pragma once
// The MDF-e services of the local state authority, as a table the authority serves (under
// /mdfe/<service>): service status, reception (synchronous, or by receipt with its query), the
// situation, event reception, the query of the manifests a CNPJ still has open and the DF-e
// distribution. Each message is checked against the official package (the message and, for events,
// its detail group on its own), its signature, the key's check digit and the published rules
// that need no outside database: an event on an unknown key, any event on a cancelled or closed
// manifest. Protocols are numbered; manifests are remembered per issuer.

#include "standins/FakeSefaz.h"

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
  // How many queries of each new receipt answer 105 (still in processing) before its 104.
  void defineProcessamento(int consultas);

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
  std::string recepcao(const std::string& corpo);
  std::string retRecepcao(const std::string& corpo);
  std::string distribuicao(const std::string& corpo);
  // The rules of one signed MDFe that passed the package: authorised (its protMDFe with 100) or
  // refused (its code in `c`, the protMDFe of the refusal when `comProtocolo`).
  std::string processa(const std::string& mdfe, int& c, std::string& motivo, bool comProtocolo);
  std::string status(const std::string& corpo);
  std::string evento(const std::string& corpo);
  std::string naoEncerrados(const std::string& corpo);
  // 0 when the SOAP header carries cUF and versaoDados and the body element names the service.
  int confereEnvelope(const std::string& servico, const std::string& corpo, std::string& motivo) const;
  std::string novoProtocolo();

  std::string schemas_;
  mutable std::mutex mutex_;
  std::map<std::string, Manifesto> manifestos_;
  struct Recibo {
    int restantes = 0;
    std::string protocolos;
  };
  std::map<std::string, Recibo> recibos_;
  int processamento_ = 0;
  long long seqRecibo_ = 0;
  // Each authorised manifest (mdfeProc) and registered event (procEventoMDFe) under its NSU.
  struct Distribuido {
    long long nsu = 0;
    std::string schema, xml;
  };
  std::vector<Distribuido> distribuidos_;
  std::vector<Pedido> pedidos_;
  long long seqProtocolo_ = 0;
  Falha falha_ = Falha::Nenhuma;
  int demoraMs_ = 0;
  // The service's answer through the scripted fault.
  std::optional<std::string> responde(std::string resposta);
};

}  // namespace qvfakes
