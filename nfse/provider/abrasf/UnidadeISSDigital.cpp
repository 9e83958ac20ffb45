// ISSDigital's municipal system: ABRASF v2 at 2.00, the message escaped in one "xml" element of a "ws"
// operation, no header, no SOAPAction, each answer under "return". Nothing is signed and the connection
// offers no client certificate: the issuer's password and secret phrase go in every RPS's Prestador and
// close the Prestador of the batch, RPS, range and services-rendered queries.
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

// The system's web-service namespace, bound to "ws" on the envelope.
constexpr std::string_view kNameSpaceISSDigital = "http://www.issdigital.com.br/ws";

constexpr std::array<TOperacaoUnidade, 10> kOperacoesISSDigital{{
    {Recepcionar, "nfse:RecepcionarLoteRps", "", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincrono", "", "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "nfse:GerarNfse", "", "GerarNfseResposta"},
    {ConsultarLote, "nfse:ConsultarLoteRps", "", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfseFaixa", "", "ConsultarNfsePorFaixaResposta"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "", "ConsultarNfseRpsResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestado", "", "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomado", "", "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "nfse:CancelarNfse", "", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:SubstituirNfse", "", "SubstituirNfseResposta"},
}};

constexpr std::array kFiltroISSDigital{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                       TPassoFiltro::RemoverEspacosEntreTags,
                                       TPassoFiltro::RemoverCaracteresDesnecessarios};

const TFormaEnvio& FormaISSDigital(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::MensagemEscapada, .TagRetorno = "return",
                                 .Operacoes = kOperacoesISSDigital, .Prefixo = "ws",
                                 .NameSpace = {kNameSpaceISSDigital, kNameSpaceISSDigital}, .ElementoDados = "xml"};
  return forma;
}

void PadroesISSDigital(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.UseCertificateHTTP = false;
  g.Autenticacao().RequerLogin = true;
  g.Autenticacao().RequerFraseSecreta = true;
}

void EscritorISSDigital(TNFSeW_ABRASFv2& w) {
  w.FormatoItemListaServico = filsSemFormatacaoSemZeroEsquerda;
  w.NrOcorrValorIss = w.NrOcorrAliquota = 1;
  w.NrOcorrProducao = w.NrOcorrSenha = w.NrOcorrFraseSecreta = 1;
  w.GerarIDRps = true;
}

// The password and secret phrase close the Prestador of four queries (not of the services-taken query nor
// of the cancellation); escaped, so that they reach the service as typed.
void CredenciaisISSDigital(TMotorNFSeX& c, TNFSeWebserviceResponse& r, TMetodo m) {
  // The NFS-e queries come here as one method: the services-taken one is told by its root.
  const bool consulta = m == tmConsultarLote || m == tmConsultarNFSePorRps ||
                        (m == tmConsultarNFSe && r.ArquivoEnvio.find("ConsultarNfseServicoTomadoEnvio") == std::string::npos);
  if (!consulta) return;
  const auto& e = c.Configuracoes().Geral().Emitente;
  const auto i = r.ArquivoEnvio.find("</Prestador>");
  if (i == std::string::npos) return;
  r.ArquivoEnvio.insert(i, "<Senha>" + dfeAuxiliar::EscaparXML(e.WSSenha) + "</Senha><FraseSecreta>" +
                               dfeAuxiliar::EscaparXML(e.WSFraseSecr) + "</FraseSecreta>");
}

}  // namespace

const TDescricaoUnidade kISSDigital200{
    .Provedor = "TNFSeProviderISSDigital200", .Cliente = "TNFSeXWebserviceISSDigital200",
    .Escritor = "TNFSeW_ISSDigital200", .Leitor = "TNFSeR_ISSDigital200", .Padroes = PadroesISSDigital,
    .Forma = FormaISSDigital, .Filtro = kFiltroISSDigital, .AjustarEscritor = EscritorISSDigital,
    .AntesDeAssinar = CredenciaisISSDigital};

}  // namespace nfse::provider::unidades
