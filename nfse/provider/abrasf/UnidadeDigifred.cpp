// Digifred's municipal systems: ABRASF v2 at 2.00, wrapped plainly under the "ns2" prefix, the RPS, the
// batch and the cancellation signed, emission and competence dates with the time of day.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include <array>

namespace nfse::provider::unidades {

namespace {
constexpr std::array kFiltroDigifred{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};
}  // namespace

const TDescricaoUnidade kDigifred200{
    "TZIRoNFSeProviderDigifred200", "TZIRoNFSeXWebserviceDigifred200", "TNFSeW_Digifred200", "TNFSeR_Digifred200",
    [](TZIRoNFSeXProvider& p, TEstadoUnidade&) {
      p.GetConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
      // The substitution request as a whole goes unsigned; the RPS inside it is signed.
      AssinarRpsLoteECancelamento(p.GetConfigAssinar());
    },
    [](const TEstadoUnidade&) -> const TFormaEnvio& {
      static const TFormaEnvio forma{TFormaCorpo::ParEscapado, "outputXML", FormaAbrasfV2ParEscapado().Operacoes,
                                     "ns2"};
      return forma;
    },
    kFiltroDigifred,
    [](TNFSeW_ABRASFv2& w) {
      using ZIRoXmlBase::TZIRoTipoCampo;
      w.FormatoEmissao = w.FormatoCompetencia = TZIRoTipoCampo::tcDatHor;
      w.FormatoAliq = TZIRoTipoCampo::tcDe2;
      w.NrOcorrCodigoPaisServico = -1;
      w.NrOcorrCodigoPaisTomador = -1;
    },
};

}  // namespace nfse::provider::unidades
