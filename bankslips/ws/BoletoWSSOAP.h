#pragma once
// The base of the bank clients whose registration is a SOAP service: the order a request is composed in
// (root element, header, data, envelope), the two ways it goes out through the fiscal engine's HTTPS facade
// (plain, or with an authorisation line and exactly two header lines), what is logged, when it counts as a
// success (status 200 to 202) and how the answer reaches the reader (entities decoded first).

#include <initializer_list>
#include <string>
#include <string_view>

#include "bankslips/Enumeracoes.h"
#include "bankslips/ws/BoletoWSClass.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"
#include "engines/core/ssl/DFeSSLTypes.h"

namespace qv::boleto {

class TBoletoWSSOAP : public TBoletoWSClass {
 public:
  explicit TBoletoWSSOAP(TBoletoWS& ABoletoWS);

  std::string GerarRemessa() override;
  bool Enviar() override;
  std::string ClassName() const override { return "TBoletoWSSOAP"; }

 protected:
  virtual void DefinirEnvelopeSoap();
  virtual void DefinirURL();
  virtual void DefinirServicoEAction();
  virtual void DefinirContentType();
  virtual void DefinirMimeType();
  virtual void DefinirRootElement();
  virtual void DefinirAuthorization();
  virtual void GerarHeader();
  virtual void GerarDados();
  // Asked for once, before the first envelope: C++ cannot reach a client's override from the constructor.
  virtual std::string DefinirSoapEnvelopeAttributes();
  // SHA-256 in Base64 by default.
  virtual std::string CalcularHash(const std::string& AAut);
  // The envelope most banks ask: the attributes, an empty header and the body data without its declaration.
  void EnvelopeCabecalhoVazio();

  dfe::TGerador FGerador;
  std::string FPHeaderElement;
  std::string FPSoapVersion = "soapenv";
  std::string FPSoapEnvelopeAtributtes;
  std::string FPEnvelopeSoap;
  std::string FPURL;
  std::string FPVersaoServico;
  std::string FPServico;
  std::string FPSoapAction;
  std::string FPContentType = "text/xml; charset=utf-8";
  std::string FPMimeType = "text/xml";
  std::string FPRootElement;
  std::string FPCloseRootElement;
  std::string FPAuthorization;
  dfe::TSSLDgst FSSLDigest = dfe::TSSLDgst::dgstSHA256;
  dfe::TSSLHashOutput FSSLHashOutput = dfe::TSSLHashOutput::outBase64;

 private:
  bool Nivel(TNivelLog minimo) const;
  bool fAtributosDefinidos = false;
};

class TRetornoEnvioSOAP : public TRetornoEnvioClass {
 public:
  using TRetornoEnvioClass::TRetornoEnvioClass;
  // The answer (cut to the content of the client's body element, when it names one) with its character
  // entities decoded into the tag reader; then the list or the title's answer.
  bool RetornoEnvio(int AIndex) override;
  std::string ClassName() const override { return "TRetornoEnvioSOAP"; }

 protected:
  // The SOAP body element whose content is the answer ("soapenv:Body"); empty: the whole answer.
  virtual std::string ElementoCorpo() const { return {}; }
  // Every occurrence of these texts (namespace prefixes, an envelope's declarations) out of the reader's text.
  void RemoverDoTexto(std::initializer_list<std::string_view> textos);
  dfe::TLeitor FLeitor;
};

// "&lt;", "&gt;", "&amp;", "&quot;", "&#39;", "&#45;", "&apos;" and the accented letters' named entities as
// the characters themselves.
std::string DecodificarEntidades(const std::string& texto);
// The content of the first element of that name (the SOAP body of an answer), its tag compared ignoring
// case; empty when there is none.
std::string ConteudoSemCaixa(const std::string& texto, const std::string& tag);

}  // namespace qv::boleto
