#pragma once
// Conam: one SOAP 1.1 service per municipality with five operations (batch, protocol status, the notes of a
// protocol, a note's print link, cancellation). Each RPS is the flat record Reg20Item with comma amounts and
// the federal taxes as Reg30 records; the batch adds the period, the tax regime and the Reg90 totals. Nothing
// is signed: the municipal user code and password travel in every message's Login.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <memory>
#include <string>

namespace nfse::provider {

class TNFSeW_Conam : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;

 private:
  std::unique_ptr<dfe::TXmlNode> GerarReg30();
};

class TNFSeR_Conam : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  bool LerXmlNfse(dfe::TXmlNode* No);
  bool LerXmlRps(dfe::TXmlNode* No);

 private:
  void LerReg30(dfe::TXmlNode* Registro);
};

class TNFSeXWebserviceConam : public TNFSeXWebserviceSoap11 {
 public:
  using TNFSeXWebserviceSoap11::TNFSeXWebserviceSoap11;
  std::string Recepcionar(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarLote(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarSituacao(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarLinkNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;

 protected:
  std::string TratarXmlRetornado(const std::string& aXML) override;

 private:
  std::string Chamar(const std::string& Operacao, const std::string& Corpo, const std::string& Resposta);
};

class TNFSeProviderConam : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;

  // An amount as the batch writes it: two decimals, no integer digit below one, the decimal mark given
  // (0.5 -> ",50", 12.5 -> "12,50", 0 -> ",00").
  static std::string ValorConam(double Valor, char Decimal);

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  void MontarPedidoEmite(TNFSeEmiteResponse& Response) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
  void LerRespostaConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
  void MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
  void LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
  void MontarPedidoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
  void LerRespostaConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;

 private:
  // The Login element of every message; false (with X119 or X120 on the response) when a credential is missing.
  bool Login(TNFSeWebserviceResponse& Response, std::string& Xml, bool ComVersao = false);
};

}  // namespace nfse::provider
