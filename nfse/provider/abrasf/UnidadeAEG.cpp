// AEG's municipal system: ABRASF v2 at 2.02 in a remote-procedure SOAP interface named by a URN, each
// operation element (which declares the URN) holding the escaped data message alone, the SOAPAction the URN,
// "#" and the operation, answers under return and DocumentElement, outcomes reported as Resultado elements.
// Each request is rewrapped once validated: its root's content, then a MetodoInfo block with the issuer's
// two keys and the method's version. No client certificate.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/abrasf/NameSpaces.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "platform/text/Regex.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

// The URN naming the system's interface; with "#" it begins every SOAPAction.
constexpr std::string_view kUrnAEG = "urn:AEGNFSeIntf-IAEGNFSe";
constexpr std::string_view kAcaoAEG = "urn:AEGNFSeIntf-IAEGNFSe#";

constexpr std::array<TOperacaoUnidade, 10> kOperacoesAEG{{
    {Recepcionar, "nfse:RecepcionarLoteRps", "RecepcionarLoteRps", "DocumentElement"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincrono", "RecepcionarLoteRpsSincrono", "DocumentElement"},
    {GerarNFSe, "nfse:GerarNfse", "GerarNfse", "DocumentElement"},
    {ConsultarLote, "nfse:ConsultarLoteRps", "ConsultarLoteRps", "DocumentElement"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfsePorFaixa", "ConsultarNfsePorFaixa", "DocumentElement"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "ConsultarNfsePorRps", "DocumentElement"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestado",
     "DocumentElement"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomado", "ConsultarNfseServicoTomado", "DocumentElement"},
    {Cancelar, "nfse:CancelarNfse", "CancelarNfse", "DocumentElement"},
    {SubstituirNFSe, "nfse:SubstituirNfse", "SubstituirNfse", "DocumentElement"},
}};

const TFormaEnvio& FormaAEG(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = "return", .Operacoes = kOperacoesAEG,
                                 .Prefixo = "urn", .NameSpace = {kUrnAEG, kUrnAEG}, .BaseAcao = {kAcaoAEG, kAcaoAEG},
                                 .NameSpaceNoElemento = true, .SemCabecalho = true};
  return forma;
}

void PadroesAEG(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.UseCertificateHTTP = false;
  auto& aut = g.Autenticacao();
  aut.RequerCertificado = false;
  aut.RequerChaveAcesso = aut.RequerChaveAutorizacao = true;
  // The header keeps the layout's version: no request sends it.
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = ws.VersaoAtrib = "2.02";
  p.GetConfigMsgDados().GerarNSLoteRps = true;
}

// The root element each operation's request is searched by and written as. The range query's request is
// built as ConsultarNfseFaixaEnvio, the name the system gives it is ConsultarNfsePorFaixaEnvio: its content
// is carried over under the system's name.
struct TRaizAEG {
  const char *Busca, *Escrita;
};
std::optional<TRaizAEG> RaizAEG(TMetodo m) {
  switch (m) {
    case tmRecepcionar: return TRaizAEG{"EnviarLoteRpsEnvio", "EnviarLoteRpsEnvio"};
    case tmRecepcionarSincrono: return TRaizAEG{"EnviarLoteRpsSincronoEnvio", "EnviarLoteRpsSincronoEnvio"};
    case tmGerar: return TRaizAEG{"GerarNfseEnvio", "GerarNfseEnvio"};
    case tmConsultarLote: return TRaizAEG{"ConsultarLoteRpsEnvio", "ConsultarLoteRpsEnvio"};
    case tmConsultarNFSePorRps: return TRaizAEG{"ConsultarNfseRpsEnvio", "ConsultarNfseRpsEnvio"};
    case tmConsultarNFSeServicoPrestado:
      return TRaizAEG{"ConsultarNfseServicoPrestadoEnvio", "ConsultarNfseServicoPrestadoEnvio"};
    case tmConsultarNFSeServicoTomado:
      return TRaizAEG{"ConsultarNfseServicoTomadoEnvio", "ConsultarNfseServicoTomadoEnvio"};
    case tmCancelarNFSe: return TRaizAEG{"CancelarNfseEnvio", "CancelarNfseEnvio"};
    case tmSubstituirNFSe: return TRaizAEG{"SubstituirNfseEnvio", "SubstituirNfseEnvio"};
    case tmConsultarNFSePorFaixa: return TRaizAEG{"ConsultarNfseFaixaEnvio", "ConsultarNfsePorFaixaEnvio"};
    default: return std::nullopt;
  }
}

// What lies between the element's start tag and its end tag, the name in any case and with any prefix;
// empty when it is not there.
std::string ConteudoDe(const std::string& xml, const std::string& nome) {
  const qv::text::Regex abre("<([A-Za-z0-9_.-]+:)?" + nome + "(\\s[^>]*)?>", true);
  const qv::text::Regex fecha("</([A-Za-z0-9_.-]+:)?" + nome + "\\s*>", true);
  const auto ini = abre.Procura(xml);
  if (!ini) return {};
  const std::size_t de = ini->Fim();
  const auto fins = fecha.Todos(std::string_view(xml).substr(de));
  return fins.empty() ? std::string() : xml.substr(de, fins.back().Inicio());
}

void ReembrulharAEG(TMotorNFSeX& Componente, TNFSeWebserviceResponse& Response, TMetodo Metodo) {
  const auto raiz = RaizAEG(Metodo);
  if (!raiz) return;
  const auto& e = Componente.Configuracoes().Geral().Emitente;
  const std::string escrita = raiz->Escrita;
  Response.ArquivoEnvio = "<" + escrita + " xmlns=\"" + NameSpaceDoPapel("abrasf.v2") + "\">" +
                          ConteudoDe(Response.ArquivoEnvio, raiz->Busca) + "<MetodoInfo><Seguranca><ChaveAcesso>" +
                          dfeAuxiliar::EscaparXML(e.WSChaveAcesso) + "</ChaveAcesso><ChaveAutorizacao>" +
                          dfeAuxiliar::EscaparXML(e.WSChaveAutoriz) +
                          "</ChaveAutorizacao></Seguranca><Versao><VersaoNumero>2.02</VersaoNumero><VersaoMetodo>" +
                          escrita + "</VersaoMetodo></Versao></MetodoInfo></" + escrita + ">";
}

// Every Resultado of the answer is an error.
void ResultadosAEG(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response) {
  if (!Raiz) return;
  for (auto* r : Raiz->Childrens().FindAllAnyNs("Resultado")) {
    auto& erro = Response.Erros.New();
    erro.Codigo = abrasf::TextoDe(r, "ResultadoCodigo");
    erro.Descricao = abrasf::TextoDe(r, "ResultadoErro");
  }
}

}  // namespace

const TDescricaoUnidade kAEG202{
    .Provedor = "TNFSeProviderAEG202", .Cliente = "TNFSeXWebserviceAEG202", .Escritor = "TNFSeW_AEG202",
    .Leitor = "TNFSeR_AEG202", .Padroes = PadroesAEG, .Forma = FormaAEG, .Filtro = {},
    .AposValidar = ReembrulharAEG, .ColetarMensagens = ResultadosAEG};

}  // namespace nfse::provider::unidades
