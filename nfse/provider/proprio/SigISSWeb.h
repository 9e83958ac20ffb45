#pragma once
// SigISSWeb: a REST service without client certificate. The issuer logs in with user and password (a JSON
// body built by the serializer) and receives a bearer token, kept by the provider object for that issuer and
// municipality; a failed login keeps the earlier one. A note is posted as the `notafiscal` document, one per
// call, in ISO-8859-1 as its declaration says; a cancellation is a GET whose number, series and reason are
// percent-encoded path segments.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NFSeXWebservice.h"
#include "nfse/provider/proprio/ProvedorProprio.h"

#include <memory>
#include <string>

namespace nfse::provider {

class TNFSeW_SigISSWeb : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
};

class TNFSeR_SigISSWeb : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  bool LerXmlNfse(dfe::TXmlNode* Raiz);
  bool LerXmlRps(dfe::TXmlNode* Raiz);
};

class TNFSeXWebserviceSigISSWeb : public TNFSeXWebserviceRest {
 public:
  TNFSeXWebserviceSigISSWeb(TMotorNFSeX& AOwner, TMetodo AMetodo, std::string AURL, std::string AMethod,
                                std::string AMimeType, std::string AToken);
  std::string GerarToken(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string GerarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;

 protected:
  void IncluirCabecalhoAutorizacao(std::vector<std::string>& Header) override;
  // A plain-text answer becomes one error of an error document.
  std::string TratarXmlRetornado(const std::string& aXML) override;
  // The login answer is saved with the token it carries blanked.
  void GravarRetornoBruto(const std::string& Retorno) override;
  void GravarRetornoDados(const std::string& Resposta) override;

 private:
  std::string Chamar(bool ComToken, const std::string& Msg);
  bool FAjustaSetHeader = false;
  std::string FpToken;
};

class TNFSeProviderSigISSWeb : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  std::string AjustarRpsParaLote(const std::string& aXml) override;
  void MontarPedidoEmite(TNFSeEmiteResponse& Response) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void MontarPedidoGerarToken(TNFSeGerarTokenResponse& Response) override;
  void LerRespostaGerarToken(TNFSeGerarTokenResponse& Response) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;

 private:
  std::string FpPath, FpMethod, FpMimeType;
};

}  // namespace nfse::provider
