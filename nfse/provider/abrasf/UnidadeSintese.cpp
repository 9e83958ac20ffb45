// Sintese: the escaped ABRASF v2 pair in request elements named as the ABRASF messages themselves
// ("EnviarLoteRpsEnvio"), under the ABRASF web-service namespace, with the system's own SOAPAction base;
// the RPS, the batch, the single RPS and the cancellation signed, the provider in the batch, the taker as
// TomadorServico without a country code.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::string_view kAcaoSintese = "http://nfse.sintese.com.br";

constexpr std::array<TOperacaoUnidade, 10> kOperacoesSintese{{
    {Recepcionar, "nfse:EnviarLoteRpsEnvio", "/RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfse:EnviarLoteRpsSincronoEnvio", "/RecepcionarLoteRpsSincrono",
     "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "nfse:GerarNfseEnvio", "/GerarNfse", "GerarNfseResposta"},
    {ConsultarLote, "nfse:ConsultarLoteRpsEnvio", "/ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfseFaixaEnvio", "/ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfseRpsEnvio", "/ConsultarNfseRps", "ConsultarNfseRpsResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestadoEnvio", "/ConsultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomadoEnvio", "/ConsultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "nfse:CancelarNfseEnvio", "/CancelarNfse", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:SubstituirNfseEnvio", "/SubstituirNfse", "SubstituirNfseResposta"},
}};

const TFormaEnvio& FormaSintese(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = "outputXML",
                                 .Operacoes = kOperacoesSintese, .BaseAcao = {kAcaoSintese, kAcaoSintese}};
  return forma;
}

constexpr std::array kFiltroSintese{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

void PadroesSintese(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& a = p.GetConfigAssinar();
  a.Rps = a.LoteRps = a.RpsGerarNFSe = a.CancelarNFSe = true;
  p.GetConfigMsgDados().GerarPrestadorLoteRps = true;
  Versao(p, "2.04");
  p.GetConfigWebServices().AtribVerLote = "versao";
}

void EscritorSintese(TNFSeW_ABRASFv2& w) {
  w.TagTomador = "TomadorServico";
  w.NrOcorrCodigoPaisTomador = -1;
}

}  // namespace

const TDescricaoUnidade kSintese204{
    .Provedor = "TNFSeProviderSintese204", .Cliente = "TNFSeXWebserviceSintese204",
    .Escritor = "TNFSeW_Sintese204", .Leitor = "TNFSeR_Sintese204", .Padroes = PadroesSintese,
    .Forma = FormaSintese, .Filtro = kFiltroSintese, .AjustarEscritor = EscritorSintese};

}  // namespace nfse::provider::unidades
