// Digifred's municipal systems: ABRASF v2 at 2.00, wrapped plainly under the "ns2" prefix, the RPS, the
// batch and the cancellation signed, emission and competence dates with the time of day.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include <array>

namespace nfse::provider::unidades {

namespace {
constexpr std::array kFiltroDigifred{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};
}  // namespace

const TDescricaoUnidade kDigifred200{
    "TNFSeProviderDigifred200", "TNFSeXWebserviceDigifred200", "TNFSeW_Digifred200", "TNFSeR_Digifred200",
    [](TNFSeXProvider& p, TEstadoUnidade&) {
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
      using XmlBase::TTipoCampo;
      w.FormatoEmissao = w.FormatoCompetencia = TTipoCampo::tcDatHor;
      w.FormatoAliq = TTipoCampo::tcDe2;
      w.NrOcorrCodigoPaisServico = -1;
      w.NrOcorrCodigoPaisTomador = -1;
    },
};

}  // namespace nfse::provider::unidades
