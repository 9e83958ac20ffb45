#pragma once
// The Simple municipal service behind the NFS-e fake: SOAP 1.1 operations of the tempuri namespace, each
// carrying the login block (municipal registration, login, password); RPS batches issued as notes, kept for
// the queries and the cancellation. Every answer is the operation's Result holding Nota elements (or
// CancelamentoNota) with their return texts.

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoSimple {
 public:
  // The registration and login the service accepts and the folder of the note's schema (Nota.xsd).
  ServicoSimple(std::string cmc, std::string login, std::string senha, std::string esquemas);
  std::string Atende(const std::string& corpo, bool rejeita, const std::string& mensagem);
  // What the service saw: "nota <n> rps <rps>", "cancela <n> <reason>", "recusa <text>".
  std::vector<std::string> Eventos();

 private:
  struct Emitida {
    std::string numero, rps, tomador;
    bool cancelada = false;
  };
  std::string cmc_, login_, senha_, esquemas_;
  std::mutex mutex_;
  std::vector<Emitida> notas_;
  std::vector<std::string> eventos_;
};

}  // namespace qvfakes
