// Asten's municipal system: ABRASF v2 at 2.02, the issuer identified by a token (its authorization key)
// inside every provider identification: in the batch before the RPS count, at the end of each query's
// Prestador, in the cancellation after the registration, and in every RPS. Each operation element declares
// the web-service namespace with a trailing slash and holds the pair inside "parameters"; answers come
// under return and outputXML. Everything is signed; the connection offers no client certificate.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/DFeAuxiliar.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeRespostas.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array<TOperacaoUnidade, 10> kOperacoesAsten{{
    {Recepcionar, "nfse:RecepcionarLoteRps", "/RecepcionarLoteRps", "EnviarLoteRpsResposta", "outputXML"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincrono", "/RecepcionarLoteRpsSincrono",
     "EnviarLoteRpsSincronoResposta", "outputXML"},
    {GerarNFSe, "nfse:GerarNfse", "/GerarNfse", "GerarNfseResposta", "outputXML"},
    {ConsultarLote, "nfse:ConsultarLoteRps", "/ConsultarLoteRps", "ConsultarLoteRpsResposta", "outputXML"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfsePorFaixa", "/ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta",
     "outputXML"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "/ConsultarNfsePorRps", "ConsultarNfseRpsResposta", "outputXML"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestado", "/ConsultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta", "outputXML"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomado", "/ConsultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta", "outputXML"},
    {Cancelar, "nfse:CancelarNfse", "/CancelarNfse", "CancelarNfseResposta", "outputXML"},
    {SubstituirNFSe, "nfse:SubstituirNfse", "/SubstituirNfse", "SubstituirNfseResposta", "outputXML"},
}};

constexpr std::array kFiltroAsten{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

// The web-service namespace as the operation elements declare it, with its trailing slash.
constexpr std::string_view kNameSpaceAsten = "http://nfse.abrasf.org.br/";

const TFormaEnvio& FormaAsten(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = "return",
                                 .Operacoes = kOperacoesAsten, .NameSpace = {kNameSpaceAsten, kNameSpaceAsten},
                                 .BaseAcao = {NameSpaceAbrasfV2Ws(), NameSpaceAbrasfV2Ws()},
                                 .NameSpaceNoElemento = true, .ElementoDoPar = "parameters"};
  return forma;
}

void PadroesAsten(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.UseCertificateHTTP = false;
  g.Autenticacao().RequerChaveAutorizacao = true;
  auto& a = p.GetConfigAssinar();
  AssinarRpsLoteECancelamento(a);
  a.SubstituirNFSe = true;
  Versao(p, "2.02");
}

// The token where each request identifies the provider; a services-taken query without a Prestador goes
// without one.
void TokenAsten(TMotorNFSeX& c, TNFSeWebserviceResponse& r, TMetodo m) {
  const std::string token = "<Token>" + dfeAuxiliar::EscaparXML(c.Configuracoes().Geral().Emitente.WSChaveAutoriz) +
                            "</Token>";
  const auto antes = [&](std::string_view marca) {
    if (const auto i = r.ArquivoEnvio.find(marca); i != std::string::npos) r.ArquivoEnvio.insert(i, token);
  };
  switch (m) {
    case tmRecepcionar:
    case tmRecepcionarSincrono: return antes("<QuantidadeRps>");
    case tmConsultarLote:
    case tmConsultarNFSePorRps:
    case tmConsultarNFSe:
    case tmConsultarNFSePorFaixa:
    case tmConsultarNFSeServicoPrestado:
    case tmConsultarNFSeServicoTomado: return antes("</Prestador>");
    case tmCancelarNFSe: return antes("<CodigoMunicipio>");
    default: return;
  }
}

}  // namespace

const TDescricaoUnidade kAsten202{
    .Provedor = "TNFSeProviderAsten202", .Cliente = "TNFSeXWebserviceAsten202",
    .Escritor = "TNFSeW_Asten202", .Leitor = "TNFSeR_Asten202", .Padroes = PadroesAsten, .Forma = FormaAsten,
    .Filtro = kFiltroAsten, .AjustarEscritor = [](TNFSeW_ABRASFv2& w) { w.NrOcorrToken = 1; },
    .AntesDeAssinar = TokenAsten, .TesteSemLote = true};

}  // namespace nfse::provider::unidades
