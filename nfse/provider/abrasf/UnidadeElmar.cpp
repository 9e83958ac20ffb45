// Elmar's municipal system: ABRASF v2 at 2.02 wrapped plainly. Its header keeps the layout's 2.00 while
// the batch says 2.02, which is what the system accepts; nothing is signed.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include <array>

namespace nfse::provider::unidades {

namespace {
constexpr std::array kFiltroElmar{TPassoFiltro::DecodificarEntidades};
}  // namespace

const TDescricaoUnidade kElmar202{
    "TNFSeProviderElmar202", "TNFSeXWebserviceElmar202", "TNFSeW_Elmar202", "TNFSeR_Elmar202",
    [](TNFSeXProvider& p, TEstadoUnidade&) {
      p.GetConfigWebServices().VersaoDados = p.GetConfigWebServices().VersaoAtrib = "2.02";
    },
    [](const TEstadoUnidade&) -> const TFormaEnvio& { return FormaAbrasfV2ParEscapado(); },
    kFiltroElmar,
};

}  // namespace nfse::provider::unidades
