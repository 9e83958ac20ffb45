// SpeedGov: the version 1 messages, each in a namespace of its own under prefix "p" with its types under
// "p1" in the types namespace, a fixed header; every request element holds the header and the message
// escaped in "header" and "parameters", an empty SOAPAction, the answers under "return". No client
// certificate on the connection; only the six version 1 services are offered.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/core/ProviderManager.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::string_view kServidorSpeedGov = "http://www.speedgov.com.br";

std::string NameSpaceSpeedGov(std::string_view Esquema) {
  return std::string(kServidorSpeedGov) + "/" + std::string(Esquema);
}

constexpr std::array<TOperacaoUnidade, 6> kOperacoesSpeedGov{{
    {TServicoWS::Recepcionar, "nfse:RecepcionarLoteRps", "", "RecepcionarLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRps", "", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRps", "", "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "", "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfse", "", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "nfse:CancelarNfse", "", "CancelarNfseResposta"},
}};

// The envelope declares the layout's schema namespace for the request elements' prefix.
const TFormaEnvio& FormaSpeedGov() {
  static const std::string ns = NameSpaceAbrasfV1();
  static const TFormaEnvio f{.Forma = TFormaCorpo::ParEscapado,
                             .TagRetorno = "return",
                             .Operacoes = kOperacoesSpeedGov,
                             .NameSpace = {ns, ns},
                             .BaseAcao = {ns, ns},
                             .CabecalhoDoPar = "header",
                             .DadosDoPar = "parameters"};
  return f;
}

constexpr std::array kFiltroSpeedGov{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                     TPassoFiltro::RemoverPrefixosDesnecessarios};

constexpr std::string_view kEnviarLote = "enviar_lote_rps_envio_v1.xsd";
constexpr std::string_view kSituacao = "consultar_situacao_lote_rps_envio_v1.xsd";
constexpr std::string_view kLote = "consultar_lote_rps_envio_v1.xsd";
constexpr std::string_view kNfseRps = "consultar_nfse_rps_envio_v1.xsd";
constexpr std::string_view kNfse = "consultar_nfse_envio_v1.xsd";
constexpr std::string_view kCancelar = "cancelar_nfse_envio_v1.xsd";

}  // namespace

const TDescricaoUnidadeV1 kSpeedGov{
    .Unidade = {.Provedor = "TNFSeProviderSpeedGov",
                .Cliente = "TNFSeXWebserviceSpeedGov",
                .Escritor = "TNFSeW_SpeedGov",
                .Leitor = "TNFSeR_SpeedGov",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      p.GetConfigGeral().UseCertificateHTTP = false;
                      auto& m = p.GetConfigMsgDados();
                      m.Prefixo = "p";
                      m.PrefixoTS = "p1";
                      m.XmlRps.xmlns = NameSpaceSpeedGov("tipos_v1.xsd");
                      m.LoteRps.xmlns = NameSpaceSpeedGov(kEnviarLote);
                      m.ConsultarSituacao.xmlns = NameSpaceSpeedGov(kSituacao);
                      m.ConsultarLote.xmlns = NameSpaceSpeedGov(kLote);
                      m.ConsultarNFSeRps.xmlns = NameSpaceSpeedGov(kNfseRps);
                      m.ConsultarNFSe.xmlns = NameSpaceSpeedGov(kNfse);
                      m.CancelarNFSe.xmlns = NameSpaceSpeedGov(kCancelar);
                      m.DadosCabecalho = "<p:cabecalho versao=\"1\" xmlns:p=\"" + NameSpaceSpeedGov("cabecalho_v1.xsd") +
                                         "\"><versaoDados>1</versaoDados></p:cabecalho>";
                      p.AplicarSchemaUnico("***");
                      auto& s = p.GetConfigSchemas();
                      s.Recepcionar = kEnviarLote;
                      s.ConsultarSituacao = kSituacao;
                      s.ConsultarLote = kLote;
                      s.ConsultarNFSeRps = kNfseRps;
                      s.ConsultarNFSe = kNfse;
                      s.CancelarNFSe = kCancelar;
                      s.Validar = true;
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return FormaSpeedGov(); },
                .Filtro = kFiltroSpeedGov},
    .AjustarEscritor = [](TNFSeW_ABRASFv1& w) { w.PrefixoPadrao = "p1"; },
};

void RegistrarSpeedGov() {
  TNFSeXProviderManager::RegistrarFabrica(kSpeedGov.Unidade.Provedor,
                                              [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
                                                return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(&o, kSpeedGov);
                                              });
}

}  // namespace nfse::provider::unidades
