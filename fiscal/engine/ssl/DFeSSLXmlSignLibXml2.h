#pragma once

#include "fiscal/engine/ssl/DFeSSLXmlSignClass.h"

// XML-DSig signing, verification and XSD validation over libxml2. Documents are parsed without
// network access, entity substitution or DTD loading.
class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass {
 public:
  explicit TDFeSSLXmlSignLibXml2(TDFeSSL& AOwner);

  std::string ClassName() const override { return "TDFeSSLXmlSignLibXml2"; }

  std::string Assinar(const std::string& ConteudoXML, const std::string& docElement, const std::string& infElement,
                      const std::string& SignatureNode, const std::string& SelectionNamespaces,
                      const std::string& IdSignature, const std::string& IdAttr,
                      const std::string& IdSignatureValue) override;
  bool Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro) override;
  bool VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro, const std::string& infElement,
                           const std::string& SignatureNode, const std::string& SelectionNamespaces,
                           const std::string& IdSignature, const std::string& IdAttr) override;

  virtual void PreencherPadroesAssinatura(std::string& SignatureNode, std::string& SelectionNamespaces);
};

// True when the text declares UTF-8 within its first 50 characters.
bool XmlDeclaraUTF8(const std::string& xml);
