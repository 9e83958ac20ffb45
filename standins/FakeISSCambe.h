#pragma once
// ISSCambe's municipal service behind the NFS-e fake: SOAP 1.1 with the issuer's login in the SOAP header
// (user, password and CNPJ, refused otherwise); a declaration becomes a note at once, answered as the
// NFS-e mirror; notes queried by number range. Messages go in ListaMensagemRetorno.

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoISSCambe {
 public:
  ServicoISSCambe(std::string usuario, std::string senha, std::string cnpj);

  std::string Atende(const std::string& corpo, bool rejeita, const std::string& mensagem);
  // What the service saw, in order: "nota <rps>", "consulta <from> <to>", "recusa <reason>".
  std::vector<std::string> Eventos();

 private:
  struct Nota {
    std::string numero, rps, valor;
  };
  std::string usuario_, senha_, cnpj_;
  std::mutex mutex_;
  std::vector<Nota> notas_;
  std::vector<std::string> eventos_;
};

}  // namespace qvfakes
