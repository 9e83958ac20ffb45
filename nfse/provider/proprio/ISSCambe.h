/*
 * Declares four classes that work together: a provider whose factory methods hand out an XML
 * writer, a reader for returned notes and a SOAP 1.1 client. The provider overrides the steps for
 * issuing and for the query by number range; whatever it does not override stays with
 * TNFSeProviderProprio. The client takes each message with its header text and has a hook of its
 * own for the returned XML.
 */
#pragma once
// ISSCambe: one declaration per call (root "declaracaoPrestacaoServico") in a SOAP 1.1 body whose header
// carries the issuer's login; notes queried by number range or by period. Replies hold the returned NFS-e
// inside ListaDadosNFSeInfo/DadosNFSe/EspelhoXML.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <memory>
#include <string>

namespace nfse::provider {

inline constexpr const char* kNameSpaceSegurancaCambe = "http://nfse.cambe.pr.gov.br/nfse-ws/security";
inline constexpr const char* kNameSpaceEsquemaCambe = "http://nfse.cambe.pr.gov.br/nfse-ws/xmlschema/v1_0";

class TNFSeW_ISSCambe : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
};

class TNFSeR_ISSCambe : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  bool LerXmlNfse(dfe::TXmlNode* Raiz);
  // Ignores the node and reports success, so a call with an RPS leaves the note as it was.
  bool LerXmlRps(dfe::TXmlNode*) { return true; }
};

class TNFSeProviderISSCambe : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  // Hands the writer's XML back unchanged: one declaration makes up a whole request, so there is
  // no batch to fit it into.
  std::string AjustarRpsParaLote(const std::string& aXml) override { return aXml; }
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) override;
  void LerRespostaConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;

 private:
  // Private and not virtual: a derived provider can replace the two public steps that read
  // replies, but not this one.
  void LerResposta(TNFSeWebserviceResponse& Response, bool Emissao);
};

class TNFSeXWebserviceISSCambe : public TNFSeXWebserviceSoap11 {
 public:
  using TNFSeXWebserviceSoap11::TNFSeXWebserviceSoap11;
  std::string GerarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSePorFaixa(const std::string& ACabecalho, const std::string& AMSG) override;
  // The SOAP header's login; its values escaped.
  std::string Cabecalho() const;

 protected:
  std::string TratarXmlRetornado(const std::string& aXML) override;
};

}  // namespace nfse::provider
