// ISSCamacari's municipal system: ABRASF v2 at 2.01 wrapped plainly, the RPS, batch and cancellation signed,
// the answer decoded out of escaped text or CDATA, service items exactly as stored.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include <array>

namespace nfse::provider::unidades {

namespace {
constexpr std::array kFiltroISSCamacari{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverCDATA};
}  // namespace

const TDescricaoUnidade kISSCamacari201{
    "TNFSeProviderISSCamacari201", "TNFSeXWebserviceISSCamacari201", "TNFSeW_ISSCamacari201",
    "TNFSeR_ISSCamacari201",
    [](TNFSeXProvider& p, TEstadoUnidade&) {
      AssinarRpsLoteECancelamento(p.GetConfigAssinar());
      Versao(p, "2.01");
    },
    [](const TEstadoUnidade&) -> const TFormaEnvio& { return FormaAbrasfV2ParEscapado(); },
    kFiltroISSCamacari,
    // Written as stored, whatever formatting key the municipality's parameters give.
    [](TNFSeW_ABRASFv2& w) { w.FormatoItemListaServico = filsNaoSeAplica; },
};

}  // namespace nfse::provider::unidades
