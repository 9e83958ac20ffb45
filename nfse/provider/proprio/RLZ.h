#pragma once
// RLZ's older service (the municipality whose entry carries no version): one note per call from a flat
// "nota" document that names the issuer by its access key instead of a signature, and the issued notes of a
// month listed; requests escaped inside an RPC element of "urn:server.issqn". TNFSeW_RLZ writes the
// document, TNFSeR_RLZ reads a returned note.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <memory>
#include <string>

namespace dfe {
class TXmlNode;
}

namespace nfse::provider {

class TNFSeW_RLZ : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
};

class TNFSeR_RLZ : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  bool LerXmlNfse(dfe::TXmlNode* No);
};

class TNFSeProviderRLZ : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  std::string AjustarRpsParaLote(const std::string& aXml) override { return aXml; }
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) override;
  void LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;
};

class TNFSeXWebserviceRLZ : public TNFSeXWebserviceSoap11 {
 public:
  using TNFSeXWebserviceSoap11::TNFSeXWebserviceSoap11;
  std::string GerarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;

 protected:
  std::string TratarXmlRetornado(const std::string& aXML) override;
};

}  // namespace nfse::provider
