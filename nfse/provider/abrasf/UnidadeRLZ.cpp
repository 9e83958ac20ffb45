// RLZ's newer service: the ABRASF v2 messages of 2.03 in the escaped pair under the ABRASF request elements,
// no client certificate on the connection, rates with two decimals; the reply's escaped document decoded.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include <array>

namespace nfse::provider::unidades {

namespace {
constexpr std::array kFiltroRLZ203{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};
}  // namespace

const TDescricaoUnidade kRLZ203{
    .Provedor = "TNFSeProviderRLZ203",
    .Cliente = "TNFSeXWebserviceRLZ203",
    .Escritor = "TNFSeW_RLZ203",
    .Leitor = "TNFSeR_RLZ203",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          p.GetConfigGeral().UseCertificateHTTP = false;
          Versao(p, "2.03");
        },
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return FormaAbrasfV2ParEscapado(); },
    .Filtro = kFiltroRLZ203,
    .AjustarEscritor = [](TNFSeW_ABRASFv2& w) { w.FormatoAliq = XmlBase::TTipoCampo::tcDe2; },
};

}  // namespace nfse::provider::unidades
