// SH3: the ABRASF v2 escaped pair, only the batch signed, ValorIss and Aliquota always written, and the
// element the answer sits in named by the municipality's "ResponseTag" parameter, read at every call so
// the one municipality answering inside nfseDadosMsg shares the client of those answering in outputXML.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/MotorNFSeX.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

const TFormaEnvio kFormaSH3{TFormaCorpo::ParEscapado, "outputXML", OperacoesParEscapado()};

constexpr std::array kFiltroSH3{TPassoFiltro::RemoverEspacosEntreTags, TPassoFiltro::RemoverCDATA,
                                TPassoFiltro::RemoverDeclaracoesIguais, TPassoFiltro::RemoverCaracteresDesnecessarios};

// Empty without the parameter: no child matches, and the whole cleaned reply is taken.
std::string TagDoParametro(TMotorNFSeX& c) {
  const auto& p = c.Provider();
  return p ? p->ConfigGeral().Params().ValorParametro("ResponseTag") : std::string();
}

}  // namespace

const TDescricaoUnidade kSH3200{
    .Provedor = "TNFSeProviderSH3200",
    .Cliente = "TNFSeXWebserviceSH3200",
    .Escritor = "TNFSeW_SH3200",
    .Leitor = "TNFSeR_SH3200",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          p.GetConfigGeral().QuebradeLinha = "&lt;br&gt";
          p.GetConfigAssinar().LoteRps = true;
        },
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaSH3; },
    .Filtro = kFiltroSH3,
    .AjustarEscritor =
        [](TNFSeW_ABRASFv2& w) {
          w.NrOcorrValorIss = 1;
          w.NrOcorrAliquota = 1;
        },
    .TagRetorno = TagDoParametro,
};

}  // namespace nfse::provider::unidades
