/*
 * Fits the ABRASF v1 provider, web service client and note writer to Ginfes. The provider's
 * defaults fix prefixes, namespaces and signing; the base class builds the messages with them,
 * except that the cancellation body is written out here. The client escapes header and message
 * into one operation element, sends it, and reduces the reply to plain unprefixed XML. The
 * prefixes live in configuration shared by all messages, so the cancellation, which goes without
 * them, has to put them back. RegistrarGinfes makes the provider available to the manager by name.
 */
#include "nfse/provider/abrasf/Ginfes.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cstdio>

namespace nfse::provider {

namespace {

// Joins base and file name with nothing between them, so the configured base has to bring its own
// final separator.
std::string Esquema(std::string_view arquivo) { return GinfesEsquemas() + std::string(arquivo); }

// Each of these names is used twice in DefinirPadroes, as the end of a message's namespace and as
// its schema file, so changing one alters both.
constexpr std::string_view kEnviarLote = "servico_enviar_lote_rps_envio_v03.xsd";
constexpr std::string_view kSituacao = "servico_consultar_situacao_lote_rps_envio_v03.xsd";
constexpr std::string_view kLote = "servico_consultar_lote_rps_envio_v03.xsd";
constexpr std::string_view kNfseRps = "servico_consultar_nfse_rps_envio_v03.xsd";
constexpr std::string_view kNfse = "servico_consultar_nfse_envio_v03.xsd";
constexpr std::string_view kCancelar = "servico_cancelar_nfse_envio_v03.xsd";

// The cancellation code in four digits; a code that is not a number is the first one.
std::string CodigoCancelamento(const std::string& codigo) {
  const std::string d = qv::text::SoDigitos(codigo);
  int n = 1;
  // Equal lengths mean that the trimmed code held digits alone: " 2 " gives "0002", but "E2" has
  // one digit in two characters and stays at "0001". Nine digits at most keep the value inside an
  // int; a longer code also falls back to 1. The format pads but never cuts, so "12345" keeps its
  // five digits.
  if (!d.empty() && d.size() == qv::text::Apara(codigo).size() && d.size() <= 9) n = qv::text::LeInteiro<int>(d).value_or(0);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", n);
  return buf;
}

// Every XML declaration of the text dropped: the escaped reply brings its own inside the wrapper element,
// where a parser refuses it.
std::string SemDeclaracoes(std::string r) {
  // The search resumes at the same position because the erase has moved the following text there.
  for (auto i = r.find("<?xml"); i != std::string::npos; i = r.find("<?xml", i)) {
    const auto f = r.find("?>", i);
    // The 2 takes in the closing mark itself: in "<?xml?><a/>" the mark is at 5, so 7 characters
    // go and "<a/>" remains. A declaration that never closes takes the rest of the text with it.
    r.erase(i, f == std::string::npos ? std::string::npos : f + 2 - i);
  }
  return r;
}

}  // namespace

// ---- Provider --------------------------------------------------------------------------------------------

void TNFSeProviderGinfes::DefinirPadroes() {
  // The base defaults come first, so that the values below replace them.
  TNFSeProviderABRASFv1::DefinirPadroes();
  // Two characters, a backslash and an "n", not a line feed.
  GetConfigGeral().QuebradeLinha = "\\n";
  auto& m = GetConfigMsgDados();
  m.Prefixo = "ns3";
  m.PrefixoTS = "ns4";
  m.ConsultarNFSePorFaixa.DocElemento = "ConsultarNfseEnvio";
  m.DadosCabecalho = "<ns2:cabecalho versao=\"3\" xmlns:ns2=\"" + Esquema("cabecalho_v03.xsd") +
                     "\"><versaoDados>3</versaoDados></ns2:cabecalho>";
  // EmbrulharPedidoCancelaNFSe reads this namespace again for InfPedidoCancelamento, so a change
  // here reaches the cancellation too.
  m.XmlRps.xmlns = Esquema("tipos_v03.xsd");
  m.LoteRps.xmlns = Esquema(kEnviarLote);
  m.ConsultarSituacao.xmlns = Esquema(kSituacao);
  m.ConsultarLote.xmlns = Esquema(kLote);
  m.ConsultarNFSeRps.xmlns = Esquema(kNfseRps);
  m.ConsultarNFSe.xmlns = m.ConsultarNFSePorFaixa.xmlns = Esquema(kNfse);
  m.CancelarNFSe.xmlns = Esquema(kCancelar);
  auto& a = GetConfigAssinar();
  a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe = a.ConsultarNFSePorFaixa =
      a.CancelarNFSe = true;
  // Stays ahead of the assignments below, so that the schema names given there are the ones that
  // remain.
  AplicarSchemaUnico("***");
  auto& s = GetConfigSchemas();
  s.Recepcionar = kEnviarLote;
  s.ConsultarSituacao = kSituacao;
  s.ConsultarLote = kLote;
  s.ConsultarNFSeRps = kNfseRps;
  s.ConsultarNFSe = s.ConsultarNFSePorFaixa = kNfse;
  s.CancelarNFSe = kCancelar;
  s.Validar = false;
}

std::string TNFSeProviderGinfes::GerarIdCancelamento(const std::string&, const std::string&, const std::string&) {
  return {};
}

void TNFSeProviderGinfes::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  auto& m = GetConfigMsgDados();
  // The base class reads the prefixes while it builds, so they are emptied just for that call.
  m.Prefixo.clear();
  m.PrefixoTS.clear();
  // The prefixes come back whatever the build did, so that the next message has them.
  struct Volta {
    // Being a destructor, it runs on a normal return and on an exception alike. It writes the
    // literals of DefinirPadroes again and not saved values, so a new prefix there has to be
    // repeated here.
    TConfigMsgDados& m;
    ~Volta() {
      m.Prefixo = "ns3";
      m.PrefixoTS = "ns4";
    }
  } volta{m};
  TNFSeProviderABRASFv1::MontarPedidoCancelaNFSe(Response);
}

void TNFSeProviderGinfes::EmbrulharPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response,
                                                         const TNFSeParamsResponse& p) {
  // InfCancelamento is dereferenced without a test, so the caller must have filled it.
  const auto& inf = *Response.InfCancelamento;
  const auto& emit = Configuracoes().Geral().Emitente;
  const std::string ns = " xmlns=\"" + Esquema(kCancelar) +
                         "\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
                         " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
  // Three namespaces nest here: the envelope has the cancellation schema, Pedido resets the
  // default to none, and InfPedidoCancelamento sets the one of the types. Dropping the empty xmlns
  // would put Pedido into the cancellation namespace. Motivo goes in as it comes, so it has to be
  // finished markup already, or empty.
  Response.ArquivoEnvio = "<CancelarNfseEnvio" + ns + "><Pedido xmlns=\"\"><InfPedidoCancelamento xmlns=\"" +
                          GetConfigMsgDados().XmlRps.xmlns + "\"><IdentificacaoNfse><Numero>" + inf.NumeroNFSe +
                          "</Numero><Cnpj>" + qv::text::SoDigitos(emit.CNPJ) + "</Cnpj>" +
                          MontarTagInscricaoMunicipal(emit.InscMun) + "<CodigoMunicipio>" + GetConfigGeral().CodIBGE +
                          "</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>" +
                          CodigoCancelamento(inf.CodCancelamento) + "</CodigoCancelamento>" + p.Motivo +
                          "</InfPedidoCancelamento></Pedido></CancelarNfseEnvio>";
}

std::unique_ptr<TNFSeWClass> TNFSeProviderGinfes::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_Ginfes>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderGinfes::NovoLeitorXml(TNFSe& aNFSe) {
  // Only writing needs a class of its own; notes are read by the common v1 reader.
  return std::make_unique<TNFSeR_ABRASFv1>(*this, aNFSe);
}

std::unique_ptr<TNFSeXWebservice> TNFSeProviderGinfes::NovoClienteWebService(TMetodo aMetodo) {
  const std::string url = ObterUrlServico(aMetodo);
  // A method without an address ends here with an exception, before a client exists. Environment 2
  // is the test one and selects the first message.
  if (url.empty())
    throw dfe::EDFeException(
        Configuracoes().WebServices().AmbienteCodigo() == 2
            ? "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou Provedor."
            : "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou Provedor.");
  return std::make_unique<TNFSeXWebserviceGinfes>(Componente(), aMetodo, url);
}

// ---- Client ----------------------------------------------------------------------------------------------

TNFSeXWebserviceGinfes::TNFSeXWebserviceGinfes(TMotorNFSeX& AOwner, TMetodo AMetodo, std::string AURL)
    : TNFSeXWebserviceSoap11(AOwner, AMetodo, std::move(AURL), "POST", "text/xml") {}

std::string TNFSeXWebserviceGinfes::NameSpace() const {
  const bool teste = FPConfiguracoes.WebServices().AmbienteCodigo() == 2;
  return " xmlns:ns1=\"" + (teste ? GinfesServicoHomologacao() : GinfesServicoProducao()) + "\"";
}

std::string TNFSeXWebserviceGinfes::Corpo(const std::string& Operacao, bool ComNameSpace,
                                              const std::string& ACabecalho, const std::string& AMSG) const {
  // The namespace goes into the opening tag alone, since a closing tag takes no attributes.
  // Escaping keeps header and message as text inside arg0 and arg1; unescaped, they would become
  // child elements.
  return "<" + Operacao + (ComNameSpace ? NameSpace() : std::string()) + "><arg0>" +
         XmlBase::EscaparTags(ACabecalho) + "</arg0><arg1>" + XmlBase::EscaparTags(AMSG) + "</arg1></" +
         Operacao + ">";
}

std::string TNFSeXWebserviceGinfes::Chamar(const char* Operacao, const char* Resposta,
                                               const std::string& ACabecalho, const std::string& AMSG) {
  // Keeps the message as it was before Corpo escapes it.
  FPMsgOrig = AMSG;
  return Executar("", Corpo(Operacao, true, ACabecalho, AMSG), {"return", Resposta}, {});
}

std::string TNFSeXWebserviceGinfes::Recepcionar(const std::string& c, const std::string& m) {
  // The "ns1" in the operation names is the prefix that NameSpace() declares; the two have to
  // change together.
  return Chamar("ns1:RecepcionarLoteRpsV3", "EnviarLoteRpsResposta", c, m);
}
std::string TNFSeXWebserviceGinfes::ConsultarLote(const std::string& c, const std::string& m) {
  return Chamar("ns1:ConsultarLoteRpsV3", "ConsultarLoteRpsResposta", c, m);
}
std::string TNFSeXWebserviceGinfes::ConsultarSituacao(const std::string& c, const std::string& m) {
  return Chamar("ns1:ConsultarSituacaoLoteRpsV3", "ConsultarSituacaoLoteRpsResposta", c, m);
}
std::string TNFSeXWebserviceGinfes::ConsultarNFSePorRps(const std::string& c, const std::string& m) {
  return Chamar("ns1:ConsultarNfsePorRpsV3", "ConsultarNfseRpsResposta", c, m);
}
std::string TNFSeXWebserviceGinfes::ConsultarNFSe(const std::string& c, const std::string& m) {
  return Chamar("ns1:ConsultarNfseV3", "ConsultarNfseResposta", c, m);
}
std::string TNFSeXWebserviceGinfes::Cancelar(const std::string& c, const std::string& m) {
  // This operation bypasses Chamar, so it records the message itself. The substr(1) below removes
  // the leading blank of NameSpace(), which is needed only inside a tag.
  FPMsgOrig = m;
  // The cancellation declares the service namespace on the envelope, not on its element.
  return Executar("", Corpo("ns1:CancelarNfseV3", false, c, m), {"return", "CancelarNfseResposta"},
                  {NameSpace().substr(1)});
}

std::string TNFSeXWebserviceGinfes::TratarXmlRetornado(const std::string& aXML) {
  std::string r = TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML);
  r = XmlBase::RemoverCaracteresDesnecessarios(r);
  r = unidades::DecodificarEntidades(r);
  // Has to follow the decoding: an escaped declaration starts with "&lt;?xml", which the search
  // for "<?xml" does not find.
  r = SemDeclaracoes(std::move(r));
  // The query by RPS answers under the NFS-e query's name.
  if (r.find("ns1:ConsultarNfsePorRpsV3Response") != std::string::npos)
    qv::text::TrocaTodos(r, "ns3:ConsultarNfseResposta", "ns3:ConsultarNfseRpsResposta");
  // Comes last because the renaming above looks for the "ns1:" and "ns3:" prefixes. That renaming
  // gives the answer the element name which ConsultarNFSePorRps passes to Chamar.
  return XmlBase::RemoverPrefixosDesnecessarios(r);
}

// ---- Writer ----------------------------------------------------------------------------------------------

TNFSeW_Ginfes::TNFSeW_Ginfes(INFSeXProvider& AOwner, TNFSe& ANFSe) : TNFSeW_ABRASFv1(AOwner, ANFSe) {
  // While the base constructor runs, a virtual call does not reach this class, so its defaults are
  // applied here.
  TNFSeW_Ginfes::DefinirPadroes();
}

void TNFSeW_Ginfes::DefinirPadroes() {
  TNFSeW_ABRASFv1::DefinirPadroes();
  // The rate starts as optional; GerarXml raises it to 1 for an optant of the Simples Nacional.
  // The amounts below are set to 1 for every note.
  NrOcorrAliquota = 0;
  NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorIr = NrOcorrValorCsll = NrOcorrValorIss = 1;
  DivAliq100 = true;
  // Matches the PrefixoTS that the provider sets; the two belong together.
  PrefixoPadrao = "ns4";
}

bool TNFSeW_Ginfes::GerarXml() {
  // Must precede the base call, which writes the note. Nothing here lowers the value again, so it
  // holds for later calls on the same writer.
  if (NFSe.OptanteSimplesNacional == snSim) NrOcorrAliquota = 1;
  return TNFSeW_ABRASFv1::GerarXml();
}

namespace unidades {

void RegistrarGinfes() {
  // Registering creates no provider; the lambda builds one each time it is called, for the engine
  // it receives.
  TNFSeXProviderManager::RegistrarFabrica("TNFSeProviderGinfes", [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TNFSeProviderGinfes>(&o);
  });
}

}  // namespace unidades

}  // namespace nfse::provider
