#pragma once
// The Prescon municipal service behind the NFS-e fake: RPC-style SOAP 1.1 with an empty SOAP action. A token
// is issued for the registration and password; every other call must carry one issued here. The next-number
// call gives the number the following note must carry; a note is the JSON array of one object with every
// member of the layout in its order; issued notes are served as the NFS-e XML by a GET on their verification
// code and cancelled by number.

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoPrescon {
 public:
  ServicoPrescon(std::string inscricao, std::string senha);

  // A SOAP request in, the SOAP answer out; a scripted rejection answers a note with the message as the
  // reply text.
  std::string Atende(const std::string& corpo, bool rejeita, const std::string& mensagem);
  // The NFS-e XML of the note of that verification code; empty when there is none.
  std::string Nota(const std::string& codigo);
  // What the service saw, in order: "token", "numero <n>", "nota <n> <tomador>", "cancela <n> <reason>",
  // "recusa <text>".
  std::vector<std::string> Eventos();

 private:
  struct Emitida {
    std::string numero, codigo, tomador;
    bool cancelada = false;
  };
  std::string inscricao_, senha_;
  std::mutex mutex_;
  std::vector<std::string> tokens_;
  std::vector<Emitida> notas_;
  std::vector<std::string> eventos_;
};

}  // namespace qvfakes
