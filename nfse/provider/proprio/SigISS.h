#pragma once
// SigISS, versions 1.00, 1.01 and 1.03: one note per call, synchronously, the GerarNota document the whole
// body of an RPC-style SOAP 1.1 call whose SOAPAction is the municipality's action text, "#" and the
// operation; the note queried by number and cancelled. The versions differ in the layout, the cancellation
// and, in 1.03, the query and its reply (the note's mirror).

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <memory>
#include <string>

namespace nfse::provider {

// The namespace of version 1.03's query and cancellation.
inline constexpr const char* kNameSpaceSigISS103 = "http://www.sigiss.com.br/ws/v1_03";

class TNFSeW_SigISS : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;

 protected:
  int FpVersao = 100;
};
class TNFSeW_SigISS101 : public TNFSeW_SigISS {
 public:
  using TNFSeW_SigISS::TNFSeW_SigISS;
};
class TNFSeW_SigISS103 : public TNFSeW_SigISS {
 public:
  TNFSeW_SigISS103(INFSeXProvider& AOwner, TNFSe& ANFSe) : TNFSeW_SigISS(AOwner, ANFSe) { FpVersao = 103; }
};

class TNFSeR_SigISS : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  bool LerXmlNfse(dfe::TXmlNode* Raiz);
  bool LerXmlRps(dfe::TXmlNode* Raiz);
  bool LerXmlEspelho(dfe::TXmlNode* Raiz);
};
class TNFSeR_SigISS101 : public TNFSeR_SigISS {
 public:
  using TNFSeR_SigISS::TNFSeR_SigISS;
};
class TNFSeR_SigISS103 : public TNFSeR_SigISS {
 public:
  using TNFSeR_SigISS::TNFSeR_SigISS;
};

class TNFSeXWebserviceSigISS : public TNFSeXWebserviceSoap11 {
 public:
  using TNFSeXWebserviceSoap11::TNFSeXWebserviceSoap11;
  std::string GerarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;
  // The municipality's action text of the environment in use.
  std::string SoapAction() const;

 protected:
  std::string TratarXmlRetornado(const std::string& aXML) override;

 private:
  std::string Chamar(const char* Operacao, const std::string& Msg);
};

class TNFSeProviderSigISS : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;
  // The reply with the system's RPC typing removed and every bare "&" escaped.
  static std::string AjustarXmlRetorno(const std::string& Texto);

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  std::string AjustarRpsParaLote(const std::string& aXml) override { return aXml; }
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) override;
  void LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;

  // The reply frame: the reply adjusted, read, its messages collected; `ler` gets the root.
  template <class F>
  void LerResposta(TNFSeWebserviceResponse& Response, F&& ler);
};

class TNFSeProviderSigISS101 : public TNFSeProviderSigISS {
 public:
  using TNFSeProviderSigISS::TNFSeProviderSigISS;

 protected:
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
};

class TNFSeProviderSigISS103 : public TNFSeProviderSigISS {
 public:
  using TNFSeProviderSigISS::TNFSeProviderSigISS;

 protected:
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) override;
  void LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) override;
};

}  // namespace nfse::provider
