// iiBrasil's municipal system: ABRASF v2 at 2.04 wrapped plainly, one RPS per call, nothing signed. The
// issue, the query by RPS, the cancellation and the substitution carry instead an integrity digest of their
// content with the issuer's access key; the issue and the query by RPS are answered with the note's number,
// series, verification code and link (InformacoesNfse), not with the note itself. An answer without markup
// is read as one message. The RPS carries the hotel rooms. The connection offers no client certificate.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "platform/text/Regex.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::array kFiltroiiBrasil{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverCDATA,
                                     TPassoFiltro::RemoverDeclaracao, TPassoFiltro::RemoverCaracteresDesnecessarios,
                                     TPassoFiltro::RemoverEspacosEntreTags};

const TFormaEnvio& FormaiiBrasil(const TEstadoUnidade&) {
  static const TFormaEnvio forma{TFormaCorpo::ParEscapado, "outputXML", OperacoesParEscapadoFaixaPorNome()};
  return forma;
}

void PadroesiiBrasil(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = meUnitario;
  g.CancPreencherSerieNfse = true;
  g.ConsultaPorFaixaPreencherNumNfseFinal = true;
  p.GetConfigMsgDados().GerarPrestadorLoteRps = true;
  Versao(p, "2.04");
}

void EscritoriiBrasil(TNFSeW_ABRASFv2& w) {
  w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
  w.TagTomador = "TomadorServico";
  w.NrOcorrAtualizaTomador = w.NrOcorrTomadorExterior = 1;
  w.NrOcorrCodigoPaisServico = w.NrOcorrCodigoPaisTomador = w.NrOcorrExigibilidadeISS = w.NrOcorrMunIncid =
      w.NrOcorrRegimeEspecialTributacao = w.NrOcorrOptanteSimplesNacional = w.NrOcorrIncentCultural = -1;
}

// The root element whose content each digested request covers.
const char* RaizDigerida(TMetodo m) {
  switch (m) {
    case tmGerar: return "GerarNfseEnvio";
    case tmConsultarNFSePorRps: return "ConsultarNfseRpsEnvio";
    case tmCancelarNFSe: return "CancelarNfseEnvio";
    case tmSubstituirNFSe: return "SubstituirNfseEnvio";
    default: return nullptr;
  }
}

// The digest of the root's content closes the root, so the system can check what it got.
void IntegridadeiiBrasil(TMotorNFSeX& c, TNFSeWebserviceResponse& r, TMetodo m) {
  const char* raiz = RaizDigerida(m);
  if (!raiz) return;
  std::string& xml = r.ArquivoEnvio;
  const auto abre = qv::text::Regex(std::string("<([A-Za-z0-9_.-]+:)?") + raiz + "(\\s[^>]*)?>", true).Procura(xml);
  if (!abre) return;
  const std::size_t inicio = abre->Fim();
  const auto fins = qv::text::Regex(std::string("</([A-Za-z0-9_.-]+:)?") + raiz + "\\s*>", true)
                        .Todos(std::string_view(xml).substr(inicio));
  if (fins.empty()) return;
  const std::size_t fim = inicio + fins.back().Inicio();
  xml.insert(fim, "<Integridade>" + c.GerarIntegridade(xml.substr(inicio, fim - inicio)) + "</Integridade>");
}

// The RPS identifier: "Rps" and the digits of its number, then the series.
std::string IdRpsiiBrasil(INFSeXProvider&, const TNFSe& n) {
  return "Rps" + qv::text::SoDigitos(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
}

}  // namespace

const TDescricaoUnidade kiiBrasil204{
    .Provedor = "TNFSeProvideriiBrasil204", .Cliente = "TNFSeXWebserviceiiBrasil204",
    .Escritor = "TNFSeW_iiBrasil204", .Leitor = "TNFSeR_iiBrasil204", .Padroes = PadroesiiBrasil,
    .Forma = FormaiiBrasil, .Filtro = kFiltroiiBrasil, .AjustarEscritor = EscritoriiBrasil, .IdRps = IdRpsiiBrasil,
    .AntesDeAssinar = IntegridadeiiBrasil, .InformacoesNfse = true, .TextoComoMensagem = true,
    .Quartos = true};

}  // namespace nfse::provider::unidades
