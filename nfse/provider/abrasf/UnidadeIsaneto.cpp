// Isaneto's municipal system: ABRASF v2 at 2.03 with no header and no pair: each request element holds the
// children of the message's root as markup, in the schema namespace the envelope declares (the asynchronous
// batch's element declares it itself). Every message declares the XML-DSig namespace as "ns2" beside the
// schema's; SOAPActions are empty and the whole answer is read, its accents removed. The batch, the
// cancellation and the substitution are signed, the RPS not.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

#define QV_ISANETO_WS "http://nfse.abrasf.org.br"
#define QV_ISANETO_ESQUEMA "http://www.abrasf.org.br/nfse.xsd"
#define QV_ISANETO_DSIG "http://www.w3.org/2000/09/xmldsig#"
constexpr std::string_view kEnvelope = "xmlns:nfse=\"" QV_ISANETO_WS "\" xmlns=\"" QV_ISANETO_ESQUEMA "\"";

constexpr std::array<TOperacaoUnidade, 10> kOperacoesIsaneto{{
    {.Servico = Recepcionar, .Elemento = "nfse:RecepcionarLoteRpsRequest", .Acao = "", .Resposta = "",
     .NoElemento = "xmlns=\"" QV_ISANETO_ESQUEMA "\" xmlns:ns2=\"" QV_ISANETO_DSIG "\"",
     .NoEnvelope = "xmlns:nfse=\"" QV_ISANETO_WS "\" xmlns:nfse1=\"" QV_ISANETO_ESQUEMA "\" xmlns:xd=\"" QV_ISANETO_DSIG "\""},
    {.Servico = RecepcionarSincrono, .Elemento = "nfse:RecepcionarLoteRpsSincronoRequest", .Acao = "", .Resposta = "",
     .NoEnvelope = kEnvelope},
    {.Servico = GerarNFSe, .Elemento = "nfse:GerarNfseRequest", .Acao = "", .Resposta = "", .NoEnvelope = kEnvelope},
    {.Servico = ConsultarLote, .Elemento = "nfse:ConsultarLoteRpsRequest", .Acao = "", .Resposta = "",
     .NoEnvelope = kEnvelope},
    {.Servico = ConsultarNFSePorFaixa, .Elemento = "nfse:ConsultarNfsePorFaixaRequest", .Acao = "", .Resposta = "",
     .NoEnvelope = kEnvelope},
    {.Servico = ConsultarNFSePorRps, .Elemento = "nfse:ConsultarNfsePorRpsRequest", .Acao = "", .Resposta = "",
     .NoEnvelope = kEnvelope},
    {.Servico = ConsultarNFSeServicoPrestado, .Elemento = "nfse:ConsultarNfseServicoPrestadoRequest", .Acao = "",
     .Resposta = "", .NoEnvelope = kEnvelope},
    {.Servico = ConsultarNFSeServicoTomado, .Elemento = "nfse:ConsultarNfseServicoTomadoRequest", .Acao = "",
     .Resposta = "", .NoEnvelope = kEnvelope},
    {.Servico = Cancelar, .Elemento = "nfse:CancelarNfseRequest", .Acao = "", .Resposta = "", .NoEnvelope = kEnvelope},
    {.Servico = SubstituirNFSe, .Elemento = "nfse:SubstituirNfseRequest", .Acao = "", .Resposta = "",
     .NoEnvelope = kEnvelope},
}};

constexpr std::array kFiltroIsaneto{TPassoFiltro::RemoverCaracteresDesnecessarios, TPassoFiltro::DecodificarEntidades,
                                    TPassoFiltro::RemoverEspacosEntreTags};

const TFormaEnvio& FormaIsaneto(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ConteudoDaRaiz, .TagRetorno = {},
                                 .Operacoes = kOperacoesIsaneto, .SemTags = true};
  return forma;
}

void PadroesIsaneto(TZIRoNFSeXProvider& p, TEstadoUnidade&) {
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = ws.VersaoAtrib = "2.03";
  ws.AtribVerLote = "versao";
  // The value of each message's xmlns, closed by the element's own quote: the schema namespace as the
  // default one, then the XML-DSig namespace as "ns2".
  p.AplicarNameSpaceMensagens(QV_ISANETO_ESQUEMA "\" xmlns:ns2=\"" QV_ISANETO_DSIG);
  auto& a = p.GetConfigAssinar();
  a.LoteRps = a.CancelarNFSe = a.RpsSubstituirNFSe = a.SubstituirNFSe = true;
}

// The answer's accents go; what else is outside printable ASCII becomes a blank.
std::string SemAcentosIsaneto(std::string r) { return qv::text::RetirarAcentos(r, true); }

#undef QV_ISANETO_WS
#undef QV_ISANETO_ESQUEMA
#undef QV_ISANETO_DSIG

}  // namespace

const TDescricaoUnidade kIsaneto203{
    .Provedor = "TZIRoNFSeProviderIsaneto203", .Cliente = "TZIRoNFSeXWebserviceIsaneto203",
    .Escritor = "TNFSeW_Isaneto203", .Leitor = "TNFSeR_Isaneto203", .Padroes = PadroesIsaneto,
    .Forma = FormaIsaneto, .Filtro = kFiltroIsaneto, .FiltroProprio = SemAcentosIsaneto};

}  // namespace nfse::provider::unidades
