#pragma once
// Equiplano's municipal service behind the NFS-e fake: one SOAP endpoint whose operations carry the version
// number and the escaped message; every message must hold valid signatures, the batch must be the issuer's,
// valid against the layout's schema, and its RPS are kept for the situation, batch, RPS and number queries
// and the cancellation. Every answer is the operation's document, escaped inside "return".

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoEquiplano {
 public:
  // The issuer's CNPJ, the entity code the municipality has and the folder of the layout's schemas.
  ServicoEquiplano(std::string cnpj, std::string entidade, std::string esquemas);

  // The SOAP request in, the SOAP answer out; a scripted rejection answers the batch with the message.
  std::string Atende(const std::string& corpo, bool rejeita, const std::string& codigo, const std::string& mensagem);
  // What the service saw, in order: "lote <protocol> <n> rps", "cancela <note>", "recusa <reason>".
  std::vector<std::string> Eventos();

 private:
  struct Nota {
    std::string numero, rps;
    bool cancelada = false;
  };
  std::string cnpj_, entidade_, esquemas_;
  std::mutex mutex_;
  std::vector<Nota> notas_;
  std::map<std::string, std::vector<std::size_t>> lotes_;  // protocol -> notes
  std::vector<std::string> eventos_;
  int protocolo_ = 0;
};

}  // namespace qvfakes
