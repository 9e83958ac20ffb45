// Tiplan, version 1.00: the version 1 messages, the batch signed, each message escaped in inputXML under
// the operation's Request element, which declares the Tiplan service namespace as its default; the
// SOAPAction that namespace followed by the operation, the answers under outputXML. The service item is
// written as digits alone.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/core/ProviderManager.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::string_view kNameSpaceTiplan = "http://www.nfe.com.br/";

constexpr std::array<TOperacaoUnidade, 6> kOperacoesTiplan{{
    {TServicoWS::Recepcionar, "RecepcionarLoteRpsRequest", "RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "ConsultarSituacaoLoteRpsRequest", "ConsultarSituacaoLoteRps",
     "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "ConsultarLoteRpsRequest", "ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "ConsultarNfsePorRpsRequest", "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "ConsultarNfseRequest", "ConsultarNfse", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "CancelarNfseRequest", "CancelarNfse", "CancelarNfseResposta"},
}};

const TFormaEnvio kFormaTiplan{.Forma = TFormaCorpo::MensagemEscapada,
                               .TagRetorno = "outputXML",
                               .Operacoes = kOperacoesTiplan,
                               .Prefixo = {},
                               .NameSpace = {kNameSpaceTiplan, kNameSpaceTiplan},
                               .BaseAcao = {kNameSpaceTiplan, kNameSpaceTiplan},
                               .ElementoDados = "inputXML"};

constexpr std::array kFiltroTiplan{TPassoFiltro::DecodificarEntidades};

}  // namespace

const TDescricaoUnidadeV1 kTiplan{
    .Unidade = {.Provedor = "TZIRoNFSeProviderTiplan",
                .Cliente = "TZIRoNFSeXWebserviceTiplan",
                .Escritor = "TNFSeW_Tiplan",
                .Leitor = "TNFSeR_Tiplan",
                .Padroes =
                    [](TZIRoNFSeXProvider& p, TEstadoUnidade&) {
                      auto& a = p.GetConfigAssinar();
                      a.LoteRps = true;
                      a.IncluirURI = false;
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaTiplan; },
                .Filtro = kFiltroTiplan},
    .AjustarEscritor = [](TNFSeW_ABRASFv1& w) { w.FormatoItemListaServico = filsSemFormatacao; },
};

void RegistrarTiplan() {
  TZIRoNFSeXProviderManager::RegistrarFabrica(kTiplan.Unidade.Provedor, [](dfe::TZIRoDFe& o) -> IZIRoNFSeXProviderRef {
    return TZIRoNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(&o, kTiplan);
  });
}

}  // namespace nfse::provider::unidades
