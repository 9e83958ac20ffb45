#pragma once
// Infisc in its own layout, versions 1.00 and 1.01: a batch of its note documents sent whole, the batch
// queried by its number, notes queried by access key or by number range and period, a note cancelled by key
// and code; each request a small document of its own in a plain SOAP 1.1 envelope. Version 1.01 signs every
// request on its root. The system's messages carry no code: they are alerts where the reply's situation is
// "100" and errors otherwise, each reply read by its own situation.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <memory>
#include <string>

namespace nfse::provider {

// The namespace of Infisc's services, the default one of every request envelope.
inline constexpr const char* kNameSpaceInfisc = "http://ws.infisc.com.br/nfse";

class TNFSeProviderInfisc : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  std::string AjustarRpsParaLote(const std::string& aXml) override;
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
  void LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
  void MontarPedidoConsultaNFSePorChave(TNFSeConsultaNFSeResponse& Response) override;
  void MontarPedidoConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) override;
  void LerRespostaConsultaNFSePorChave(TNFSeConsultaNFSeResponse& Response) override;
  void LerRespostaConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;

 public:
  std::string SimNaoToStr(TnfseSimNao t) override;
  TnfseSimNao StrToSimNao(bool& Ok, const std::string& s) override;

 private:
  std::string Cnpj();
  // The notes a query returned, each stored on the loaded note of its number or as a new one.
  void LerNotasRetornadas(TNFSeConsultaNFSeResponse& Response);

  // The situation of the reply (or of the returned note) being read: "100" files messages as alerts.
  std::string FpSituacao;
};

class TNFSeProviderInfisc101 : public TNFSeProviderInfisc {
 public:
  using TNFSeProviderInfisc::TNFSeProviderInfisc;

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
};

class TNFSeXWebserviceInfisc : public TNFSeXWebserviceSoap11 {
 public:
  using TNFSeXWebserviceSoap11::TNFSeXWebserviceSoap11;
  std::string Recepcionar(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarLote(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSePorFaixa(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSePorChave(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;

 protected:
  std::string TratarXmlRetornado(const std::string& aXML) override;

 private:
  std::string Chamar(const char* Operacao, const char* Resposta, const std::string& AMSG);
};

}  // namespace nfse::provider
