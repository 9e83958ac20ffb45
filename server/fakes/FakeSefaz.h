#pragma once
// A state tax authority's NF-e services on loopback, for tests and for scripts/run in homologation:
// HTTPS with a required client certificate, SOAP 1.2; service status, batch authorisation (answered
// at once or by receipt), receipt and protocol queries. It checks what it receives against the
// NF-e schemas, the signature and its certificate (in force, of a trusted issuer, of the issuer's
// CNPJ), applies the published validation rules that need no outside database, numbers its
// protocols and remembers every key. Tests script the answer per NF-e number.

#include "server/fakes/Fakes.h"

#include <map>
#include <mutex>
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
  // issuers the authority trusts, it must also chain to one of them.
  static int confere(const std::string& nfe, std::string& motivo, const std::string& emissoresConfiaveis = {});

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
  // the next NSU, served 50 at a time from the NSU asked (137 when none is left), by one NSU or by
  // access key. `schema` is the document's kind ("resNFe", "procNFe", "resEvento", "procEventoNFe").
  long long distribui(const std::string& schema, const std::string& chave, const std::string& xml);
  // The full note (procNFe) a by-key query delivers once the recipient has acknowledged or confirmed it.
  void defineNotaCompleta(const std::string& chave, const std::string& procNFe);
  // Every distribution request as "ult:<NSU>", "nsu:<NSU>" or "chave:<key>", in order.
  std::vector<std::string> pedidosDistribuicao() const;
  // The manifest events (210200, 210210, 210220, 210240) registered per key, the last one.
  std::string manifestacao(const std::string& chave) const;

 private:
  struct Registro {
    int cStat = 0;
    std::string nProt, digVal, xMotivo, dhRecbto;
  };
  std::string autoriza(const std::string& corpo, bool& semResposta);
  std::string recibo(const std::string& corpo);
  std::string consulta(const std::string& corpo);
  std::string evento(const std::string& corpo);
  std::string inutiliza(const std::string& corpo);
  std::string distribuicao(const std::string& corpo);
  struct DocDistribuido {
    long long nsu = 0;
    std::string schema, chave, xml;
  };
  std::vector<DocDistribuido> distribuidos_;
  std::map<std::string, std::string> notasCompletas_, manifestacoes_;
  std::vector<std::string> pedidosDistribuicao_;
  std::string protocolo(const std::string& chave, int cStat, const std::string& xMotivo, const std::string& digVal,
                        const std::string& nProt) const;
  std::string novoProtocolo();

  std::string schemaFolder_, emissoresConfiaveis_;
  mutable std::mutex mutex_;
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
