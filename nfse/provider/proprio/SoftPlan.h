#pragma once
// SoftPlan: a REST service. The issuer obtains an OAuth access token (password grant, sent as a form body:
// no credential ever travels in an address), then issues one signed RPS per call, replaces a note by a
// signed substitute, cancels with a signed document, queries a note by number (JSON) and downloads its XML.
// The token is kept by the provider object for the issuer and municipality it was issued to; a failed
// token call keeps the earlier one.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NFSeXWebservice.h"
#include "nfse/provider/proprio/ProvedorProprio.h"

#include <memory>
#include <string>

namespace nfse::provider {

class TNFSeW_SoftPlan : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
};

class TNFSeR_SoftPlan : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  bool LerXmlNfse(dfe::TXmlNode* Raiz);
  bool LerXmlRps(dfe::TXmlNode* Raiz);
};

class TNFSeXWebserviceSoftPlan : public TNFSeXWebserviceRest {
 public:
  TNFSeXWebserviceSoftPlan(TMotorNFSeX& AOwner, TMetodo AMetodo, std::string AURL, std::string AMethod,
                               std::string AMimeType, std::string AToken);
  std::string GerarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string SubstituirNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string GerarToken(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarDFe(const std::string& ACabecalho, const std::string& AMSG) override;

 protected:
  void IncluirCabecalhoAutorizacao(std::vector<std::string>& Header) override;
  // The grant is saved with its percent-encoded secrets blanked, the token reply with the token it carries.
  void GravarEnvio(const std::string& Envelope, const std::string& Mensagem) override;
  void GravarRetornoBruto(const std::string& Retorno) override;
  void GravarRetornoDados(const std::string& Resposta) override;

 private:
  std::string Chamar(TMetodo Metodo, const std::string& Msg);
  TMetodo FpMetodo;
  std::string FpToken;
};

class TNFSeProviderSoftPlan : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  void MontarPedidoEmite(TNFSeEmiteResponse& Response) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;
  void LerRespostaSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void AssinarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void MontarPedidoGerarToken(TNFSeGerarTokenResponse& Response) override;
  void LerRespostaGerarToken(TNFSeGerarTokenResponse& Response) override;
  void MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) override;
  void LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) override;
  void MontarPedidoConsultarDFe(TNFSeConsultarDFeResponse& Response) override;
  void LerRespostaConsultarDFe(TNFSeConsultarDFeResponse& Response) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;

 private:
  // The issuing, substitution and cancellation replies: XML with a "message" on failure, JSON errors.
  // A template: each answer type has a verification code of its own.
  template <class R>
  void LerRespostaNota(R& Response, bool Cancelamento);
  // Each RPS generated, cleared of line breaks, signed under its root and saved; the requests' body.
  std::string RpsAssinados(bool Substituta);

  std::string FpPath, FpMethod, FpMimeType;
};

}  // namespace nfse::provider
