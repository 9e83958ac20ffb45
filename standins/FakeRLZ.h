#pragma once
// RLZ's older municipal service behind the NFS-e fake: a note document (escaped in "params" of its RPC
// element) accepted only with the issuer's CNPJ and access key and valid against the layout's schema,
// answered with its number, guide, verification code and link; the month's notes listed for the same
// issuer and key. Answers go escaped in "return".

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoRLZ {
 public:
  ServicoRLZ(std::string cnpj, std::string chave, std::string esquema);

  std::string Atende(const std::string& corpo, bool rejeita, const std::string& codigo, const std::string& mensagem);
  // The messages as the service unescaped them, in order.
  std::vector<std::string> Mensagens();

 private:
  std::string cnpj_, chave_, esquema_;
  std::mutex mutex_;
  std::vector<std::string> notas_;  // the returned note elements, in order
  std::vector<std::string> mensagens_;
};

}  // namespace qvfakes
