#pragma once
// GeisWeb's municipal service behind the NFS-e fake: RPC-encoded SOAP 1.1, each request the escaped string
// parameter of its operation, the SOAP action the service's URN followed by "#" and the operation; the batch's
// RPS must each hold a valid signature, the batch and every query their schemas; notes kept for the batch query, the query by
// number, the PDF link and the cancellation. Every answer is the operation's document, escaped.

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoGeisWeb {
 public:
  // The issuer's CNPJ, the URN the service answers under and the folder of the batch's schema.
  ServicoGeisWeb(std::string cnpj, std::string urn, std::string esquemas);

  std::string Atende(const std::string& acao, const std::string& corpo, bool rejeita, const std::string& codigo,
                     const std::string& mensagem);
  // What the service saw, in order: "lote <n> <count> rps", "cancela <note>", "recusa <reason>".
  std::vector<std::string> Eventos();

 private:
  struct Nota {
    std::string numero, rps, lote;
    bool cancelada = false;
  };
  std::string cnpj_, urn_, esquemas_;
  std::mutex mutex_;
  std::vector<Nota> notas_;
  std::vector<std::string> eventos_;
};

}  // namespace qvfakes
