#pragma once
// The CT-e services of the local authority, as tables of FakeSefaz, one path per result element
// the services answer in: /cte (events, national events), /cte_status, /cte_recepcao (4.00
// synchronous CT-e, CT-e OS and GTV-e, gzip and Base64), /cte_lote and /cte_retrecepcao (3.00
// batches and their receipts), /cte_consulta, /cte_inutilizacao (3.00) and /cte_dist (the
// national distribution). Every request's envelope is checked (header only below 4.00, body
// element and namespace); 4.00 messages are checked against the official package, 3.00 ones,
// without a package, for their form and signature; then the published rules that need no outside
// database: key check digit, environment, duplicates, a cancelled key. Protocols are numbered,
// keys and their events remembered, so a consult answers what was authorised and registered.

#include "standins/FakeSefaz.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qvfakes {

class AutoridadeCTe {
 public:
  // `pacote`: the folder of the official CT-e 4.00 package.
  explicit AutoridadeCTe(std::string pacote);
  // Adds the CT-e tables to the authority.
  void instala(FakeSefaz& sefaz);

  // A key the authority authorised: its events are linked (135); others are registered only (136).
  void autoriza(const std::string& chave);
  // The next event answers this code instead (0: the rules decide).
  void defineResultadoEvento(int cStat);
  int eventos() const;  // event messages that reached the rules

  // The document of this number answers this code instead of being authorised (a batch keeps
  // going with the others); 0 forgets it; kSemResposta drops every synchronous send of it unanswered.
  static constexpr int kSemResposta = -1;
  void defineResultado(int nCT, int cStat);
  // The status service answers this code (107 by default; 113 in contingency notice).
  void defineStatusServico(int cStat);
  // Receipt queries answer 105 (still processing) this many times before the result.
  void defineProcessando(int vezes);
  // Scripted faults for the next request: dropped with a 500, an answer without its result element,
  // held for `ms` milliseconds, or (as no real authority answers) its protocol without verAplic,
  // dhRecbto and digVal.
  enum class Falha { Nenhuma, Erro500, SemResultado, Demora, ProtocoloIncompleto };
  void defineFalha(Falha f, int ms = 0);
  // 0 unknown, 100 authorised, 101 cancelled; and its protocol.
  int situacao(const std::string& chave) const;
  std::string protocolo(const std::string& chave) const;
  // A document addressed to the company in the national distribution, under the next NSU.
  // `schema` as the answer names it ("procCTe_v4.00.xsd", "procEventoCTe_v4.00.xsd", ...).
  long long distribui(const std::string& schema, const std::string& xml);

  struct Pedido {
    std::string servico, contentType, soapAction, corpo;
  };
  std::vector<Pedido> pedidos() const;
  // Forgets requests, keys, scripts and distributed documents; protocol numbers go on.
  void esquece();

 private:
  struct Chave {
    int cStat = 100;
    std::string nProt, digVal, dhRecbto, protCTe, nProtCanc, dhCanc;
    std::vector<std::string> eventos;  // each registered event as procEventoCTe
  };
  std::string evento(const std::string& corpo);
  std::string status(const std::string& servico, const std::string& corpo);
  std::string recepcao(const std::string& servico, const std::string& corpo);
  std::string lote(const std::string& corpo);
  std::string retRecepcao(const std::string& corpo);
  std::string consulta(const std::string& servico, const std::string& corpo);
  std::string inutilizacao(const std::string& corpo);
  std::string distribuicao(const std::string& corpo);
  // The protocol of one signed document, and the authority's memory of it: 0 when it was
  // authorised, else the rejection (whose text goes in `motivo`).
  int autorizaDocumento(const std::string& doc, const std::string& versao, std::string& protCTe,
                        std::string& motivo);
  // 0 when the header is there only below 4.00 and the body names the service.
  int confereEnvelope(const std::string& servico, const std::string& corpo, std::string& motivo) const;
  std::optional<std::string> responde(std::string resposta);
  FakeSefaz::Kind tabela(const std::string& caminho, const std::string& resultElem);

  std::string pacote_;
  mutable std::mutex mutex_;
  std::set<std::string> autorizadas_;
  std::map<std::string, std::string> registrados_;  // event Id -> protocol
  std::map<std::string, Chave> chaves_;
  std::map<int, int> resultados_;
  std::map<std::string, std::vector<std::string>> recibos_;  // nRec -> protCTe texts
  std::map<std::string, int> processando_;                   // nRec -> 105 answers left
  std::vector<std::pair<long long, std::pair<std::string, std::string>>> distribuidos_;
  std::vector<Pedido> pedidos_;
  long long protocolo_ = 135260000000000;
  long long seqRecibo_ = 351000000000000, seqNSU_ = 0;
  int resultado_ = 0, eventos_ = 0, vezesProcessando_ = 1, statusServico_ = 107;
  Falha falha_ = Falha::Nenhuma;
  int demoraMs_ = 0;
};

}  // namespace qvfakes
