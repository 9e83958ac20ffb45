#pragma once
// EL's own municipal service (version 1.00) behind the NFS-e fake: a login session (the issuer's CNPJ and
// password give a hash), a batch accepted only under an open session's hash, valid against the layout's
// schema and of at most five RPS, then the session closed; notes kept for the query by RPS and the
// cancellation. Every answer is the operation's response element holding "return".

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoEL {
 public:
  ServicoEL(std::string cnpj, std::string senha, std::string esquema);

  // The SOAP request's body text in, the SOAP answer out; a scripted rejection answers the batch with the
  // message instead of keeping it.
  std::string Atende(const std::string& corpo, bool rejeita, const std::string& mensagem);
  // What the service saw, in order: "abre <hash>", "lote <hash>", "fecha <hash>", "recusa <motivo>".
  std::vector<std::string> Eventos();

 private:
  std::string cnpj_, senha_, esquema_;
  std::mutex mutex_;
  std::set<std::string> abertas_;
  std::map<std::string, std::pair<std::string, bool>> notas_;  // RPS number -> note number, cancelled
  std::map<std::string, std::vector<std::string>> lotes_;  // protocol -> RPS numbers
  std::vector<std::string> eventos_;
  int sessoes_ = 0, ultima_ = 0, protocolo_ = 0;
};

}  // namespace qvfakes
