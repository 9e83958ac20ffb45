#pragma once
// SmarAPD's older municipal service behind the NFS-e fake: every call but the link's must carry the user's
// CPF and the Base64 SHA-1 of the upper-cased password; the batch ("tbnfd", escaped inside its operation
// element) must be signed on its root and valid against the layout's schema, and so must the cancellation
// request; notes are kept by receipt for the batch query, the link query and the cancellation. Answers go
// escaped in "return", as the system sends them.

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoSmarAPD {
 public:
  ServicoSmarAPD(std::string usuario, std::string senha, std::string esquema);

  std::string Atende(const std::string& corpo, bool rejeita, const std::string& mensagem);
  // The messages as the service unescaped them, in order.
  std::vector<std::string> Mensagens();

 private:
  struct Nota {
    std::string numero, rps, serie;
    bool cancelada = false;
  };
  std::string usuario_, senha_, esquema_;
  std::mutex mutex_;
  std::map<std::string, std::vector<Nota>> recibos_;
  std::vector<std::string> mensagens_;
  int recibo_ = 0, ultima_ = 0;
};

}  // namespace qvfakes
