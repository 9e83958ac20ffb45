#pragma once
// ISSBarueri: the RPS travel as a remessa file of fixed-width records (header, detail, retentions, trailer),
// Base64-encoded in an XML message over SOAP 1.2; the system answers with a protocol, reports the file's
// state and finally returns the processed file, holding the NF-e data or the codes of its errors; the NF-e
// page then gives the note as XML. A cancellation is the RPS's remessa with the situation "C". The services
// the company took are listed by period, taker and page.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <memory>
#include <string>
#include <utility>

namespace nfse::provider {

inline constexpr const char* kNameSpaceISSBarueri = "http://www.barueri.sp.gov.br/nfe";

// The catalogue's description and correction of a code of the returned file; "Desconhecido" for both when
// the code is not in it.
std::pair<std::string, std::string> ErroRemessaISSBarueri(const std::string& Codigo);

class TNFSeW_ISSBarueri : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
};

class TNFSeR_ISSBarueri : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  // One NF-e element of the system's XML (the NF-e page's or the services-taken query's).
  bool LerXmlNfse(dfe::TXmlNode* Nfe);

 private:
  void LerLinha(const std::string& Linha);
};

class TNFSeProviderISSBarueri : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;

  // The records keep their CR LF and are UTF-8 already.
  std::string ConverterXmlParaUTF8(const std::string& Xml) override { return Xml; }
  std::string TrocarQuebraDeLinha(const std::string& Texto, const std::string&) override { return Texto; }

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  std::string AjustarRpsParaLote(const std::string& aXml) override { return aXml; }
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
  void LerRespostaConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
  void MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
  void LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void MontarPedidoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response) override;
  void LerRespostaConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;

 private:
  std::string Envio(const std::string& Arquivo, const std::string& Remessa);
  void LerProtocolo(TNFSeWebserviceResponse& Response);
  // The NF-e page of the environment: the registry's link address when it gives one.
  std::string PaginaNFe();
  // The NF-e XML of the page, declared UTF-8, when the page answers one; empty otherwise.
  std::string BuscarPaginaNFe(const std::string& Link);
};

class TNFSeXWebserviceISSBarueri : public TNFSeXWebserviceSoap12 {
 public:
  using TNFSeXWebserviceSoap12::TNFSeXWebserviceSoap12;
  std::string Recepcionar(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarSituacao(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarLote(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSeServicoTomado(const std::string& ACabecalho, const std::string& AMSG) override;

 private:
  std::string Chamar(const std::string& Operacao, const std::string& Msg, bool ComNameSpace = false);
};

}  // namespace nfse::provider
