#pragma once
// Infisc's own municipal service (layout versions 1.00 and 1.01) behind the NFS-e fake: a batch of note
// documents accepted only for the issuer's CNPJ, valid against the layout's schema and, where the version
// signs, with a valid signature over the whole request; its notes kept by access key for the batch query,
// the key and range queries and the cancellation. Answers go in the operation's response element, as markup
// or, where the route says so, escaped.

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoInfisc {
 public:
  ServicoInfisc(std::string cnpj, std::string esquema, bool assinado, bool escapado);

  // The SOAP request's body text in, the SOAP answer out; a scripted rejection answers the batch with the
  // message (situation "200") instead of keeping it.
  std::string Atende(const std::string& corpo, bool rejeita, const std::string& mensagem);
  // The requests' texts as the service parsed them, in order (for a test to read back a value it sent).
  std::vector<std::string> Mensagens();

 private:
  struct Nota {
    std::string numero, documento;
    bool cancelada = false;
  };
  std::string cnpj_, esquema_;
  bool assinado_, escapado_;
  std::mutex mutex_;
  std::map<std::string, Nota> notas_;                      // access key -> note
  std::map<std::string, std::vector<std::string>> lotes_;  // batch number -> access keys
  std::vector<std::string> mensagens_;
  int lote_ = 1000, protocolo_ = 0;
};

}  // namespace qvfakes
