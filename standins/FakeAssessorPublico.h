#pragma once
// AssessorPublico's municipal service behind the NFS-e fake: one SOAP operation, Nfse.Execute, whose
// operation code picks the service; the user and the MD5 of the password must match, the request travels
// escaped in Webxml and a batch must be valid against the layout's schema; notes kept by batch and sequence for the batch and note queries and the cancellation.
// Answers are the escaped document in Mensagem, problems as INCONSISTENCIA/ERRO.

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoAssessorPublico {
 public:
  ServicoAssessorPublico(std::string usuario, std::string senha, std::string esquema);

  std::string Atende(const std::string& corpo, bool rejeita, const std::string& mensagem);
  // The requests as the service unescaped them, in order.
  std::vector<std::string> Mensagens();

 private:
  struct Nota {
    std::string lote, sequencia, cod, nome;
    bool cancelada = false;
  };
  std::string usuario_, senha_, esquema_;
  std::mutex mutex_;
  std::vector<Nota> notas_;
  std::vector<std::string> mensagens_;
  int protocolo_ = 0;
};

}  // namespace qvfakes
