#pragma once
// Governa's municipal service behind the NFS-e fake: SOAP 1.1 operations whose one parameter is the escaped
// request; every request must carry the issuer's registration and access key, a batch its layout's schema;
// notes kept for the query by RPS number and verification code and for the cancellation. Every answer is the
// operation's result document, escaped.

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoGoverna {
 public:
  ServicoGoverna(std::string inscricao, std::string chave, std::string esquemas);

  std::string Atende(const std::string& corpo, bool rejeita, const std::string& mensagem);
  // What the service saw, in order: "lote <n> rps", "cancela <note>", "recusa <reason>".
  std::vector<std::string> Eventos();

 private:
  struct Nota {
    std::string numero, rps, codigo;
    bool cancelada = false;
  };
  std::string inscricao_, chave_, esquemas_;
  std::mutex mutex_;
  std::vector<Nota> notas_;
  std::vector<std::string> eventos_;
};

}  // namespace qvfakes
