#pragma once
// The WebFisco family's municipal service behind the NFS-e fake: RPC-style SOAP 1.1, the login inside every
// record; the note record must be whole and in order (the layout's schema), every element typed, the
// homologation action taking only the test numbers and the production one refusing them; notes kept for the
// two queries and the cancellation. Every answer is "return" holding one "item".

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoWebFisco {
 public:
  // The login the service accepts and the folder holding the record's schema (EnvNfe.xsd).
  ServicoWebFisco(std::string usuario, std::string senha, std::string esquemas);

  // The SOAP action and request in, the SOAP answer out; a scripted rejection answers the record with the
  // message in "okk".
  std::string Atende(const std::string& acao, const std::string& corpo, bool rejeita, const std::string& mensagem);
  // What the service saw, in order: "nota <rps> homologacao|producao", "cancela <note>", "recusa <reason>".
  std::vector<std::string> Eventos();

 private:
  struct Nota {
    std::string numero, rps;
    bool cancelada = false;
  };
  std::string usuario_, senha_, esquemas_;
  std::mutex mutex_;
  std::vector<Nota> notas_;
  std::vector<std::string> eventos_;
};

}  // namespace qvfakes
