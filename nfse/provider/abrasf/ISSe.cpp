// ISSe: the ABRASF v2 message escaped in one "xml" element of a "ws" operation, no header, the namespace and
// SOAPAction base both the SoapAction of the municipality's registry set for the environment, each answer
// under "return"; the batch, the single RPS and the cancellation signed, data at 2.01, the tax values always
// written and the service item as digits only.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;
using XmlBase::TTipoCampo;

// An asynchronous batch is answered with the synchronous reply element.
constexpr std::array<TOperacaoUnidade, 10> kOperacoesISSe{{
    {Recepcionar, "nfse:EnviarLoteRps", "#EnviarLoteRps", "EnviarLoteRpsSincronoResposta"},
    {RecepcionarSincrono, "nfse:EnviarLoteRpsSincrono", "#EnviarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "nfse:GerarNfse", "#GerarNfse", "GerarNfseResposta"},
    {ConsultarLote, "nfse:ConsultarLoteRps", "#ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfseFaixa", "#ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfseRps", "#ConsultarNfseRps", "ConsultarNfseRpsResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestado", "#ConsultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomado", "#ConsultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "nfse:CancelarNfse", "#CancelarNfse", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:SubstituirNfse", "#SubstituirNfse", "SubstituirNfseResposta"},
}};

const TFormaEnvio kFormaISSe = [] {
  TFormaEnvio f{TFormaCorpo::MensagemEscapada, "return", kOperacoesISSe, "ws"};
  f.ElementoDados = "xml";
  f.BaseDoRegistro = true;
  return f;
}();

constexpr std::array kFiltroISSe{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                 TPassoFiltro::RemoverEspacosEntreTags, TPassoFiltro::RemoverCaracteresDesnecessarios};

}  // namespace

const TDescricaoUnidade kISSe201{
    .Provedor = "TNFSeProviderISSe201",
    .Cliente = "TNFSeXWebserviceISSe201",
    .Escritor = "TNFSeW_ISSe201",
    .Leitor = "TNFSeR_ISSe201",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          auto& g = p.GetConfigGeral();
          g.QuebradeLinha = "\\s\\n";
          g.ConsultaPorFaixaPreencherNumNfseFinal = true;
          auto& a = p.GetConfigAssinar();
          a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
          auto& ws = p.GetConfigWebServices();
          ws.VersaoDados = ws.VersaoAtrib = "2.01";
        },
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaISSe; },
    .Filtro = kFiltroISSe,
    .AjustarEscritor =
        [](TNFSeW_ABRASFv2& w) {
          w.FormatoItemListaServico = filsSemFormatacao;
          w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr = w.NrOcorrValorCsll = 1;
          w.NrOcorrValorIss = w.NrOcorrAliquota = 1;
        },
};

}  // namespace nfse::provider::unidades
