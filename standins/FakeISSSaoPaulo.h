#pragma once
// ISSSaoPaulo's municipal service behind the NFS-e fake: SOAP 1.1 whose MensagemXML carries the request
// escaped. Each RPS of a batch has its signature checked against the text the service composes again from
// the RPS's own fields, with the public key of the certificate given; a cancellation's signature likewise.
// A batch becomes notes at once; batch information answers the situation text the route scripts. The
// services-taken query lists the notes of a taker. Every request is refused unless its document element is
// the operation's and it stands valid against the operation's schema in the folder given.

#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

// Whether the Base64 text is an RSA-SHA1 signature of `texto` made with the key of the certificate (PEM).
bool ConfereAssinaturaSha1(const std::string& certificadoPem, const std::string& texto, const std::string& base64);

class ServicoISSSaoPaulo {
 public:
  // `certificadoPem`: the certificate whose key signs; `situacao`: the batch information's Sucesso text;
  // `esquemas`: the folder of the request schemas (without it every request is refused).
  ServicoISSSaoPaulo(std::string certificadoPem, std::string situacao, std::string esquemas);

  std::string Atende(const std::string& corpo, bool rejeita, const std::string& mensagem);
  // What the service saw, in order: "lote <n> <rps,...>", "rps <n>", "situacao <n>", "consulta <n>",
  // "consultaNFe <nfe or rps>", "tomados <document> <start> <end> <page>", "cancela <nfe>", "recusa <reason>".
  std::vector<std::string> Eventos();
  // The texts whose signatures it checked, in order.
  std::vector<std::string> TextosConferidos();

 private:
  struct Nota {
    std::string numero, rps, serie, lote;
    bool cancelada = false;
    std::string tomador;  // the taker's document digits
  };
  std::string certificadoPem_, situacao_, esquemas_;
  std::mutex mutex_;
  std::vector<Nota> notas_;
  std::vector<std::string> eventos_, textos_;
  int lotes_ = 0;
};

}  // namespace qvfakes
