// EL in version 2.04: the ABRASF v2 messages through EL's services, each call nested as "nfse:<operation>"
// around "nfse:<operation>Request" with header and message in CDATA; the RPS and the batch signed, the
// issuer in the batch, rates with two decimals and the taker as TomadorServico with its postal code always.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/abrasf/NFSeW_ABRASFv2.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

#define QV_EL204_OP(S, N, R) \
  {.Servico = S, .Elemento = "nfse:" N "Request", .Acao = "/" N, .Resposta = R, .Externo = "nfse:" N}
constexpr std::array<TOperacaoUnidade, 10> kOperacoesEL204{{
    QV_EL204_OP(Recepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
    QV_EL204_OP(RecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
    QV_EL204_OP(GerarNFSe, "GerarNfse", "GerarNfseResposta"),
    QV_EL204_OP(ConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
    QV_EL204_OP(ConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta"),
    QV_EL204_OP(ConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
    QV_EL204_OP(ConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
    QV_EL204_OP(ConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
    QV_EL204_OP(Cancelar, "CancelarNfse", "CancelarNfseResposta"),
    QV_EL204_OP(SubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta"),
}};
#undef QV_EL204_OP

const TFormaEnvio kFormaEL204{.Forma = TFormaCorpo::ParEmCData, .TagRetorno = "outputXML", .Operacoes = kOperacoesEL204};

constexpr std::array kFiltroEL204{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

}  // namespace

const TDescricaoUnidade kEL204{
    .Provedor = "TNFSeProviderEL204",
    .Cliente = "TNFSeXWebserviceEL204",
    .Escritor = "TNFSeW_EL204",
    .Leitor = "TNFSeR_EL204",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          p.GetConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
          auto& a = p.GetConfigAssinar();
          a.Rps = a.LoteRps = true;
          p.GetConfigMsgDados().GerarPrestadorLoteRps = true;
          Versao(p, "2.04");
        },
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaEL204; },
    .Filtro = kFiltroEL204,
    .AjustarEscritor =
        [](TNFSeW_ABRASFv2& w) {
          w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
          w.NrOcorrInformacoesComplemetares = 0;
          w.NrOcorrCepTomador = 1;
          w.NrOcorrCodigoPaisTomador = -1;
          w.TagTomador = "TomadorServico";
        },
};

}  // namespace nfse::provider::unidades
