// Fisco's municipal system: ABRASF v2 at 2.03 over SOAP 1.2, each request the data message alone as CDATA
// in nfse:xml, the SOAPAction the vendor's service address followed by the operation; the message goes
// without the ABRASF namespace declaration, which is dropped once the schema has passed it. Nothing is
// signed, rates have two decimals and the answers' dates are day first.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/abrasf/NameSpaces.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array kFiltroFisco{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

// The service address every SOAPAction begins with, and without its last slash the service namespace.
constexpr std::string_view kAcaoFisco = "http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasf.asmx/";
constexpr std::string_view kNameSpaceFisco = kAcaoFisco.substr(0, kAcaoFisco.size() - 1);

constexpr std::array<TOperacaoUnidade, 10> kOperacoesFisco{{
    {Recepcionar, "nfse:recepcionarLoteRps", "recepcionarLoteRps", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfse:recepcionarLoteRpsSincrono", "recepcionarLoteRpsSincrono", "EnviarLoteRpsResposta"},
    {GerarNFSe, "nfse:gerarNfse", "gerarNfse", "GerarNfseResposta"},
    {ConsultarLote, "nfse:consultarLoteRps", "consultarLoteRps", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:consultarNfsePorFaixa", "consultarNfsePorFaixa", "ConsultarNfseFaixaResposta"},
    {ConsultarNFSePorRps, "nfse:consultarNfsePorRps", "consultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:consultarNfseServicoPrestado", "consultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:consultarNfseServicoTomado", "consultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "nfse:cancelarNfse", "cancelarNfse", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:substituirNfse", "substituirNfse", "SubstituirNfseResposta"},
}};

const TFormaEnvio& FormaFisco(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::XmlEmCData, .TagRetorno = {}, .Operacoes = kOperacoesFisco,
                                 .NameSpace = {kNameSpaceFisco, kNameSpaceFisco}, .BaseAcao = {kAcaoFisco, kAcaoFisco},
                                 .ElementoDados = "nfse:xml", .Soap12 = true};
  return forma;
}

void PadroesFisco(TNFSeXProvider& p, TEstadoUnidade&) {
  p.GetConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
  // The header keeps the layout's version: no operation sends it.
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = ws.VersaoAtrib = "2.03";
}

void SemNameSpaceAbrasf(TMotorNFSeX&, TNFSeWebserviceResponse& Response, TMetodo) {
  qv::text::TrocaTodos(Response.ArquivoEnvio, " xmlns=\"" + NameSpaceDoPapel("abrasf.v2") + "\"", "");
}

}  // namespace

const TDescricaoUnidade kFisco203{
    .Provedor = "TNFSeProviderFisco203", .Cliente = "TNFSeXWebserviceFisco203",
    .Escritor = "TNFSeW_Fisco203", .Leitor = "TNFSeR_Fisco203", .Padroes = PadroesFisco, .Forma = FormaFisco,
    .Filtro = kFiltroFisco,
    .AjustarEscritor = [](TNFSeW_ABRASFv2& w) { w.FormatoAliq = XmlBase::TTipoCampo::tcDe2; },
    .FormatoDatasResposta = XmlBase::TTipoCampo::tcDatVcto, .AposValidar = SemNameSpaceAbrasf};

}  // namespace nfse::provider::unidades
