// VersaTecnologia: ABRASF v2 at 2.00, 2.01 and 2.02, the escaped pair under ns1 "…Request" elements whose
// namespace and SOAPAction are built from the host names the municipality's parameters give per environment
// ("URLProducao", "URLHomologacao"). The messages are written in the municipality's XML namespace, which its
// schemas have, and sent with the request's root in its web-service namespace. Batch, RPS, single RPS and
// cancellation signed; no client certificate.
//
// The root is rewritten before anything is signed, and every RPS is written in the namespace it is sent in,
// so that each signature covers what the service receives; the request is taken back to the schemas' form
// only for the validation.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeRespostas.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array<TOperacaoUnidade, 10> kOperacoesVersa{{
    {Recepcionar, "nfse:RecepcionarLoteRpsRequest", "RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincronoRequest", "RecepcionarLoteRpsSincrono",
     "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "nfse:GerarNfseRequest", "GerarNfse", "GerarNfseResposta"},
    {ConsultarLote, "nfse:ConsultarLoteRpsRequest", "ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfsePorFaixaRequest", "ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRpsRequest", "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestadoRequest", "ConsultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomadoRequest", "ConsultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "nfse:CancelarNfseRequest", "CancelarNfse", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:SubstituirNfseRequest", "SubstituirNfse", "SubstituirNfseResposta"},
}};

const TFormaEnvio& FormaVersa(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = "outputXML",
                                 .Operacoes = kOperacoesVersa, .Prefixo = "ns1"};
  return forma;
}

constexpr std::array kFiltroVersa{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

bool EmProducao(TNFSeXProvider& p) {
  return p.GetConfigGeral().Ambiente != XmlBase::TTipoAmbiente::taHomologacao;
}

// The host of the environment from the municipality's parameters, followed by the version's path; only the
// scheme and the path where the parameter is missing.
std::string EnderecoBase(TMotorNFSeX& c, int Ambiente, const char* caminho) {
  const auto& p = c.Provider();
  const std::string host =
      p ? p->ConfigGeral().Params().ValorParametro(Ambiente == 1 ? "URLProducao" : "URLHomologacao") : std::string();
  return host + caminho;
}
template <const char* Caminho>
std::string NameSpaceVersa(TMotorNFSeX& c, int Ambiente) {
  return "http://" + EnderecoBase(c, Ambiente, Caminho) + "/nfse.wsdl";
}
template <const char* Caminho>
std::string AcaoVersa(TMotorNFSeX& c, int Ambiente) {
  return "http://" + EnderecoBase(c, Ambiente, Caminho) + "/servicos#";
}
constexpr char kCaminho201[] = "/webservice";
constexpr char kCaminho202[] = "/webservices/2.02";

// The web-service namespace the request's root is sent in: the environment's, without its first
// "/webservice" on 2.01.
std::string NameSpaceDeEnvio(TNFSeXProvider& p) {
  const auto& ws = p.GetConfigWebServices();
  std::string ns = (EmProducao(p) ? ws.Producao() : ws.Homologacao()).NameSpace();
  if (ws.VersaoDados == "2.01")
    if (const auto i = ns.find("/webservice"); i != std::string::npos) ns.erase(i, 11);
  return ns;
}

// The root a method's request is sent with; a query of notes is told by the root it was written with.
std::string RaizReescrita(TMetodo Metodo, const std::string& Xml) {
  switch (Metodo) {
    case tmRecepcionar: return "EnviarLoteRpsEnvio";
    case tmRecepcionarSincrono: return "EnviarLoteRpsSincronoEnvio";
    case tmGerar: return "GerarNfseEnvio";
    case tmConsultarLote: return "ConsultarLoteRpsEnvio";
    case tmConsultarNFSePorRps: return "ConsultarNfseRpsEnvio";
    case tmCancelarNFSe: return "CancelarNfseEnvio";
    case tmSubstituirNFSe: return "SubstituirNfseEnvio";
    case tmConsultarNFSePorFaixa: return "ConsultarNfseFaixaEnvio";
    case tmConsultarNFSeServicoPrestado: return "ConsultarNfseServicoPrestadoEnvio";
    case tmConsultarNFSeServicoTomado: return "ConsultarNfseServicoTomadoEnvio";
    case tmConsultarNFSe:
      for (const char* r : {"ConsultarNfseFaixaEnvio", "ConsultarNfseServicoPrestadoEnvio", "ConsultarNfseServicoTomadoEnvio"})
        if (Xml.starts_with("<" + std::string(r) + " ") || Xml.starts_with("<" + std::string(r) + ">")) return r;
      return {};
    default: return {};
  }
}

// The root's declaration of one namespace turned into another's: the request becomes exactly the root with
// the new declaration around what the first start tag and the next end tag enclose. The start tag not found
// (a request written otherwise), or its end missing, leaves the request as it is and gives the tag looked for.
std::string TrocarRaiz(std::string& Xml, const std::string& Raiz, const std::string& De, const std::string& Para) {
  const std::string busca = "<" + Raiz + " xmlns=\"" + De + "\">", fim = "</" + Raiz + ">";
  const auto i = Xml.find(busca);
  const auto f = i == std::string::npos ? i : Xml.find(fim, i + busca.size());
  if (f == std::string::npos) return i == std::string::npos ? busca : fim;
  Xml = "<" + Raiz + " xmlns=\"" + Para + "\">" + Xml.substr(i + busca.size(), f - i - busca.size()) + fim;
  return {};
}

// The root into the web-service namespace before the request is signed.
void ReescreverRaiz(TMotorNFSeX& c, TNFSeWebserviceResponse& Response, TMetodo Metodo) {
  const std::string raiz = RaizReescrita(Metodo, Response.ArquivoEnvio);
  if (raiz.empty()) return;
  auto& p = dynamic_cast<TNFSeXProvider&>(*c.Provider());
  const std::string faltou =
      TrocarRaiz(Response.ArquivoEnvio, raiz, p.GetConfigWebServices().Producao().XMLNameSpace(), NameSpaceDeEnvio(p));
  if (faltou.empty()) return;
  auto& a = Response.Alertas.New();
  a.Descricao = "Raiz do pedido não reescrita para o namespace do web service: não encontrado " + faltou +
                "; o pedido segue como foi montado.";
}

// The 2.01 and 2.02 settings: the version, the header in the web-service namespace of the environment, the
// messages in the municipality's XML namespace and one schema. Each RPS is written in the namespace its
// batch's root is sent in, so its signature holds inside it.
void VersaoVersa(TNFSeXProvider& p, const char* versao, const char* atributo, const char* esquema) {
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = versao;
  ws.VersaoAtrib = atributo;
  p.GetConfigMsgDados().DadosCabecalho =
      p.MontarCabecalho((EmProducao(p) ? ws.Producao() : ws.Homologacao()).NameSpace());
  const std::string xml = ws.Producao().XMLNameSpace(), envio = NameSpaceDeEnvio(p);
  p.AplicarNameSpaceMensagens(xml);
  if (!xml.empty() && !envio.empty()) p.GetConfigMsgDados().XmlRps.xmlns = envio;
  p.AplicarSchemaUnico(esquema);
}

void PadroesVersa200(TNFSeXProvider& p, TEstadoUnidade&) {
  p.GetConfigGeral().UseCertificateHTTP = false;
  auto& a = p.GetConfigAssinar();
  a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
}
void PadroesVersa201(TNFSeXProvider& p, TEstadoUnidade& e) {
  PadroesVersa200(p, e);
  VersaoVersa(p, "2.01", "201", "nfse_v201.xsd");
}
void PadroesVersa202(TNFSeXProvider& p, TEstadoUnidade& e) {
  PadroesVersa200(p, e);
  VersaoVersa(p, "2.02", "202", "nfse_v202.xsd");
}

void EscritorVersa200(TNFSeW_ABRASFv2& w) {
  w.DivAliq100 = true;
  for (int* n : {&w.NrOcorrValorPis, &w.NrOcorrValorCofins, &w.NrOcorrValorInss, &w.NrOcorrValorIr,
                 &w.NrOcorrValorCsll, &w.NrOcorrValorIss, &w.NrOcorrOutrasRet, &w.NrOcorrDescIncond,
                 &w.NrOcorrDescCond, &w.NrOcorrCodigoPaisServico, &w.NrOcorrRazaoSocialInterm})
    *n = 1;
  // The party that retains only where someone does: the ABRASF schema refuses the element empty.
  w.NrOcorrRespRetencao = 0;
}
void EscritorVersa201(TNFSeW_ABRASFv2& w) {
  EscritorVersa200(w);
  w.TagTomador = "TomadorServico";
}

// Every municipality has its own folder of schemas.
std::string PastaVersa(TNFSeXProvider& p, const std::string& pasta) {
  const std::string base = pasta.empty() || pasta.back() == '/' ? pasta : pasta + '/';
  return base + p.GetConfigGeral().CodIBGE + "/";
}

class TNFSeProviderVersaTecnologia200 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;

 protected:
  // The request goes to the validation with its root back in the XML namespace its schemas have, and is
  // sent exactly as it was signed.
  void ValidarXmlContraSchema(TNFSeWebserviceResponse& Response, TMetodo AMetodo) override {
    const std::string enviado = Response.ArquivoEnvio, raiz = RaizReescrita(AMetodo, enviado);
    if (!raiz.empty())
      TrocarRaiz(Response.ArquivoEnvio, raiz, NameSpaceDeEnvio(*this), GetConfigWebServices().Producao().XMLNameSpace());
    TProvedorDeclarativoAbrasfV2::ValidarXmlContraSchema(Response, AMetodo);
    Response.ArquivoEnvio = enviado;
  }
};

// 2.01 sends the cancellation's information without a namespace declaration of its own.
class TNFSeProviderVersaTecnologia201 : public TNFSeProviderVersaTecnologia200 {
 public:
  using TNFSeProviderVersaTecnologia200::TNFSeProviderVersaTecnologia200;

 protected:
  void EmbrulharPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response, const TNFSeParamsResponse& p) override {
    TNFSeParamsResponse semSegundo = p;
    semSegundo.NameSpace2.clear();
    TNFSeProviderVersaTecnologia200::EmbrulharPedidoCancelaNFSe(Response, semSegundo);
  }
};

template <class Provedor>
INFSeXProviderRef NovoVersa(dfe::TMotorDFe& o, const TDescricaoUnidade& d) {
  return TNFSeXProvider::Criar<Provedor>(&o, d);
}

}  // namespace

const TDescricaoUnidade kVersaTecnologia200{
    .Provedor = "TNFSeProviderVersaTecnologia200", .Cliente = "TNFSeXWebserviceVersaTecnologia200",
    .Escritor = "TNFSeW_VersaTecnologia200", .Leitor = "TNFSeR_VersaTecnologia200", .Padroes = PadroesVersa200,
    .Forma = FormaVersa, .Filtro = kFiltroVersa, .AjustarEscritor = EscritorVersa200,
    .AntesDeAssinar = ReescreverRaiz, .NameSpaceDaChamada = NameSpaceVersa<kCaminho202>,
    .NovoProvedor = NovoVersa<TNFSeProviderVersaTecnologia200>, .BaseAcaoDaChamada = AcaoVersa<kCaminho202>};

const TDescricaoUnidade kVersaTecnologia201{
    .Provedor = "TNFSeProviderVersaTecnologia201", .Cliente = "TNFSeXWebserviceVersaTecnologia200",
    .Escritor = "TNFSeW_VersaTecnologia201", .Leitor = "TNFSeR_VersaTecnologia201", .Padroes = PadroesVersa201,
    .Forma = FormaVersa, .Filtro = kFiltroVersa, .AjustarEscritor = EscritorVersa201,
    .AntesDeAssinar = ReescreverRaiz, .PastaEsquemas = PastaVersa, .NameSpaceDaChamada = NameSpaceVersa<kCaminho201>,
    .NovoProvedor = NovoVersa<TNFSeProviderVersaTecnologia201>, .BaseAcaoDaChamada = AcaoVersa<kCaminho201>};

const TDescricaoUnidade kVersaTecnologia202{
    .Provedor = "TNFSeProviderVersaTecnologia202", .Cliente = "TNFSeXWebserviceVersaTecnologia200",
    .Escritor = "TNFSeW_VersaTecnologia202", .Leitor = "TNFSeR_VersaTecnologia202", .Padroes = PadroesVersa202,
    .Forma = FormaVersa, .Filtro = kFiltroVersa, .AjustarEscritor = EscritorVersa200,
    .AntesDeAssinar = ReescreverRaiz, .PastaEsquemas = PastaVersa, .NameSpaceDaChamada = NameSpaceVersa<kCaminho202>,
    .NovoProvedor = NovoVersa<TNFSeProviderVersaTecnologia200>, .BaseAcaoDaChamada = AcaoVersa<kCaminho202>};

}  // namespace nfse::provider::unidades
