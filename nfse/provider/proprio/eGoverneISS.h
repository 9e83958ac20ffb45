#pragma once
// eGoverneISS: a WCF service (SOAP 1.1) with four operations, its data contracts under the prefixes eis, eis1
// and eis2 that only the envelope declares; one note is the element eis:NotaFiscal with its members in the
// contract's (alphabetical) order, a batch renames each note eis1:NotaFiscalLoteDTO. Nothing is signed; the
// access key travels in every message. The batch reply names a lot code the next lot query consumes.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <memory>
#include <string>

namespace nfse::provider {

// The service namespace (declared as tem, the base of every SOAP action) and the data contracts' host.
inline constexpr const char* kNameSpaceeGoverneISS = "http://tempuri.org/";
inline constexpr const char* kContratoseGoverneISS = "http://schemas.datacontract.org";

class TNFSeW_eGoverneISS : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
};

class TNFSeR_eGoverneISS : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  bool LerXmlNfse(dfe::TXmlNode* Raiz);
  bool LerXmlRps(dfe::TXmlNode* Raiz);
};

class TNFSeXWebserviceeGoverneISS : public TNFSeXWebserviceSoap11 {
 public:
  using TNFSeXWebserviceSoap11::TNFSeXWebserviceSoap11;
  std::string Recepcionar(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string GerarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarLote(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;

 protected:
  std::string TratarXmlRetornado(const std::string& aXML) override;

 private:
  std::string Chamar(const std::string& Operacao, const std::string& Msg);
};

class TNFSeProvidereGoverneISS : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  std::string AjustarRpsParaLote(const std::string& aXml) override;
  std::string NameSpacesDosArquivos() const override;
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
  void LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;

 private:
  // The lot code of the last emission reply, consumed by the next lot query.
  std::string FPCodigoLote;
};

}  // namespace nfse::provider
