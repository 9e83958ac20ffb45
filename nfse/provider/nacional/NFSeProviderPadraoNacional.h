#pragma once
// The national NFS-e standard: each DPS goes signed, gzip-compressed and Base64-encoded inside a JSON object
// to the national REST service, which answers JSON with the NFS-e compressed the same way. Every call chooses
// its path and HTTP method in its request step; events go the same way as the DPS, and the queries (notes,
// events, DF-e by NSU or key, municipal parameters, the DANFSe) are GETs whose path carries the key.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeXWebservice.h"
#include "nfse/provider/nacional/Registro.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace nfse::provider {

// The target namespace of the national DPS and of its events.
inline constexpr const char* kNameSpacePadraoNacional = "http://www.sped.fazenda.gov.br/nfse";

class TNFSeProviderPadraoNacional : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;

  void ValidarXmlContraSchema(TNFSeWebserviceResponse& Response, TMetodo AMetodo) override;

  // The messages of a reply, in both member spellings: errors under the given name, "erros" and "erro",
  // alerts under "Alertas" and "alertas"; each an array of objects or a single object.
  static void ColetarMensagensJson(const nlohmann::json& Raiz, TNFSeWebserviceResponse& Response,
                                   const std::string& Nome);

  const std::string& Path() const { return FpPath; }
  const std::string& Method() const { return FpMethod; }

 protected:
  void DefinirPadroes() override;

  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  void MontarPedidoEmite(TNFSeEmiteResponse& Response) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void MontarPedidoConsultaNFSePorChave(TNFSeConsultaNFSeResponse& Response) override;
  void LerRespostaConsultaNFSePorChave(TNFSeConsultaNFSeResponse& Response) override;
  void MontarPedidoEnviarEvento(TNFSeEnviarEventoResponse& Response) override;
  void EmbrulharPedidoEnviarEvento(TNFSeEnviarEventoResponse&, const TNFSeParamsResponse&) override {}
  void LerRespostaEnviarEvento(TNFSeEnviarEventoResponse& Response) override;
  void MontarPedidoConsultarEvento(TNFSeConsultarEventoResponse& Response) override;
  void EmbrulharPedidoConsultarEvento(TNFSeConsultarEventoResponse&, const TNFSeParamsResponse&) override {}
  void LerRespostaConsultarEvento(TNFSeConsultarEventoResponse& Response) override;
  void MontarPedidoConsultarDFe(TNFSeConsultarDFeResponse& Response) override;
  void EmbrulharPedidoConsultarDFe(TNFSeConsultarDFeResponse&, const TNFSeParamsResponse&) override {}
  void LerRespostaConsultarDFe(TNFSeConsultarDFeResponse& Response) override;
  void MontarPedidoConsultarParam(TNFSeConsultarParamResponse& Response) override;
  void EmbrulharPedidoConsultarParam(TNFSeConsultarParamResponse&, const TNFSeParamsResponse&) override {}
  void LerRespostaConsultarParam(TNFSeConsultarParamResponse& Response) override;

 private:
  // A GET of the path, the path kept as the request.
  void Consultar(TNFSeWebserviceResponse& Response, std::string Path);
  // The parsed reply with its messages read and Sucesso set; null (with "X201") for an empty reply.
  bool IniciarLeitura(TNFSeWebserviceResponse& Response, nlohmann::json& Raiz);
  // An event document: its Id, sequence, processing time, type and note, saved as "<Id digits>-procEveNFSe".
  void LerDocumentoEvento(TNFSeWebserviceResponse& Response, const std::string& Xml);

  std::string FpPath;
  std::string FpMethod = "GET";
  std::string FpChave;
  int FpTipoConsultaEvento = 0;
};

class TNFSeXWebservicePadraoNacional : public TNFSeXWebserviceRest {
 public:
  using TNFSeXWebserviceRest::TNFSeXWebserviceRest;

  std::string GerarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSePorChave(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSePorRps(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string EnviarEvento(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarEvento(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarDFe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarParam(const std::string& ACabecalho, const std::string& AMSG) override;

 private:
  std::string Chamar(const std::string& AMSG);
};

}  // namespace nfse::provider
