// SisPMJP: the ABRASF v2 pair under "…Request" wrappers, only the batch signed, items written bare, rates in
// two decimals, and ValorIss written only where the note's regime makes the municipality charge it here.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using XmlBase::TTipoCampo;

constexpr std::array kFiltroSisPMJP{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverPrefixosDesnecessarios};

// Always written for a municipal micro-company, and for a small company outside the Simples; never otherwise.
int OcorrenciaValorIss(const TNFSe& n) {
  const bool cobra = n.RegimeEspecialTributacao == retMicroempresaMunicipal ||
                     (n.RegimeEspecialTributacao == retMicroempresarioEmpresaPP && n.OptanteSimplesNacional == snNao);
  return cobra ? 1 : -1;
}

}  // namespace

const TDescricaoUnidade kSisPMJP202{
    .Provedor = "TNFSeProviderSisPMJP202",
    .Cliente = "TNFSeXWebserviceSisPMJP202",
    .Escritor = "TNFSeW_SisPMJP202",
    .Leitor = "TNFSeR_SisPMJP202",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          p.GetConfigAssinar().LoteRps = true;
          Versao(p, "2.02");
        },
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return FormaAbrasfV2ParEscapado(); },
    .Filtro = kFiltroSisPMJP,
    // The writer is made for one note, so its regime decides here what the writer's run would decide.
    .AjustarEscritor =
        [](TNFSeW_ABRASFv2& w) {
          w.FormatoItemListaServico = filsSemFormatacaoSemZeroEsquerda;
          w.FormatoAliq = TTipoCampo::tcDe2;
          w.NrOcorrValorIss = OcorrenciaValorIss(w.NFSe);
        },
};

}  // namespace nfse::provider::unidades
