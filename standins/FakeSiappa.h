#pragma once
// The Siappa municipal service behind the NFS-e fake: SOAP 1.1, each operation an Execute element of the
// "issqnwebev3v2" namespace. A token is issued for the sequential registration, CNPJ and password; issuing,
// querying and cancelling need the same credentials and a token issued here. Notes must be valid against
// the layout's schema; issued notes are kept for the query and the cancellation.

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoSiappa {
 public:
  ServicoSiappa(std::string inscricao, std::string cnpj, std::string senha, std::string esquemas);

  // A SOAP request in, the SOAP answer out; a scripted rejection refuses a note with the message.
  std::string Atende(const std::string& corpo, bool rejeita, const std::string& mensagem);
  // What the service saw, in order: "token <T|D>", "nota <n> <T|D>", "cancela <n>", "recusa <text>".
  std::vector<std::string> Eventos();

 private:
  struct Emitida {
    std::string numero, codigo, atividade;
    bool cancelada = false;
  };
  std::string inscricao_, cnpj_, senha_, esquemas_;
  std::mutex mutex_;
  std::vector<std::string> tokens_;
  std::vector<Emitida> notas_;
  std::vector<std::string> eventos_;
};

}  // namespace qvfakes
