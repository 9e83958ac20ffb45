#pragma once
// The SigISSWeb municipal service behind the NFS-e fake: REST below its base address, no client certificate.
// A login takes a JSON object with the user's digits and password and answers "Bearer <token>" as plain text;
// a note (an ISO-8859-1 document valid against the layout's schema) and a cancellation (a GET whose number,
// series and reason are path segments, each percent-decoded on its own) need that text as their
// "Authorization". Issued notes are kept for the cancellation.

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoSigISSWeb {
 public:
  ServicoSigISSWeb(std::string login, std::string senha, std::string esquemas);

  struct Resposta {
    int status = 200;
    std::string corpo, tipo = "text/xml";
  };
  // A request as it came: method, raw target below the base address, its Authorization header (empty when
  // it came with none) and body. A scripted rejection refuses a note with the message.
  Resposta Atende(const std::string& metodo, const std::string& alvo, const std::string& autorizacao,
                  const std::string& corpo, bool rejeita, const std::string& mensagem);
  // What the service saw, in order: "login", "nota <n> <taker's name>", "cancela <n> <series> <reason>",
  // "recusa <text>".
  std::vector<std::string> Eventos();

 private:
  struct Emitida {
    std::string numero, serie;
    bool cancelada = false;
  };
  std::string login_, senha_, esquemas_;
  std::mutex mutex_;
  std::vector<std::string> tokens_;
  std::vector<Emitida> notas_;
  std::vector<std::string> eventos_;
};

}  // namespace qvfakes
