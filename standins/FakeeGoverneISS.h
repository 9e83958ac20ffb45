#pragma once
// eGoverneISS's municipal service behind the NFS-e fake: a WCF service (SOAP 1.1) whose SOAP action must name
// the operation in the body; the access key inside every message; each note checked against the data
// contract's schema (NotaFiscal.xsd and the files it imports); a batch kept under a lot code that its
// query answers with the notes generated; a cancellation by note number.

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoeGoverneISS {
 public:
  // The access key the service accepts and the folder of the contract's schemas.
  ServicoeGoverneISS(std::string chave, std::string esquemas);

  // The SOAP action and the envelope in, the SOAP answer out; a scripted rejection refuses an emission with
  // the message as its MensagemErro.
  std::string Atende(const std::string& acao, const std::string& corpo, bool rejeita, const std::string& mensagem);
  // What the service saw, in order: "lote <code> <notes>", "nota <number> rps <rps>", "cancela <number>",
  // "recusa <reason>"; and the texts of every note's InformacoesAdicionais as parsed.
  std::vector<std::string> Eventos();
  std::vector<std::string> Informacoes();

 private:
  struct Nota {
    std::string numero, rps;
    bool cancelada = false;
  };
  std::string chave_, esquemas_;
  std::mutex mutex_;
  std::vector<Nota> notas_;
  std::vector<std::vector<std::size_t>> lotes_;  // the code is the index + 123
  std::vector<std::string> eventos_, informacoes_;
};

}  // namespace qvfakes
