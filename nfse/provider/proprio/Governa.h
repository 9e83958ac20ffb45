#pragma once
// Governa: the "tcRps" document (versions 1.00 and 1.01 differ in three date elements) in batches sent
// escaped as the one string parameter of SOAP 1.1 operations, the issuer's registration, file version and
// access key heading every request; the NFS-e of an RPS queried by number and verification code, and
// cancellation.

#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/ZIRoNFSeProviderProprio.h"
#include "nfse/provider/core/ZIRoNFSeXWebservice.h"

#include <memory>
#include <string>

namespace nfse::provider {

inline constexpr const char* kNameSpaceGoverna = "http://tempuri.org/";

class TNFSeW_Governa : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
};

class TNFSeR_Governa : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  bool LerXmlNfse(dfe::TZIRoXmlNode* Raiz);
  bool LerXmlRps(dfe::TZIRoXmlNode* Raiz);
};

class TZIRoNFSeProviderGoverna : public TZIRoNFSeProviderProprio {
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
  void MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void ColetarMensagens(dfe::TZIRoXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;

 private:
  std::string Cabecalho();
  std::string FpVersaoArquivo;
};

class TZIRoNFSeXWebserviceGoverna : public TZIRoNFSeXWebserviceSoap11 {
 public:
  using TZIRoNFSeXWebserviceSoap11::TZIRoNFSeXWebserviceSoap11;
  std::string Recepcionar(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSePorRps(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;

 protected:
  std::string TratarXmlRetornado(const std::string& aXML) override;

 private:
  std::string Chamar(const std::string& Operacao, const std::string& Retorno, const std::string& Msg);
};

}  // namespace nfse::provider
