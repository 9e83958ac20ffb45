// Giss's municipal system: ABRASF v2 at 2.04 over SOAP 1.2 in the plain escaped pair, each answer under
// return and outputXML; the batch and the cancellation signed (not the RPS), the batch's provider inside
// Prestador, rates with two decimals, the taker as TomadorServico and no country codes. The registry lists
// no municipality: its addresses come from the user's configuration.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

// The plain operations with each answer one level deeper, and the range query's own answer name.
const auto kOperacoesGiss = [] {
  auto t = OperacoesParEscapado();
  for (auto& op : t) {
    op.Intermediaria = "outputXML";
    if (op.Servico == ConsultarNFSePorFaixa) op.Resposta = "ConsultarNfsePorFaixaResposta";
  }
  return t;
}();

const TFormaEnvio& FormaGiss(const TEstadoUnidade&) {
  static const TFormaEnvio forma{
      .Forma = TFormaCorpo::ParEscapado, .TagRetorno = "return", .Operacoes = kOperacoesGiss, .Soap12 = true};
  return forma;
}

void PadroesGiss(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& a = p.GetConfigAssinar();
  a.LoteRps = a.CancelarNFSe = true;
  p.GetConfigMsgDados().GerarPrestadorLoteRps = true;
  Versao(p, "2.04");
}

void EscritorGiss(TNFSeW_ABRASFv2& w) {
  w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
  w.NrOcorrCodigoPaisServico = -1;
  w.NrOcorrCodigoPaisTomador = -1;
  w.TagTomador = "TomadorServico";
}

}  // namespace

const TDescricaoUnidade kGiss204{
    .Provedor = "TNFSeProviderGiss204", .Cliente = "TNFSeXWebserviceGiss204", .Escritor = "TNFSeW_Giss204",
    .Leitor = "TNFSeR_Giss204", .Padroes = PadroesGiss, .Forma = FormaGiss, .Filtro = {},
    .AjustarEscritor = EscritorGiss};

}  // namespace nfse::provider::unidades
