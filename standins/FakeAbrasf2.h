#pragma once
// What a municipality's ABRASF version 2 service does with the data messages it is sent, behind whatever
// SOAP wrapping its route takes: an asynchronous batch gets a protocol and is processed at the second query
// of it (situation "2", then "4" with its notes, or "3" with the reasons); a synchronous batch and a single
// note are issued at once; the notes are found by RPS, number range or taker, cancelled once and replaced
// once. The version 1 messages are served the same way: their RPS (InfRps), the situation query of a batch
// and the notes in that version's form. What the service refuses comes back as its ABRASF messages: an RPS already issued, a protocol, RPS
// or note of another provider or not known, a second cancellation, a signature that does not hold or a
// group the route wants signed and is not.

#include <map>
#include <mutex>
#include <string>
#include <vector>

struct _xmlNode;

namespace qvfakes {

// An element as a document of its own, with the namespaces in scope where it stood declared on it (as
// the same prefixes), the way a signer saw it before it went into a larger message.
std::string ElementoAParte(_xmlNode* no);

class ServicoAbrasf2 {
 public:
  // `assinados`: the local names of the groups this service wants signed ("InfDeclaracaoPrestacaoServico",
  // "LoteRps", "InfPedidoCancelamento"), or in one message only ("GerarNfseEnvio:InfDeclaracaoPrestacaoServico").
  // `processaNa`: the batch query at which a batch is processed (the first ones tell it received).
  explicit ServicoAbrasf2(std::vector<std::string> assinados = {}, std::string outras = {}, int processaNa = 2);

  // The reply document to one data message; `sincrono` when the operation was the synchronous batch
  // (a batch element alone does not tell: some systems send it under the asynchronous name).
  std::string Atende(const std::string& mensagem, bool sincrono);
  void Esquece();

 private:
  struct Nota {
    std::string numero, codigo, cnpj, data, tomador;
    std::string rpsNumero, rpsSerie, rpsTipo;
    std::string declaracao;  // the RPS's InfDeclaracaoPrestacaoServico and signature, as received
    std::string cancelamento;  // the confirmed cancellation request, once cancelled
    std::string dataCancelamento, substituidora;
    bool versao1 = false;  // received as a version 1 InfRps: returned in that version's note
    std::string valores;  // the ValoresNfse group the service works out at reception
  };
  struct Lote {
    std::string cnpj, numeroLote;
    std::vector<Nota> rps;  // read at reception, issued at processing
    std::vector<std::pair<std::string, std::string>> recusas;
    std::vector<std::string> notas;
    int consultas = 0;
  };

  std::string CompNfse(const Nota& n) const;
  std::string OutrasInformacoes(const Nota& n) const;
  // The notes of the RPS, or the reasons they are refused; nothing is issued when any is refused.
  std::vector<std::pair<std::string, std::string>> Emite(std::vector<Nota>& rps, std::vector<std::string>& numeros);
  Nota* NotaDe(const std::string& cnpj, const std::string& numero);

  std::vector<std::string> assinados_;
  std::string outras_;
  int processaNa_ = 2;
  std::mutex mutex_;
  std::map<std::string, Lote> lotes_;  // by protocol
  std::vector<Nota> notas_;
  int ultimaNota_ = 0, ultimoProtocolo_ = 0;
};

}  // namespace qvfakes
