// Isaneto's municipal system: ABRASF v2 at 2.03 with no header and no pair: each request element holds the
// children of the message's root as markup, in the schema namespace the envelope declares (the asynchronous
// batch's element declares it itself). Every message declares the XML-DSig namespace as "ns2" beside the
// schema's; SOAPActions are empty and the whole answer is read, its accents removed. The batch, the
// cancellation and the substitution are signed, the RPS not, each where it finally stands: the root that
// is not sent declares, while the signature is made, the namespaces in scope inside the request element,
// so that the signed group is canonicalised alike by the signer and by the service.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"
#include "platform/text/Texto.h"

#include <array>
#include <map>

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

void PadroesIsaneto(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = ws.VersaoAtrib = "2.03";
  ws.AtribVerLote = "versao";
  // The value of each message's xmlns, closed by the element's own quote: the schema namespace as the
  // default one, then the XML-DSig namespace as "ns2".
  p.AplicarNameSpaceMensagens(QV_ISANETO_ESQUEMA "\" xmlns:ns2=\"" QV_ISANETO_DSIG);
  auto& a = p.GetConfigAssinar();
  a.LoteRps = a.CancelarNFSe = a.RpsSubstituirNFSe = a.SubstituirNFSe = true;
}

// The operation each signed request goes out by.
const TOperacaoUnidade* OperacaoAssinada(TMetodo m) {
  TServicoWS s{};
  switch (m) {
    case tmRecepcionar: s = Recepcionar; break;
    case tmRecepcionarSincrono: s = RecepcionarSincrono; break;
    case tmCancelarNFSe: s = Cancelar; break;
    case tmSubstituirNFSe: s = SubstituirNFSe; break;
    default: return nullptr;
  }
  for (const auto& op : kOperacoesIsaneto)
    if (op.Servico == s) return &op;
  return nullptr;
}

// The namespace declarations of a text ("xmlns:p=\"v\" ..."), by prefix; a later one of a prefix wins.
void Declaracoes(std::string_view texto, std::map<std::string, std::string>& d) {
  for (std::size_t i = texto.find("xmlns"); i != std::string_view::npos; i = texto.find("xmlns", i + 1)) {
    const std::size_t igual = texto.find("=\"", i), fim = igual == std::string_view::npos ? igual : texto.find('"', igual + 2);
    if (fim == std::string_view::npos) return;
    d[std::string(texto.substr(i, igual - i))] = std::string(texto.substr(i, fim + 1 - i));
    i = fim;
  }
}

// The message's root declares what is in scope inside the operation element (the envelope's, then the
// element's own), and nothing else, before it is signed.
void NameSpacesDoDestino(TMotorNFSeX&, TNFSeWebserviceResponse& r, TMetodo m) {
  const TOperacaoUnidade* op = OperacaoAssinada(m);
  if (!op) return;
  std::map<std::string, std::string> d;
  Declaracoes("xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"", d);
  Declaracoes(op->NoEnvelope, d);
  Declaracoes(op->NoElemento, d);
  std::string& x = r.ArquivoEnvio;
  std::size_t i = x.find('<');
  while (i != std::string::npos && i + 1 < x.size() && x[i + 1] == '?') i = x.find('<', i + 1);
  if (i == std::string::npos) return;
  const std::size_t fim = x.find('>', i);
  if (fim == std::string::npos) return;
  const std::size_t nome = x.find_first_of(" />", i + 1);
  std::string abertura = x.substr(i, nome - i);
  for (const auto& [prefixo, declaracao] : d) abertura += " " + declaracao;
  x.replace(i, fim - i, abertura + (x[fim - 1] == '/' ? "/" : ""));
}

// The answer's accents go; what else is outside printable ASCII becomes a blank.
std::string SemAcentosIsaneto(std::string r) { return qv::text::RetirarAcentos(r, true); }

#undef QV_ISANETO_WS
#undef QV_ISANETO_ESQUEMA
#undef QV_ISANETO_DSIG

}  // namespace

const TDescricaoUnidade kIsaneto203{
    .Provedor = "TNFSeProviderIsaneto203", .Cliente = "TNFSeXWebserviceIsaneto203",
    .Escritor = "TNFSeW_Isaneto203", .Leitor = "TNFSeR_Isaneto203", .Padroes = PadroesIsaneto,
    .Forma = FormaIsaneto, .Filtro = kFiltroIsaneto, .FiltroProprio = SemAcentosIsaneto,
    .AntesDeAssinar = NameSpacesDoDestino};

}  // namespace nfse::provider::unidades
