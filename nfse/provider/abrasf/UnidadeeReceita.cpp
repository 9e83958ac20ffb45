// eReceita's municipal systems: ABRASF v2 at 2.02 with the vendor's own namespace and SOAPAction base in each
// environment, the pair's elements under "nfs:", no client certificate, and no services-rendered or
// services-taken queries.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array<TOperacaoUnidade, 8> kOperacoeseReceita{{
    {Recepcionar, "nfs:RecepcionarLoteRpsRequest", "RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfs:RecepcionarLoteRpsSincronoRequest", "RecepcionarLoteRpsSincrono",
     "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "nfs:GerarNfseRequest", "GerarNfse", "GerarNfseResposta"},
    {ConsultarLote, "nfs:ConsultarLoteRpsRequest", "ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "nfs:ConsultarNfseFaixaRequest", "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"},
    {ConsultarNFSePorRps, "nfs:ConsultarNfsePorRpsRequest", "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {Cancelar, "nfs:CancelarNfseRequest", "CancelarNfse", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfs:SubstituirNfseRequest", "SubstituirNfse", "SubstituirNfseResposta"},
}};

const TFormaEnvio kFormaeReceita{
    TFormaCorpo::ParEscapado,
    "outputXML",
    kOperacoeseReceita,
    "nfs",
    {"https://nfse.ereceita.net.br/soap/NfseWebService", "https://homologacao.ereceita.net.br/soap/NfseWebService"},
    {"https://nfse.ereceita.net.br/", "https://homologacao.ereceita.net.br/"},
    "nfs:",
};

constexpr std::array kFiltroeReceita{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

}  // namespace

const TDescricaoUnidade keReceita202{
    "TNFSeProvidereReceita202", "TNFSeXWebserviceeReceita202", "TNFSeW_eReceita202", "TNFSeR_eReceita202",
    [](TNFSeXProvider& p, TEstadoUnidade&) {
      auto& a = p.GetConfigAssinar();
      a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
      auto& g = p.GetConfigGeral();
      g.UseCertificateHTTP = false;
      g.ServicosDisponibilizados().ConsultarServicoPrestado = false;
      g.ServicosDisponibilizados().ConsultarServicoTomado = false;
      Versao(p, "2.02");
    },
    [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaeReceita; },
    kFiltroeReceita,
    [](TNFSeW_ABRASFv2& w) {
      w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
      w.NrOcorrAliquota = 1;
      w.FormatoItemListaServico = filsComFormatacaoSemZeroEsquerda;
    },
};

}  // namespace nfse::provider::unidades
