#pragma once
// Agili's municipal service behind the NFS-e fake: plain XML posted as "application/xml", every request
// naming the municipality by its CNPJ and the issuer by its 32-character access key; batches of two RPS or
// more and single notes kept for the batch query, the query by RPS and by number range and the
// cancellation; a batch or note request must be valid against the layout's schema. Refusals come as ListaMensagemRetorno with code, message and correction.

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoAgili {
 public:
  ServicoAgili(std::string unidadeGestora, std::string chave, std::string esquema);

  struct Resposta {
    int status = 200;
    std::string corpo;
  };
  Resposta Atende(const std::string& tipo, const std::string& corpo, bool rejeita, const std::string& codigo,
                  const std::string& mensagem);

 private:
  struct Nota {
    std::string numero, rps, declaracao;
    bool cancelada = false;
  };
  std::string unidade_, chave_, esquema_;
  std::mutex mutex_;
  std::vector<Nota> notas_;
  std::map<std::string, std::vector<std::size_t>> lotes_;  // protocol -> notes
  int protocolo_ = 0, cancelamento_ = 0;
};

}  // namespace qvfakes
