/*
 * Declares the writer, reader, web service client and provider of one note format, plus a second
 * set of classes derived from them. The provider's factory methods hand out the other three
 * objects, its Montar and Embrulhar methods fill a request, and its Ler methods take the answer
 * apart. The Intertec provider inherits that whole flow and replaces just the factories, so a
 * change to a Giap method reaches Intertec as well.
 */
#pragma once
// Giap and Intertec: the "notaFiscal" document in batches posted as plain XML (no SOAP), the caller named by
// the issuer's municipal registration and authorisation key in HTTP headers; a note queried by its
// verification code and cancelled by number and reason code. Intertec differs only in its classes.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <memory>
#include <string>

namespace nfse::provider {

class TNFSeW_Giap : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
};

class TNFSeR_Giap : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  // Not virtual: a method of the same name in TNFSeR_Intertec would hide this one, and code in
  // TNFSeR_Giap would go on calling this one.
  bool LerXmlNfse(dfe::TXmlNode* Raiz);
};

class TNFSeXWebserviceGiap : public TNFSeXWebserviceNoSoap {
 public:
  using TNFSeXWebserviceNoSoap::TNFSeXWebserviceNoSoap;
  std::string Recepcionar(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSePorRps(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;

 protected:
  void IncluirCabecalhoAutorizacao(std::vector<std::string>& Header) override;
  std::string TratarXmlRetornado(const std::string& aXML) override;
};

class TNFSeProviderGiap : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;
  // A new virtual of this class, not an override of the base. It separates the choice of client
  // class from NovoClienteWebService, so Intertec swaps the class by overriding this method alone.
  virtual std::unique_ptr<TNFSeXWebservice> NovoCliente(TMetodo aMetodo, const std::string& Url);

  // The note's XML is returned unchanged, so whatever root and attributes it carries stay on it
  // inside the batch.
  std::string AjustarRpsParaLote(const std::string& aXml) override { return aXml; }
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;
};

class TNFSeW_Intertec : public TNFSeW_Giap {
 public:
  using TNFSeW_Giap::TNFSeW_Giap;
};
class TNFSeR_Intertec : public TNFSeR_Giap {
 public:
  using TNFSeR_Giap::TNFSeR_Giap;
};
class TNFSeXWebserviceIntertec : public TNFSeXWebserviceGiap {
 public:
  using TNFSeXWebserviceGiap::TNFSeXWebserviceGiap;
};
class TNFSeProviderIntertec : public TNFSeProviderGiap {
 public:
  using TNFSeProviderGiap::TNFSeProviderGiap;

 protected:
  // The three factories belong together: if one were left out, the inherited version would hand
  // Intertec a Giap object.
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoCliente(TMetodo aMetodo, const std::string& Url) override;
};

}  // namespace nfse::provider
