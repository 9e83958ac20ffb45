#pragma once
// The Giap and Intertec municipal service behind the NFS-e fake: plain XML posted to four paths (sending, its
// homologation "simula", query, cancellation), the caller named by the "Authorization" header (municipal
// registration, "-", authorisation key) and the key again in "postman-token"; a caller without them gets a
// plain-text refusal. The batch's notes must follow the layout's schema; notes kept for the query by
// verification code and the cancellation.

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoGiap {
 public:
  ServicoGiap(std::string inscricao, std::string chave, std::string esquemas);

  struct Resposta {
    int status = 200;
    std::string corpo, tipo = "application/xml";
  };
  Resposta Atende(const std::string& caminho, const std::string& autorizacao, const std::string& token,
                  const std::string& corpo, bool rejeita, const std::string& codigo, const std::string& mensagem);
  // What the service saw, in order: "lote <n> rps simula|emissao", "cancela <note>", "recusa <reason>".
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
