#pragma once
// eISS: a REST service with JSON messages. A token call exchanges the issuer's access key for a bearer
// token; the batch of notes goes as one JSON object of "Notas", Base64-encoded, with that token. Replies
// carry at most an error text. The JSON is built and read with nlohmann, members in the layout's order.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <memory>
#include <string>

namespace nfse::provider {

class TNFSeW_eISS : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
};

class TNFSeR_eISS : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
};

class TNFSeProvidereISS : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  void MontarPedidoGerarToken(TNFSeGerarTokenResponse& Response) override;
  void LerRespostaGerarToken(TNFSeGerarTokenResponse& Response) override;
  std::string AjustarRpsParaLote(const std::string& aXml) override { return aXml + ","; }
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;

 private:
  std::string FpPath, FpMimeType = "application/json", FpMethod = "POST";
};

class TNFSeXWebserviceeISS : public TNFSeXWebserviceRest {
 public:
  using TNFSeXWebserviceRest::TNFSeXWebserviceRest;
  std::string GerarToken(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Recepcionar(const std::string& ACabecalho, const std::string& AMSG) override;

 protected:
  void IncluirCabecalhoAutorizacao(std::vector<std::string>& Header) override;
  std::string TratarXmlRetornado(const std::string& aXML) override;
};

}  // namespace nfse::provider
