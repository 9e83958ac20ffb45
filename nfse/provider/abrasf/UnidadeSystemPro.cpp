// SystemPro: the ABRASF v2 pair in ns2 operation elements of the system's namespace, no SOAPAction, answers
// as elements under "return". Issue, generation and substitution carry header and message in CDATA; the
// range query and the cancellation escaped. Five services; the tax values always written, the declaration
// without its inner Rps group unless the municipality asks for it.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::string_view kServicoSystemPro = "http://www.systempro.com.br/nfse/";

constexpr std::array<TOperacaoUnidade, 5> kOperacoesSystemPro{{
    {.Servico = RecepcionarSincrono, .Elemento = "nfse:EnviarLoteRpsSincrono", .Acao = "",
     .Resposta = "EnviarLoteRpsSincronoResposta", .EmCData = true},
    {.Servico = GerarNFSe, .Elemento = "nfse:GerarNfse", .Acao = "", .Resposta = "GerarNfseResposta", .EmCData = true},
    {.Servico = ConsultarNFSePorFaixa, .Elemento = "nfse:ConsultarNfseFaixa", .Acao = "",
     .Resposta = "ConsultarNfseFaixaResposta"},
    {.Servico = Cancelar, .Elemento = "nfse:CancelarNfse", .Acao = "", .Resposta = "CancelarNfseResposta"},
    {.Servico = SubstituirNFSe, .Elemento = "nfse:SubstituirNfse", .Acao = "", .Resposta = "SubstituirNfseResposta",
     .EmCData = true},
}};

const TFormaEnvio& FormaSystemPro(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = "return",
                                 .Operacoes = kOperacoesSystemPro, .Prefixo = "ns2",
                                 .NameSpace = {kServicoSystemPro, kServicoSystemPro}};
  return forma;
}

constexpr std::array kFiltroSystemPro{TPassoFiltro::RemoverCaracteresDesnecessarios,
                                      TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

void PadroesSystemPro(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.ConsultaPorFaixaPreencherNumNfseFinal = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.ConsultarLote = s.ConsultarRps = s.ConsultarServicoPrestado = s.ConsultarServicoTomado =
      false;
  auto& a = p.GetConfigAssinar();
  a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = true;
  Versao(p, "2.01");
}

void EscritorSystemPro(TNFSeW_ABRASFv2& w) {
  w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr = w.NrOcorrValorCsll = 1;
  w.NrOcorrValorIss = w.NrOcorrAliquota = 1;
  w.NrOcorrValorTTS = w.NrOcorrQuantDiarias = 0;
}

// Only the municipality that names "GerarGrupoRps" takes the RPS's number, series, type, date and status.
void GrupoRpsSystemPro(TNFSeW_ABRASFv2& w, const TNFSeXConfigParams& params) {
  w.GerarTagRps = params.TemParametro("GerarGrupoRps");
}

}  // namespace

const TDescricaoUnidade kSystemPro201{
    .Provedor = "TNFSeProviderSystemPro201", .Cliente = "TNFSeXWebserviceSystemPro201",
    .Escritor = "TNFSeW_SystemPro201", .Leitor = "TNFSeR_SystemPro201", .Padroes = PadroesSystemPro,
    .Forma = FormaSystemPro, .Filtro = kFiltroSystemPro, .AjustarEscritor = EscritorSystemPro,
    .AjustarEscritorPelosParametros = GrupoRpsSystemPro};

}  // namespace nfse::provider::unidades
