/*
 * Gives an XML-signing back-end its defaults: the virtual operations throw EDFeException with the
 * text of ClassName(), which is virtual too, so a derived class that leaves one out is reported
 * under its own name. The one working routine is static and needs no owner. It finds the
 * signature's digest by searching the text, without building a tree, and throws when it cannot
 * name a supported one.
 */
#include "engines/core/ssl/DFeSSLXmlSignClass.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "platform/text/Texto.h"

namespace dfe {

std::string TDFeSSLXmlSignClass::Assinar(const std::string&, const std::string&, const std::string&,
                                         const std::string&, const std::string&, const std::string&,
                                         const std::string&, const std::string&) {
  throw EDFeException(ClassName() + ".Assinar, não implementado");
}

bool TDFeSSLXmlSignClass::Validar(const std::string&, const std::string&, std::string& MsgErro) {
  // Cleared before the throw, so a caller that catches the exception does not find the message of
  // an earlier call.
  MsgErro.clear();
  throw EDFeException("\"Validar\" não suportado em: " + ClassName());
}

bool TDFeSSLXmlSignClass::VerificarAssinatura(const std::string&, std::string& MsgErro, const std::string&,
                                              const std::string&, const std::string&, const std::string&,
                                              const std::string&) {
  MsgErro.clear();
  throw EDFeException("\"ValidarAssinatura\" não suportado em: " + ClassName());
}

TDFeXmlAssinado TDFeSSLXmlSignClass::AssinarDocumento(const std::string&, const std::string&, const std::string&,
                                                      const std::string&, const std::string&, const std::string&) {
  throw EDFeException(ClassName() + ".AssinarDocumento, não implementado");
}

TDFeXmlAssinado TDFeSSLXmlSignClass::LerAssinado(const std::string&, const std::string&, const std::string&) {
  throw EDFeException(ClassName() + ".LerAssinado, não implementado");
}

bool TDFeSSLXmlSignClass::ValidarAssinado(const TDFeXmlAssinado&, const std::string&, const std::string&,
                                          std::string& MsgErro) {
  MsgErro.clear();
  throw EDFeException("\"Validar\" não suportado em: " + ClassName());
}

bool TDFeSSLXmlSignClass::VerificarAssinado(const TDFeXmlAssinado&, std::string& MsgErro, const std::string&,
                                            const std::string&) {
  MsgErro.clear();
  throw EDFeException("\"ValidarAssinatura\" não suportado em: " + ClassName());
}

void TDFeSSLXmlSignClass::InserirAntesDaAssinatura(TDFeXmlAssinado&, const std::string&) {
  throw EDFeException(ClassName() + ".InserirAntesDaAssinatura, não implementado");
}

std::string TDFeSSLXmlSignClass::AssinarNoLugar(const std::string&, const std::string&, const std::string&,
                                                const std::string&, std::vector<std::string>*) {
  throw EDFeException(ClassName() + ".AssinarNoLugar, não implementado");
}

TSSLDgst TDFeSSLXmlSignClass::ObterDigestDoXML(const std::string& ConteudoXML) {
  // Returns what stands between the first occurrence of the prefix and the next double quote, or
  // empty when either is absent. The match is literal: Algorithm must follow SignatureMethod after
  // one space, with its value in double quotes.
  auto entre = [&](const std::string& inicio) -> std::string {
    const size_t p = ConteudoXML.find(inicio);
    if (p == std::string::npos) return {};
    const size_t b = p + inicio.size();
    const size_t e = ConteudoXML.find('"', b);
    if (e == std::string::npos) return {};
    return ConteudoXML.substr(b, e - b);
  };
  // The namespace is part of the prefix, so only the algorithm's short name remains: a value of
  // the DSIG namespace followed by "rsa-sha1" yields "rsa-sha1".
  std::string nome = entre(std::string("SignatureMethod Algorithm=\"") + DFeSSLUtil::NAMESPACE_DSIG);
  // RSA with SHA-256 and SHA-512 is named in this second namespace, so the first search comes back
  // empty for them.
  if (nome.empty()) nome = entre("SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#");
  nome = qv::text::Minusculas(nome);
  // Empty covers a missing SignatureMethod, one in another namespace and an unclosed value. A name
  // that was found but is not supported gets the last error instead, which quotes it in lower
  // case.
  if (nome.empty()) throw EDFeException("Não foi possível recuperar o algoritmo de resumo (SignatureMethod) do XML");
  if (nome == "rsa-sha1") return TSSLDgst::dgstSHA1;
  if (nome == "rsa-sha256") return TSSLDgst::dgstSHA256;
  if (nome == "rsa-sha512") return TSSLDgst::dgstSHA512;
  throw EDFeException("Algoritmo de resumo \"" + nome + "\" não suportado");
}

}  // namespace dfe
