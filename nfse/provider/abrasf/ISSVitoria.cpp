// ISSVitoria: the ABRASF v2 message escaped in one "mensagemXML" element of an operation that declares the
// ABRASF v2 schema namespace itself, the same namespace beginning every SOAPAction, each answer under the
// operation's "…Result" element; every RPS, the batch and the cancellation signed, data at 2.01, and "A31"
// an alert that never fails a reply.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/abrasf/NameSpaces.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array<TOperacaoUnidade, 10> kOperacoesISSVitoria{{
    {Recepcionar, "RecepcionarLoteRps", "/RecepcionarLoteRps", "EnviarLoteRpsResposta", "RecepcionarLoteRpsResult"},
    {RecepcionarSincrono, "RecepcionarLoteRpsSincrono", "/RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta",
     "RecepcionarLoteRpsSincronoResult"},
    {GerarNFSe, "GerarNfse", "/GerarNfse", "GerarNfseResposta", "GerarNfseResult"},
    {ConsultarLote, "ConsultarLoteRps", "/ConsultarLoteRps", "ConsultarLoteRpsResposta", "ConsultarLoteRpsResult"},
    {ConsultarNFSePorFaixa, "ConsultarNfseFaixa", "/ConsultarNfseFaixa", "ConsultarNfseFaixaResposta",
     "ConsultarNfseFaixaResult"},
    {ConsultarNFSePorRps, "ConsultarNfsePorRps", "/ConsultarNfsePorRps", "ConsultarNfseRpsResposta",
     "ConsultarNfsePorRpsResult"},
    {ConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "/ConsultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta", "ConsultarNfseServicoPrestadoResult"},
    {ConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "/ConsultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta", "ConsultarNfseServicoTomadoResult"},
    {Cancelar, "CancelarNfse", "/CancelarNfse", "CancelarNfseResposta", "CancelarNfseResult"},
    {SubstituirNFSe, "SubstituirNfse", "/SubstituirNfse", "SubstituirNfseResposta", "SubstituirNfseResult"},
}};

// Line breaks and doubly escaped brackets go before the entities are decoded, so they never reach the document.
constexpr std::array kFiltroISSVitoria{TPassoFiltro::RemoverCaracteresDesnecessarios,
                                       TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                       TPassoFiltro::RemoverEspacosEntreTags};

const TFormaEnvio& FormaISSVitoria(const TEstadoUnidade&) {
  static const TFormaEnvio forma = [] {
    const std::string_view ns = NameSpaceDoPapel("abrasf.v2");
    TFormaEnvio f{TFormaCorpo::MensagemEscapada, "", kOperacoesISSVitoria};
    f.NameSpace = f.BaseAcao = {ns, ns};
    f.ElementoDados = "mensagemXML";
    f.Prefixo = "";
    return f;
  }();
  return forma;
}

}  // namespace

const TDescricaoUnidade kISSVitoria200{
    .Provedor = "TNFSeProviderISSVitoria200",
    .Cliente = "TNFSeXWebserviceISSVitoria200",
    .Escritor = "TNFSeW_ISSVitoria200",
    .Leitor = "TNFSeR_ISSVitoria200",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          AssinarRpsLoteECancelamento(p.GetConfigAssinar());
          p.GetConfigWebServices().VersaoDados = "2.01";
          p.AplicarNameSpaceMensagens(NameSpaceDoPapel("abrasf.v2"));
        },
    .Forma = FormaISSVitoria,
    .Filtro = kFiltroISSVitoria,
    .AjustarEscritor =
        [](TNFSeW_ABRASFv2& w) {
          w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr = w.NrOcorrValorCsll = 1;
          w.NrOcorrValorIss = 1;
        },
    .CodigoAlerta = "A31",
};

}  // namespace nfse::provider::unidades
