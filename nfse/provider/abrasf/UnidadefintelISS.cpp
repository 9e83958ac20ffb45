// fintelISS's municipal system: ABRASF v2 in its own web-service dialect. Each operation element goes
// under "web" without the "Request" suffix and holds the escaped header and message as web:cabecalho and
// web:xml; the answers come under the operation's Result. The 2.00 layout announces 2.02 as its version,
// signs the RPS, the batch and the cancellation, and validates against one schema file in each
// municipality's own folder. Answers lose their nil markers before they are read.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"

#include <array>
#include <regex>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

// The system's web-service namespace, also the stem of every SOAPAction.
constexpr std::string_view kServicofintelISS = "http://www.fintel.com.br/WebService";

constexpr std::array<TOperacaoUnidade, 10> kOperacoesfintelISS{{
    {Recepcionar, "nfse:RecepcionarLoteRps", "/RecepcionarLoteRps", "EnviarLoteRpsResposta", "RecepcionarLoteRpsResult"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincrono", "/RecepcionarLoteRpsSincrono",
     "EnviarLoteRpsSincronoResposta", "RecepcionarLoteRpsSincronoResult"},
    {GerarNFSe, "nfse:GerarNfse", "/GerarNfse", "GerarNfseResposta", "GerarNfseResult"},
    {ConsultarLote, "nfse:ConsultarLoteRps", "/ConsultarLoteRps", "ConsultarLoteRpsResposta", "ConsultarLoteRpsResult"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfseFaixa", "/ConsultarNfseFaixa", "ConsultarNfseFaixaResposta",
     "ConsultarNfseFaixaResult"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "/ConsultarNfsePorRps", "ConsultarNfseRpsResposta",
     "ConsultarNfsePorRpsResult"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestado", "/ConsultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta", "ConsultarNfseServicoPrestadoResult"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomado", "/ConsultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta", "ConsultarNfseServicoTomadoResult"},
    {Cancelar, "nfse:CancelarNfse", "/CancelarNfse", "CancelarNfseResposta", "CancelarNfseResult"},
    {SubstituirNFSe, "nfse:SubstituirNfse", "/SubstituirNfse", "SubstituirNfseResposta", "SubstituirNfseResult"},
}};

constexpr std::array kFiltrofintelISS{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

const TFormaEnvio& FormafintelISS(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = {}, .Operacoes = kOperacoesfintelISS,
                                 .Prefixo = "web", .NameSpace = {kServicofintelISS, kServicofintelISS},
                                 .BaseAcao = {kServicofintelISS, kServicofintelISS}, .PrefixoPar = "web:",
                                 .CabecalhoDoPar = "cabecalho", .DadosDoPar = "xml"};
  return forma;
}

void PadroesfintelISS200(TZIRoNFSeXProvider& p, TEstadoUnidade&) {
  auto& a = p.GetConfigAssinar();
  a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
  Versao(p, "2.02");
  p.GetConfigWebServices().AtribVerLote = "versao";
  p.AplicarSchemaUnico("nfseV202.xsd");
}

// Each municipality validates against its own folder of schemas.
std::string PastafintelISS(TZIRoNFSeXProvider& p, const std::string& pasta) {
  const std::string base = pasta.empty() || pasta.back() == '/' ? pasta : pasta + '/';
  return base + p.GetConfigGeral().CodIBGE + '/';
}

// Nil markers name no value the reader could take: they go, with the blank before them.
std::string SemNulos(std::string xml) {
  static const std::regex nulo(R"(\s?xsi:nil="true")");
  return std::regex_replace(xml, nulo, "");
}

void EscritorfintelISS200(TNFSeW_ABRASFv2& w) {
  w.NrOcorrAliquota = 1;
  w.NrOcorrCodigoPaisServico = 1;
  w.NrOcorrDataPagamento = 0;
}

}  // namespace

const TDescricaoUnidade kfintelISS200{
    .Provedor = "TZIRoNFSeProviderfintelISS200", .Cliente = "TZIRoNFSeXWebservicefintelISS200",
    .Escritor = "TNFSeW_fintelISS200", .Leitor = "TNFSeR_fintelISS200", .Padroes = PadroesfintelISS200,
    .Forma = FormafintelISS, .Filtro = kFiltrofintelISS, .AjustarEscritor = EscritorfintelISS200,
    .FiltroProprio = SemNulos, .PastaEsquemas = PastafintelISS};

}  // namespace nfse::provider::unidades
