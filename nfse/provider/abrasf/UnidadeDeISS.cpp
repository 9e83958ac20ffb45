// DeISS's municipal system: ABRASF v2 at 2.03 wrapped plainly under the "tns" prefix, its namespace and
// SOAPAction base taken from the municipality registry for the environment; everything the provider sends is
// signed, and the values group is written whole (ValorIss left out where the municipality asks).
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::array kFiltroDeISS{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

// The SOAPAction is the registry's base followed by the bare operation name.
const TFormaEnvio& FormaDeISS(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = "outputXML",
                                 .Operacoes = OperacoesParEscapadoSemBarra(), .Prefixo = "tns", .DoCadastro = true};
  return forma;
}

void PadroesDeISS(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& a = p.GetConfigAssinar();
  AssinarRpsLoteECancelamento(a);
  a.SubstituirNFSe = true;
  Versao(p, "2.03");
}

void EscritorDeISS(TNFSeW_ABRASFv2& w) {
  w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
  w.NrOcorrValTotTrib = w.NrOcorrDescCond = w.NrOcorrDescIncond = w.NrOcorrValorDeducoes = w.NrOcorrOutrasRet = 1;
  w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorIr = w.NrOcorrValorCsll = w.NrOcorrValorInss = 1;
  w.NrOcorrCodigoPaisTomador = 1;
}

void ValorIssDeISS(TNFSeW_ABRASFv2& w, const TNFSeXConfigParams& params) {
  w.NrOcorrValorIss = params.ParamTemValor("NaoGerarTag", "ValorIss") ? -1 : 1;
}

}  // namespace

const TDescricaoUnidade kDeISS203{
    .Provedor = "TNFSeProviderDeISS203", .Cliente = "TNFSeXWebserviceDeISS203",
    .Escritor = "TNFSeW_DeISS203", .Leitor = "TNFSeR_DeISS203", .Padroes = PadroesDeISS, .Forma = FormaDeISS,
    .Filtro = kFiltroDeISS, .AjustarEscritor = EscritorDeISS, .AjustarEscritorPelosParametros = ValorIssDeISS};

}  // namespace nfse::provider::unidades
