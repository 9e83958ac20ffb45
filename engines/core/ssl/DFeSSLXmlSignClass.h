#pragma once
// TDFeSSLXmlSignClass: base of the XML-signing back-ends.

#include "engines/core/ssl/DFeSSLTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace dfe {

class TDFeSSL;
class TDonoSSL;
class TDFeArvoreXml;

// A document signed in memory. XML is the signed text, byte for byte what is saved and sent; the
// Signature's values are the ones it carries; the tree (made from the text the first time it is
// needed, when signing did without one) stays with the document with the canonical forms signing
// computed, so that validating and verifying it read that tree once and compute nothing twice.
struct TDFeXmlAssinado {
  std::string XML;
  std::string URI;  // the Reference URI, with its leading "#"
  std::string DigestValue;
  std::string SignatureValue;
  std::string X509Certificate;
  std::shared_ptr<TDFeArvoreXml> Arvore;  // the back-end's own; nullptr when it keeps none
};

// Base of the XML-signing back-ends; answers every operation with an error naming it.
class TDFeSSLXmlSignClass {
 public:
  explicit TDFeSSLXmlSignClass(TDonoSSL& AOwner) : FOwner(AOwner) {}
  virtual ~TDFeSSLXmlSignClass() = default;
  TDFeSSLXmlSignClass(const TDFeSSLXmlSignClass&) = delete;
  TDFeSSLXmlSignClass& operator=(const TDFeSSLXmlSignClass&) = delete;

  virtual std::string ClassName() const { return "TDFeSSLXmlSignClass"; }

  virtual std::string Assinar(const std::string& ConteudoXML, const std::string& docElement,
                              const std::string& infElement, const std::string& SignatureNode,
                              const std::string& SelectionNamespaces, const std::string& IdSignature,
                              const std::string& IdAttr, const std::string& IdSignatureValue);
  virtual bool Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro);
  virtual bool VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro,
                                   const std::string& infElement, const std::string& SignatureNode,
                                   const std::string& SelectionNamespaces, const std::string& IdSignature,
                                   const std::string& IdAttr);

  // The same operations on a document kept as its signed tree. `elemento` names (by local name) the
  // element validated, the root when empty.
  virtual TDFeXmlAssinado AssinarDocumento(const std::string& ConteudoXML, const std::string& docElement,
                                           const std::string& infElement, const std::string& IdSignature,
                                           const std::string& IdAttr, const std::string& IdSignatureValue);
  // A text signed elsewhere, read once into a tree with its Signature's values.
  virtual TDFeXmlAssinado LerAssinado(const std::string& ConteudoXML, const std::string& infElement,
                                      const std::string& IdAttr);
  virtual bool ValidarAssinado(const TDFeXmlAssinado& Documento, const std::string& elemento,
                               const std::string& ArqSchema, std::string& MsgErro);
  virtual bool VerificarAssinado(const TDFeXmlAssinado& Documento, std::string& MsgErro,
                                 const std::string& infElement, const std::string& IdAttr);
  // Puts an element, given as text, in front of the Signature: outside what is signed, so neither
  // the signed bytes nor the signature change.
  virtual void InserirAntesDaAssinatura(TDFeXmlAssinado& Documento, const std::string& Elemento);
  // Every signature of the document whose reference names, by its Id, an element `infElement` made
  // again where it stands: over that element and SignedInfo as the whole document has them, with
  // the namespaces their ancestors bring into scope. `Trechos`, when given, receives for each one, in
  // document order, the nearest element around it named `elementoTrecho` (its parent when none is)
  // as a document of its own declaring every namespace in scope where it stands, so that it verifies
  // alone as it does in place. A text with no such signature comes back unchanged.
  virtual std::string AssinarNoLugar(const std::string& ConteudoXML, const std::string& infElement,
                                     const std::string& IdAttr, const std::string& elementoTrecho,
                                     std::vector<std::string>* Trechos);

  // The digest named by the SignatureMethod of a signed text.
  static TSSLDgst ObterDigestDoXML(const std::string& ConteudoXML);

 protected:
  TDonoSSL& Owner() { return FOwner; }

 private:
  TDonoSSL& FOwner;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TDFeSSL;
using dfe::TDFeArvoreXml;
using dfe::TDFeXmlAssinado;
using dfe::TDFeSSLXmlSignClass;
