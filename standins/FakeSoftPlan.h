#pragma once
// The SoftPlan municipal service behind the NFS-e fake: REST below its base address. An access token comes
// from the OAuth password grant, whose credentials it takes only as a form body with the client's Basic
// header (an address with any query is refused); every other call needs a token issued here as its bearer.
// Notes, substitutes and cancellations must be valid against the layout's schemas and signed over the
// whole document; issued notes are kept for the query by number, the XML download and the cancellation.

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoSoftPlan {
 public:
  // The grant's user and password, the client's id and secret, the issuer's municipal registration (its
  // digits, as the download's address carries them) and the folder of the schemas.
  ServicoSoftPlan(std::string usuario, std::string senha, std::string cliente, std::string segredo,
                  std::string inscricao, std::string esquemas);

  struct Resposta {
    int status = 200;
    std::string corpo, tipo = "application/xml";
  };
  enum class Desfecho { Normal, Rejeicao, PaginaHtml };
  // A request as it came: its method, its raw target below the base address (query included), its
  // Authorization and Content-Type headers and body. A scripted rejection refuses a note with the message; an
  // HTML page answers the token call with a maintenance page.
  Resposta Atende(const std::string& metodo, const std::string& alvo, const std::string& autorizacao,
                  const std::string& tipo, const std::string& corpo, Desfecho desfecho, const std::string& mensagem);
  // What the service saw, in order: "token", "nota <n> <rps>", "substitui <old> <n>", "cancela <n>",
  // "consulta <n>", "xml <id>", "recusa <text>".
  std::vector<std::string> Eventos();

 private:
  struct Emitida {
    int id;
    std::string numero, codigo, rps, documento;
    bool cancelada = false;
  };
  Resposta Nota(const std::string& corpo, const std::string& raiz, const std::string& mensagem, bool rejeita);
  std::string usuario_, senha_, cliente_, segredo_, inscricao_, esquemas_;
  std::mutex mutex_;
  std::vector<std::string> tokens_;
  std::vector<Emitida> notas_;
  std::vector<std::string> eventos_;
};

}  // namespace qvfakes
