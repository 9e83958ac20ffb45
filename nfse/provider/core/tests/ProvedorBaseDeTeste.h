#pragma once
// A provider class derived from the engine's bases, as a layout would be: the proprietary base builds its
// batch; a writer and a reader of a tiny RPS form, a SOAP 1.1 client whose every service posts to one
// address, and requests that record what the pipelines ask of them. The tests bend it through hooks instead of writing one class per case.

#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeXProviderBase.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nfsex_base {

using namespace nfse::provider;

// Writes <Rps><InfRps Id="Rps_<n><s>"><Numero>n</Numero><Discriminacao>..</Discriminacao></InfRps></Rps>.
class EscritorDeTeste : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override {
    MontarIdRps();
    auto raiz = CriarElemento("Rps");
    auto inf = CriarElemento("InfRps");
    inf->SetAttribute("Id", NFSe.InfID.ID);
    inf->AppendChild(AdicionarCampo(XmlBase::TTipoCampo::tcStr, "#1", "Numero", 1, 15, 1,
                                    dfe::Variant(NFSe.IdentificacaoRps.Numero)));
    inf->AppendChild(AdicionarCampo(XmlBase::TTipoCampo::tcStr, "#2", "Discriminacao", 1, 2000, 1,
                                    dfe::Variant(NFSe.Servico.Discriminacao)));
    raiz->AppendChild(std::move(inf));
    Document().Clear();
    Document().SetRoot(std::move(raiz));
    return true;
  }
  using TNFSeWClass::EscreverCpfCnpj;
};

// Reads the same form back: the number and the description.
class LeitorDeTeste : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override {
    tpXML = TemInfNfse(Arquivo) ? txmlNFSe : txmlRPS;
    NFSe.IdentificacaoRps.Numero = nfse::provider::NFSeXConversao::ExtrairTextoDoElemento(Arquivo, "Numero", false, true);
    NFSe.Servico.Discriminacao = nfse::provider::NFSeXConversao::ExtrairTextoDoElemento(Arquivo, "Discriminacao", false, true);
    return !NFSe.IdentificacaoRps.Numero.empty();
  }
};

// Every service posts its message to one address; the service called and the file prefix are kept.
class ClienteDeTeste : public TNFSeXWebserviceSoap11 {
 public:
  ClienteDeTeste(TMotorNFSeX& c, TMetodo m, std::string url, std::vector<std::string>& chamadas)
      : TNFSeXWebserviceSoap11(c, m, std::move(url), "POST", "text/xml"), chamadas_(chamadas) {}
#define QV_TESTE_SERVICO(Nome)                                          \
  std::string Nome(const std::string&, const std::string& AMSG) override { \
    chamadas_.push_back(#Nome ":" + Prefixo());                        \
    return Executar("urn:" #Nome, AMSG, {"Resposta"}, {});                        \
  }
  QV_NFSE_SERVICOS_WEBSERVICE(QV_TESTE_SERVICO)
#undef QV_TESTE_SERVICO
 private:
  std::vector<std::string>& chamadas_;
};

class ProvedorBaseDeTeste : public TNFSeProviderProprio {
 public:
  explicit ProvedorBaseDeTeste(dfe::TMotorDFe* o) : TNFSeProviderProprio(o) {}

  std::string url;
  std::vector<std::string> chamadas;  // services sent, with the client's prefix
  std::vector<std::string> passos;    // group operations run
  std::function<void(TNFSeWebserviceResponse&)> aoMontar;
  std::function<void(TNFSeWebserviceResponse&)> aoLer;

  using TNFSeXProvider::AssinarComElemento;
  using TNFSeXProvider::DefinirPadroes;

 protected:
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& n) override { return std::make_unique<EscritorDeTeste>(*this, n); }
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& n) override { return std::make_unique<LeitorDeTeste>(*this, n); }
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo m) override {
    if (url.empty()) throw dfe::EDFeException("URL não definida");
    return std::make_unique<ClienteDeTeste>(Componente(), m, url, chamadas);
  }

  // The proprietary base checks and builds the batch; the wrapping is this layout's.
  void MontarPedidoEmite(TNFSeEmiteResponse& r) override {
    passos.push_back("MontarEmite");
    TNFSeProviderProprio::MontarPedidoEmite(r);
  }
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& r, const TNFSeParamsResponse& p) override {
    passos.push_back("Construido");
    r.ArquivoEnvio = "<" + p.Prefixo + p.TagEnvio + p.NameSpace + "><" + p.Prefixo + "LoteRps" + p.IdAttr +
                     p.Versao + "><NumeroLote>" + r.NumeroLote + "</NumeroLote><ListaRps>" + p.Xml +
                     "</ListaRps></" + p.Prefixo + "LoteRps></" + p.Prefixo + p.TagEnvio + ">";
  }
  void LerRespostaEmite(TNFSeEmiteResponse& r) override { Ler("LerEmite", r); }

#define QV_TESTE_GRUPO(S, R)                                                                   \
  void MontarPedido##S(R& r) override {                                                        \
    passos.push_back("Montar" #S);                                                             \
    if (aoMontar) aoMontar(r);                                                                 \
    if (r.Erros.Count() > 0) return;                                                           \
    TNFSeParamsResponse p;                                                                     \
    p.Xml = "<" #S "Envio><Dado>1</Dado></" #S "Envio>";                                       \
    EmbrulharPedido##S(r, p);                                                                  \
  }                                                                                            \
  void EmbrulharPedido##S(R& r, const TNFSeParamsResponse& p) override { r.ArquivoEnvio = p.Xml; } \
  void LerResposta##S(R& r) override { Ler("Ler" #S, r); }
  QV_TESTE_GRUPO(ConsultaSituacao, TNFSeConsultaSituacaoResponse)
  QV_TESTE_GRUPO(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse)
  QV_TESTE_GRUPO(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse)
  QV_TESTE_GRUPO(ConsultaNFSe, TNFSeConsultaNFSeResponse)
  QV_TESTE_GRUPO(ConsultaLinkNFSe, TNFSeConsultaLinkNFSeResponse)
  QV_TESTE_GRUPO(CancelaNFSe, TNFSeCancelaNFSeResponse)
  QV_TESTE_GRUPO(SubstituiNFSe, TNFSeSubstituiNFSeResponse)
  QV_TESTE_GRUPO(GerarToken, TNFSeGerarTokenResponse)
  QV_TESTE_GRUPO(EnviarEvento, TNFSeEnviarEventoResponse)
  QV_TESTE_GRUPO(ConsultarEvento, TNFSeConsultarEventoResponse)
  QV_TESTE_GRUPO(ConsultarDFe, TNFSeConsultarDFeResponse)
  QV_TESTE_GRUPO(ConsultarParam, TNFSeConsultarParamResponse)
  QV_TESTE_GRUPO(ConsultarSeqRps, TNFSeConsultarSeqRpsResponse)
#undef QV_TESTE_GRUPO

 private:
  void Ler(const char* passo, TNFSeWebserviceResponse& r) {
    passos.push_back(passo);
    if (aoLer) aoLer(r);
  }
};

// The component with the base-derived provider in the manager's place; it keeps every status it passes.
class ComponenteBase : public TMotorNFSeX {
 public:
  ComponenteBase() {
    Aguardar = [](unsigned) {};
  }
  std::shared_ptr<ProvedorBaseDeTeste> provedor;
  std::function<void(ProvedorBaseDeTeste&)> preparar;

  ProvedorBaseDeTeste& Selecionar() {
    SetProvedor(proFuturize, ve202);
    return *provedor;
  }

 protected:
  INFSeXProviderRef CriarProvider() override {
    provedor = TNFSeXProvider::Criar<ProvedorBaseDeTeste>(this);
    if (preparar) preparar(*provedor);
    return provedor;
  }
};

}  // namespace nfsex_base
