#pragma once
// CTAConsult: one RPS per request as a flat document (prestador, tomador, intermediador, atividadeExecutada,
// deducoes, detalhamentoNota) inside the nfseLote message that names the municipality and carries the
// authorization token; a single SOAP operation "executar" takes the header and the message as escaped text.
// Nothing is signed. The system issues and cancels only.

#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/ZIRoNFSeProviderProprio.h"
#include "nfse/provider/core/ZIRoNFSeXWebservice.h"

#include <memory>
#include <string>

namespace nfse::provider {

// The message namespace and the lot web service's namespace.
inline constexpr const char* kNameSpaceCTAConsult = "http://www.ctaconsult.com/nfse";
inline constexpr const char* kNameSpaceWsCTAConsult = "http://wsnfselote.ctaconsult.com/";

class TNFSeW_CTAConsult : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
};

class TNFSeR_CTAConsult : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  bool LerXmlNfse(dfe::TZIRoXmlNode* Raiz);
  bool LerXmlRps(dfe::TZIRoXmlNode* Raiz);
};

class TZIRoNFSeXWebserviceCTAConsult : public TZIRoNFSeXWebserviceSoap11 {
 public:
  using TZIRoNFSeXWebserviceSoap11::TZIRoNFSeXWebserviceSoap11;
  std::string GerarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;

 protected:
  std::string TratarXmlRetornado(const std::string& aXML) override;

 private:
  std::string Chamar(const std::string& Cabecalho, const std::string& Msg, const char* Retorno);
};

class TZIRoNFSeProviderCTAConsult : public TZIRoNFSeProviderProprio {
 public:
  using TZIRoNFSeProviderProprio::TZIRoNFSeProviderProprio;

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TZIRoNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  std::string AjustarRpsParaLote(const std::string& aXml) override;
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void ColetarMensagens(dfe::TZIRoXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;
};

}  // namespace nfse::provider
