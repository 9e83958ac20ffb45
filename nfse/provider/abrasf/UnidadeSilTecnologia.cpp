// SilTecnologia, version 1.00: the version 1 messages, the batch signed, each message alone in a CDATA
// section of xml under a lower-case ns2 operation in the ABRASF version 2 web-service namespace; no header
// and no SOAPAction are sent, the answers come under return, and the
// connection offers no client certificate.
// The cancellation answer is read by its CancelarNfseResposta under return as the others are: taken from
// return alone, the reader would not find it.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/core/ProviderManager.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::array<TOperacaoUnidade, 6> kOperacoesSilTecnologia{{
    {TServicoWS::Recepcionar, "nfse:recepcionarLoteRps", "", "EnviarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "nfse:consultarSituacaoLoteRPS", "", "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "nfse:consultarLoteRps", "", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:consultarNFSePorRPS", "", "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "nfse:consultarNfse", "", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "nfse:cancelarNfse", "", "CancelarNfseResposta"},
}};

const TFormaEnvio& FormaSilTecnologia() {
  static const TFormaEnvio f{.Forma = TFormaCorpo::XmlEmCData,
                             .TagRetorno = "return",
                             .Operacoes = kOperacoesSilTecnologia,
                             .Prefixo = "ns2",
                             .NameSpace = {NameSpaceAbrasfV2Ws(), NameSpaceAbrasfV2Ws()},
                             .BaseAcao = {NameSpaceAbrasfV2Ws(), NameSpaceAbrasfV2Ws()},
                             .ElementoDados = "xml"};
  return f;
}

constexpr std::array kFiltroSilTecnologia{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

}  // namespace

const TDescricaoUnidadeV1 kSilTecnologia{
    .Unidade = {.Provedor = "TZIRoNFSeProviderSilTecnologia",
                .Cliente = "TZIRoNFSeXWebserviceSilTecnologia",
                .Escritor = "TNFSeW_SilTecnologia",
                .Leitor = "TNFSeR_SilTecnologia",
                .Padroes =
                    [](TZIRoNFSeXProvider& p, TEstadoUnidade&) {
                      p.GetConfigGeral().UseCertificateHTTP = false;
                      auto& a = p.GetConfigAssinar();
                      a.LoteRps = true;
                      a.IncluirURI = false;
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return FormaSilTecnologia(); },
                .Filtro = kFiltroSilTecnologia},
};

void RegistrarSilTecnologia() {
  TZIRoNFSeXProviderManager::RegistrarFabrica(kSilTecnologia.Unidade.Provedor,
                                              [](dfe::TZIRoDFe& o) -> IZIRoNFSeXProviderRef {
                                                return TZIRoNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(
                                                    &o, kSilTecnologia);
                                              });
}

}  // namespace nfse::provider::unidades
