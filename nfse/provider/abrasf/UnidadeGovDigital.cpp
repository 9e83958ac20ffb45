// GovDigital's municipal systems: ABRASF v2 wrapped plainly, the RPS, the batch and the cancellation signed,
// rates written as fractions of one unless the municipality says "NaoDividir100". The 2.01 classes behave as
// the 2.00 ones and still announce 2.00, which is what the system accepts.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::array kFiltroGovDigital{TPassoFiltro::DecodificarEntidades,
                                       TPassoFiltro::RemoverCaracteresDesnecessarios,
                                       TPassoFiltro::RemoverPrefixosDesnecessarios, TPassoFiltro::RemoverDeclaracao};

// The range query is answered under the request's own name.
const TFormaEnvio& FormaGovDigital(const TEstadoUnidade&) {
  static const TFormaEnvio forma{TFormaCorpo::ParEscapado, "outputXML", OperacoesParEscapadoFaixaPorNome()};
  return forma;
}

void PadroesGovDigital(TNFSeXProvider& p, TEstadoUnidade&) { AssinarRpsLoteECancelamento(p.GetConfigAssinar()); }

void AliquotaGovDigital(TNFSeW_ABRASFv2& w, const TNFSeXConfigParams& params) {
  w.DivAliq100 = !params.TemParametro("NaoDividir100");
}

}  // namespace

const TDescricaoUnidade kGovDigital200{
    .Provedor = "TNFSeProviderGovDigital200", .Cliente = "TNFSeXWebserviceGovDigital200",
    .Escritor = "TNFSeW_GovDigital200", .Leitor = "TNFSeR_GovDigital200", .Padroes = PadroesGovDigital,
    .Forma = FormaGovDigital, .Filtro = kFiltroGovDigital, .AjustarEscritorPelosParametros = AliquotaGovDigital};

const TDescricaoUnidade kGovDigital201{
    .Provedor = "TNFSeProviderGovDigital201", .Cliente = "TNFSeXWebserviceGovDigital201",
    .Escritor = "TNFSeW_GovDigital201", .Leitor = "TNFSeR_GovDigital201", .Padroes = PadroesGovDigital,
    .Forma = FormaGovDigital, .Filtro = kFiltroGovDigital, .AjustarEscritorPelosParametros = AliquotaGovDigital};

}  // namespace nfse::provider::unidades
