// Desenvolve's municipal system: ABRASF v2 at 2.03, each request one escaped xml element inside the vendor's
// operation, with no header and no SOAPAction, answered under "return"; the batch query and the query by RPS
// are signed as well, and the range and services queries and the substitution are not offered.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array kFiltroDesenvolve{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

constexpr std::array<TOperacaoUnidade, 6> kOperacoesDesenvolve{{
    {Recepcionar, "nfse:enviarLoteRpsEnvio", "", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfse:enviarLoteRpsSincronoEnvio", "", "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "nfse:gerarNfseEnvio", "", "GerarNfseResposta"},
    {ConsultarLote, "nfse:consultarLoteRpsEnvio", "", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorRps, "nfse:consultarNfseRpsEnvio", "", "ConsultarNfseRpsResposta"},
    {Cancelar, "nfse:cancelarNfseEnvio", "", "CancelarNfseResposta"},
}};

// The vendor's service namespace; the same in both environments.
constexpr std::string_view kNameSpaceDesenvolve = "http://ws.desenvolve.com.br/nfse";

const TFormaEnvio& FormaDesenvolve(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::MensagemEscapada, .TagRetorno = "return",
                                 .Operacoes = kOperacoesDesenvolve, .Prefixo = "tns",
                                 .NameSpace = {kNameSpaceDesenvolve, kNameSpaceDesenvolve}, .ElementoDados = "xml"};
  return forma;
}

void PadroesDesenvolve(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.UseCertificateHTTP = false;
  auto& s = g.ServicosDisponibilizados();
  s.ConsultarFaixaNfse = s.ConsultarServicoPrestado = s.ConsultarServicoTomado = s.SubstituirNfse = false;
  auto& a = p.GetConfigAssinar();
  a.Rps = a.LoteRps = a.ConsultarLote = a.ConsultarNFSeRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = ws.VersaoAtrib = "2.03";
}

void EscritorDesenvolve(TNFSeW_ABRASFv2& w) {
  w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
  w.NrOcorrAliquota = 1;
  w.NrOcorrCodigoCNAE = 1;
}

}  // namespace

const TDescricaoUnidade kDesenvolve203{
    .Provedor = "TNFSeProviderDesenvolve203", .Cliente = "TNFSeXWebserviceDesenvolve203",
    .Escritor = "TNFSeW_Desenvolve203", .Leitor = "TNFSeR_Desenvolve203", .Padroes = PadroesDesenvolve,
    .Forma = FormaDesenvolve, .Filtro = kFiltroDesenvolve, .AjustarEscritor = EscritorDesenvolve};

}  // namespace nfse::provider::unidades
