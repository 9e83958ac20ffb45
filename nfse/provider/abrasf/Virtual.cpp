// Virtual: the ABRASF v2 pair under "…Request" wrappers, answered as elements under "return" and then
// "outputXML", SOAPActions naming the one municipal service the system was built for, nothing signed and
// no client certificate; the tax values and the intermediary's fields always written.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

// The SOAPAction follows the web-service namespace with no separator, as the service was published.
constexpr std::array<TOperacaoUnidade, 10> kOperacoesVirtual{{
    {Recepcionar, "nfse:RecepcionarLoteRpsRequest", "action/awsnfsebarradogarcas.RECEPCIONARLOTERPS",
     "EnviarLoteRpsResposta", "outputXML"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincronoRequest",
     "action/awsnfsebarradogarcas.RECEPCIONARLOTERPSSINCRONO", "EnviarLoteRpsSincronoResposta", "outputXML"},
    {GerarNFSe, "nfse:GerarNfseRequest", "action/awsnfsebarradogarcas.GERARNFSE", "GerarNfseResposta", "outputXML"},
    {ConsultarLote, "nfse:ConsultarLoteRpsRequest", "action/awsnfsebarradogarcas.CONSULTARLOTERPS",
     "ConsultarLoteRpsResposta", "outputXML"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfsePorFaixaRequest", "action/awsnfsebarradogarcas.CONSULTARNFSEFAIXA",
     "ConsultarNfsePorFaixaResposta", "outputXML"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRpsRequest", "action/awsnfsebarradogarcas.CONSULTARNFSEPORRPS",
     "ConsultarNfseRpsResposta", "outputXML"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestadoRequest",
     "action/awsnfsebarradogarcas.CONSULTARNFSESERVICOPRESTADO", "ConsultarNfseServicoPrestadoResposta", "outputXML"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomadoRequest",
     "action/awsnfsebarradogarcas.CONSULTARNFSESERVICOTOMADO", "ConsultarNfseServicoTomadoResposta", "outputXML"},
    {Cancelar, "nfse:CancelarNfseRequest", "action/awsnfsebarradogarcas.CANCELARNFSE", "CancelarNfseResposta",
     "outputXML"},
    {SubstituirNFSe, "nfse:SubstituirNfseRequest", "action/awsnfsebarradogarcas.SUBSTITUIRNFSE",
     "SubstituirNfseResposta", "outputXML"},
}};

const TFormaEnvio kFormaVirtual{TFormaCorpo::ParEscapado, "return", kOperacoesVirtual};

// The service's declaration identifier: two quotation marks, written as the service has always received it.
std::string IdVirtual(INFSeXProvider&, const TNFSe&) { return "\"\""; }

}  // namespace

const TDescricaoUnidade kVirtual202{
    .Provedor = "TNFSeProviderVirtual202",
    .Cliente = "TNFSeXWebserviceVirtual202",
    .Escritor = "TNFSeW_Virtual202",
    .Leitor = "TNFSeR_Virtual202",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          p.GetConfigGeral().UseCertificateHTTP = false;
          Versao(p, "2.02");
        },
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaVirtual; },
    .Filtro = {},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv2& w) {
          w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr = w.NrOcorrValorCsll = 1;
          w.NrOcorrValorIss = w.NrOcorrAliquota = 1;
          w.NrOcorrOutrasRet = w.NrOcorrDescIncond = w.NrOcorrDescCond = w.NrOcorrInscEstInter = 1;
          w.NrOcorrRespRetencao = w.NrOcorrCodigoPaisServico = w.NrOcorrMunIncid = w.NrOcorrRazaoSocialInterm = 1;
        },
    .IdRps = IdVirtual,
    .IdDeclaracao = IdVirtual,
};

}  // namespace nfse::provider::unidades
