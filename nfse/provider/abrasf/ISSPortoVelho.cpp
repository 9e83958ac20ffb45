// ISSPortoVelho: the plain ABRASF v2 pair on version 2.00 with every RPS, the batch and the cancellation
// signed, and the special tax regime always written in the system's own codes.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::array kFiltroISSPortoVelho{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

// No code "5"; the empty code first, so a code the system does not know reads as no regime.
constexpr TCodigo<TnfseRegimeEspecialTributacao> kRegimes[] = {
    {retNenhum, ""},
    {retMovimentoMensal, "1"},
    {retEstimativa, "2"},
    {retSociedadeProfissionais, "3"},
    {retCooperativa, "4"},
    {retMicroempresarioEmpresaPP, "6"},
    {retMicroempresarioIndividual, "7"},
    {retISSQNAutonomos, "8"},
    {retISSQNSociedade, "9"},
};
constexpr TCodigo<TnfseRegimeEspecialTributacao> kRegimesDescricao[] = {
    {retMovimentoMensal, "1 - Movimento Mensal"},
    {retEstimativa, "2 - Estimativa"},
    {retSociedadeProfissionais, "3 - Sociedade de profissionais"},
    {retCooperativa, "4 - Cooperativa"},
    {retMicroempresarioEmpresaPP, "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"},
    {retMicroempresarioIndividual, "7 - Microempresário Individual (MEI)"},
    {retISSQNAutonomos, "8 - ISSQN Profissionais Autônomos"},
    {retISSQNSociedade, "9 - ISSQN de Sociedade de Profissionais PJ"},
};

}  // namespace

const TDescricaoUnidade kISSPortoVelho200{
    .Provedor = "TNFSeProviderISSPortoVelho200",
    .Cliente = "TNFSeXWebserviceISSPortoVelho200",
    .Escritor = "TNFSeW_ISSPortoVelho200",
    .Leitor = "TNFSeR_ISSPortoVelho200",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          AssinarRpsLoteECancelamento(p.GetConfigAssinar());
          p.Tabelas().RegimeEspecialTributacao.Linhas = kRegimes;
          p.Tabelas().RegimeEspecialTributacaoDescricao.Linhas = kRegimesDescricao;
        },
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return FormaAbrasfV2ParEscapado(); },
    .Filtro = kFiltroISSPortoVelho,
    .AjustarEscritor = [](TNFSeW_ABRASFv2& w) { w.NrOcorrRegimeEspecialTributacao = 1; },
};

}  // namespace nfse::provider::unidades
