#pragma once
// The ISSLencois municipal service behind the NFS-e fake: SOAP 1.2, the SOAP action in the content type; the
// issuer's municipal registration and password beside the message, which arrives escaped and must be valid
// against the layout's schema (issuing or cancelling). Issued notes are kept for the cancellation; every
// answer is the operation's Result holding the reply document escaped.

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoISSLencois {
 public:
  // The registration and password the service accepts and the folder of the layout's two schemas.
  ServicoISSLencois(std::string inscricao, std::string senha, std::string esquemas);

  // The SOAP action and request in, the SOAP answer out; a scripted rejection answers with the message as
  // the service's error.
  std::string Atende(const std::string& acao, const std::string& corpo, bool rejeita, const std::string& mensagem);
  // What the service saw, in order: "nota <number> rps <rps>", "cancela <number> <reason>", "recusa <reason>".
  std::vector<std::string> Eventos();

 private:
  struct Nota {
    std::string numero, rps, validacao;
    bool cancelada = false;
  };
  std::string inscricao_, senha_, esquemas_;
  std::mutex mutex_;
  std::vector<Nota> notas_;
  std::vector<std::string> eventos_;
};

}  // namespace qvfakes
