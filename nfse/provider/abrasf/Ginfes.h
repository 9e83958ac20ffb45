#pragma once
// Ginfes (version 3 of its schemas) on the ABRASF v1 layout: one schema namespace per message under the
// prefixes "ns3" and "ns4", a fixed version-3 header, every request signed, the RPC-style "...V3" operations
// carrying header and message escaped in arg0 and arg1 in a namespace chosen by the environment, and a
// cancellation in the system's own shape.
#include "nfse/provider/abrasf/NFSeProviderABRASFv1.h"
#include "nfse/provider/abrasf/NFSeR_ABRASFv1.h"
#include "nfse/provider/abrasf/NFSeW_ABRASFv1.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <string>
#include <string_view>

namespace nfse::provider {

inline const std::string& GinfesEsquemas() { return NameSpaceDoPapel("ginfes.esquemas"); }
inline const std::string& GinfesServicoProducao() { return NameSpaceDoPapel("ginfes.servico.producao"); }
inline const std::string& GinfesServicoHomologacao() { return NameSpaceDoPapel("ginfes.servico.homologacao"); }

class TNFSeProviderGinfes : public TNFSeProviderABRASFv1 {
 public:
  using TNFSeProviderABRASFv1::TNFSeProviderABRASFv1;

  // The cancellation carries no Id attribute.
  std::string GerarIdCancelamento(const std::string& CNPJ, const std::string& IM, const std::string& NumeroNFSe) override;

 protected:
  void DefinirPadroes() override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void EmbrulharPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response, const TNFSeParamsResponse& Params) override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;
};

class TNFSeXWebserviceGinfes : public TNFSeXWebserviceSoap11 {
 public:
  TNFSeXWebserviceGinfes(TMotorNFSeX& AOwner, TMetodo AMetodo, std::string AURL);

  // The declaration of the service namespace "ns1", with its leading blank, by the configured environment
  // at the time of the call.
  std::string NameSpace() const;
  // The operation's element with header and message escaped in arg0 and arg1.
  std::string Corpo(const std::string& Operacao, bool ComNameSpace, const std::string& ACabecalho,
                    const std::string& AMSG) const;

  std::string Recepcionar(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarLote(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarSituacao(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSePorRps(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;

  std::string TratarXmlRetornado(const std::string& aXML) override;

 private:
  std::string Chamar(const char* Operacao, const char* Resposta, const std::string& ACabecalho,
                     const std::string& AMSG);
};

// The note of an optant of the Simples Nacional always carries its rate.
class TNFSeW_Ginfes : public TNFSeW_ABRASFv1 {
 public:
  TNFSeW_Ginfes(INFSeXProvider& AOwner, TNFSe& ANFSe);
  bool GerarXml() override;

 protected:
  void DefinirPadroes() override;
};

namespace unidades {
// Hooks Ginfes into the provider manager's row.
void RegistrarGinfes();
}  // namespace unidades

}  // namespace nfse::provider
