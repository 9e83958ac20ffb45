#pragma once
// TDFeSSLXmlSignClass: base of the XML-signing back-ends.

#include "fiscal/engine/ssl/DFeSSLTypes.h"

#include <string>

class TDFeSSL;

// Base of the XML-signing back-ends; answers every operation with an error naming it.
class TDFeSSLXmlSignClass {
 public:
  explicit TDFeSSLXmlSignClass(TDFeSSL& AOwner) : FOwner(AOwner) {}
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

  // The digest named by the SignatureMethod of a signed text.
  static TSSLDgst ObterDigestDoXML(const std::string& ConteudoXML);

 protected:
  TDFeSSL& Owner() { return FOwner; }

 private:
  TDFeSSL& FOwner;
};
