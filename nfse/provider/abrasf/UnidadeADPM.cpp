// ADPM's municipal system: ABRASF v2 at 2.03 wrapped plainly, the issuer's authorization key in the HTTP
// "Authorization" header of every call, rates with two decimals.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include <array>

namespace nfse::provider::unidades {

namespace {
constexpr std::array kFiltroADPM{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};
}  // namespace

const TDescricaoUnidade kADPM203{
    "TNFSeProviderADPM203", "TNFSeXWebserviceADPM203", "TNFSeW_ADPM203", "TNFSeR_ADPM203",
    [](TNFSeXProvider& p, TEstadoUnidade&) {
      p.GetConfigGeral().UseAuthorizationHeader = true;
      auto& a = p.GetConfigAssinar();
      a.Rps = a.CancelarNFSe = a.RpsGerarNFSe = true;
      Versao(p, "2.03");
    },
    [](const TEstadoUnidade&) -> const TFormaEnvio& { return FormaAbrasfV2ParEscapado(); },
    kFiltroADPM,
    [](TNFSeW_ABRASFv2& w) { w.FormatoAliq = XmlBase::TTipoCampo::tcDe2; },
};

}  // namespace nfse::provider::unidades
