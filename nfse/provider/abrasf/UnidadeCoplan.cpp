// Coplan's municipal systems: ABRASF v2 at 2.01, each request inside two of the vendor's elements with the
// header and the message in CDATA, the pair's namespace depending on the environment; the retention
// responsible written only where the ISS is retained.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include <array>

namespace nfse::provider::unidades {

namespace {
// The CDATA is unwrapped first: the document inside brings its own declaration, which goes with it.
constexpr std::array kFiltroCoplan{TPassoFiltro::RemoverCDATA, TPassoFiltro::RemoverDeclaracoesIguais,
                                   TPassoFiltro::RemoverCaracteresDesnecessarios};


constexpr std::array<TOperacaoUnidade, 10> kOperacoesCoplan{{
    {TServicoWS::Recepcionar, "trib:Recepcionarloterpsrequest", "Tributarioaction/ANFSE_WEB_SERVICE.RECEPCIONARLOTERPS",
     "EnviarLoteRpsResposta", {}, {}, "trib:nfse_web_service.RECEPCIONARLOTERPS"},
    {TServicoWS::RecepcionarSincrono, "trib:Recepcionarloterpssincronorequest",
     "Tributarioaction/ANFSE_WEB_SERVICE.RECEPCIONARLOTERPSSINCRONO", "EnviarLoteRpsSincronoResposta", {}, {},
     "trib:nfse_web_service.RECEPCIONARLOTERPSSINCRONO"},
    {TServicoWS::GerarNFSe, "trib:Gerarnfserequest", "Tributarioaction/ANFSE_WEB_SERVICE.GERARNFSE", "GerarNfseResposta", {}, {},
     "trib:nfse_web_service.GERARNFSE"},
    {TServicoWS::ConsultarLote, "trib:Consultarloterpsrequest", "Tributarioaction/ANFSE_WEB_SERVICE.CONSULTARLOTERPS",
     "ConsultarLoteRpsResposta", {}, {}, "trib:nfse_web_service.CONSULTARLOTERPS"},
    {TServicoWS::ConsultarNFSePorFaixa, "trib:Consultarnfseporfaixarequest",
     "Tributarioaction/ANFSE_WEB_SERVICE.CONSULTARNFSEFAIXA", "ConsultarNfseFaixaResposta", {}, {},
     "trib:nfse_web_service.CONSULTARNFSEFAIXA"},
    {TServicoWS::ConsultarNFSePorRps, "trib:Consultarnfseporrpsrequest",
     "Tributarioaction/ANFSE_WEB_SERVICE.CONSULTARNFSEPORRPS", "ConsultarNfseRpsResposta", {}, {},
     "trib:nfse_web_service.CONSULTARNFSEPORRPS"},
    {TServicoWS::ConsultarNFSeServicoPrestado, "trib:Consultarnfseservicoprestadorequest",
     "Tributarioaction/ANFSE_WEB_SERVICE.CONSULTARNFSESERVICOPRESTADO", "ConsultarNfseServicoPrestadoResposta", {}, {},
     "trib:nfse_web_service.CONSULTARNFSESERVICOPRESTADO"},
    {TServicoWS::ConsultarNFSeServicoTomado, "trib:Consultarnfseservicotomadorequest",
     "Tributarioaction/ANFSE_WEB_SERVICE.CONSULTARNFSESERVICOTOMADO", "ConsultarNfseServicoTomadoResposta", {}, {},
     "trib:nfse_web_service.CONSULTARNFSESERVICOTOMADO"},
    {TServicoWS::Cancelar, "trib:Cancelarnfserequest", "Tributarioaction/ANFSE_WEB_SERVICE.CANCELARNFSE", "CancelarNfseResposta",
     {}, {}, "trib:nfse_web_service.CANCELARNFSE"},
    {TServicoWS::SubstituirNFSe, "trib:Substituirnfserequest", "Tributarioaction/ANFSE_WEB_SERVICE.SUBSTITUIRNFSE",
     "SubstituirNfseResposta", {}, {}, "trib:nfse_web_service.SUBSTITUIRNFSE"},
}};

const TFormaEnvio kFormaCoplan{.Forma = TFormaCorpo::ParEscapado,
                               .TagRetorno = "outputXML",
                               .Operacoes = kOperacoesCoplan,
                               .Prefixo = "trib",
                               .NameSpace = {"Tributario", "Tributario"},
                               .PrefixoPar = "trib1:",
                               .AcaoSemBase = true,
                               .ParEmCData = true,
                               .NameSpacePar = {"Tributario_PRODUCAO_FULL", "TributarioGx16New"}};
}  // namespace

const TDescricaoUnidade kCoplan201{
    "TNFSeProviderCoplan201", "TNFSeXWebserviceCoplan201", "TNFSeW_Coplan201", "TNFSeR_Coplan201",
    [](TNFSeXProvider& p, TEstadoUnidade&) {
      p.GetConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
      auto& a = p.GetConfigAssinar();
      AssinarRpsLoteECancelamento(a);
      a.SubstituirNFSe = true;
      Versao(p, "2.01");
    },
    [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaCoplan; },
    kFiltroCoplan,
    [](TNFSeW_ABRASFv2& w) {
      w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
      w.FormatoItemListaServico = filsSemFormatacao;
      w.NrOcorrInscEstTomador_1 = 0;
      w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr = w.NrOcorrValorCsll = 1;
      w.NrOcorrValorIss = w.NrOcorrDescCond = w.NrOcorrDescIncond = 1;
      // The system refuses a retention responsible on a note whose ISS is not retained.
      w.NrOcorrRespRetencao = w.NFSe.Servico.Valores.IssRetido == stNormal ? -1 : 0;
    },
};

}  // namespace nfse::provider::unidades
