#pragma once
// CTA (layout 2.00): the RPS as fixed groups with exactly five service items, sent in a batch RpsNfse as the
// one part of a multipart form; each request carries a security key made of the taxpayer's document, its
// access key and the moment of the request. The system receives batches and cancels notes only.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <memory>
#include <string>

namespace nfse::provider {

class TNFSeW_CTA200 : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
};

class TNFSeR_CTA200 : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  bool LerXmlNfse(dfe::TXmlNode* Raiz);
  bool LerXmlRps(dfe::TXmlNode* Raiz);
};

class TNFSeXWebserviceCTA200 : public TNFSeXWebserviceMulti2 {
 public:
  using TNFSeXWebserviceMulti2::TNFSeXWebserviceMulti2;
  std::string Recepcionar(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;

 protected:
  std::string TratarXmlRetornado(const std::string& aXML) override;
};

class TNFSeProviderCTA200 : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;

  // The security keys: the batch's Base64 of the SHA-256 hex digest, the cancellation's Base64 of the SHA-1
  // digest, both of document + access key + moment, in Windows-1252.
  static std::string ChaveSegurancaLote(const std::string& Cnpj, const std::string& Chave, const std::string& Momento);
  static std::string ChaveSegurancaCancelamento(const std::string& Cnpj, const std::string& Chave,
                                                const std::string& Momento);
  TTipoTributacaoRPS StrToTipoTributacaoRPS(bool& Ok, const std::string& s) override;

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  std::string AjustarRpsParaLote(const std::string& aXml) override;
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;

 private:
  std::string pMethod = "POST";
};

}  // namespace nfse::provider
