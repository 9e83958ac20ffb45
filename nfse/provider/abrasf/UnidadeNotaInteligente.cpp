// NotaInteligente: the ABRASF v2 message escaped whole ("&" too, so that a text with one arrives as written)
// in a Body element inside the operation element, under the web-service namespace the municipality's registry
// gives for the environment, declared as the envelope's default; the bare operation name as SOAPAction and
// the answer as the body's content whole. Batches only asynchronously, five services; the RPS, the batch, the
// single RPS, the cancellation and the substitution's RPS signed; the taker as TomadorServico.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array<TOperacaoUnidade, 5> kOperacoesNotaInteligente{{
    {.Servico = Recepcionar, .Elemento = "RecepcionarLoteRps", .Acao = "RecepcionarLoteRps", .Resposta = ""},
    {.Servico = GerarNFSe, .Elemento = "GerarNfse", .Acao = "GerarNfse", .Resposta = ""},
    {.Servico = ConsultarLote, .Elemento = "ConsultarLoteRps", .Acao = "ConsultarLoteRps", .Resposta = ""},
    {.Servico = Cancelar, .Elemento = "CancelarNfse", .Acao = "CancelarNfse", .Resposta = ""},
    {.Servico = SubstituirNFSe, .Elemento = "SubstituirNfse", .Acao = "SubstituirNfse", .Resposta = ""},
}};

// The pair's form without its header, the message alone in Body.
const TFormaEnvio& FormaNotaInteligente(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = "",
                                 .Operacoes = kOperacoesNotaInteligente, .Prefixo = "", .DoCadastro = true,
                                 .NameSpacePadraoNoEnvelope = true, .SemCabecalho = true, .AcaoSemBase = true,
                                 .SemTags = true, .DadosDoPar = "Body"};
  return forma;
}

constexpr std::array kFiltroNotaInteligente{TPassoFiltro::RemoverEspacosEntreTags,
                                            TPassoFiltro::RemoverCaracteresDesnecessarios};

void PadroesNotaInteligente(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.ModoEnvio = meLoteAssincrono;
  g.ConsultaNFSe = false;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteSincrono = s.ConsultarRps = s.ConsultarFaixaNfse = s.ConsultarServicoPrestado =
      s.ConsultarServicoTomado = false;
  AssinarRpsLoteECancelamento(p.GetConfigAssinar());
  Versao(p, "2.00");
}

}  // namespace

const TDescricaoUnidade kNotaInteligente200{
    .Provedor = "TNFSeProviderNotaInteligente200", .Cliente = "TNFSeXWebserviceNotaInteligente200",
    .Escritor = "TNFSeW_NotaInteligente200", .Leitor = "TNFSeR_NotaInteligente200",
    .Padroes = PadroesNotaInteligente, .Forma = FormaNotaInteligente, .Filtro = kFiltroNotaInteligente,
    .AjustarEscritor = [](TNFSeW_ABRASFv2& w) { w.TagTomador = "TomadorServico"; }};

}  // namespace nfse::provider::unidades
