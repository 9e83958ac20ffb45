#pragma once
// TDFeSSLXmlSignLibXml2: XML-DSig signing, verification and XSD validation over libxml2.

#include "engines/core/ssl/DFeSSLXmlSignClass.h"

#include <memory>

struct _xmlDoc;

namespace dfe {

// XML-DSig signing, verification and XSD validation over libxml2. Documents are parsed without
// network access, entity substitution or DTD loading.
class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass {
 public:
  explicit TDFeSSLXmlSignLibXml2(TDonoSSL& AOwner);

  std::string ClassName() const override { return "TDFeSSLXmlSignLibXml2"; }

  std::string Assinar(const std::string& ConteudoXML, const std::string& docElement, const std::string& infElement,
                      const std::string& SignatureNode, const std::string& SelectionNamespaces,
                      const std::string& IdSignature, const std::string& IdAttr,
                      const std::string& IdSignatureValue) override;
  bool Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro) override;
  bool VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro, const std::string& infElement,
                           const std::string& SignatureNode, const std::string& SelectionNamespaces,
                           const std::string& IdSignature, const std::string& IdAttr) override;

  TDFeXmlAssinado AssinarDocumento(const std::string& ConteudoXML, const std::string& docElement,
                                   const std::string& infElement, const std::string& IdSignature,
                                   const std::string& IdAttr, const std::string& IdSignatureValue) override;
  TDFeXmlAssinado LerAssinado(const std::string& ConteudoXML, const std::string& infElement,
                              const std::string& IdAttr) override;
  bool ValidarAssinado(const TDFeXmlAssinado& Documento, const std::string& elemento, const std::string& ArqSchema,
                       std::string& MsgErro) override;
  bool VerificarAssinado(const TDFeXmlAssinado& Documento, std::string& MsgErro, const std::string& infElement,
                         const std::string& IdAttr) override;
  void InserirAntesDaAssinatura(TDFeXmlAssinado& Documento, const std::string& Elemento) override;
  std::string AssinarNoLugar(const std::string& ConteudoXML, const std::string& infElement, const std::string& IdAttr,
                             const std::string& elementoTrecho, std::vector<std::string>* Trechos) override;

  virtual void PreencherPadroesAssinatura(std::string& SignatureNode, std::string& SelectionNamespaces);

 private:
  // The tree of the text last read for validation or verification; nullptr (with the parser's
  // message in `erro`) when the text is not well formed.
  _xmlDoc* DocumentoLido(const std::string& xml, std::string& erro);
  // Signing straight from a plain text (see xmlplano): false, with nothing done, for any other.
  bool AssinarSemArvore(const std::string& xml, bool utf8, const std::string& uri, const std::string& docElement,
                        const std::string& infElement, const std::string& IdSignature, const std::string& IdAttr,
                        const std::string& IdSignatureValue, TDFeXmlAssinado& r);
  // `arvore`, when given, is the signed tree `doc` belongs to, with what its signing computed.
  bool VerificarNaArvore(_xmlDoc* doc, const TDFeArvoreXml* arvore, std::string& MsgErro,
                         const std::string& infElement, const std::string& IdAttr);
  // The digest of the signed element's canonical form and the signature of SignedInfo's, against
  // the values (base64) the signature carries; `x509` is loaded to check it, the certificate
  // already loaded serves without one.
  bool ConferirValores(const std::string& c14nApice, TSSLDgst dgstReferencia, const std::string& digestValue,
                       const std::string& c14nSignedInfo, TSSLDgst dgstAssinatura, const std::string& signatureValue,
                       const std::string* x509, std::string& MsgErro, const std::string& infElement);

  // A document is usually validated and then checked with the very same text, and reading it
  // again would give the same tree: the last one is kept by its exact text. Neither use changes
  // what the other reads (validation only marks the ID attributes it meets as such).
  std::string FTextoLido;
  std::shared_ptr<_xmlDoc> FDocLido;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TDFeSSLXmlSignLibXml2;
