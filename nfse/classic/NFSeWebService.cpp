/*
 * Builds the requests of the municipal services, wraps them in their envelope, saves them, and
 * merges the returned notes into the list of notes. A request passes through members in a fixed
 * order: CopiarEnvelope, PrepararDadosMsg, the RPS gathered in vNotas, MontarTagIeTagF,
 * PrepararGeradorDadosMsg, then DadosMsg and finally EnvelopeSoap. Each step reads what the ones
 * before left, and nearly all of them branch on Provedor, which must be set first. On the way
 * back, ExtrairRespostaSoap cuts the answer out of RetornoWS and IncorporarNotasRetornadas reads
 * RetWS.
 */
#include "nfse/classic/NFSeWebService.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeUtil.h"
#include "nfse/classic/ElementoXml.h"
#include "nfse/classic/NFSeG.h"
#include "nfse/classic/RetornoNFSe.h"
#include "nfse/classic/NotasFiscais.h"
#include "nfse/common/Inteiro.h"
#include "nfse/common/Redacao.h"
#include "platform/text/FormaXml.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

namespace {

// The batch header's figures: the period the RPS were issued in and the sums of their values, with the
// first RPS's identification and options, as the municipal systems that check a batch against its RPS
// expect them.
void TotaisDoLote(TNotasFiscais& notas, const TGeralConfNFSe& g, TNFSeG& gerador) {
  using qv::data::Currency;
  // Currency starts at zero, so an empty batch yields zero totals.
  Currency servicos, deducoes, iss, issRetido, tributos;
  int taxas = 0;
  for (int i = 0; i < notas.Count(); ++i) {
    const TNFSe& n = notas.Items(i).NFSe();
    const TValores& v = n.Servico.Valores;
    if (n.DataEmissao != 0) {
      // A date of 0 means not set, both in the generator and in the RPS. With issue dates 5, 3, 0
      // and 9 the period becomes 3 to 9: the undated RPS is passed over instead of pulling the
      // start to zero.
      if (gerador.DataInicial == 0 || n.DataEmissao < gerador.DataInicial) gerador.DataInicial = n.DataEmissao;
      if (gerador.DataFinal == 0 || n.DataEmissao > gerador.DataFinal) gerador.DataFinal = n.DataEmissao;
    }
    servicos += v.ValorServicos;
    deducoes += v.ValorDeducoes;
    iss += v.ValorIss;
    issRetido += v.ValorIssRetido;
    // Only the five federal amounts are added here; the ISS has its own sums.
    tributos += v.ValorIr + v.ValorCofins + v.ValorPis + v.ValorInss + v.ValorCsll;
    // Counts every rate above zero in every RPS, not the distinct taxes: two RPS that each have a
    // PIS and a COFINS rate give 4.
    for (const Currency& a : {v.AliquotaPis, v.AliquotaCofins, v.AliquotaCsll, v.AliquotaInss, v.AliquotaIr})
      taxas += a > Currency();
  }
  gerador.ValorTotalServicos = servicos;
  gerador.ValorTotalDeducoes = deducoes;
  // An empty batch leaves here, after its zero totals are set, because the rest reads the first
  // RPS.
  if (notas.Count() == 0) return;
  const TNFSe& primeira = notas.Items(0).NFSe();
  gerador.NumeroRps = primeira.IdentificacaoRps.Numero;
  gerador.SerieRps = primeira.IdentificacaoRps.Serie;
  gerador.OptanteSimples = primeira.OptanteSimplesNacional;
  // This replaces the key that PrepararGeradorDadosMsg took from the settings, so it has to run
  // after it. CTA keeps the issuer's configured key; the others take the one in the first RPS.
  gerador.ChaveAcessoPrefeitura =
      gerador.Provedor == proCTA ? g.Emitente.WebChaveAcesso : primeira.Prestador.ChaveAcesso;
  // The figures below go only to CONAM. Its note value repeats the sum of the services.
  if (gerador.Provedor != proCONAM) return;
  gerador.AliquotaSN = primeira.Servico.Valores.AliquotaSN;
  gerador.QtdTributos = taxas;
  gerador.ValorNota = servicos;
  gerador.ValorIss = iss;
  gerador.ValorIssRetido = issRetido;
  gerador.ValorTotalTributos = tributos;
  gerador.ExigibilidadeISS = primeira.Servico.ExigibilidadeISS;
  gerador.DataOptanteSimples = primeira.DataOptanteSimplesNacional;
}

// Namespace names are identifiers compared character by character and are not fetched, so changing
// one letter makes a different namespace and the receiver no longer recognises the elements.
constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kXsd = "http://www.w3.org/2001/XMLSchema";
constexpr const char* kDsig = "http://www.w3.org/2000/09/xmldsig#";
constexpr const char* kAbrasfV1 = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd";
constexpr const char* kAbrasfV2 = "http://www.abrasf.org.br/nfse.xsd";
constexpr const char* kSoapEncoding = "http://schemas.xmlsoap.org/soap/encoding/";
// The namespaces of the municipal systems' own request schemas, as their publishers write them.
constexpr const char* kNfeSP = "http://www.prefeitura.sp.gov.br/nfe";
constexpr const char* kEquiplanoEsnfs = "http://www.equiplano.com.br/esnfs";
constexpr const char* kEquiplanoEnfs = "http://www.equiplano.com.br/enfs";
constexpr const char* kNfseBlumenau = "http://nfse.blumenau.sc.gov.br";
// The host in these three names is part of the identifier the system expects; nothing connects to
// it.
constexpr const char* kDsfLote = "http://localhost:8080/WsNFe2/lote";
constexpr const char* kDsfTipos = "http://localhost:8080/WsNFe2/tp";
constexpr const char* kDsfSchemas = "http://localhost:8080/WsNFe2/xsd/";
constexpr const char* kIssNetCancelar =
    "http://www.issnetonline.com.br/webserviceabrasf/vsd/servico_cancelar_nfse_envio.xsd";
constexpr const char* kIssNetComplexos = "http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_complexos.xsd";
constexpr const char* kIssNetSimples = "http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_simples.xsd";
constexpr const char* kGinfesCancelar = "http://www.ginfes.com.br/servico_cancelar_nfse_envio";
constexpr const char* kGinfesTipos = "http://www.ginfes.com.br/tipos";

template <class E>
bool Entre(E p, std::initializer_list<E> lista) {
  return std::find(lista.begin(), lista.end(), p) != lista.end();
}

// Works on its own copy, so the caller's text stays as it was and calls can be nested.
std::string Substituido(std::string texto, std::string_view de, std::string_view para) {
  qv::text::TrocaTodos(texto, de, para);
  return texto;
}

std::string Aspas(const char* uri) { return std::string("\"") + uri + "\""; }

// The text after the first `inicio` up to, not including, the next `fim` (empty when either is missing).
std::string TrechoEntre(const std::string& texto, const std::string& inicio, const std::string& fim) {
  // Callers often pass a start tag without its ">", so the attributes come along: in <InfRps
  // Id="7">x</InfRps>, from "<InfRps" to "</InfRps>", the result is the text Id="7">x with its
  // leading blank. Neither marker is returned, so the caller has to write both again.
  const auto a = texto.find(inicio);
  if (a == std::string::npos) return {};
  const auto b = texto.find(fim, a + inicio.size());
  if (b == std::string::npos) return {};
  return texto.substr(a + inicio.size(), b - a - inicio.size());
}

// What follows the end of a start tag whose name was already taken ("<a" cut): the element's content.
std::string DepoisDaAbertura(const std::string& resto) {
  // Drops the attributes left at the front of the text, up to the first ">". A text without ">"
  // gives an empty content.
  const auto gt = resto.find('>');
  return gt == std::string::npos ? std::string() : resto.substr(gt + 1);
}

// Takes out each occurrence of the standard declaration text, wherever it stands, since a
// declaration inside another document would make it malformed.
std::string SemDeclaracoes(std::string texto) { return Substituido(std::move(texto), qv::text::kDeclaracaoXml, ""); }

// A message sent as text inside the envelope: its own escaped characters ("&amp;" of a name) are escaped
// once more, or the service would read a bare "&" back and refuse the whole message as malformed.
std::string EscapaTags(std::string texto) {
  // The ampersand has to go first; done last, it would escape the "&" of the "&lt;" and "&gt;"
  // just written. A name written "A &amp; B" becomes "A &amp;amp; B" and reads back as it was.
  qv::text::TrocaTodos(texto, "&", "&amp;");
  qv::text::TrocaTodos(texto, "<", "&lt;");
  qv::text::TrocaTodos(texto, ">", "&gt;");
  return texto;
}

// Returns a declaration up to and including its opening quote; the caller adds the name and the
// closing quote. An empty prefix declares the default namespace, and "ns3:" gives the start of
// xmlns:ns3.
std::string CabecaDeclaracao(const std::string& prefixo) {
  if (prefixo.empty()) return "xmlns=\"";
  return "xmlns:" + Substituido(prefixo, ":", "") + "=\"";
}

}  // namespace

TNFSeWebService::TNFSeWebService(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas)
    : TDFeWebService(AOwner), FNFSe(AOwner), FConfiguracoes(AOwner.Configuracoes()), FNotas(ANotas) {}

// Destroying FRetornoNFSe needs the full definition of TRetornoNFSe, which this file includes.
TNFSeWebService::~TNFSeWebService() = default;

// Also frees the last answer that was read, so references to its notes must not be kept across
// this call.
void TNFSeWebService::Clear() {
  TDFeWebService::Clear();
  aMsg.clear();
  DataRecebimento = 0;
  FRetornoNFSe.reset();
}

// SOAP 1.2 has its own media type, while 1.1 uses text/xml. An empty version stands for plain XML
// without SOAP; any value other than "1.2" is treated as 1.1.
std::string TNFSeWebService::MimeTypeDaVersaoSoap(const std::string& versaoSoap) {
  if (versaoSoap.empty()) return "application/xml";
  return versaoSoap == "1.2" ? "application/soap+xml" : "text/xml";
}

// Provedor is read from the settings before the rest, since the later steps choose by it.
void TNFSeWebService::PrepararServico() {
  TGeralConfNFSe& g = FConfiguracoes.Geral();
  Provedor = g.Provedor();
  TDFeWebService::PrepararServico();
  // IPM and Centi replace this type in DefinirEnvelopeSoap, where their body is not SOAP.
  MimeType = MimeTypeDaVersaoSoap(g.ConfigGeral().VersaoSoap);
  FNFSe.SSL().SetUseCertificateHTTP(g.ConfigGeral().UseCertificateHTTP);
  // Only these two carry the issuer's access key in the authorization header.
  if (Entre(Provedor, {proIPM, proGiap})) AuthorizationHeader = g.Emitente.WebChaveAcesso;
  FNFSe.SetStatus(Status);
}

// The address is looked up by Layout, so Layout must be right before this runs. The version that
// comes with it stays in a local and is not used.
void TNFSeWebService::DefinirURL() {
  URL.clear();
  double versao = 0;
  FNFSe.LerServicoDeParams(Layout, versao, URL);
  VersaoServico = "0.00";
}

// Fills the placeholders of a SoapAction that must already be set; a derived service assigns it
// first and then calls this, as TNFSeLoteRPS does.
void TNFSeWebService::DefinirServicoEAction() {
  TGeralConfNFSe& g = FConfiguracoes.Geral();
  const bool hom = FConfiguracoes.WebServices().Ambiente == dfeConversao::taHomologacao;
  qv::text::TrocaTodos(SoapAction, "%NomeURL_HP%", hom ? g.xNomeURL_H() : g.xNomeURL_P());
  if (Provedor == proActcon) qv::text::TrocaTodos(SoapAction, "%Ambiente%", hom ? "homologacao" : "nfseserv");
  // In production these versions have two path names: municipality 3167202 uses "nfse" and the
  // others "nfseserv". In test they share "homologacao".
  if (Entre(Provedor, {proActconv202, proActconv204}))
    qv::text::TrocaTodos(SoapAction, "%Ambiente%",
                         hom                              ? "homologacao"
                         : g.CodigoMunicipio() == 3167202 ? "nfse"
                                                          : "nfseserv");
}

void TNFSeWebService::FinalizarServico() { FNFSe.SetStatus(stNFSeIdle); }

// Loads the provider's namespaces, prefixes and password block for one message. CopiarEnvelope
// must run before it, because the choice of NameSpaceDad reads xsdServico, and the RPS must be
// added after it, because it empties vNotas.
void TNFSeWebService::PrepararDadosMsg(bool IncluiEncodingCab) {
  TGeralConfNFSe& g = FConfiguracoes.Geral();
  const bool hom = FConfiguracoes.WebServices().Ambiente == dfeConversao::taHomologacao;
  vNotas.clear();
  URI.clear();
  URISig.clear();
  URIRef.clear();
  FConfiguracoes.WebServices().QuebradeLinha = g.ConfigGeral().QuebradeLinha;

  NameSpace = g.ConfigXML().NameSpace;
  if (Entre(Provedor, {proActcon, proActconv202}))
    qv::text::TrocaTodos(NameSpace, "%Ambiente%", hom ? "homologacao" : "nfseserv");
  if (NameSpace.find("%NomeURL_HP%") != std::string::npos) {
    if (hom) {
      qv::text::TrocaTodos(NameSpace, "%NomeURL_HP%", g.xNomeURL_H());
      if (Entre(Provedor, {proActcon, proActconv202, proActconv204})) {
        // The test system differs from production in the host name for this municipality and in a
        // path segment for the others, so a different piece of the name is replaced.
        if (g.CodigoMunicipio() == 3167202)
          qv::text::TrocaTodos(NameSpace, "//nfse", "//homologacao");
        else
          qv::text::TrocaTodos(NameSpace, "/nfseserv/", "/homologacao/");
      }
    } else {
      qv::text::TrocaTodos(NameSpace, "%NomeURL_HP%", g.xNomeURL_P());
    }
  }

  VersaoXML = g.ConfigXML().VersaoXML;
  bool ok = false;
  // The version read here decides between the two sets of branches in IncluirRps and
  // IncluirRpsAssinado.
  VersaoNFSe = pnfsConversao::StrToVersaoNFSe(ok, VersaoXML);
  DefTipos = g.ConfigSchemas().DefTipos;
  Cabecalho = g.ConfigSchemas().Cabecalho;
  Prefixo2 = g.ConfigGeral().Prefixo2;
  Prefixo3 = g.ConfigGeral().Prefixo3;
  Prefixo4 = g.ConfigGeral().Prefixo4;
  CabMsg = g.ConfigEnvelope().CabecalhoMsg;
  const std::string h2 = CabecaDeclaracao(Prefixo2), h3 = CabecaDeclaracao(Prefixo3), h4 = CabecaDeclaracao(Prefixo4);
  if (IncluiEncodingCab) CabMsg = std::string(qv::text::kDeclaracaoXml) + CabMsg;
  // Avoids a doubled slash when a schema name is appended: "a/b" gets "/" and "a/b/" gets nothing.
  // Further down, an empty Separador also tells that the namespace ends in a slash.
  Separador = !NameSpace.empty() && NameSpace.back() == '/' ? "" : "/";
  // In both cases the value ends in ">", so it closes the start tag it is placed in, with or
  // without a declaration.
  NameSpaceCab = Cabecalho.empty() ? std::string(">") : " " + h2 + NameSpace + Separador + Cabecalho + "\">";
  // This is the usual namespace for the signature; two cases below replace it.
  FNFSe.SSL().SetNameSpaceURI(NameSpace);

  // The common case, the namespace alone under Prefixo3; most branches start from it and add their
  // own declarations.
  const std::string curta = h3 + NameSpace + "\"";
  NameSpaceDad.clear();
  // A service without a schema name declares no main namespace, and NameSpaceDad stays empty here.
  if (!xsdServico.empty()) {
    if (Entre(Provedor, {proWebISS, proWebISSv2, proInfisc, proInfiscv11, proSMARAPD, proGiap})) {
      NameSpaceDad = curta;
    } else if (Provedor == proGovBR) {
      NameSpaceDad = std::string("xmlns:ns2=") + Aspas(kDsig) + " xmlns:ns3=" + Aspas(kAbrasfV1);
    } else if (Provedor == proSigep) {
      NameSpaceDad = std::string("xsi:schemaLocation=\"") + kAbrasfV2 + " nfse-v2.xsd\" xmlns:xsi=" + Aspas(kXsi) +
                     " " + h3 + NameSpace + "\" xmlns:ds=" + Aspas(kDsig);
    } else if (Provedor == proTiplanv2) {
      NameSpaceDad = curta + " xmlns:xsd=" + Aspas(kXsd) + " xmlns:xsi=" + Aspas(kXsi);
    } else if (Provedor == proWebFisco) {
      NameSpaceDad = curta + " xmlns:enc=" + Aspas(kSoapEncoding);
    } else if (Entre(Provedor, {proIssDSF, proSiat})) {
      // The value of schemaLocation is a pair, the namespace and then the schema's place,
      // separated by a blank.
      NameSpaceDad = curta + " xmlns:tipos=" + Aspas(kDsfTipos) + " xmlns:xsi=" + Aspas(kXsi) +
                     " xsi:schemaLocation=\"" + kDsfLote + " " + kDsfSchemas + xsdServico + "\"";
    } else if (Provedor == proEL) {
      const std::string esquema = NameSpace + Separador + xsdServico;
      NameSpaceDad = "xmlns=\"" + esquema + "\" xmlns:xsi=" + Aspas(kXsi) + " xmlns:xsd=" + Aspas(kXsd) +
                     " xsi:schemaLocation=\"" + esquema + " " + xsdServico + " \"";
    } else if (Provedor == proNFSeBrasil) {
      // No request is defined for this provider here, so preparation ends with an exception.
      GerarException("TNFSeWebService.PrepararDadosMsg, não implementado para o provedor " + g.xProvedor());
    } else if (!Separador.empty()) {
      // A namespace that does not end in a slash is complete as it stands and is declared without
      // the schema's name.
      NameSpaceDad = curta;
    } else {
      // A namespace ending in a slash is completed by the schema's file name: "a/b/" with
      // "envio.xsd" becomes "a/b/envio.xsd". The signature must be given the same full name as the
      // message declares, so it is set again.
      NameSpaceDad = h3 + NameSpace + xsdServico + "\"";
      FNFSe.SSL().SetNameSpaceURI(NameSpace + xsdServico);
    }
    // For this municipality the signature gets no namespace at all, unless the provider is one of
    // those listed. It comes after the branches so that it overrides what they set.
    if (g.CodigoMunicipio() == 1302603 && !Entre(Provedor, {proWebISS, proWebISSv2, proInfisc, proInfiscv11, proSMARAPD,
                                                            proGiap, proGovBR, proSigep, proTiplanv2, proWebFisco}))
      FNFSe.SSL().SetNameSpaceURI("");
  }
  // The types have a schema of their own, declared under Prefixo4 beside the main one.
  if (!DefTipos.empty()) NameSpaceDad += " " + h4 + NameSpace + Separador + DefTipos + "\"";
  // The leading blank lets MontarTagIeTagF join this directly to the tag's name, and an empty
  // value then adds nothing.
  if (!NameSpaceDad.empty()) NameSpaceDad = " " + NameSpaceDad;
  DadosSenha = MontarDadosSenha(g.ConfigGeral().DadosSenha);
}

// Fills the placeholders of the provider's password block and stops with an exception when a
// credential that this provider needs is missing. The issuer's own user and password come first,
// trimmed; the general ones serve when those are blank.
std::string TNFSeWebService::MontarDadosSenha(std::string modelo) {
  TGeralConfNFSe& g = FConfiguracoes.Geral();
  auto exige = [&](const char* propriedade) {
    GerarException("O provedor " + g.xProvedor() + " necessita que a propriedade: Configuracoes.Geral.Emitente." +
                   propriedade + " seja informada.");
  };
  std::string usuario(qv::text::Apara(g.Emitente.WebUser));
  if (usuario.empty()) usuario = qv::text::Apara(g.UserWeb);
  std::string senha(qv::text::Apara(g.Emitente.WebSenha));
  if (senha.empty()) senha = qv::text::Apara(g.SenhaWeb);
  // A provider outside this list may have no user: its placeholder is then replaced by nothing.
  if (usuario.empty() && Entre(Provedor, {proSimplISS, proSaatri, proFiorilli, proEL, proNFSeBrasil, proCONAM,
                                          proSMARAPD, proSafeWeb, proIPM}))
    exige("WebUser");
  qv::text::TrocaTodos(modelo, "%Usuario%", usuario);
  // A shorter list than the user's: NFSeBrasil and SafeWeb must have a user but may go without a
  // password.
  if (senha.empty() && Entre(Provedor, {proSimplISS, proSaatri, proFiorilli, proEL, proCONAM, proSMARAPD, proIPM}))
    exige("WebSenha");
  // The password lands inside XML: escaped for every system, as the SHA-1 digest for SMARAPD.
  std::string valorSenha = dfeAuxiliar::EscaparXML(senha);
  // The digest is taken over the password as typed, not over its escaped form; otherwise a
  // password containing "&" would give another hash. Base64 has no character that XML needs
  // escaped.
  if (Provedor == proSMARAPD)
    valorSenha = FNFSe.SSL().CalcHash(senha, DFeUtil::dgstSHA1, TSSLHashOutput::outBase64);
  qv::text::TrocaTodos(modelo, "%Senha%", valorSenha);
  // DataSmart expects the name of its database here, one per environment; the others get the
  // municipality's numeric code.
  qv::text::TrocaTodos(
      modelo, "%Municipio%",
      Provedor == proDataSmart
          ? (FConfiguracoes.WebServices().Ambiente == dfeConversao::taHomologacao ? g.Banco_H() : g.Banco_P())
          : std::to_string(g.CodigoMunicipio()));
  if (Provedor == proNFSeBrasil && g.Emitente.WebChaveAcesso.empty()) exige("WebChaveAcesso");
  qv::text::TrocaTodos(modelo, "%WebChaveAcesso%", dfeAuxiliar::EscaparXML(g.Emitente.WebChaveAcesso));
  // The configured extra parameters come last, so one named like a placeholder above finds it
  // already filled. Each value is escaped because it lands inside XML.
  for (int i = 0; i < g.Emitente.DadosSenhaParams.Count(); ++i) {
    const TDadosSenhaParamsCollectionItem& p = g.Emitente.DadosSenhaParams.Items(i);
    qv::text::TrocaTodos(modelo, "%" + p.Param + "%", dfeAuxiliar::EscaparXML(p.Conteudo));
  }
  return modelo;
}

// Checks the issuer's settings without preparing a request: both calls are made for the exceptions
// they raise, and what they build is thrown away. Provedor is set here because PrepararServico may
// not have run.
void TNFSeWebService::ConferirEmitente() {
  Provedor = FConfiguracoes.Geral().Provedor();
  MontarDadosSenha(FConfiguracoes.Geral().ConfigGeral().DadosSenha);
  TNFSeG g;
  PrepararGeradorDadosMsg(g);
}

// Takes from the signed RPS the stretch from the group's opening to the end of its signature, and
// writes the opening, the "</Signature>" and the closing tags around it again. Whatever follows
// the signature inside the RPS is left behind, so the signature has to be the last thing needed.
// PrepararDadosMsg must have set Prefixo4 and VersaoNFSe.
void TNFSeWebService::IncluirRpsAssinado(const std::string& xml) {
  const std::string& p4 = Prefixo4;
  const std::string fimAss = "</Signature>";
  auto apos = [&](const std::string& inicio) { return TrechoEntre(xml, inicio, fimAss); };
  if (VersaoNFSe == ve200) {
    if (Entre(Provedor, {profintelISS, proSimplISSv2, proSmarAPDv23}))
      vNotas += "<" + p4 + "Rps" + apos("<" + p4 + "Rps") + fimAss + "</" + p4 + "Rps>";
    else if (Provedor == ProTecnos)
      vNotas += "<" + p4 + "Rps><" + p4 + "tcDeclaracaoPrestacaoServico" +
                apos("<" + p4 + "tcDeclaracaoPrestacaoServico") + fimAss + "</" + p4 +
                "tcDeclaracaoPrestacaoServico></" + p4 + "Rps>";
    else if (Provedor == proFriburgo)
      vNotas += "<" + p4 + "Rps><" + p4 + "InfDeclaracaoPrestacaoServico Id=\"" +
                TrechoEntre(xml, "<Numero>", "</Numero>") + "\"" + apos("<" + p4 + "InfDeclaracaoPrestacaoServico") +
                fimAss + "</" + p4 + "Rps>";
    else
      vNotas += "<" + p4 + "Rps><" + p4 + "InfDeclaracaoPrestacaoServico" +
                apos("<" + p4 + "InfDeclaracaoPrestacaoServico") + fimAss + "</" + p4 + "Rps>";
    return;
  }
  // The layouts before version 2.00. SMARAPD, IPM and Giap take the document whole and replace
  // vNotas instead of adding to it, so their message carries a single RPS.
  if (Provedor == proEgoverneISS)
    vNotas += "<rgm:NotaFiscal" + apos("<rgm:NotaFiscal") + fimAss + "</rgm:NotaFiscal>";
  else if (Entre(Provedor, {proSMARAPD, proIPM, proGiap}))
    vNotas = xml;
  else if (Provedor == proGeisWeb)
    vNotas += "<" + p4 + "Rps" + apos("<" + p4 + "Rps") + fimAss + "</" + p4 + "Rps>";
  else
    vNotas += "<" + p4 + "Rps><" + p4 + "InfRps" + apos("<" + p4 + "InfRps") + fimAss + "</" + p4 + "Rps>";
}

// The unsigned counterpart of IncluirRpsAssinado: cuts the group each provider wants out of the
// writer's document and appends it to vNotas. Cutting by the group's own tags leaves the XML
// declaration and the outer tags behind, which would be malformed or doubled inside a batch.
void TNFSeWebService::IncluirRps(const std::string& xml) {
  const std::string& p4 = Prefixo4;
  auto grupo = [&](const std::string& abre, const std::string& fecha) { return TrechoEntre(xml, abre, fecha); };
  // Here the closing tag is the end marker, so it is cut away with the search and has to be
  // written back by hand.
  if (VersaoNFSe == ve200) {
    const std::string inf = "InfDeclaracaoPrestacaoServico";
    if (Provedor == ProTecnos)
      vNotas += "<" + p4 + "Rps><" + p4 + "tcDeclaracaoPrestacaoServico" +
                grupo("<" + p4 + "tcDeclaracaoPrestacaoServico", "</" + p4 + "tcDeclaracaoPrestacaoServico>") + "</" +
                p4 + "tcDeclaracaoPrestacaoServico></" + p4 + "Rps>";
    else if (Entre(Provedor, {proCONAM, proGiap}))
      vNotas += xml;
    else if (Provedor == proAgiliv2)
      vNotas += "<" + p4 + "DeclaracaoPrestacaoServico" + grupo("<" + p4 + inf, "</" + p4 + inf + ">") + "</" + p4 +
                "DeclaracaoPrestacaoServico>";
    else if (Provedor == proSigep)
      vNotas += "<" + p4 + "credenciais>" + grupo("<" + p4 + "credenciais>", "</" + p4 + inf + ">") + "</" + p4 + inf +
                "></" + p4 + "Rps>";
    else
      vNotas += "<" + p4 + "Rps><" + p4 + inf + grupo("<" + p4 + inf, "</" + p4 + inf + ">") + "</" + p4 + inf + "></" +
                p4 + "Rps>";
    return;
  }
  // The usual branch searches up to "</Rps>", so the end of InfRps comes with the content and is
  // not added again: <InfRps Id="1">x</InfRps></Rps> gives back the whole of it inside a new Rps.
  // For São Paulo, Blumenau and CTA, the empty xmlns keeps the RPS out of the batch's default
  // namespace. The branches that assign carry one RPS only.
  if (Entre(Provedor, {proIssDSF, proEquiplano, proAssessorPublico, proSiat}))
    vNotas += SemDeclaracoes(xml);
  else if (Provedor == proAgili)
    vNotas += "<" + p4 + "DeclaracaoPrestacaoServico" +
              grupo("<" + p4 + "InfDeclaracaoPrestacaoServico", "</" + p4 + "InfDeclaracaoPrestacaoServico>") + "</" +
              p4 + "DeclaracaoPrestacaoServico>";
  else if (Entre(Provedor, {proEL, proGeisWeb}))
    vNotas += xml;
  else if (Provedor == proGoverna)
    // The writer's RPS comes in a batch of its own: the batch takes its Rps alone.
    vNotas += "<" + p4 + "Rps>" + grupo("<" + p4 + "Rps>", "</" + p4 + "Rps>") + "</" + p4 + "Rps>";
  else if (Provedor == proEgoverneISS)
    // The note's own declarations stay behind: the request declares the contract's namespaces around it.
    vNotas += "<rgm:NotaFiscal>" + DepoisDaAbertura(grupo("<rgm:NotaFiscal", "</rgm:NotaFiscal>")) + "</rgm:NotaFiscal>";
  else if (Entre(Provedor, {proInfisc, proInfiscv11}))
    vNotas += "<NFS-e" + grupo("<NFS-e", "</NFS-e>") + "</NFS-e>";
  else if (Provedor == proNFSeBrasil)
    vNotas +=
        "<Rps>" + Substituido(Substituido(Substituido(xml, "</Rps>", ""), "<Rps>", ""), "<InfRps>", "") + "</Rps>";
  else if (Entre(Provedor, {proSP, proNotaBlu, proCTA}))
    vNotas += "<RPS xmlns=\"\"" + grupo("<RPS", "</RPS>") + "</RPS>";
  else if (Entre(Provedor, {proSMARAPD, proIPM, proLencois, proSigIss, proWebFisco}))
    vNotas = xml;
  else
    vNotas += "<" + p4 + "Rps><" + p4 + "InfRps" + grupo("<" + p4 + "InfRps", "</Rps>") + "</" + p4 + "Rps>";
}

// Decides the text that opens and closes the request around the generated message, by service and
// provider. TagGrupo must already have its prefix and NameSpaceDad its leading blank. Opening and
// closing are chosen separately, so a change to one list has to be checked against the other.
void TNFSeWebService::MontarTagIeTagF() {
  const std::string& G = TagGrupo;
  const std::string& D = NameSpaceDad;
  const std::string full = "<" + G + D + ">", bare = "<" + G + ">", close = "</" + G + ">";
  // This one municipality of Abaco takes its tags without a namespace, so the test is made before
  // the provider lists.
  const bool abaco1302603 = Provedor == proAbaco && FConfiguracoes.Geral().CodigoMunicipio() == 1302603;
  // Equiplano's requests name their own schema beside its namespaces.
  auto equiplano = [&](const char* esquema) {
    return "<" + G + " xmlns:es=" + Aspas(kEquiplanoEsnfs) + " xmlns:xsi=" + Aspas(kXsi) + " xsi:schemaLocation=\"" +
           kEquiplanoEnfs + " " + esquema + "\">";
  };
  // The opening of the batch query, which the other queries of São Paulo, SJP and Agili repeat.
  auto consultaLote = [&]() -> std::string {
    // Only SJP puts an Id in the opening itself.
    if (Provedor == proSJP) return "<" + G + D + " Id=\"consultar\">";
    if (Provedor == proSP) return "<" + G + " xmlns=" + Aspas(kNfeSP) + ">";
    if (Provedor == proNotaBlu) return "<" + G + " xmlns=" + Aspas(kNfseBlumenau) + " xmlns:xsi=" + Aspas(kXsi) + ">";
    if (Provedor == proAgili)
      return full + "<UnidadeGestora>" + qv::text::SoDigitos(FConfiguracoes.Geral().CNPJPrefeitura) +
             "</UnidadeGestora>";
    return full;
  };
  // These providers get neither an opening nor a closing tag in the queries.
  const std::initializer_list<TnfseProvedor> semGrupoConsulta = {proFISSLex, proSMARAPD, proIPM, proGiap,
                                                                 proAssessorPublico};
  // The ordinary case: the group with its namespaces. The cases below change it only for the
  // providers that differ, so a provider named nowhere gets this.
  TagI = full;
  TagF = close;
  switch (Layout) {
    case LayNfseRecepcaoLote:
      if (abaco1302603 || Entre(Provedor, {proSimplISS, proFISSLex, proEL, proCONAM, proGiap, proDSFv2}))
        TagI = bare;
      else if (Entre(Provedor,
                     {proInfisc, proGoverna, proInfiscv11, proSMARAPD, proIPM, proAssessorPublico, proSigIss}))
        TagI.clear();
      else if (Provedor == proSaatri)
        TagI = "<" + G + D + " xmlns:xsi=" + Aspas(kXsi) + " xmlns:xsd=" + Aspas(kXsd) + ">";
      else if (Provedor == proABase)
        TagI = "<" + G + D + " xmlns:xsi=" + Aspas(kXsi) + ">";
      else if (Provedor == proCTA)
        TagI = "<" + G + " xmlns:ns1=" + Aspas(kDsfLote) + " xmlns:tipos=" + Aspas(kDsfTipos) +
               " xmlns:xsi=" + Aspas(kXsi) + " xsi:schemaLocation=\"" + kDsfLote + " " + kDsfSchemas +
               "ReqEnvioLoteRPS.xsd\">";
      else if (Provedor == proEquiplano)
        TagI = equiplano("esRecepcionarLoteRpsEnvio_v01.xsd");
      // The same providers whose opening was cleared above lose their closing too, or the message
      // would end in a tag that was never opened.
      if (Entre(Provedor, {proInfisc, proGoverna, proInfiscv11, proSMARAPD, proIPM, proAssessorPublico, proSigIss}))
        TagF.clear();
      break;
    case LayNfseConsultaLote:
    case LayNfseConsultaNfseRps:
    case LayNfseConsultaSitLoteRps:
    case LayNfseConsultaNfse: {
      // The four queries share one case and differ only in which providers join each list, hence
      // the flags.
      const bool rps = Layout == LayNfseConsultaNfseRps, sit = Layout == LayNfseConsultaSitLoteRps,
                 nfse = Layout == LayNfseConsultaNfse;
      // Providers whose opening goes out without namespaces; the list grows with the kind of
      // query.
      std::vector<TnfseProvedor> bares = {proSimplISS, proEL};
      if (!nfse) bares.push_back(proTinus);
      if (Layout == LayNfseConsultaLote) bares.insert(bares.end(), {proTinus, proGeisWeb, proDSFv2});
      if (rps) bares.push_back(proDSFv2);
      if (sit) bares.insert(bares.end(), {proInfisc, proInfiscv11});
      if (nfse) bares.insert(bares.end(), {proInfisc, proTinus, proSP, proInfiscv11, proNotaBlu, proGeisWeb, proDSFv2});
      // Providers without any opening for this query.
      std::vector<TnfseProvedor> vazios(semGrupoConsulta);
      if (rps) vazios.insert(vazios.end(), {proGoverna, proSigIss});
      if (nfse) vazios.push_back(proSigIss);
      if (abaco1302603)
        TagI = bare;
      else if (std::find(bares.begin(), bares.end(), Provedor) != bares.end())
        TagI = bare;
      else if (std::find(vazios.begin(), vazios.end(), Provedor) != vazios.end())
        TagI.clear();
      else if (rps && Provedor == proDBSeller)
        TagI = "<ConsultarNfsePorRps>" + full;
      else if (Provedor == proEquiplano && !nfse)
        TagI = equiplano(rps ? "esConsultarNfsePorRpsEnvio_v01.xsd"
                             : sit ? "esConsultarSituacaoLoteRpsEnvio_v01.xsd" : "esConsultarLoteRpsEnvio_v01.xsd");
      else if (Entre(Provedor, {proSJP, proSP, proNotaBlu}) || (Layout == LayNfseConsultaLote && Provedor == proAgili))
        TagI = consultaLote();
      // Built with the same members as vazios, so opening and closing disappear together. A
      // provider added to one must be added to the other.
      std::vector<TnfseProvedor> semFim(semGrupoConsulta);
      if (rps) semFim.insert(semFim.end(), {proGoverna, proSigIss});
      if (nfse) semFim.push_back(proSigIss);
      if (std::find(semFim.begin(), semFim.end(), Provedor) != semFim.end()) TagF.clear();
      // Closes the extra element that DBSeller's opening put around the query by RPS.
      if (rps && Provedor == proDBSeller) TagF += "</ConsultarNfsePorRps>";
      break;
    }
    case LayNfseCancelaNfse: {
      // Collects the declarations of the cancellation apart from the tag, because they are kept in
      // NameSpaceCan below.
      std::string ns;
      if (Provedor == proISSNet) {
        ns = std::string(" xmlns:p1=") + Aspas(kIssNetCancelar) + " xmlns:tc=" + Aspas(kIssNetComplexos) +
             " xmlns:ts=" + Aspas(kIssNetSimples);
        // The prefix p1 is declared in this very tag and has to appear in the closing tag as well.
        TagI = "<p1:" + G + ns + ">";
        TagF = "</p1:" + G + ">";
      } else if (Provedor == proGINFES) {
        ns = std::string(" xmlns=") + Aspas(kGinfesCancelar) + " xmlns:ns4=" + Aspas(kGinfesTipos);
        TagI = "<" + G + ns + ">";
      } else if (abaco1302603 || Entre(Provedor, {proSimplISS, proEL, proInfisc, proTinus, proCONAM, proPronimv2,
                                                  proInfiscv11, proGeisWeb, proDSFv2})) {
        TagI = bare;
      } else if (Entre(Provedor, {proBetha, proGoverna, proSMARAPD, proIPM, proGiap, proAssessorPublico, proSigIss})) {
        TagI.clear();
      } else if (Provedor == proEquiplano) {
        TagI = equiplano("esCancelarNfseEnvio_v01.xsd");
      } else if (Entre(Provedor, {proAgili, proSP})) {
        TagI = consultaLote();
      } else if (Provedor == proDSFSJC) {
        const std::string v2 = "\"http:/www.abrasf.org.br/nfse.xsd\"";
        ns = " xmlns=" + v2 + " xmlns:ns3=" + v2 + " xmlns:ns4=" + v2;
        TagI = "<" + G + ns + ">";
      } else {
        ns = D;
        TagI = "<" + G + ns + ">";
      }
      // Done after the choice above, so that the outer element wraps whatever opening was picked;
      // its closing follows the same way.
      if (Provedor == proDBSeller) TagI = "<CancelarNfse>" + TagI;
      if (Entre(Provedor, {proBetha, proGoverna, proSMARAPD, proIPM, proGiap, proAssessorPublico, proSigIss}))
        TagF.clear();
      if (Provedor == proDBSeller) TagF += "</CancelarNfse>";
      // Stays empty for the providers whose tag was bare, absent, or built without filling ns.
      NameSpaceCan = ns;
      break;
    }
    case LayNfseGerar:
      if (Entre(Provedor, {proSimplISS, proEgoverneISS, proTinus, proDSFv2}))
        TagI = bare;
      else if (Entre(Provedor, {proSMARAPD, proIPM, proGiap, proAssessorPublico, proSigIss, proWebFisco, proLencois}))
        TagI.clear();
      if (Entre(Provedor, {proIPM, proAssessorPublico, proSigIss, proWebFisco})) TagF.clear();
      break;
    case LayNfseRecepcaoLoteSincrono:
      if (Provedor == proAssessorPublico) TagI.clear(), TagF.clear();
      if (Provedor == proDSFv2) TagI = bare;
      break;
    case LayNfseSubstituiNfse:
      if (Provedor == proAgili) {
        TagI = consultaLote();
      } else if (Entre(Provedor, {proSMARAPD, proIPM, proGiap, proAssessorPublico})) {
        TagI.clear(), TagF.clear();
      } else if (Provedor == proDSFv2) {
        TagI = bare;
        TagF = "</" + Prefixo3 + "SubstituicaoNfse>" + close;
      } else if (Provedor != proAgiliv2) {
        // The substitution is two elements deep, so the closing tags come in the reverse order:
        // the inner SubstituicaoNfse first and then the group.
        TagI = full + "<" + Prefixo3 + "SubstituicaoNfse>";
        TagF = "</" + Prefixo3 + "SubstituicaoNfse>" + close;
      }
      break;
    case LayNfseAbrirSessao:
    case LayNfseFecharSessao:
      // The session requests have no group around them; the message is the whole text.
      TagI.clear(), TagF.clear();
      break;
    case LayNfseConsultaURL:
      break;
  }
}

// Hands the generator everything it takes from the settings and from the preparation, and stops
// with an exception at the first missing datum of the issuer. In a real request it must follow
// PrepararDadosMsg, or the prefixes, version and namespaces it copies would be those of an earlier
// message.
void TNFSeWebService::PrepararGeradorDadosMsg(TNFSeG& g) {
  TGeralConfNFSe& c = FConfiguracoes.Geral();
  auto exige = [&](const char* propriedade) {
    GerarException("O provedor " + c.xProvedor() + " necessita que a propriedade: Configuracoes.Geral.Emitente." +
                   propriedade + " seja informada.");
  };
  g.Provedor = Provedor;
  g.VersaoNFSe = VersaoNFSe;
  g.Prefixo3 = Prefixo3;
  g.Prefixo4 = Prefixo4;
  g.NameSpaceDad = NameSpaceDad;
  g.VersaoXML = VersaoXML;
  g.CodMunicipio = c.CodigoMunicipio();
  g.Identificador = c.ConfigGeral().Identificador;
  g.VersaoDados = c.ConfigXML().VersaoDados;
  g.IdCanc = URI;
  g.SetCNPJPrefeitura(c.CNPJPrefeitura);
  if (c.Emitente.CNPJ.empty()) GerarException("O CNPJ não informado em: Configuracoes.Geral.Emitente.CNPJ");
  g.SetCNPJ(c.Emitente.CNPJ);
  // Betha's two versions are the only ones that may go without a municipal registration.
  if (c.Emitente.InscMun.empty() && !Entre(Provedor, {proBetha, proBethav2}))
    GerarException("A I.M. não informada em: Configuracoes.Geral.Emitente.InscMun");
  g.IM = c.Emitente.InscMun;
  if (c.Emitente.RazSocial.empty())
    GerarException("A Razão Social não informada em: Configuracoes.Geral.Emitente.RazSocial");
  g.RazaoSocial = c.Emitente.RazSocial;
  // The same order as in MontarDadosSenha, the issuer's user before the general one, so that the
  // message and the password block name the same user.
  g.UserWeb = qv::text::Apara(c.Emitente.WebUser);
  if (g.UserWeb.empty()) g.UserWeb = qv::text::Apara(c.UserWeb);
  if (g.UserWeb.empty() && Provedor == proCONAM) exige("WebUser");
  g.SenhaWeb = qv::text::Apara(c.Emitente.WebSenha);
  if (g.SenhaWeb.empty()) g.SenhaWeb = qv::text::Apara(c.SenhaWeb);
  // This list covers the providers whose message itself carries the password, so it differs from
  // the one in MontarDadosSenha.
  if (g.SenhaWeb.empty() && Entre(Provedor, {proISSDigital, proEL, proCONAM})) exige("WebSenha");
  g.FraseSecreta = qv::text::Apara(c.Emitente.WebFraseSecr);
  if (g.FraseSecreta.empty() && Provedor == proISSDigital) exige("WebFraseSecr");
  g.ChaveAcessoPrefeitura = c.Emitente.WebChaveAcesso;
  // In a batch with RPS, TotaisDoLote may later replace this key, but the check is made here on
  // the configured one.
  if (g.ChaveAcessoPrefeitura.empty() &&
      Entre(Provedor, {proAgili, proGoverna, proAgiliv2, proCTA, proAsten, proGiap, proiiBrasilv2, proAEG}))
    exige("WebChaveAcesso");
  g.Key = c.Key;
  g.Auth = c.Auth;
  g.RequestId = c.RequestId;
  g.Resposta = c.Resposta;
}

// Works out where the signature of a message goes: the path to its node, the namespace declaration
// that path needs, and the signature's identifier. All three are emptied first, so a service or
// provider that needs none leaves them empty. It reads DadosMsg and has to run after the message
// is assembled.
void TNFSeWebService::PrepararAssinaturaLote(const std::string& tag) {
  TGeralConfNFSe& g = FConfiguracoes.Geral();
  xSignatureNode.clear();
  xDSIGNSLote.clear();
  xIdSignature.clear();
  // The prefixes are removed from the text of a tag, so a "<" is put in front for the call and
  // taken off again afterwards.
  std::string nome = pnfsConversao::RemoverPrefixosDoProvedor("<" + tag, Provedor);
  if (!nome.empty() && nome.front() == '<') nome.erase(0, 1);
  const std::string& id = g.ConfigGeral().Identificador;
  if (Entre(Layout, {LayNfseConsultaLote, LayNfseConsultaNfseRps, LayNfseConsultaSitLoteRps, LayNfseConsultaNfse})) {
    // The attribute's closing quote is not part of the value, here and in the other case below.
    xIdSignature = " " + id + "=\"consultar";
    return;
  }
  // Of the remaining services, only the ones that send RPS go on, and then only when the settings
  // ask for signed RPS.
  if (Layout != LayNfseRecepcaoLote && Layout != LayNfseGerar && Layout != LayNfseRecepcaoLoteSincrono) return;
  if (!g.ConfigAssinar().RPS && !g.ConfigAssinar().RpsGerar) return;
  // PrepararDadosMsg empties URI, so this holds only when it was filled afterwards. The signature
  // is then found by its identifier and no namespace is needed for the path.
  if (!URI.empty()) {
    if (Entre(Provedor, {proAbaco, proBetha, proRecife, proRJ, proPublica, proFISSLex, proIssCuritiba})) return;
    xSignatureNode = ".//ds:Signature[@" + id + "=\"AssLote_" + URI + "\"]";
    xIdSignature = " " + id + "=\"AssLote_" + URI;
    return;
  }
  // In XPath a name without a prefix means an element in no namespace, so a message with a default
  // namespace needs a prefix made up for the search. With no Prefixo3, "ds1" is that prefix.
  const std::string prefixo = Prefixo3.empty() ? "ds1:" : Prefixo3;
  const std::string semDois = Substituido(prefixo, ":", "");
  const std::string declaracao = Prefixo3.empty() ? " xmlns=\"" : " xmlns:" + semDois + "=\"";
  std::size_t inicio = std::string::npos;
  if (Entre(Provedor, {proInfisc, proInfiscv11})) {
    xSignatureNode = ".//ds:Signature";
    const auto p = DadosMsg.find(nome);
    if (p != std::string::npos) inicio = p + (nome + declaracao).size();
  } else {
    xSignatureNode = ".//" + prefixo + nome + "/ds:Signature";
    const auto p = DadosMsg.find(nome + declaracao);
    // The position found is that of the quote that opens the namespace's name, the last character
    // of the declaration's start.
    if (p != std::string::npos) inicio = p + (nome + declaracao).size() - 1;
  }
  // The first quote followed by ">" ends the first start tag that closes this way. With
  // xmlns="uri"> the piece cut below is "uri" with both quotes, and it becomes the value of the
  // made-up prefix's declaration.
  const auto fim = DadosMsg.find("\">");
  if (Entre(Provedor, {proIssDSF, proSiat}))
    xDSIGNSLote = "xmlns:" + semDois + "=\"" + std::string(qv::text::Apara(NameSpace)) + "\"";
  else if (inicio != std::string::npos && fim != std::string::npos && fim >= inicio)
    xDSIGNSLote = "xmlns:" + semDois + "=" + DadosMsg.substr(inicio, fim - inicio + 1);
  if (Provedor == proSigep) xDSIGNSLote = "xmlns:ds=";
}

void TNFSeWebService::AjustarDeclaracaoDadosMsg(bool IncluiEncodingDados) {
  // All declarations are removed before one is put in front, so the message ends up with one at
  // its start or with none, whatever the generator and the RPS brought along.
  DadosMsg = SemDeclaracoes(DadosMsg);
  if (IncluiEncodingDados) DadosMsg = std::string(qv::text::kDeclaracaoXml) + DadosMsg;
}

// Turns DadosMsg into the body that is sent. IPM gets a multipart form and Centi a JSON object,
// and both set their own MimeType and return early; the others fill the placeholders of the
// provider's envelope.
void TNFSeWebService::DefinirEnvelopeSoap() {
  TGeralConfNFSe& g = FConfiguracoes.Geral();
  const bool hom = FConfiguracoes.WebServices().Ambiente == dfeConversao::taHomologacao;
  if (Provedor == proIPM) {
    std::string usuario(qv::text::Apara(g.Emitente.WebUser));
    if (usuario.empty()) usuario = qv::text::Apara(g.UserWeb);
    std::string senha(qv::text::Apara(g.Emitente.WebSenha));
    if (senha.empty()) senha = qv::text::Apara(g.SenhaWeb);
    if (usuario.empty())
      GerarException(
          "O provedor IPM necessita que a propriedade: Configuracoes.Geral.Emitente.WebUser seja informada.");
    if (senha.empty())
      GerarException(
          "O provedor IPM necessita que a propriedade: Configuracoes.Geral.Emitente.WebSenha seja informada.");
    // The boundary must not occur in any part, so it begins with eight random hexadecimal digits
    // that change with every request.
    std::random_device rd;
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08X",
                  static_cast<unsigned>(std::uniform_int_distribution<int>(0, 2147483646)(rd)));
    const std::string limite = std::string(hex) + "_Synapse_boundary";
    // Each part starts with two dashes and the boundary, and its lines end in CR LF, as multipart
    // bodies require. An empty line has to separate the headers from the content, which is why the
    // callers add another line end.
    auto parte = [&](const std::string& nome, const std::string& extra) {
      return "--" + limite + "\r\nContent-Disposition: form-data; name=\"" + nome + "\"" + extra + "\r\n";
    };
    std::string corpo = DadosEnvelope;
    corpo += parte("login", "") + "\r\n" + usuario + "\r\n";
    corpo += parte("senha", "") + "\r\n" + senha + "\r\n";
    corpo += parte("f1", "; filename=\"" + GerarPrefixoArquivo() + "-" + ArqEnv + ".xml\"") +
             "Content-Type: text/xml\r\n\r\n" + DadosMsg + "\r\n";
    // The two dashes after the boundary mark the end of the form; without them the receiver would
    // wait for another part.
    corpo += "--" + limite + "--\r\n";
    // The header must quote the very boundary used in the body, or the parts cannot be told apart.
    MimeType = "multipart/form-data; boundary=\"" + limite + "\"";
    EnvelopeSoap = corpo;
    return;
  }
  if (Provedor == proCenti) {
    MimeType = "application/json";
    // XML accepts either kind of quote around an attribute, so turning them into apostrophes
    // spares the JSON text its escapes.
    std::string dados = Substituido(Substituido(Substituido(DadosMsg, "\"", "'"), "\n", ""), "\r", "");
    // The members in the provider's order; the values escaped as JSON strings.
    EnvelopeSoap = "{\"xml\": " + nlohmann::json(dados).dump() + ", \"usuario\": " + nlohmann::json(g.UserWeb).dump() +
                   ", \"senha\": " + nlohmann::json(g.SenhaWeb).dump() + "}";
    return;
  }
  const std::string ns = hom ? g.ConfigNameSpace().Homologacao : g.ConfigNameSpace().Producao;
  std::string cab = CabMsg;
  // The password block goes in before the header is escaped, so that it is escaped along with it.
  if (Entre(Provedor, {proSafeWeb, proTcheInfov2})) qv::text::TrocaTodos(cab, "%SenhaMsg%", DadosSenha);
  // A header sent as text is escaped before the remaining placeholders are filled; the namespaces
  // and versions put in afterwards are not escaped.
  if (FCabecalhoStr) cab = EscapaTags(cab);
  qv::text::TrocaTodos(cab, "%NameSpace%", ns);
  qv::text::TrocaTodos(cab, "%NameSpaceXML%", NameSpace);
  qv::text::TrocaTodos(cab, "%VersaoAtrib%", g.ConfigXML().VersaoAtrib);
  qv::text::TrocaTodos(cab, "%VersaoDados%", g.ConfigXML().VersaoDados);
  std::string dados = DadosMsg;
  // The cancellation of GINFES goes as text whatever the envelope's setting says.
  if (FDadosStr || (Provedor == proGINFES && Layout == LayNfseCancelaNfse)) dados = EscapaTags(dados);
  // Both versions of Pronim take the message without the default ABRASF namespace, each with its
  // own name. The search needs the quotes unescaped, and EscapaTags leaves quotes alone, so it
  // works after it too.
  if (Provedor == proPronim) qv::text::TrocaTodos(dados, std::string(" xmlns=\"") + kAbrasfV1 + "\"", "");
  if (Provedor == proPronimv2) qv::text::TrocaTodos(dados, std::string(" xmlns=\"") + kAbrasfV2 + "\"", "");
  std::string env = DadosEnvelope;
  // The message goes in after the password, the namespace and the header, so such a marker inside
  // an RPS text is left alone. The replacements after it run over the message as well.
  qv::text::TrocaTodos(env, "%SenhaMsg%", DadosSenha);
  qv::text::TrocaTodos(env, "%NameSpace%", ns);
  qv::text::TrocaTodos(env, "%CabMsg%", cab);
  qv::text::TrocaTodos(env, "%DadosMsg%", dados);
  qv::text::TrocaTodos(env, "%inscricaoMunicipal%", dfeAuxiliar::EscaparXML(g.Emitente.InscMun));
  // DSF has a separate operation for tests, so the name of the call changes with the environment.
  if (Provedor == proIssDSF && hom) qv::text::TrocaTodos(env, "dsf:enviar", "dsf:testeEnviar");
  EnvelopeSoap = env;
}

std::vector<std::string> TNFSeWebService::Segredos() { return FConfiguracoes.Geral().Segredos(); }

// Writes up to two files per request: the message when the general settings ask for it, and the
// whole envelope when the web service settings do. An empty ArqEnv means nothing is to be kept.
// The secrets are taken out of the copies on disk only; DadosMsg and EnvelopeSoap are still sent
// in full.
void TNFSeWebService::SalvarEnvio() {
  if (ArqEnv.empty()) return;
  const std::vector<std::string> segredos = Segredos();
  const std::string prefixo = GerarPrefixoArquivo();
  if (FConfiguracoes.Geral().Salvar)
    FNFSe.Gravar(prefixo + "-" + ArqEnv + ".xml",
                 qv::text::NoEscopoDoEnvelope(nfse::common::Redigir(DadosMsg, segredos),
                                              nfse::common::Redigir(EnvelopeSoap, segredos)),
                 "", DFeUtil::XmlEstaAssinado(DadosMsg));
  if (FConfiguracoes.WebServices().Salvar)
    FNFSe.Gravar(prefixo + "-" + ArqEnv + "-soap.xml", nfse::common::Redigir(EnvelopeSoap, segredos), "",
                 DFeUtil::XmlEstaAssinado(EnvelopeSoap));
}

TNFSeLoteRPS::TNFSeLoteRPS(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas) : TNFSeWebService(AOwner, ANotas) {
  Status = stNFSeRecepcao;
}

// Builds and saves a batch without sending it. It goes through the same DefinirDadosMsg as a real
// sending, but FEnviando stays false, so the size limit is not applied.
void TNFSeLoteRPS::Montar() {
  PrepararServico();
  // The batch kept as a file is the batch-send request, under its own name; a synchronous one only
  // renames its root.
  Layout = LayNfseRecepcaoLote;
  ArqEnv = "lot-rps";
  // With no name for the answer, SalvarResposta has nothing to write.
  ArqResp.clear();
  try {
    DefinirDadosMsg();
    if (Sincrono) qv::text::TrocaTodos(DadosMsg, "EnviarLoteRpsEnvio", "EnviarLoteRpsSincronoEnvio");
    DefinirEnvelopeSoap();
    SalvarEnvio();
  } catch (...) {
    // The status has to go back to idle on failure as well, since PrepararServico changed it.
    FinalizarServico();
    throw;
  }
  Msg.clear();
  aMsg.clear();
  // The first note receives the path of the batch's file, made of the folder, the batch number and
  // the name above: batch "15" gives "15-lot-rps.xml". An empty list has no entry to hold it.
  if (FNotas.Count() > 0) {
    std::string pasta = FConfiguracoes.Arquivos().PathSalvar();
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    FNotas.Items(0).NomeArq = pasta + NumeroLote + "-" + ArqEnv + ".xml";
  }
  FinalizarServico();
}

void TNFSeLoteRPS::DefinirServicoEAction() {
  const TConfigSoapAction& a = FConfiguracoes.Geral().ConfigSoapAction();
  const bool sincrono = Layout == LayNfseRecepcaoLoteSincrono;
  Servico = sincrono ? "RecepcionarLoteRpsSincrono" : "RecepcionarLoteRps";
  SoapAction = sincrono ? a.RecSincrono : a.Recepcionar;
  // The base class fills the placeholders, so it must be called after SoapAction is assigned.
  TNFSeWebService::DefinirServicoEAction();
}

std::string TNFSeLoteRPS::MensagemDoLote(TNFSeG& gerador) { return gerador.Gera_DadosMsgEnviarLote(); }

// Assembles, signs and checks the batch, for both the ordinary and the synchronous sending. Layout
// tells them apart and chooses the envelope, the schema and whether totals are filled.
void TNFSeLoteRPS::DefinirDadosMsg() {
  TGeralConfNFSe& g = FConfiguracoes.Geral();
  const bool sincrono = Layout == LayNfseRecepcaoLoteSincrono;
  const TParamEnvelope& env = sincrono ? g.ConfigEnvelope().RecSincrono : g.ConfigEnvelope().Recepcionar;
  // Has to come before PrepararDadosMsg, which reads the schema name stored here.
  CopiarEnvelope(env, sincrono ? g.ConfigSchemas().ServicoEnviarSincrono : g.ConfigSchemas().ServicoEnviar);
  PrepararDadosMsg(env.IncluiEncodingCab);

  TNFSeG gerador;
  // Prefixo3 is known only after PrepararDadosMsg. An empty name stays empty, so that a provider
  // without a group does not get a tag made of the prefix alone.
  if (!TagGrupo.empty()) TagGrupo = Prefixo3 + TagGrupo;
  if (!TagElemento.empty()) TagElemento = Prefixo3 + TagElemento;
  for (int i = 0; i < FNotas.Count(); ++i) {
    NotaFiscal& n = FNotas.Items(i);
    // The choice follows the setting and not the note, so with signing on, each note must already
    // have its signed XML.
    if (g.ConfigAssinar().RPS)
      IncluirRpsAssinado(n.XMLAssinado());
    else
      IncluirRps(n.XMLOriginal());
  }
  // Needs the prefixed TagGrupo from above and comes before the message, which is placed between
  // the two tags.
  MontarTagIeTagF();
  PrepararGeradorDadosMsg(gerador);
  AjustarOpcoes(gerador.Gerador.Opcoes);
  gerador.NumeroLote = NumeroLote;
  gerador.QtdeNotas = FNotas.Count();
  gerador.Notas = vNotas;
  gerador.Transacao = FNotas.Transacao;
  // A synchronous batch carries no header totals; the others sum what their RPS say.
  if (!sincrono) TotaisDoLote(FNotas, g, gerador);
  // An empty message means that the provider has no such service. DadosMsg is then emptied, which
  // leads to the exception further down.
  const std::string mensagem = MensagemDoLote(gerador);
  if (mensagem.empty())
    DadosMsg.clear();
  else if (!sincrono && Entre(Provedor, {proISSNet, proAEG}))
    DadosMsg = TagI + mensagem + DadosSenha + TagF;
  else if (!sincrono && Provedor == proEL)
    // EL takes the batch as a text inside the session's request, beside the issuer and the session's hash.
    // The issuer by its digits, as the session's request names it: a CNPJ configured with its mask is the same.
    DadosMsg = TagI + "<identificacaoPrestador>" + qv::text::SoDigitos(g.Emitente.CNPJ) +
               "</identificacaoPrestador><hashIdentificador>" + dfeAuxiliar::EscaparXML(HashIdent) +
               "</hashIdentificador><arquivo>" + EscapaTags(SemDeclaracoes(mensagem)) + "</arquivo>" + TagF;
  else
    DadosMsg = TagI + mensagem + TagF;
  // Signs the RPS again in their place inside the finished batch, before the batch itself is
  // signed, because the outer signature covers them.
  if (g.ConfigAssinar().RPS) DadosMsg = FNotas.AssinarRpsNoLote(DadosMsg);
  IDLote = gerador.IdLote();
  DadosEnvelope = env.Envelope;
  // Both the message and the envelope are needed to go on. IPM is the exception: without them it
  // is let through, as its form does not depend on an envelope.
  if (!DadosMsg.empty() && !DadosEnvelope.empty()) {
    // Searches the assembled message for its root, so it cannot run before DadosMsg is complete.
    PrepararAssinaturaLote(TagGrupo);
    FNotas.NumeroLote = NumeroLote;
    DadosMsg = FNotas.AssinarLote(DadosMsg, TagGrupo, TagElemento, g.ConfigAssinar().Lote, xSignatureNode, xDSIGNSLote,
                                  xIdSignature);
    if (!sincrono) {
      // São Paulo's and Blumenau's schemas keep their inner elements out of the batch's namespace.
      if (!Entre(Provedor, {proSP, proNotaBlu})) qv::text::TrocaTodos(DadosMsg, " xmlns=\"\"", "");
      if (Entre(Provedor, {proSMARAPD, proGiap})) qv::text::TrocaTodos(DadosMsg, qv::text::kDeclaracaoXml, "");
    }
    // The check runs on the signed text, as the schema sees it, and before the declaration is
    // adjusted.
    if (g.ConfigSchemas().Validar)
      FNotas.ValidarLote(DadosMsg, FConfiguracoes.Arquivos().PathSchemas() + "/" + xsdServico);
  } else if (Provedor != proIPM) {
    GerarException(std::string("A funcionalidade [") + (sincrono ? "Enviar Síncrono" : "Enviar Lote") +
                   "] não foi disponibilizada pelo provedor: " + g.xProvedor());
  }
  AjustarDeclaracaoDadosMsg(env.IncluiEncodingDados);
  // Only a batch that is being sent has to respect the limit; one built by Montar may be larger.
  if (FEnviando) ConferirTamanho();
}

// Wraps the base class's execution only to tell DefinirDadosMsg that a sending is under way. The
// flag is lowered on both ways out, or a later Montar would apply the size limit.
bool TNFSeLoteRPS::Executar() {
  FEnviando = true;
  bool resultado = false;
  try {
    resultado = TNFSeWebService::Executar();
  } catch (...) {
    FEnviando = false;
    throw;
  }
  FEnviando = false;
  return resultado;
}

}  // namespace nfse::classic

namespace nfse::classic {

namespace {

// The namespaces the rebuilt notes of the Equiplano and EL systems declare, as their schemas name them.
constexpr const char* kNFSeEL = "http://www.el.com.br/nfse/xsd/el-nfse.xsd";

// A text that yields no number counts as 0, so two such RPS numbers compare as equal.
std::int64_t Int64(const std::string& s) { return nfse::common::LeInteiro64(s).value_or(0); }

// The address and contact fields a returned note gives the provider and the taker of its entry.
void CopiarEnderecoEContato(TEndereco& e, TContato& c, const TEndereco& de, const TContato& cde) {
  // Only these fields are replaced. Others of the entry, such as the type of street, keep what was
  // there before the answer.
  e.Endereco = de.Endereco;
  e.Numero = de.Numero;
  e.Complemento = de.Complemento;
  e.Bairro = de.Bairro;
  e.CodigoMunicipio = de.CodigoMunicipio;
  e.UF = de.UF;
  e.CEP = de.CEP;
  e.xMunicipio = de.xMunicipio;
  c.Telefone = cde.Telefone;
  c.Email = cde.Email;
}

}  // namespace

// Stores how the provider wraps this service. The two text flags are used much later, in
// DefinirEnvelopeSoap, to decide whether the header and the message are escaped.
void TNFSeWebService::CopiarEnvelope(const TParamEnvelope& env, const std::string& schema) {
  FCabecalhoStr = env.CabecalhoStr;
  FDadosStr = env.DadosStr;
  TagGrupo = env.TagGrupo;
  TagElemento = env.TagElemento;
  DocElemento = env.DocElemento;
  InfElemento = env.InfElemento;
  xsdServico = schema;
}

std::string TNFSeWebService::DataHoraTexto(dfe::TDateTime d) {
  // A date of 0 means none and gives an empty text. In the format "nn" stands for the minutes, as
  // "mm" is the month.
  return d == 0 ? std::string() : dfe::FormatDateTime("dd/mm/yyyy hh:nn:ss", d);
}

std::string TNFSeWebService::Descricao() const { return pnfsConversao::LayOutNFSeToDescricao(Layout); }

std::string TNFSeWebService::AplicarRemocoesRetorno(std::string t) const {
  const TConfigRemover& r = FConfiguracoes.Geral().ConfigRemover();
  if (r.Tabulacao) qv::text::TrocaTodos(t, "#9", "");
  // Line breaks are removed both as characters and as the references some services write in their
  // place.
  if (r.QuebradeLinhaRetorno)
    for (const char* q : {"\n", "\r", "&#xD;", "&#xd;"}) qv::text::TrocaTodos(t, q, "");
  if (r.TagQuebradeLinhaUnica)
    for (const char* q : {"<br&amp;>", "lt;brgt;", "</>"}) qv::text::TrocaTodos(t, q, "");
  // The escaped ampersand is dropped, not decoded. For IPM a bare "&" goes as well, and only after
  // it; the other way round "amp;" would remain in the text.
  if (r.EComercial) {
    qv::text::TrocaTodos(t, "&amp;", "");
    if (Provedor == proIPM) qv::text::TrocaTodos(t, "&", "");
  }
  // Only the marks of the CDATA section go, for every provider; its content stays and is read as
  // part of the answer.
  qv::text::TrocaTodos(t, "<![CDATA[", "");
  qv::text::TrocaTodos(t, "]]>", "");
  return t;
}

// Gets the service's answer out of the envelope in three steps: the inner documents are opened in
// place, the provider's removals are applied and the blanks between tags compacted, and then the
// group is looked for. An answer of blanks alone gives an empty text.
std::string TNFSeWebService::ExtrairRespostaSoap(const std::string& GrupoMsg, const std::string& TagServico) {
  if (qv::text::Apara(RetornoWS).empty()) return {};
  // The accents of the reply's letters taken out as they came; a letter written as a reference stays, as the
  // provider wrote it.
  const std::string retorno =
      FConfiguracoes.Geral().RetirarAcentos ? qv::text::RetirarAcentos(RetornoWS) : RetornoWS;
  // The answer a municipality writes as text inside the envelope is read again by the same reader, in place;
  // the entities come decoded by the parser, an ampersand of a value kept escaped.
  std::string t = AplicarRemocoesRetorno(elementoxml::ComDocumentosInternos(retorno));
  t = pnfsConversao::CompactarEspacosEntreTags(t);

  std::string grupo = GrupoMsg;
  std::optional<std::string> resposta;
  // A group named by the caller is the only one tried. Without a name the usual ones are tried in
  // turn and the first that is found wins, so the specific "return" comes before the bodies of the
  // envelope.
  if (!grupo.empty()) {
    resposta = elementoxml::Conteudo(t, grupo);
  } else {
    for (const char* nome : {"return", "ns:return", "outputXML", "RetornoXML", "s:Body", "soap:Body", "env:Body",
                             "soapenv:Body", "SOAP-ENV:Body"})
      if ((resposta = elementoxml::Conteudo(t, nome))) {
        // The name found is kept because the search for TagServico below is limited to that group.
        grupo = nome;
        break;
      }
  }
  // TagServico is looked for inside the group, or in the whole text when no group was found. If it
  // is missing, the group's content is returned, and failing that the whole text.
  if (!TagServico.empty())
    if (auto s = resposta ? elementoxml::ConteudoDentro(t, grupo, TagServico) : elementoxml::Conteudo(t, TagServico))
      return *s;
  return resposta ? *resposta : t;
}

std::string TNFSeWebService::EnvolverNFSeRetornada(const std::string& xml) const {
  std::string t = FConfiguracoes.Geral().ConfigGeral().RetornoNFSe;
  // A provider's file without the wrapper keeps the note as it came, rather than an empty file.
  if (t.empty()) return xml;
  // The note goes in last, so a marker that happens to stand in its own text is not replaced.
  qv::text::TrocaTodos(t, "%NomeURL_P%", FConfiguracoes.Geral().xNomeURL_P());
  qv::text::TrocaTodos(t, "%DadosNFSe%", xml);
  return t;
}

// Joins the returned note with the rps taken from the signed RPS under one nfse element. Without
// an rps in that text only the note goes in.
std::string TNFSeWebService::MontarNFSeRetornadaEquiplano(const std::string& rpsAssinado,
                                                          const std::string& xml) const {
  return std::string("<compNfse xmlns=\"") + kEquiplanoEsnfs + "\"><nfse>" + xml +
         elementoxml::Conteudo(rpsAssinado, "rps", "O RPS assinado").value_or("") + "</nfse></compNfse>";
}

// Rebuilds the note from two sources: the identification comes from the answer and the parties,
// services and values from the signed RPS. A datum missing from the answer leaves an empty
// element, while a group missing from the RPS leaves nothing at all.
std::string TNFSeWebService::MontarNFSeRetornadaEL(const std::string& rpsAssinado, const std::string& xml) const {
  const std::string rps = elementoxml::Conteudo(rpsAssinado, "Rps", "O RPS assinado").value_or("");
  auto com = [&](const char* nome) { return elementoxml::ComTags(rps, nome, "O RPS assinado").value_or(""); };
  auto de = [&](const char* nome) { return elementoxml::Conteudo(xml, nome).value_or(""); };
  return std::string("<tcListaNFse xmlns=\"") + kNFSeEL + "\"><Nfse><Id>" + de("idNota") + "</Id>" +
         com("LocalPrestacao") + com("IssRetido") + com("DataEmissao") + "<IdentificacaoNfse><Numero>" + de("numero") +
         "</Numero><NumeroRps>" + de("rpsnumero") + "</NumeroRps><Serie>NFS-e</Serie>" + com("Tipo") +
         "</IdentificacaoNfse>" + com("DadosPrestador") + com("DadosTomador") + com("Servicos") + com("Valores") +
         com("Status") + "</Nfse></tcListaNFse>";
}

// The full block always goes to aMsg; Msg gets only the message and its correction, and only when
// asked.
void TNFSeWebService::BlocoMensagem(const TMsgRetornoNFSe& m, bool paraMsg) {
  if (paraMsg) Msg += m.Mensagem + kCRLF + m.Correcao + kCRLF;
  aMsg += "Método: " + Descricao() + kCRLF + "Código Erro: " + m.Codigo + kCRLF + "Mensagem: " + m.Mensagem +
          kCRLF + "Correção: " + m.Correcao + kCRLF + "Provedor: " + FConfiguracoes.Geral().xProvedor() + kCRLF;
}

// Returns whether a message that counts was among them. The codes L000 and A0000 are passed over
// and do not count, so a list with only these gives false.
bool TNFSeWebService::AcrescentarMensagens(const std::vector<TMsgRetornoNFSe>& mensagens, bool paraMsg) {
  bool veio = false;
  for (const TMsgRetornoNFSe& m : mensagens) {
    if (m.Codigo == "L000" || m.Codigo == "A0000") continue;
    veio = true;
    BlocoMensagem(m, paraMsg);
  }
  return veio;
}

// The limit is 500 x 1024 = 512000 bytes, and a message of exactly that size passes. The size
// reported is cut to whole KB: 600000 bytes are given as 585.
void TNFSeWebService::ConferirTamanho() const {
  if (DadosMsg.size() > 512000)
    throw ENFSeException("Tamanho do XML de Dados superior a 500 KB. Tamanho atual: " +
                             std::to_string(DadosMsg.size() / 1024) + " KB");
}

// The counterpart of SalvarEnvio for the answer: the extracted part and the whole reply under
// separate settings, both with the secrets removed.
void TNFSeWebService::SalvarResposta() {
  if (ArqResp.empty()) return;
  const std::vector<std::string> segredos = Segredos();
  const std::string prefixo = GerarPrefixoArquivo();
  if (FConfiguracoes.Geral().Salvar)
    FNFSe.Gravar(prefixo + "-" + ArqResp + ".xml", nfse::common::Redigir(RetWS, segredos), "", true);
  if (FConfiguracoes.WebServices().Salvar)
    FNFSe.Gravar(prefixo + "-" + ArqResp + "-soap.xml", nfse::common::Redigir(RetornoWS, segredos), "", true);
}

// Reads the notes out of RetWS, matches each with the RPS that was sent, copies the returned data
// into that entry and saves the note's file. Then it fills the receipt date, protocol and
// messages, and returns whether the provider's answer counts as a success, by a test that differs
// between providers.
bool TNFSeWebService::IncorporarNotasRetornadas() {
  TGeralConfNFSe& g = FConfiguracoes.Geral();
  TArquivosConfNFSe& arq = FConfiguracoes.Arquivos();
  // The reader is kept as a member so that what it read stays available after this method; the
  // references taken below point into it.
  FRetornoNFSe = std::make_unique<TRetornoNFSe>();
  TRetornoNFSe& ret = *FRetornoNFSe;
  // The text and the provider must be set before LerXml, which reads with them.
  ret.Leitor.Arquivo = RetWS;
  ret.Provedor = Provedor;
  ret.TabServicosExt = arq.TabServicosExt;
  ret.PathIniCidades = g.PathIniCidades;
  ret.LerXml();
  auto& notas = ret.ListaNFSe.CompNFSe;
  const bool hom = FConfiguracoes.WebServices().Ambiente == dfeConversao::taHomologacao;

  for (std::size_t i = 0; i < notas.size(); ++i) {
    TNFSe& r = notas[i]->NFSe;
    // Systems of one RPS a request whose answer names no RPS: its note is the RPS sent.
    if (Provedor == proEgoverneISS || Provedor == proIPM || Provedor == proSigIss) {
      // Only the first returned note is used, and it goes to the first entry without comparing
      // numbers. IPM gets a new entry when the list is empty; the other two then have nothing to
      // fill.
      if (i > 0) break;
      if (Provedor == proIPM && FNotas.Count() == 0) FNotas.Add();
      if (FNotas.Count() == 0) break;
      TNFSe& e = FNotas.Items(0).NFSe();
      e.Autenticador = r.Autenticador;
      e.Link = r.Link;
      e.Numero = r.Numero;
      if (Provedor == proIPM) {
        e.dhRecebimento = r.dhRecebimento;
        e.CodigoVerificacao = r.CodigoVerificacao;
        e.Protocolo = r.Protocolo;
        e.Competencia = r.Competencia;
        e.Cancelada = r.Cancelada;
        e.Status = r.Status;
        // When XML_NFSe has content it replaces the XML in the note just read as well as in the
        // entry.
        if (!qv::text::Apara(XML_NFSe).empty()) r.XML = XML_NFSe;
        e.XML = r.XML;
      }
      break;
    }
    // The search ends at the first entry that matches; -1 stays when there is none.
    int achada = -1;
    for (int k = 0; k < FNotas.Count() && achada < 0; ++k) {
      TNFSe& e = FNotas.Items(k).NFSe();
      // In the test environment of Goiânia the entries are given this fixed number and series
      // before they are compared with the answer.
      if (Provedor == proGoiania && hom) {
        e.IdentificacaoRps.Numero = "14";
        e.IdentificacaoRps.Serie = "UNICA";
      }
      bool igual;
      // For these four the number alone decides. The others must agree in number and series, and
      // then in the type or, failing that, in the identifier. Numbers are compared as integers,
      // not as texts.
      if (Entre(Provedor, {proEquiplano, proEL, proNFSeBrasil, proSMARAPD}))
        igual = Int64(e.IdentificacaoRps.Numero) == Int64(r.IdentificacaoRps.Numero);
      else
        igual = Int64(e.IdentificacaoRps.Numero) == Int64(r.IdentificacaoRps.Numero) &&
                e.IdentificacaoRps.Serie == r.IdentificacaoRps.Serie &&
                (e.IdentificacaoRps.Tipo == r.IdentificacaoRps.Tipo || e.InfID.ID == r.InfID.ID);
      if (igual) achada = k;
    }
    // A returned note without a match becomes a new entry, so a query can fill a list that started
    // empty.
    NotaFiscal& entrada = achada >= 0 ? FNotas.Items(achada) : FNotas.Add();
    TNFSe& e = entrada.NFSe();
    entrada.Confirmada = true;
    e.XML = r.XML;
    e.InfID.ID = r.InfID.ID;
    // These two services answer at once, so the protocol and batch data come with the note itself.
    if (Layout == LayNfseGerar || Layout == LayNfseRecepcaoLoteSincrono) {
      Protocolo = r.Protocolo;
      // A batch number of "0" from Tecnos stands for none, and the entry keeps its own batch data.
      if (Provedor != ProTecnos || r.NumeroLote != "0") {
        if (Provedor != proSMARAPD) e.NumeroLote = r.NumeroLote;
        e.dhRecebimento = r.dhRecebimento;
        e.Protocolo = r.Protocolo;
      }
    }
    if (Layout == LayNfseConsultaLote || Layout == LayNfseGerar ||
        (Layout == LayNfseConsultaNfseRps && Provedor == proISSNet)) {
      e.Situacao = r.Situacao;
      // Each note sets this again, so after several notes the last one decides. Situation "2"
      // marks a batch not yet processed.
      LoteNaoProc = r.Situacao == "2";
    }
    if (Provedor == proInfiscv11) e.ChaveNFSe = r.ChaveNFSe;

    e.Link = r.Link;
    e.CodigoVerificacao = r.CodigoVerificacao;
    e.Numero = r.Numero;
    e.Competencia = r.Competencia;
    e.NfseSubstituida = r.NfseSubstituida;
    e.OutrasInformacoes = r.OutrasInformacoes;
    e.DataEmissao = r.DataEmissao;
    e.DataEmissaoRps = r.DataEmissaoRps;
    e.Cancelada = r.Cancelada;
    e.Status = r.Status;
    e.NfseSubstituidora = r.NfseSubstituidora;
    e.ValoresNfse.BaseCalculo = r.ValoresNfse.BaseCalculo;
    e.ValoresNfse.Aliquota = r.ValoresNfse.Aliquota;
    e.ValoresNfse.ValorIss = r.ValoresNfse.ValorIss;
    e.ValoresNfse.ValorLiquidoNfse = r.ValoresNfse.ValorLiquidoNfse;
    {
      TDadosPrestador& d = e.PrestadorServico;
      const TDadosPrestador& o = r.PrestadorServico;
      d.RazaoSocial = o.RazaoSocial;
      d.NomeFantasia = o.NomeFantasia;
      d.IdentificacaoPrestador.Cnpj = o.IdentificacaoPrestador.Cnpj;
      d.IdentificacaoPrestador.InscricaoMunicipal = o.IdentificacaoPrestador.InscricaoMunicipal;
      CopiarEnderecoEContato(d.Endereco, d.Contato, o.Endereco, o.Contato);
    }
    // The identification is overwritten only now: the search above compared with the values that
    // were sent.
    e.IdentificacaoRps.Tipo = r.IdentificacaoRps.Tipo;
    e.IdentificacaoRps.Serie = r.IdentificacaoRps.Serie;
    e.IdentificacaoRps.Numero = r.IdentificacaoRps.Numero;
    {
      TDadosTomador& d = e.Tomador;
      const TDadosTomador& o = r.Tomador;
      d.IdentificacaoTomador.CpfCnpj = o.IdentificacaoTomador.CpfCnpj;
      d.IdentificacaoTomador.InscricaoMunicipal = o.IdentificacaoTomador.InscricaoMunicipal;
      d.RazaoSocial = o.RazaoSocial;
      CopiarEnderecoEContato(d.Endereco, d.Contato, o.Endereco, o.Contato);
    }
    {
      TDadosServico& d = e.Servico;
      const TDadosServico& o = r.Servico;
      d.ItemListaServico = o.ItemListaServico;
      d.xItemListaServico = o.xItemListaServico;
      d.CodigoCnae = o.CodigoCnae;
      d.CodigoTributacaoMunicipio = o.CodigoTributacaoMunicipio;
      d.Discriminacao = o.Discriminacao;
      d.CodigoMunicipio = o.CodigoMunicipio;
      d.ExigibilidadeISS = o.ExigibilidadeISS;
      // The amounts are the returned ones from here on, including zeros, and no longer those of
      // the RPS.
      TValores& v = d.Valores;
      const TValores& w = o.Valores;
      v.ValorServicos = w.ValorServicos;
      v.ValorDeducoes = w.ValorDeducoes;
      v.ValorPis = w.ValorPis;
      v.ValorCofins = w.ValorCofins;
      v.ValorInss = w.ValorInss;
      v.ValorIr = w.ValorIr;
      v.ValorCsll = w.ValorCsll;
      v.IssRetido = w.IssRetido;
      v.ValorIss = w.ValorIss;
      v.OutrasRetencoes = w.OutrasRetencoes;
      v.BaseCalculo = w.BaseCalculo;
      v.Aliquota = w.Aliquota;
      v.ValorLiquidoNfse = w.ValorLiquidoNfse;
      v.ValorIssRetido = w.ValorIssRetido;
      v.DescontoCondicionado = w.DescontoCondicionado;
      v.DescontoIncondicionado = w.DescontoIncondicionado;
    }
    e.NfseCancelamento.DataHora = r.NfseCancelamento.DataHora;
    e.NfseCancelamento.Pedido.CodigoCancelamento = r.NfseCancelamento.Pedido.CodigoCancelamento;

    std::string texto = Provedor == proSigIss ? e.XML : EnvolverNFSeRetornada(r.XML);
    // These two do not use the common wrapper: their note is put together again with parts of the
    // signed RPS, so the entry must still hold it.
    if (Provedor == proEquiplano) texto = MontarNFSeRetornadaEquiplano(entrada.XMLAssinado(), r.XML);
    if (Provedor == proEL) texto = MontarNFSeRetornadaEL(entrada.XMLAssinado(), r.XML);

    // The date that selects the folder is the note's issue date or the current moment, as the
    // settings say.
    const dfe::TDateTime data = arq.EmissaoPathNFSe ? r.DataEmissao : dfe::Agora();
    const std::string cnpj = qv::text::SoDigitos(r.PrestadorServico.IdentificacaoPrestador.Cnpj);
    const std::string ie = qv::text::SoDigitos(r.PrestadorServico.IdentificacaoPrestador.InscricaoEstadual);
    // The short name joins number and series: "123" and "A" give "123A-nfse.xml". The long one is
    // an identifier built from the state, the CNPJ, the issue date and the number.
    const std::string nome =
        (arq.NomeLongoNFSe ? pnfsConversao::MontarIdArquivoNota(FConfiguracoes.WebServices().UFCodigo(), cnpj, 56,
                                                                 r.DataEmissao, Int64(r.Numero))
                           : r.Numero + r.IdentificacaoRps.Serie) +
        "-nfse.xml";
    std::string pasta;
    try {
      pasta = arq.GetPathNFSe(data, cnpj, ie);
    } catch (const std::exception& e) {
      // The folder is part of the saving: its failure is the save's.
      GerarException("Erro ao salvar.", &e);
    }
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    // The path and the text are set on the entry even when saving is off, so they do not show that
    // a file exists.
    entrada.NomeArq = pasta + nome;
    entrada.XMLNFSe = texto;
    if (arq.Salvar) FNFSe.Gravar(nome, texto, pasta);
  }

  // Stays null when the answer has no notes; each later use is behind a test for that.
  const TNFSe* primeira = notas.empty() ? nullptr : &notas.front()->NFSe;
  DataRecebimento = 0;
  if (primeira) {
    // The issue date stands in when the answer gives no receipt date. This matters beyond display,
    // because most providers' success is judged by this date.
    DataRecebimento = primeira->dhRecebimento != 0 ? primeira->dhRecebimento : primeira->DataEmissao;
    // Tecnos writes this date for none, so it goes back to 0 and does not count as received.
    if (Provedor == ProTecnos && dfe::FormatDateTime("dd/mm/yyyy", DataRecebimento) == "01/01/0001")
      DataRecebimento = 0;
    // For these providers the note's protocol replaces the current one; for those on the next test
    // it only fills an empty one.
    if (Entre(Provedor, {proGovDigital, proInfisc, proNFSeBrasil, proVersaTecnologia, proInfiscv11}))
      Protocolo = primeira->Protocolo;
    if (Protocolo.empty() && Entre(Provedor, {ProTecnos, proIPM, proTiplanv2})) Protocolo = primeira->Protocolo;
  }
  Msg.clear();
  aMsg.clear();
  const TMsgRetornoLista& msgs = ret.ListaNFSe.MsgRetorno;
  const std::string prov = g.xProvedor();
  // Without messages, aMsg becomes a summary of the call, with the data this provider's answer
  // has. With messages it is left empty and filled by the loop below.
  if (msgs.empty()) {
    if (!primeira) {
      aMsg = "Método: " + Descricao() + kCRLF + "Recebimento: " + DataHoraTexto(DataRecebimento) + kCRLF +
             "Protocolo: " + Protocolo + kCRLF + "Provedor: " + prov + kCRLF;
    } else if (Provedor == proEgoverneISS) {
      aMsg = "Método: " + Descricao() + kCRLF + "Autenticador: " + primeira->Autenticador + kCRLF +
             "Link: " + primeira->Link + kCRLF + "Número: " + primeira->Numero + kCRLF +
             "Provedor: " + prov + kCRLF;
    } else if (Provedor == proSigIss) {
      aMsg = "Método: " + Descricao() + kCRLF + "Link: " + primeira->Link + kCRLF +
             "Número: " + primeira->Numero + kCRLF + "Provedor: " + prov + kCRLF;
    } else {
      aMsg = "Método: " + Descricao() + kCRLF + "Situação: " + primeira->Situacao + kCRLF +
             "Recebimento: " + DataHoraTexto(DataRecebimento) + kCRLF + "Protocolo: " + Protocolo + kCRLF +
             "Provedor: " + prov + kCRLF;
    }
  }
  bool ultimo203 = false;
  for (const TMsgRetornoNFSe& m : msgs) {
    // São Paulo and Blumenau return the note's number and verification code in the message
    // entries, so they are copied from there to the first RPS. With several entries the last one
    // stands.
    if (Entre(Provedor, {proSP, proNotaBlu}) && FNotas.Count() > 0) {
      TNFSe& e = FNotas.Items(0).NFSe();
      e.Numero = m.ChaveNFeRPS.Numero;
      e.CodigoVerificacao = m.ChaveNFeRPS.CodigoVerificacao;
      e.SeriePrestacao = m.ChaveNFeRPS.SerieRPS;
      e.NumeroLote = m.ChaveNFeRPS.NumeroRPS;
      FNotas.Items(0).Confirmada = true;
      Protocolo = m.ChaveNFeRPS.CodigoVerificacao;
    }
    // MegaSoft's messages are listed whatever their code, so the others come twice.
    if (Provedor == proMegaSoft) BlocoMensagem(m);
    if (m.Codigo == "L000" || m.Codigo == "A0000") continue;
    // Remembers only whether the last counted message has code 203; the codes skipped above do not
    // change it.
    ultimo203 = m.Codigo == "203";
    BlocoMensagem(m);
  }

  // For DSF and Siat a final message 203 counts as success even without a receipt date.
  if (Entre(Provedor, {proIssDSF, proSiat})) return ultimo203 || DataRecebimento != 0;
  // For these three, success is the absence of any message, and here the codes skipped in the loop
  // count too.
  if (Entre(Provedor, {proEgoverneISS, proSigIss, proiiBrasilv2})) return msgs.empty();
  if (Entre(Provedor, {proSP, proNotaBlu, proGiap})) return qv::text::Maiusculas(ret.ListaNFSe.Sucesso) == "TRUE";
  // For everyone else a receipt date is the sign of success, so an answer without notes is a
  // failure.
  return DataRecebimento != 0;
}

}  // namespace nfse::classic
