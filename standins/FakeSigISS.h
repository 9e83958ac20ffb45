#pragma once
// The SigISS municipal service behind the NFS-e fake: RPC-style SOAP 1.1, the SOAPAction the municipality's
// action text, "#" and the operation. The issuer's ccm, CNPJ and password must be right; a note is issued
// per call and kept for the query and the cancellation. Replies carry the system's RPC typing.

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoSigISS {
 public:
  // The action text the service answers to and the issuer's ccm, CNPJ (digits) and password.
  // `esquemas` holds the note's schemas of the versions (GerarNota-100.xsd, GerarNota-103.xsd).
  ServicoSigISS(std::string acao, std::string ccm, std::string cnpj, std::string senha, std::string esquemas);

  std::string Atende(const std::string& acao, const std::string& corpo, bool rejeita, const std::string& mensagem);
  // What the service saw, in order: "nota <n> <rps>", "consulta <n>", "cancela <n> <reason|code>",
  // "recusa <text>".
  std::vector<std::string> Eventos();

 private:
  struct Emitida {
    std::string numero, rps;
    bool cancelada = false;
  };
  std::string acao_, ccm_, cnpj_, senha_, esquemas_;
  std::mutex mutex_;
  std::vector<Emitida> notas_;
  std::vector<std::string> eventos_;
};

}  // namespace qvfakes
