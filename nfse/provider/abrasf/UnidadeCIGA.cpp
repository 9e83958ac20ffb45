// CIGA: the plain version 1 requests in the version 2 schema's namespace, nothing signed. Its service
// answers some failures with an HTML page, read as the one message it holds, and its cancellation answer
// has no Confirmacao level.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/abrasf/NFSeProviderABRASFv2.h"
#include "nfse/provider/core/ProviderManager.h"

namespace nfse::provider::unidades {

namespace {
constexpr std::array kFiltroDecodificar{TPassoFiltro::DecodificarEntidades};
}  // namespace

const TDescricaoUnidadeV1 kCIGA{
    .Unidade = {.Provedor = "TNFSeProviderCIGA",
                .Cliente = "TNFSeXWebserviceCIGA",
                .Escritor = "TNFSeW_CIGA",
                .Leitor = "TNFSeR_CIGA",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      p.AplicarNameSpaceMensagens(NameSpaceAbrasfV2());
                      p.GetConfigMsgDados().DadosCabecalho = p.MontarCabecalho();
                      p.GetConfigWebServices().AtribVerLote = "versao";
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return FormaAbrasfV1Plana(); },
                .Filtro = kFiltroDecodificar,
                .PaginaHtmlComoMensagem = true,
                .SemFalhaSoapHttp = true},
    .AjustarEscritor = [](TNFSeW_ABRASFv1& w) { w.NrOcorrCodigoPaisTomador = -1; },
    .CancelamentoSemConfirmacao = true,
};

void RegistrarCIGA() {
  TNFSeXProviderManager::RegistrarFabrica(kCIGA.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(&o, kCIGA);
  });
}

}  // namespace nfse::provider::unidades
