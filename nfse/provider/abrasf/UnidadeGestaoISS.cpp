// GestaoISS's municipal system: ABRASF v2 at 2.02 wrapped plainly, everything the provider sends signed, the
// answer decoded and squeezed between tags, service items as bare digits.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include <array>

namespace nfse::provider::unidades {

namespace {
constexpr std::array kFiltroGestaoISS{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                      TPassoFiltro::RemoverEspacosEntreTags,
                                      TPassoFiltro::RemoverCaracteresDesnecessarios};
}  // namespace

const TDescricaoUnidade kGestaoISS202{
    "TNFSeProviderGestaoISS202", "TNFSeXWebserviceGestaoISS202", "TNFSeW_GestaoISS202", "TNFSeR_GestaoISS202",
    [](TNFSeXProvider& p, TEstadoUnidade&) {
      auto& a = p.GetConfigAssinar();
      AssinarRpsLoteECancelamento(a);
      a.SubstituirNFSe = true;
      Versao(p, "2.02");
    },
    [](const TEstadoUnidade&) -> const TFormaEnvio& { return FormaAbrasfV2ParEscapado(); },
    kFiltroGestaoISS,
    [](TNFSeW_ABRASFv2& w) {
      w.FormatoItemListaServico = filsSemFormatacao;
      // The system expects the rate of a Simples Nacional provider even when it is zero.
      if (w.NFSe.OptanteSimplesNacional == snSim) w.NrOcorrAliquota = 1;
    },
};

}  // namespace nfse::provider::unidades
