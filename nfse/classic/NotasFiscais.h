#pragma once
// TNotasFiscais: the RPS list of the classic component. Each entry owns its model, the writer and the
// reader over it, and its XML texts (unsigned, signed, returned note); the list writes and signs the
// entries, signs and validates the batch message, and cuts loaded texts into entries.

#include <memory>
#include <string>
#include <vector>

#include "nfse/classic/NFSe.h"

namespace nfse::classic {

class TNFSeW;
class TNFSeR;
class TNotasFiscais;
class TMotorNFSeClassico;

class NotaFiscal {
 public:
  explicit NotaFiscal(TNotasFiscais& lista);
  ~NotaFiscal();
  NotaFiscal(const NotaFiscal&) = delete;
  NotaFiscal& operator=(const NotaFiscal&) = delete;

  TNFSe& NFSe() { return *FNFSe; }
  const std::string& XML() const { return FXMLOriginal; }
  void SetXML(const std::string& AXML) { LerXML(AXML); }
  const std::string& XMLOriginal() const { return FXMLOriginal; }
  // A text holding a signature is the signed text too.
  void SetXMLOriginal(const std::string& AXML);
  const std::string& XMLAssinado() const { return FXMLAssinado; }

  std::string XMLNFSe, NomeArq, NomeArqRps;
  bool Confirmada = false;
  const bool Processada = true;
  std::string Alertas;

  std::string GerarXML();
  void GerarEAssinar(bool Assina);
  bool LerXML(const std::string& AXML);
  bool GravarXML(const std::string& NomeArquivo = {}, const std::string& PathArquivo = {});
  // The unsigned XML (written first when empty).
  std::string GravarStream();
  bool VerificarAssinatura() const { return true; }
  bool ValidarRegrasdeNegocios() {
    ErroRegrasdeNegocios.clear();
    return true;
  }
  std::string ErroRegrasdeNegocios;
  // Raise "Componente DANFSE não associado." without a linked printout.
  void Imprimir();
  void ImprimirPDF();
  // Mails the note's XML (and its PDF when asked and a printout is linked) through the linked mail
  // component; raises "Componente RIDoViza não associado" without one.
  void EnviarEmail(const std::string& sPara, const std::string& sAssunto, const std::vector<std::string>& sMensagem,
                   bool EnviaPDF, const std::vector<std::string>& sCC = {}, const std::vector<std::string>& Anexos = {},
                   const std::vector<std::string>& sReplyTo = {}, bool ManterPDFSalvo = true);

 private:
  friend class TNotasFiscais;
  std::string CaminhoArquivoRps(const std::string& NomeArquivo, const std::string& PathArquivo);
  // The element the RPS signature goes in and the element it signs, for the configured provider.
  void ElementosAssinados(std::string& docElement, std::string& infElement);

  TNotasFiscais& FLista;
  std::unique_ptr<TNFSe> FNFSe;
  std::unique_ptr<TNFSeW> FNFSeW;
  std::unique_ptr<TNFSeR> FNFSeR;
  std::string FXMLOriginal, FXMLAssinado;
};

class TNotasFiscais {
 public:
  explicit TNotasFiscais(TMotorNFSeClassico& owner);
  ~TNotasFiscais();

  NotaFiscal& Add();
  int Count() const { return static_cast<int>(FItens.size()); }
  NotaFiscal& Items(int i) { return *FItens.at(static_cast<std::size_t>(i)); }
  void Clear() { FItens.clear(); }
  TMotorNFSeClassico& ComponenteNFSe() { return FOwner; }

  std::string NumeroLote;
  bool Transacao = true;
  std::string XMLLoteOriginal, XMLLoteAssinado;
  const std::string& ErroValidacao() const { return FErroValidacao; }
  const std::string& ErroValidacaoCompleto() const { return FErroValidacaoCompleto; }
  std::string Alertas;

  void GerarNFSe();
  void Assinar(bool Assina);
  // Every note through the linked printout; "Componente DANFSE não associado." without one.
  void Imprimir();
  void ImprimirPDF();
  std::string AssinarLote(const std::string& XMLLote, const std::string& docElemento, const std::string& infElemento,
                          bool Assina, const std::string& SignatureNode = {},
                          const std::string& SelectionNamespaces = {}, const std::string& IdSignature = {});
  // The same signing for any message; an empty text gives an empty result.
  std::string AssinarXML(const std::string& AXML, const std::string& docElemento, const std::string& infElemento,
                         bool Assina, const std::string& SignatureNode = {},
                         const std::string& SelectionNamespaces = {}, const std::string& IdSignature = {});
  bool VerificarAssinatura(std::string& Erros) {
    Erros.clear();
    return true;
  }
  // Every entry passes this engine's business rules; a failing one would add its errors and a line break.
  bool ValidarRegrasdeNegocios(std::string& Erros);
  // Saves every entry's XML under the name and folder given (their defaults when empty), while the
  // previous one succeeds.
  bool GravarXML(const std::string& PathNomeArquivo = {});
  // Raises ENFSeException with the batch's validation message when the schema refuses the text.
  void ValidarLote(const std::string& XMLLote, const std::string& NomeArqSchema);
  // The São Paulo layout's RPS signature: the key data (86 characters, 102 with an intermediary),
  // and that text signed with the company certificate (RSA over SHA-1, Base64) into NFSe.Assinatura.
  static std::string TextoAssinaturaRpsSP(const TNFSe& n);
  void GerarAssinaturaRpsSP(TNFSe& n);
  // Cuts a text of one or more returned notes, or of one or more RPS, into entries read from each;
  // true when the list holds an entry afterwards.
  bool LoadFromString(std::string AXMLString, bool AGerarNFSe = false);
  bool LoadFromFile(const std::string& CaminhoArquivo, bool AGerarNFSe = false);
  // The batch with each RPS signature made again where the RPS stands in it: signed alone, an RPS
  // has only its own namespace declarations in scope, while inside the batch the message's
  // ancestors bring theirs, which inclusive canonical XML takes in, and the municipality checks each
  // RPS where it stands. Each entry's signed XML becomes its RPS as the batch carries it, declaring
  // the namespaces in scope there, and is saved again where it was.
  std::string AssinarRpsNoLote(const std::string& XMLLote);
  // Rewrites the empty signature elements as self-closing ones when the provider asks for it.
  std::string CompactarTagsAssinatura(std::string xml) const;

 private:
  std::string IdAttr();

  TMotorNFSeClassico& FOwner;
  std::vector<std::unique_ptr<NotaFiscal>> FItens;
  std::string FErroValidacao, FErroValidacaoCompleto;
};

}  // namespace nfse::classic
