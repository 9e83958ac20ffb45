#pragma once
// A state tax authority's services on loopback, for tests and for scripts/run in homologation:
// HTTPS with a required client certificate, SOAP 1.2, one table per kind of document. For the NF-e:
// service status, batch authorisation (answered at once or by receipt), receipt and protocol queries. It checks what it receives against the
// NF-e schemas, the signature and its certificate (in force, of a trusted issuer, of the issuer's
// CNPJ), applies the published validation rules (engines/regras: the first one a note breaks is the
// answer), numbers its protocols and remembers every key. Tests script the answer per NF-e number.

#include "standins/Fakes.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qvfakes {

class FakeSefaz : public HttpFake {
 public:
  // PEM files of the server's certificate and key and of the issuers accepted for clients, and the
  // folder of the NF-e schemas (enviNFe_v4.00.xsd and its includes).
  FakeSefaz(const std::string& certFile, const std::string& keyFile, const std::string& clientCaFile,
            std::string schemaFolder);
  ~FakeSefaz() override;

  // One kind of document the authority serves on its one server, from its table alone: a request
  // to /<caminho>/<service> goes to the table's service and its answer goes back inside the kind's
  // result element (no answer: the request is dropped with a 500; no such service: 404). For the
  // services listed as receptions the message (mensagemElem) is first checked against the kind's
  // schema and every document in it (docElem) for a valid signature over its signed group
  // (infElem); a message that fails gets the table's refusal. The NF-e is the first table.
  struct Kind {
    std::string caminho, ns, resultElem;
    std::string mensagemElem, docElem, infElem, schemaFolder, schemaArquivo;
    using Servico = std::function<std::optional<std::string>(const std::string& corpo)>;
    std::map<std::string, Servico> servicos;
    std::set<std::string> recepcoes;
    std::function<std::string(int cStat, const std::string& motivo)> recusa;
    // Sees every request to the kind before its service does: the service, the Content-Type and
    // SOAPAction headers as received, and the body.
    std::function<void(const std::string& servico, const std::string& contentType, const std::string& soapAction,
                       const std::string& corpo)>
        observa;
  };
  // What every kind's answers use: the authority's clock (Brasília time with its offset) and the
  // text of the first <tag> of a message.
  static std::string agora();
  static std::string campo(const std::string& xml, const std::string& tag);
  // Data deflated in the gzip format, as docZip and the synchronous receptions carry it.
  static std::string gzip(const std::string& dados);

  // Serves one more kind, or replaces the table of its path.
  void serve(Kind kind);
  // The table served at a path, if any.
  std::optional<Kind> tabela(const std::string& caminho) const;
  // Each kind checks its receptions against a schema folder of its own: the program's options
  // "--schemas-<path> FOLDER" set the folder of the table at each path (the NF-e's own checks
  // follow its table). False, naming the option in `erro`, when no table has that path; then
  // nothing changes.
  bool aplicaPastasSchemas(const std::map<std::string, std::string>& opcoes, std::string& erro);
  // The check of a reception's message by a kind's table: 0 when it passes, else 225 (schema) or
  // 297 (signature) with its text in `motivo`.
  static int confereRecepcao(const Kind& kind, const std::string& corpo, std::string& motivo);
  // For the other kinds' tables: a document's enveloped signature over its signed group (of
  // namespace `ns`), checked with the certificate it carries; and gzip as docZip carries it.
  static bool assinaturaValida(const std::string& doc, const std::string& infElem, const std::string& ns);
  static std::string comprime(const std::string& texto);
  // The document checked against the schema `arquivo` of `pasta`; empty when it passes, else the reasons.
  static std::string falhaEsquema(const std::string& pasta, const std::string& doc, const std::string& arquivo);
  // Every enveloped signature of a document, in document order: the local name of the group it follows
  // and whether it holds in the document, or in its parent taken as a document of its own.
  static std::vector<std::pair<std::string, bool>> assinaturas(const std::string& xml);

  // What the authority answers for the NF-e of this number (any series): kSemResposta drops the
  // request; 204 authorises it and answers the duplicate; 539 authorises it under another key and
  // names that key; 217 answers "not found"; 100, 150, 110, 301... answer that code.
  static constexpr int kSemResposta = -1;
  void defineResultado(int nNF, int cStat);
  // Forgets every scripted answer and everything it was told, as a new authority would (tests that
  // share one authority in a process each start from it); protocol and receipt numbers go on.
  void esquece();
  // Receipt answers list their protocols in reverse order.
  void defineForaDeOrdem(bool v);
  // Signature and rules are checked (default); off, only the schema.
  void defineRegras(bool v);

  int envios() const;     // authorisation requests received
  int consultas() const;  // protocol queries received
  // The status the authority keeps for a key (0: unknown) and its protocol.
  int statusDaChave(const std::string& chave) const;
  std::string protocoloDaChave(const std::string& chave) const;
  std::vector<std::string> chaves() const;

  // The rule check of one signed NFe element (the text of <NFe ...>...</NFe>): 0 when it passes,
  // otherwise the rejection code, with its text in `motivo`. The signing certificate must be in
  // force and carry in its subject the CNPJ whose base is the issuer's; given a PEM file of the
  // issuers the authority trusts, it must also chain to one of them. The note is received at
  // `recebimento` (seconds since the epoch; 0: now).
  static int confere(const std::string& nfe, std::string& motivo, const std::string& emissoresConfiaveis = {},
                     long long recebimento = 0);

  // Events (cancellation, correction letter): registered (135) unless the next answer is scripted;
  // a second cancellation of a key answers 573. A cancelled key is then consulted as 101.
  void defineResultadoEvento(int cStat);
  int eventos() const;
  // The last event received of a type ("110111", "110110") and its justification or correction.
  std::string ultimoTextoEvento(const std::string& tpEvento) const;
  // Voiding: homologated (102) unless scripted; a range holding a number the authority authorised
  // for that series is refused (241). Each homologated range is kept.
  void defineResultadoInutilizacao(int cStat);
  struct Faixa {
    int serie = 0, inicial = 0, final_ = 0;
  };
  std::vector<Faixa> inutilizadas() const;

  // National DF-e distribution (NFeDistribuicaoDFe): documents addressed to the company, each under
  // the recipient's next NSU, served 50 at a time from the NSU asked (137 when none is left), by one
  // NSU or by access key. `schema` is the document's kind ("resNFe", "procNFe", "resEvento",
  // "procEventoNFe"). `destino`, the CNPJ the document is addressed to, limits it to that company's
  // queries and numbers it in that company's sequence; empty, every company sees it.
  long long distribui(const std::string& schema, const std::string& chave, const std::string& xml,
                      const std::string& destino = {});
  // A supplier's system handing over a note it issued (its signed NFe, alone or inside an nfeProc),
  // as POST /fornecedor/nfe does: checked as a batch's note is (schema, signature, the published
  // rules, with the supplier's own certificate, whose issuer this authority has no list of),
  // authorised (the rules only while they are on, as for a batch), and its summary (resNFe)
  // distributed to the recipient under its next NSU; the full note is kept for the recipient's
  // download once it acknowledges or confirms it. Answers the authorised nfeProc, or empty with the
  // rejection's code and text in `motivo`.
  std::string recebeNotaDeFornecedor(const std::string& corpo, std::string& motivo);
  // The full note (procNFe) a by-key query delivers once the recipient has acknowledged or confirmed it.
  void defineNotaCompleta(const std::string& chave, const std::string& procNFe);
  // Every distribution request as "ult:<NSU>", "nsu:<NSU>" or "chave:<key>", in order.
  std::vector<std::string> pedidosDistribuicao() const;
  // The manifest events (210200, 210210, 210220, 210240) registered per key, the last one.
  std::string manifestacao(const std::string& chave) const;
  // An IBS/CBS event registered for the key (its six-digit type and sequence), as it came; empty
  // when none was.
  std::string eventoIbsCbsRegistrado(const std::string& chave, const std::string& tpEvento, int nSeq) const;

 private:
  struct Registro {
    int cStat = 0;
    std::string nProt, digVal, xMotivo, dhRecbto;
    std::string nfe;  // the note as it came
  };
  // The IBS/CBS events (112110, 112130, 112140, 2111xx), which the SVRS registers.
  static bool EventoIbsCbs(const std::string& tpEvento);
  // One such event checked and, when it passes, registered: its retEvento (under mutex_).
  std::string eventoIbsCbs(const std::string& evento);
  std::map<std::string, std::string> eventosIbsCbs_;  // Id -> the event as registered
  std::string autoriza(const std::string& corpo, bool& semResposta);
  std::string recibo(const std::string& corpo);
  std::string consulta(const std::string& corpo);
  std::string evento(const std::string& corpo);
  std::string inutiliza(const std::string& corpo);
  std::string distribuicao(const std::string& corpo);
  long long proximoNsu(const std::string& destino) const;  // under mutex_
  struct DocDistribuido {
    long long nsu = 0;
    std::string schema, chave, xml, destino;
  };
  std::vector<DocDistribuido> distribuidos_;
  std::map<std::string, std::string> notasCompletas_, manifestacoes_;
  std::vector<std::string> pedidosDistribuicao_;
  std::string protocolo(const std::string& chave, int cStat, const std::string& xMotivo, const std::string& digVal,
                        const std::string& nProt) const;
  std::string novoProtocolo();

  std::string schemaFolder_, emissoresConfiaveis_;
  mutable std::mutex mutex_, kindsMutex_;
  std::map<std::string, std::shared_ptr<const Kind>> kinds_;
  std::map<int, int> resultados_;
  std::map<std::string, Registro> chaves_;
  std::map<std::string, std::vector<std::string>> recibos_;  // nRec -> protNFe texts
  bool foraDeOrdem_ = false;
  bool regras_ = true;
  long long seqProtocolo_ = 0, seqRecibo_ = 0;
  int envios_ = 0, consultas_ = 0, eventos_ = 0;
  int resultadoEvento_ = 0, resultadoInutilizacao_ = 0;
  std::map<std::string, std::string> textosEvento_;
  std::vector<Faixa> inutilizadas_;
};

}  // namespace qvfakes
