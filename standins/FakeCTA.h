#pragma once
// CTA's municipal service behind the NFS-e fake: a multipart form of one part named "<moment>-env-lot.xml"
// (a batch RpsNfse, checked against the layout's schema) or "<moment>-ped-can.xml" (a CancelaNfse); each
// request's security key recomputed from the taxpayer's document, its access key and the moment the request
// names. Notes kept for their cancellation, answered with the note as the system returns it.

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoCTA {
 public:
  // The taxpayer's document and access key the service knows, and the folder of the layout's schema.
  ServicoCTA(std::string cnpj, std::string chave, std::string esquemas);

  // The request's Content-Type and its parts in, the answer out; a scripted rejection refuses the batch with
  // the message; "semTags" answers a batch with the message as a plain sentence.
  std::string Atende(const std::string& tipo, const std::map<std::string, std::string>& partes, bool rejeita,
                     const std::string& mensagem, bool semTags);
  // What the service saw: "lote <n> rps", "cancela <number> <reason>", "recusa <reason>".
  std::vector<std::string> Eventos();

 private:
  struct Nota {
    std::string numero, rps;
    bool cancelada = false;
  };
  std::string cnpj_, chave_, esquemas_;
  std::mutex mutex_;
  std::vector<Nota> notas_;
  std::vector<std::string> eventos_;
};

}  // namespace qvfakes
