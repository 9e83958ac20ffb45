/*
 * Declares the writer, reader, provider and SOAP client that together carry a note to the service
 * and back. The provider creates the other three through its factory methods and composes the
 * requests, while the client only wraps a finished message in an operation and returns the
 * answer's XML. The answer goes back to the provider, whose Ler methods fill the response object.
 */
#pragma once
// Governa: the "tcRps" document (versions 1.00 and 1.01 differ in three date elements) in batches sent
// escaped as the one string parameter of SOAP 1.1 operations, the issuer's registration, file version and
// access key heading every request; the NFS-e of an RPS queried by number and verification code, and
// cancellation.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <memory>
#include <string>

namespace nfse::provider {

// Serves as the message namespace, as the tem prefix in the SOAP body and as the start of the SOAP
// action. The closing slash is needed because Chamar appends the operation name directly.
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
  // This method and LerXmlRps use the line-break mark that LerXml sets, so a direct call must come
  // after that has been done.
  bool LerXmlNfse(dfe::TXmlNode* Raiz);
  bool LerXmlRps(dfe::TXmlNode* Raiz);
};

class TNFSeProviderGoverna : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  // Drops the attributes of the note's root, so the tcRps inside a batch differs from the document
  // the writer produced.
  std::string AjustarRpsParaLote(const std::string& aXml) override;
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;

 private:
  std::string Cabecalho();
  // Empty until DefinirPadroes reads it from the provider's parameters; Cabecalho sends it as
  // tsVrsArq.
  std::string FpVersaoArquivo;
};

class TNFSeXWebserviceGoverna : public TNFSeXWebserviceSoap11 {
 public:
  using TNFSeXWebserviceSoap11::TNFSeXWebserviceSoap11;
  std::string Recepcionar(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSePorRps(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;

 protected:
  std::string TratarXmlRetornado(const std::string& aXML) override;

 private:
  // Shared route of the three public operations: Operacao sets the body element, the SOAP action
  // and the result name, and Retorno the element expected inside that result.
  std::string Chamar(const std::string& Operacao, const std::string& Retorno, const std::string& Msg);
};

}  // namespace nfse::provider
