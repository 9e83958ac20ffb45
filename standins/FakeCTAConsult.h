#pragma once
// CTAConsult's municipal service behind the NFS-e fake: SOAP 1.1 "executar" with the header (arg0) and the
// message (arg1) as escaped text; the emission's header cabecalhoNfseLote and the cancellation's
// cabecalhoCancelamentoNfseLote, the authorization token, the message checked against its schema; the answer
// document escaped inside "return". One service serves the emission and the cancellation routes.

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoCTAConsult {
 public:
  // The token the service accepts and the folder of its schemas.
  ServicoCTAConsult(std::string token, std::string esquemas);

  // The request's body in, the SOAP answer out; a scripted rejection answers with two errors, the first
  // with the code and message given, and still a protocol and a note number.
  std::string Atende(const std::string& corpo, bool rejeita, const std::string& codigo, const std::string& mensagem);
  // What the service saw: "nota <number> <customer's name>", "cancela <number>", "recusa <reason>".
  std::vector<std::string> Eventos();

 private:
  struct Nota {
    std::string numero, chave;
    bool cancelada = false;
  };
  std::string token_, esquemas_;
  std::mutex mutex_;
  std::vector<Nota> notas_;
  std::vector<std::string> eventos_;
};

}  // namespace qvfakes
