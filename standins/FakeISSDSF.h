#pragma once
// ISSDSF's municipal service (and Siat's, which speaks the same messages) behind the NFS-e fake: SOAP 1.1
// whose mensagemXml carries the request, as CDATA or escaped. Every request is checked against the layout's
// schemas and, where it is signed, its XML signature; each RPS of a batch has its Assinatura digest checked
// against the text the service composes again from the RPS's own fields. Batches become notes at once.

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoISSDSF {
 public:
  // `nameSpace`: the SOAP namespace the envelope must declare for the operations; `esquemas`: the folder of
  // the layout's schemas.
  ServicoISSDSF(std::string nameSpace, std::string esquemas);

  std::string Atende(const std::string& corpo, bool rejeita, const std::string& codigo, const std::string& mensagem);
  // What the service saw, in order: "<operation> lote <n> <rps,...>", "<operation> consultaLote <n>",
  // "consultaRps <n>", "consultaNotas <from> <to>", "sequencial", "cancela <nfse>", "recusa <reason>".
  std::vector<std::string> Eventos();
  // The texts whose digests it checked, in order.
  std::vector<std::string> TextosConferidos();

 private:
  struct Nota {
    std::string numero, rps, serie, lote, data;
    bool cancelada = false;
  };
  std::string nameSpace_, esquemas_;
  std::mutex mutex_;
  std::vector<Nota> notas_;
  std::vector<std::string> eventos_, textos_;
  int lotes_ = 0;
};

}  // namespace qvfakes
