#pragma once
// TNotasFiscais: the provider component's notes. Each TNotaFiscal holds its model with the RPS and NFS-e
// texts and file names, written and read through the selected provider's writer and reader; the list loads
// notes from texts, files and batches, saves them, finds them without changing the order the host built,
// and prints and mails through the printout and mail components linked to the component.

#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXConversao.h"

#include <memory>
#include <string>
#include <vector>

namespace nfse::provider {

class TNotasFiscais;
class TMotorNFSeX;

// What the component asks of a linked printout: one note, or every note of the list when none is given.
class TNFSeXDANFSeClass {
 public:
  virtual ~TNFSeXDANFSeClass() = default;
  virtual void ImprimirDANFSe(TNFSe* NFSe = nullptr) = 0;
  virtual void ImprimirDANFSePDF(TNFSe* NFSe = nullptr) = 0;
  // The PDF bytes of one note (or every note) for a caller's stream.
  virtual std::string ImprimirDANFSePDFStream(TNFSe* NFSe = nullptr) = 0;
  // The PDF file of the last ImprimirDANFSePDF.
  virtual std::string ArquivoPDF() const = 0;
  TnfseProvedor Provedor = proNenhum;
  TnfseSimNao Producao = snNao;
};

class TNotaFiscal {
 public:
  explicit TNotaFiscal(TMotorNFSeX& AOwner);
  ~TNotaFiscal();
  TNotaFiscal(const TNotaFiscal&) = delete;
  TNotaFiscal& operator=(const TNotaFiscal&) = delete;

  TNFSe& NFSe() { return *FNFSe; }
  const TNFSe& NFSe() const { return *FNFSe; }
  TMotorNFSeX& ComponenteNFSe() const { return FOwner; }
  const std::string& Alertas() const { return FAlertas; }

  // Raises ENFSeException "Nenhum provedor selecionado" without a provider; the provider's answer.
  bool LerXML(const std::string& AXML);
  // With an XML declaration in front unless the text's start already names UTF-8.
  std::string XmlNfse() const;
  void SetXmlNfse(const std::string& Value);
  std::string GerarXML();
  bool GravarXML(const std::string& NomeArquivo = {}, const std::string& PathArquivo = {},
                 TtpXML aTipo = txmlNFSe);
  std::string GravarStream();
  // Raises "ID Inválido. Impossível Salvar XML" when no name is given and the note has no identifier.
  std::string CalcularNomeArquivoCompleto(const std::string& NomeArquivo = {}, const std::string& PathArquivo = {});

  // The note's INI text form. LerArqIni takes the text or the name of its file; a text refused half-way
  // (a 1000th item or deduction document, a 100th instalment) leaves the note as it was.
  bool LerArqIni(const std::string& AIniString);
  std::string GerarNFSeIni();

  // "Componente DANFSE não associado." without a printout.
  void Imprimir();
  void ImprimirPDF();
  std::string ImprimirPDFStream();
  // "Componente RIDoViza não associado" without a mail component.
  void EnviarEmail(const std::string& sPara, const std::string& sAssunto, const std::vector<std::string>& sMensagem = {},
                   bool EnviaPDF = true, const std::vector<std::string>& sCC = {},
                   const std::vector<std::string>& Anexos = {}, const std::vector<std::string>& sReplyTo = {},
                   bool ManterPDFSalvo = true);

  std::string NomeArq;
  std::string NomeArqRps;
  bool Confirmada = false;
  std::string XmlRps;
  std::string XmlEspelho;

 private:
  void PrepararImpressao();

  TMotorNFSeX& FOwner;
  std::unique_ptr<TNFSe> FNFSe;
  std::string FAlertas;
  std::string FXmlNfse;
};

class TNotasFiscais {
 public:
  explicit TNotasFiscais(TMotorNFSeX& AOwner);
  ~TNotasFiscais();
  TNotasFiscais(const TNotasFiscais&) = delete;
  TNotasFiscais& operator=(const TNotasFiscais&) = delete;

  TNotaFiscal& New();
  int Add(std::unique_ptr<TNotaFiscal> ANota);
  void Insert(int Index, std::unique_ptr<TNotaFiscal> ANota);
  TNotaFiscal& Items(std::size_t i) { return *FItens.at(i); }
  TNotaFiscal& operator[](std::size_t i) { return *FItens.at(i); }
  std::size_t Count() const { return FItens.size(); }
  void Clear() { FItens.clear(); }
  TMotorNFSeX& ComponenteNFSe() const { return FOwner; }

  void GerarNFSe();
  void Imprimir();
  void ImprimirPDF();
  std::string ImprimirPDFStream();

  // The first note in the host's order whose key matches; the list's order is never changed.
  TNotaFiscal* FindByRps(const std::string& ANumRPS);
  TNotaFiscal* FindByNFSe(const std::string& ANumNFSe);
  TNotaFiscal* FindByCnpjCpfSerieRps(const std::string& CnpjCpf, const std::string& Serie, const std::string& ANumRPS);
  // The note of the list a returned NFS-e of this number belongs to: the one that holds the number already;
  // else the RPS of `ANumRPS` it was issued from, while that RPS has no number yet; else, for the answer of
  // an issue (`Emissao`) naming no RPS, the one note sent when the list holds it alone without a number.
  // Nothing when none is: the returned note then becomes a note of its own, beside the others.
  TNotaFiscal* NotaRetornada(const std::string& ANumNFSe, const std::string& ANumRPS, bool Emissao = false);

  // One note per call; the reader's answer (a text it cannot read leaves the note in the list).
  bool LoadFromString(const std::string& AXMLString, bool AGerarNFSe = true);
  bool LoadFromFile(const std::string& CaminhoArquivo, bool AGerarNFSe = true);
  // A text (or the file so named) holding several notes, one per closing note element.
  bool LoadFromLoteNfse(const std::string& CaminhoArquivo);
  bool GravarXML(const std::string& PathNomeArquivo = {});
  // A new note read from an INI text (added only when it reads), and the INI text of the first note.
  bool LoadFromIni(const std::string& AIniString);
  std::string GerarIni();

  bool Transacao = false;
  std::string NumeroLote;
  std::string XMLLoteOriginal;
  std::string XMLLoteAssinado;

 private:
  TMotorNFSeX& FOwner;
  std::vector<std::unique_ptr<TNotaFiscal>> FItens;
};

}  // namespace nfse::provider
