#pragma once
// Conam's municipal service behind the NFS-e fake, one per municipality's route: a SOAP 1.1 service whose
// SOAP action must name the ws_nfe operation of the body (namespace "NFe"); the user code and password in
// every message's Login; each Reg20Item of a batch checked against the layout's schema and the Reg90 totals
// against the records; the batch kept under a protocol whose status and notes the queries answer; the print
// link asked for in an escaped Xml_entrada and answered in an escaped Xml_saida; a cancellation by the note's
// series, number, RPS and value. A service whose batches stay in processing answers status "2" and an empty
// note list.

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoConam {
 public:
  // The login it accepts and the folder of the layout's schema (Reg20Item.xsd); `emProcessamento`: no batch
  // is ever processed.
  ServicoConam(std::string usuario, std::string senha, std::string esquemas, bool emProcessamento = false);

  // The SOAP action and the envelope in, the SOAP answer out. A scripted rejection refuses a batch with one
  // message of that Id and description.
  std::string Atende(const std::string& acao, const std::string& corpo, bool rejeita, const std::string& codigo,
                     const std::string& mensagem);
  // What the service saw, in order: "lote <protocol> <records>", "cancela <number>", "recusa <reason>"; and
  // the values as it parsed them: each record's taker name and service text, each cancellation's reason.
  std::vector<std::string> Eventos();
  std::vector<std::string> Valores();

 private:
  struct Nota {
    std::string numero, rps, serie, emissao, valor, tomador, servico, retido;
    bool cancelada = false;
  };
  std::string usuario_, senha_, esquemas_;
  bool emProcessamento_;
  std::mutex mutex_;
  std::vector<Nota> notas_;
  std::vector<std::vector<std::size_t>> lotes_;  // the protocol is the index + 1001
  std::vector<std::string> eventos_, valores_;
};

}  // namespace qvfakes
