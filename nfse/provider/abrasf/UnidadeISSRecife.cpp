// ISSRecife and ISSRio: the version 1 messages, each escaped in "inputXML" under a request element that
// declares the city's service namespace as its default, and the unitary generation the layout refuses
// (one RPS by default) besides the batch. Each city moves the generation's message into its own RPS
// schema namespace in its own way once the message is validated.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

// The seven operations in a city's service namespace; its SOAPAction is that namespace and the name.
constexpr std::array<TOperacaoUnidade, 7> kOperacoesRecifeRio{{
    {TServicoWS::Recepcionar, "RecepcionarLoteRpsRequest", "RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {TServicoWS::GerarNFSe, "GerarNfseRequest", "GerarNfse", "GerarNfseResposta"},
    {TServicoWS::ConsultarLote, "ConsultarLoteRpsRequest", "ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "ConsultarSituacaoLoteRpsRequest", "ConsultarSituacaoLoteRps",
     "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "ConsultarNfsePorRpsRequest", "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "ConsultarNfseRequest", "ConsultarNfse", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "CancelarNfseRequest", "CancelarNfse", "CancelarNfseResposta"},
}};

constexpr std::string_view kNameSpaceRecife = "http://nfse.recife.pe.gov.br/";
constexpr std::string_view kNameSpaceRio = "http://notacarioca.rio.gov.br/";
const std::string kRpsRecife = "http://nfse.recife.pe.gov.br/WSNacional/XSD/1/nfse_recife_v01.xsd";
const std::string kRpsRio = "http://notacarioca.rio.gov.br/WSNacional/XSD/1/nfse_pcrj_v01.xsd";

constexpr TFormaEnvio FormaDaCidade(std::string_view NameSpace) {
  return {.Forma = TFormaCorpo::MensagemEscapada,
          .TagRetorno = "outputXML",
          .Operacoes = kOperacoesRecifeRio,
          .Prefixo = {},
          .NameSpace = {NameSpace, NameSpace},
          .BaseAcao = {NameSpace, NameSpace},
          .ElementoDados = "inputXML"};
}
const TFormaEnvio kFormaRecife = FormaDaCidade(kNameSpaceRecife);
const TFormaEnvio kFormaRio = FormaDaCidade(kNameSpaceRio);


std::string DefaultAbrasfV1() { return "xmlns=\"" + NameSpaceAbrasfV1() + "\""; }

// Recife: the generation's message keeps the layout's namespace under "ns2" and takes the city's RPS
// namespace as its default.
void GeracaoDeRecife(TMotorNFSeX&, TNFSeWebserviceResponse& Response, TMetodo Metodo) {
  if (Metodo != tmGerar) return;
  qv::text::TrocaTodos(Response.ArquivoEnvio, DefaultAbrasfV1(),
                       "xmlns:ns2=\"" + NameSpaceAbrasfV1() + "\" xmlns=\"" + kRpsRecife + "\"");
}

// Rio: the generation's message and its Rps elements in the city's RPS namespace, each InfRps back in the
// layout's.
void GeracaoDoRio(TMotorNFSeX&, TNFSeWebserviceResponse& Response, TMetodo Metodo) {
  if (Metodo != tmGerar) return;
  qv::text::TrocaTodos(Response.ArquivoEnvio, DefaultAbrasfV1(), "xmlns=\"" + kRpsRio + "\"");
  qv::text::TrocaTodos(Response.ArquivoEnvio, "<InfRps Id=", "<InfRps " + DefaultAbrasfV1() + " Id=");
}

// The generation's message is the RPS list under GerarNfseEnvio alone.
class TProvedorRecifeRio : public TProvedorComGeracaoAbrasfV1 {
 public:
  using TProvedorComGeracaoAbrasfV1::TProvedorComGeracaoAbrasfV1;

 protected:
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& p) override {
    if (Response.ModoEnvio != meUnitario) return TProvedorComGeracaoAbrasfV1::EmbrulharPedidoEmite(Response, p);
    const std::string& ns = GetConfigMsgDados().GerarNFSe.xmlns;
    Response.ArquivoEnvio = "<GerarNfseEnvio" + (ns.empty() ? std::string() : " xmlns=\"" + ns + "\"") + ">" + p.Xml +
                            "</GerarNfseEnvio>";
  }
};

}  // namespace

const TDescricaoUnidadeV1 kISSRecife{
    .Unidade = {.Provedor = "TNFSeProviderISSRecife",
                .Cliente = "TNFSeXWebserviceISSRecife",
                .Escritor = "TNFSeW_ISSRecife",
                .Leitor = "TNFSeR_ISSRecife",
                .Padroes = [](TNFSeXProvider& p, TEstadoUnidade&) { p.GetConfigGeral().QuebradeLinha = "&#xD;&#xA;"; },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaRecife; },
                .Filtro = {},
                .FiltroProprio = DecodificadoEmUtf8,
                .AposValidar = GeracaoDeRecife},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.FormatoItemListaServico = filsSemFormatacao;
          w.DivAliq100 = true;
          w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr = w.NrOcorrValorCsll =
              w.NrOcorrValorIss = 1;
          w.NrOcorrValorTotalRecebido = 1;
        },
};

const TDescricaoUnidadeV1 kISSRio{
    .Unidade = {.Provedor = "TNFSeProviderISSRio",
                .Cliente = "TNFSeXWebserviceISSRio",
                .Escritor = "TNFSeW_ISSRio",
                .Leitor = "TNFSeR_ISSRio",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      p.GetConfigGeral().QuebradeLinha = "\r\n";
                      p.GetConfigGeral().ServicosDisponibilizados().EnviarUnitario = true;
                      p.GetConfigAssinar().CancelarNFSe = true;
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaRio; },
                .Filtro = {},
                .FiltroProprio = DecodificadoEmUtf8,
                .AposValidar = GeracaoDoRio},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.FormatoItemListaServico = filsSemFormatacao;
          w.DivAliq100 = true;
        },
};

void RegistrarISSRecifeERio() {
  TNFSeXProviderManager::RegistrarFabrica(kISSRecife.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorRecifeRio>(&o, kISSRecife);
  });
  TNFSeXProviderManager::RegistrarFabrica(kISSRio.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorRecifeRio>(&o, kISSRio);
  });
}

}  // namespace nfse::provider::unidades
