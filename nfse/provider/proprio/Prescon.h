#pragma once
// Prescon: each note goes as a JSON text inside an RPC-style SOAP 1.1 call, issued at once under a number
// the caller asked for beforehand (the next-number call); the issued note is fetched afterwards as an XML
// document by an HTTP GET on its verification code. Every call carries the token the last successful token
// call gave for the issuer and municipality, or the issuer's configured one when no call gave any.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <memory>
#include <string>

namespace nfse::provider {

class TNFSeW_Prescon : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
  // The note as the compact JSON array of one object the service takes.
  std::string GerarJsonNota();
};

class TNFSeR_Prescon : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  bool LerXmlNfse(dfe::TXmlNode* Raiz);
};

class TNFSeXWebservicePrescon : public TNFSeXWebserviceSoap11 {
 public:
  using TNFSeXWebserviceSoap11::TNFSeXWebserviceSoap11;
  std::string Recepcionar(const std::string& ACabecalho, const std::string& AMSG) override;
  // The batch goes by the same call whichever way the engine sends it.
  std::string RecepcionarSincrono(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSePorFaixa(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string GerarToken(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSePorRps(const std::string& ACabecalho, const std::string& AMSG) override;

 protected:
  std::string TratarXmlRetornado(const std::string& aXML) override;

 private:
  std::string Chamar(const std::string& Msg);
};

class TNFSeProviderPrescon : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;
  // The description of one of the service's reply codes; empty for a code it does not know.
  static std::string TraduzirMensagem(const std::string& Texto);

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  std::string AjustarRpsParaLote(const std::string& aXml) override;
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void MontarPedidoGerarToken(TNFSeGerarTokenResponse& Response) override;
  void LerRespostaGerarToken(TNFSeGerarTokenResponse& Response) override;
  void MontarPedidoConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) override;
  void LerRespostaConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;

 private:
  // The reply frame of the SOAP calls: the reply wrapped so that its operation element is a child, the
  // messages collected; `ler` gets the text of "retorno" when there was no error.
  template <class F>
  void LerRespostaSoap(TNFSeWebserviceResponse& Response, const char* Elemento, const char* NaoEncontrado, F&& ler);
};

}  // namespace nfse::provider
