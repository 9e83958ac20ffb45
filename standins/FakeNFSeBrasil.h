#pragma once
// NFSeBrasil's municipal service behind the NFS-e fake: RPC/encoded SOAP 1.1 on one address, every call a
// tm_lote_rps_service operation holding one typed argument (the batch escaped, or a bare protocol or number)
// and then the municipality, the provider's CNPJ and the access key, in that order and each typed. No
// certificate, nothing signed. Batches are kept with their notes for the batch and RPS queries, the NFS-e
// query and the cancellation; the answers are the system's own lower-case documents escaped in "return",
// and a call from another municipality, provider or key gets the plain refusal text the system sends.

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoNFSeBrasil {
 public:
  // The municipality served, the provider's CNPJ and the access key it holds for that provider (lower case).
  ServicoNFSeBrasil(std::string municipio, std::string cnpj, std::string chave);

  // The SOAP action and request in, the SOAP answer out; a scripted rejection refuses the batch with the
  // code and message given, as one message of the system's list.
  std::string Atende(const std::string& acao, const std::string& corpo, bool rejeita, const std::string& codigo,
                     const std::string& mensagem);
  // What the service did, in order ("lote <protocol> <rps>...", "teste", "cancela <note>", "recusa <reason>");
  // the access key never appears.
  std::vector<std::string> Eventos();
  void Esquece();

 private:
  struct Nota {
    std::string numero, rps, dataRps, valor, discriminacao, inscricao;
    bool cancelada = false;
  };
  struct Lote {
    std::string protocolo;
    std::vector<std::size_t> notas;  // into notas_
  };
  std::string Documento(const Nota& n) const;
  std::string municipio_, cnpj_, chave_;
  std::mutex mutex_;
  std::vector<Nota> notas_;
  std::vector<Lote> lotes_;
  std::vector<std::string> eventos_;
};

}  // namespace qvfakes
