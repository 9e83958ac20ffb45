#pragma once
// DfeDocument: what one document of any kind keeps beside its model: the text as generated or
// loaded (always UTF-8 with its declaration), the signed text, the texts of its last failed
// checks, its file name, and the answers its kind's tables give (status classes, file names,
// the document element cut out of a larger text).

#include <string>
#include <string_view>
#include <vector>

namespace dfe {

class TMotorDFe;
struct DfeKind;

class DfeDocument {
 public:
  DfeDocument() = default;
  DfeDocument(const DfeDocument&) = delete;
  DfeDocument& operator=(const DfeDocument&) = delete;
  virtual ~DfeDocument() = default;

  // The kind the model says it is (an NF-e list holds NF-e and NFC-e).
  virtual const DfeKind& Kind() const = 0;
  // The signed group's Id as the model holds it, and the status of its protocol.
  virtual std::string IdDocumento() const = 0;
  virtual int cStat() const = 0;

  // The characters of the access key in the Id.
  std::string NumID() const;
  bool Confirmada() const;
  bool Processada() const;
  bool Cancelada() const;

  const std::string& XML() const { return FXMLOriginal; }
  const std::string& XMLOriginal() const { return FXMLOriginal; }
  // Kept as UTF-8 with a declaration; signed too when it holds a signature.
  void SetXMLOriginal(const std::string& AValue);
  void SetXMLAssinado(const std::string& AValue) { FXMLAssinado = AValue; }
  // Signed (or loaded signed) without signing now.
  bool EstaAssinada() const { return !FXMLAssinado.empty(); }

  const std::string& Alertas() const { return FAlertas; }
  const std::string& ErroValidacao() const { return FErroValidacao; }
  const std::string& ErroValidacaoCompleto() const { return FErroValidacaoCompleto; }
  const std::string& ErroRegrasdeNegocios() const { return FErroRegrasdeNegocios; }
  const std::string& NomeArq() const { return FNomeArq; }
  void SetNomeArq(const std::string& AValue) { FNomeArq = AValue; }

  // The text the checks look at: the signed one when there is one.
  const std::string& XMLParaConferir() const { return FXMLAssinado.empty() ? FXMLOriginal : FXMLAssinado; }
  // The kind's document element of `xml` after a declaration, with the kind's namespace when it
  // was written without one; empty when there is none.
  std::string DocumentoCortado(const std::string& xml) const;

  // Into `saida`, whose room is used again: UTF-8 with the declaration. Only a text that is no
  // UTF-8 (a file saved in Latin-1) is converted, so that an accent kept is never encoded twice.
  static void ComoUTF8ComDeclaracao(std::string_view xml, std::string& saida);

  // No name: the key's digits and the kind's suffix. A bare name goes into `PathArquivo`, or into
  // the kind's folder for the document (PastaPadrao) when that is empty. A document without a
  // key cannot be named: "ID Inválido. Impossível Salvar XML".
  std::string CalcularNomeArquivoCompleto(std::string NomeArquivo = {}, std::string PathArquivo = {});

 protected:
  // The writer's alert lines as the document keeps them: one per line, CR LF between them.
  void GuardarAlertas(const std::vector<std::string>& alertas);
  // The text becomes the document's, and its signed one too when `assinado`.
  void GuardarXML(const std::string& AValue, bool assinado);
  virtual std::string PastaPadrao() = 0;
  // Raises the kind's exception.
  [[noreturn]] virtual void Falhar(const std::string& mensagem) const;

  std::string FXMLAssinado;
  std::string FXMLOriginal;
  std::string FAlertas;
  std::string FErroValidacao;
  std::string FErroValidacaoCompleto;
  std::string FErroRegrasdeNegocios;
  std::string FNomeArq;
};

// The one check every processed file (nfeProc, cteProc, mdfeProc, ...) passes before a record keeps
// it as authorised, cancelled or denied, whoever brought it (the authority's answer, a protocol
// query, a file the user picked): `doc`'s text as read against its kind's processed schema
// (procNFe_v4.00.xsd for an NF-e or NFC-e, procCTeOS_v4.00.xsd, procMDFe_v3.00.xsd) of `versao`, or
// else of the version its processed element names, in `componente`'s schema folder. A text without
// the processed element, one the schema refuses and a schema the folder lacks raise
// EDFeException naming the document and the file.
void ConfereProcessado(TMotorDFe& componente, const DfeDocument& doc, std::string versao = {});
// The same of an event `id`'s processed file (procEventoNFe, procEventoCTe, procEventoMDFe of
// `kind`) before a record keeps it as registered, by the version its processed element names.
void ConfereEventoProcessado(TMotorDFe& componente, const DfeKind& kind, const std::string& id, const std::string& xml);
// An event's processed file as a record keeps it: `xml` when ConfereEventoProcessado takes it, else empty
// with `recusa` saying why. The event is still what the authority answered (a cancellation it registered
// stays registered); only a file its schema refuses is not kept, to be brought again from the authority.
std::string EventoProcessadoConferido(TMotorDFe& componente, const DfeKind& kind, const std::string& id,
                                      const std::string& xml, std::string& recusa);

}  // namespace dfe
