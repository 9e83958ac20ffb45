// The two units the program sends to, driven through the component with the wire answered by the test:
// what each sends (body form, SOAPAction, signatures), how its replies are read, the settings each ends
// with (reviewed snapshots) and the unit's state kept per component.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ProviderManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace unidades_teste {

using namespace abrasf2_teste;
using namespace nfse::provider::unidades;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

// Runs the units through a component whose transmit hook answers from a queue: a test queues
// replies, calls a service, then reads the recorded request and the result parsed from the reply.
// The fixture writes this registry text to a file and Preparar points a component at it, so the
// municipality's code decides provider, version, sub-version and addresses. Some entries exist for
// one edge: 9000023 has a production address alone, 9000024 a version that no unit serves. The
// last two tests compare settings and requests with files on disk, which QV_UPDATE_GOLDEN
// rewrites.
const char* kRegistro =
    "[3163201]\r\nNome=Sao Jose do Alegre\r\nUF=MG\r\nProvedor=Futurize\r\nVersao=2.04\r\n"
    "ProRecepcionar=https://futurize.teste/webservice/prod\r\nHomRecepcionar=https://futurize.teste/webservice/homo\r\n"
    "[3205002]\r\nNome=Serra\r\nUF=ES\r\nProvedor=SmarAPD\r\nVersao=2.04\r\nParams=SubVersao:1\r\n"
    "ProRecepcionar=https://smarapd.teste:8080/tbserra/services/Abrasf24\r\n"
    "HomRecepcionar=https://smarapd.teste:8080/tbserra/services/Abrasf24\r\n"
    "[9000020]\r\nNome=Teste Longo\r\nUF=ES\r\nProvedor=SmarAPD\r\nVersao=2.04\r\n"
    "HomRecepcionar=https://smarapd.teste/longo\r\n"
    "[9000021]\r\nNome=Teste 2\r\nUF=ES\r\nProvedor=SmarAPD\r\nVersao=2.04\r\nParams=SubVersao:2\r\n"
    "HomRecepcionar=https://smarapd.teste/longo\r\n"
    "[9000022]\r\nNome=Teste 203\r\nUF=ES\r\nProvedor=SmarAPD\r\nVersao=2.03\r\n"
    "HomRecepcionar=https://smarapd.teste/203\r\n"
    "[9000023]\r\nNome=Sem Homologacao\r\nUF=MG\r\nProvedor=Futurize\r\nVersao=2.02\r\n"
    "ProRecepcionar=https://futurize.teste/webservice/prod\r\n"
    "[9000024]\r\nNome=Versao Outra\r\nUF=ES\r\nProvedor=SmarAPD\r\nVersao=2.02\r\n"
    "[2900108]\r\nNome=Abaira\r\nUF=BA\r\nProvedor=Saatri\r\nVersao=2.03\r\n"
    "[1400100]\r\nNome=Boa Vista\r\nUF=RR\r\nProvedor=Saatri\r\nVersao=2.01\r\n"
    "[2513703]\r\nNome=Santa Rita\r\nUF=PB\r\nProvedor=SSInformatica\r\nVersao=2.03\r\n"
    "[3106200]\r\nNome=Belo Horizonte\r\nUF=MG\r\nProvedor=SH3\r\nVersao=2.00\r\nParams=ResponseTag:nfseDadosMsg\r\n"
    "[2507507]\r\nNome=Joao Pessoa\r\nUF=PB\r\nProvedor=SisPMJP\r\nVersao=2.02\r\n"
    "[9000030]\r\nNome=Teste Virtual\r\nUF=MT\r\nProvedor=Virtual\r\nVersao=2.02\r\n"
    "[9000031]\r\nNome=Teste PRODAUB\r\nUF=MG\r\nProvedor=PRODAUB\r\nVersao=2.04\r\n"
    "[9000032]\r\nNome=Teste Legal\r\nUF=SP\r\nProvedor=ISSLegal\r\nVersao=2.03\r\n"
    "[1100205]\r\nNome=Porto Velho\r\nUF=RO\r\nProvedor=ISSPortoVelho\r\nVersao=2.00\r\n"
    "[3205309]\r\nNome=Vitoria\r\nUF=ES\r\nProvedor=ISSVitoria\r\nVersao=2.00\r\n"
    "[9000033]\r\nNome=Teste ISSe\r\nUF=MT\r\nProvedor=ISSe\r\nVersao=2.01\r\n"
    "[4100400]\r\nNome=Almirante Tamandare\r\nUF=PR\r\nProvedor=SysISS\r\nVersao=2.02\r\n";

// The real component with two seams replaced: the transmission and the creation of the provider.
// Everything between a service call and the wire still runs, so a test sees the finished request.
class ComponenteNoFio : public TMotorNFSeX {
 public:
  struct Envio {
    std::string dados, url, acao;
  };
  // In sending order, refused calls leaving no entry. A reference to an element may dangle after
  // the next send, because the vector can move its elements as it grows.
  std::vector<Envio> envios;
  // Used first in, first out, one per transmission, including the follow-up queries that the
  // component sends by itself.
  std::vector<std::string> respostas;

  ComponenteNoFio() {
    // The hook captures this, so the component has to stay at the address where it was built: a
    // copy or a move would go on recording into the first object.
    OnTransmit = [this](const std::string& d, const std::string& u, const std::string& a, const std::string&,
                        std::string& resposta, int& http, int&) {
      envios.push_back({d, u, a});
      // With the queue empty the answer is an empty body under HTTP 200. Tests that look at the
      // request alone can therefore queue nothing.
      resposta = respostas.empty() ? std::string() : respostas.front();
      if (!respostas.empty()) respostas.erase(respostas.begin());
      http = 200;
    };
    // The waiting hook does nothing, so a wait that goes through it costs the tests no time.
    Aguardar = [](unsigned) {};
  }
  TProvedorDeclarativoAbrasfV2& Provedor() {
    // The provider must exist by now, so call this after Preparar with a municipality that has
    // one; a provider of another class makes the reference cast throw std::bad_cast.
    return dynamic_cast<TProvedorDeclarativoAbrasfV2&>(*Provider());
  }

 protected:
  // Builds the unit straight from the registry's provider and version, without the manager's rows,
  // so tests using this component need no RegistrarUnidades.
  INFSeXProviderRef CriarProvider() override {
    auto& g = Configuracoes().Geral();
    return CriarUnidade(*this, g.Provedor, g.Versao);
  }
};

class Unidades : public ::testing::Test {
 public:
  void SetUp() override {
    // The folder carries the running test's name, so two different tests do not share a registry
    // or signed files.
    pasta = ssltest::PastaTemp() + "/unidades-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // An interrupted run skips TearDown and may leave its folder behind; it is emptied before use.
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    ssltest::GravarArquivo(pasta + "/servicos.ini", kRegistro);
  }
  void TearDown() override { fs::remove_all(pasta); }

  // Sets up a component for one municipality of the registry: libraries, test certificate, issuer
  // and, last, the city. No environment is set here, and the tests expect the homologation
  // addresses.
  void Preparar(TMotorNFSeX& c, int municipio) {
    const auto& cert = ssltest::Padrao();
    auto& conf = c.Configuracoes();
    conf.Arquivos().SetIniServicos(pasta + "/servicos.ini");
    conf.Arquivos().SetPathSalvar(pasta);
    conf.Arquivos().Salvar = false;
    conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    conf.Geral().SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
    conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    conf.WebServices().Salvar = false;
    conf.Certificados().SetDadosPFX(cert.pfx);
    conf.Certificados().SetSenha(cert.senha);
    // The CNPJ and the registration below come back inside expected texts: the cancellation of
    // note 3 gets the Id "Canc_" + 11222333000181 + 12345 + 3.
    conf.Geral().Emitente.CNPJ = "11222333000181";
    conf.Geral().Emitente.InscMun = "12345";
    // Comes last so that the registry path and the issuer are already in place when the city is
    // chosen.
    conf.Geral().SetCodigoMunicipio(municipio);
  }
  // Adds a note to the list and replaces none: a second call leaves two RPS in the component,
  // which a unitary emission refuses.
  void Nota(TMotorNFSeX& c, const char* numero) {
    auto& n = c.NotasFiscais().New().NFSe();
    n = NotaBase();
    n.IdentificacaoRps.Numero = numero;
  }
  // xmlsec1 comes with scripts/setup: its absence fails here rather than passing unverified.
  // The signature under the element named by Pai (the root's when empty), its references by Id attributes.
  bool AssinaturaConfere(const std::string& xml, const char* elemento, const std::string& pai = {}) {
    // The counter gives each check its own file, so the documents of one test do not overwrite
    // each other before TearDown removes them.
    const std::string arq = pasta + "/assinado-" + std::to_string(contador++) + ".xml";
    ssltest::GravarArquivo(arq, xml);
    // An empty pai selects a signature directly under the root, as a batch has; with "Rps" it
    // selects one directly under an Rps element. Matching by local name ignores prefixes and
    // namespaces.
    const std::string xpath = pai.empty() ? "/*/*[local-name()='Signature']"
                                          : "//*[local-name()='" + pai + "']/*[local-name()='Signature']";
    // Without a DTD, xmlsec1 does not know which attributes are identifiers, so the elements that
    // "#..." references point to must be named. InfDeclaracaoPrestacaoServico is named in every
    // call, which is why callers checking an RPS may pass another element. The --insecure option
    // skips the certificate chain, not the digest and signature checks.
    const std::string cmd = std::string("xmlsec1 --verify --insecure --id-attr:Id ") + elemento +
                            " --id-attr:Id InfDeclaracaoPrestacaoServico --node-xpath \"" + xpath + "\" " + arq +
                            " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
  }

  std::string pasta;
  int contador = 0;
};

int Assinaturas(const std::string& xml) {
  int n = 0;
  // The search text includes " xmlns", so SignatureValue, SignatureMethod and closing tags are not
  // counted. Restarting at i + 1 steps past the match just found.
  for (auto i = xml.find("<Signature xmlns"); i != std::string::npos; i = xml.find("<Signature xmlns", i + 1)) ++n;
  return n;
}

// The data message inside an escaped pair, back to markup.
std::string DesescaparDados(const std::string& envelope) {
  const auto i = envelope.find("<nfseDadosMsg>"), f = envelope.find("</nfseDadosMsg>");
  // 14 is the length of "<nfseDadosMsg>". Both tags must be present, since the positions found are
  // used unchecked. Only the angle brackets are turned back below; an escaped ampersand stays as
  // it was sent.
  std::string d = envelope.substr(i + 14, f - i - 14);
  qv::text::TrocaTodos(d, "&lt;", "<");
  qv::text::TrocaTodos(d, "&gt;", ">");
  return d;
}

std::string Envelope(const std::string& corpo) {
  return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" + corpo +
         "</soap:Body></soap:Envelope>";
}

TEST_F(Unidades, FuturizeIssuesOneSignedRpsQueriesAndCancels) {
  ComponenteNoFio c;
  Preparar(c, 3163201);
  Nota(c, "15");
  // The answer gives note 501 to RPS 15, the number passed to Nota above; the result and the
  // stored note are checked for 501 further down.
  c.respostas.push_back(Envelope("<nfse:GerarNfseResponse xmlns:nfse=\"http://nfse.abrasf.org.br\"><outputXML>"
                                 "<![CDATA[<GerarNfseResposta><ListaNfse>" + CompNfse("501", "15") +
                                 "</ListaNfse></GerarNfseResposta>]]></outputXML></nfse:GerarNfseResponse>"));
  c.Emitir("1", meUnitario);
  auto& e = c.WebService().Emite;
  EXPECT_EQ(e.Erros.Count(), 0) << (e.Erros.Count() ? e.Erros[0].Descricao : "");
  ASSERT_EQ(c.envios.size(), 1u);
  // This reference is read before the next successful send; the later checks index envios again,
  // because recording another request may move the elements.
  const auto& env = c.envios[0];
  EXPECT_EQ(env.url, "https://futurize.teste/webservice/homo");
  EXPECT_EQ(env.acao, "http://nfse.abrasf.org.br/GerarNfse");
  EXPECT_THAT(env.dados, HasSubstr("xmlns:nfse=\"http://nfse.abrasf.org.br\""));
  // The header says 2.02 although the registry entry of 3163201 says 2.04: the version in the
  // message does not follow the registry's.
  EXPECT_THAT(env.dados, HasSubstr("<nfse:GerarNfseRequest><nfseCabecMsg>&lt;cabecalho versao=\"2.02\""));
  EXPECT_THAT(env.dados, HasSubstr("&lt;versaoDados&gt;2.02&lt;/versaoDados&gt;"));
  EXPECT_THAT(env.dados, HasSubstr("</nfseCabecMsg><nfseDadosMsg>&lt;GerarNfseEnvio xmlns="));
  // No client certificate on the connection: the certificate signs the XML only.
  EXPECT_FALSE(c.SSL().UseCertificateHTTP());
  const std::string dados = DesescaparDados(env.dados);
  EXPECT_THAT(dados, HasSubstr("<Signature"));
  EXPECT_TRUE(AssinaturaConfere(dados, "InfDeclaracaoPrestacaoServico", "Rps")) << dados;
  EXPECT_TRUE(e.Sucesso);
  EXPECT_EQ(e.NumeroNota, "501");
  EXPECT_EQ(e.CodigoVerificacao, "V501");
  EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<Numero>501</Numero>"));

  // A second RPS is refused before anything goes out.
  Nota(c, "16");
  // The first note is still in the list, so this emission finds two RPS where the mode takes one.
  c.Emitir("2", meUnitario);
  EXPECT_EQ(c.envios.size(), 1u);
  ASSERT_GE(c.WebService().Emite.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().Emite.Erros[0].Codigo, "X003");

  c.respostas.push_back(Envelope("<nfse:CancelarNfseResponse xmlns:nfse=\"http://nfse.abrasf.org.br\"><outputXML>"
                                 "<![CDATA[<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao>"
                                 "<DataHora>2026-01-06T09:00:00</DataHora></Confirmacao></NfseCancelamento>"
                                 "</RetCancelamento></CancelarNfseResposta>]]></outputXML></nfse:CancelarNfseResponse>"));
  TInfCancelamento canc;
  canc.NumeroNFSe = "501";
  canc.CodCancelamento = "2";
  c.CancelarNFSe(canc);
  auto& rc = c.WebService().CancelaNFSe;
  // At least two, not exactly: the cancellation is followed by a query of the note. One reply was
  // queued, so that query reads an empty answer, and the cancellation must still count as a
  // success.
  ASSERT_GE(c.envios.size(), 2u);
  EXPECT_EQ(c.envios[1].acao, "http://nfse.abrasf.org.br/CancelarNfse");
  EXPECT_TRUE(AssinaturaConfere(DesescaparDados(c.envios[1].dados), "InfPedidoCancelamento", "Pedido"));
  EXPECT_TRUE(rc.Sucesso) << (rc.Erros.Count() ? rc.Erros[0].Descricao : "");
  EXPECT_EQ(rc.RetCancelamento->Situacao, "Cancelado");

  // A rejection: the municipality's codes in the errors, no success.
  c.respostas.push_back(Envelope("<nfse:ConsultarNfsePorRpsResponse xmlns:nfse=\"http://nfse.abrasf.org.br\">"
                                 "<outputXML><![CDATA[<ConsultarNfseRpsResposta><ListaMensagemRetorno>"
                                 "<MensagemRetorno><Codigo>E10</Codigo><Mensagem>RPS não encontrado</Mensagem>"
                                 "</MensagemRetorno></ListaMensagemRetorno></ConsultarNfseRpsResposta>]]></outputXML>"
                                 "</nfse:ConsultarNfsePorRpsResponse>"));
  c.ConsultarNFSePorRps("99", "A", "1");
  auto& rr = c.WebService().ConsultaNFSeporRps;
  EXPECT_EQ(c.envios.back().acao, "http://nfse.abrasf.org.br/ConsultarNfsePorRps");
  ASSERT_GE(rr.Erros.Count(), 1);
  EXPECT_EQ(rr.Erros[0].Codigo, "E10");
  EXPECT_EQ(rr.Erros[0].Descricao, "RPS não encontrado");
  EXPECT_FALSE(rr.Sucesso);
}

// Both components are alive together and differ in sub-version, so any state shared between them
// would show as the wrong form in one of the two.
TEST_F(Unidades, SmarAPDFormsBySubVersionEachComponentKeepingItsOwn) {
  ComponenteNoFio serra, outro;
  Preparar(serra, 3205002);
  Preparar(outro, 9000020);
  // The 1 comes from "SubVersao:1" in the entry's Params; the entry of 9000020 has no Params and
  // gives 0.
  EXPECT_EQ(serra.Provedor().Estado().SubVersao, 1);
  EXPECT_EQ(outro.Provedor().Estado().SubVersao, 0);
  const std::string resposta = "<EnviarLoteRpsSincronoResposta><ListaNfse>" + CompNfse("700", "15") +
                               "</ListaNfse></EnviarLoteRpsSincronoResposta>";
  // The second round repeats both sends after each component has worked once, catching state that
  // the other one's send would have changed.
  for (int volta = 0; volta < 2; ++volta) {
    // Serra: short form, the reply's escaped XML inside "return" decoded.
    Nota(serra, "15");
    std::string escapada = resposta;
    qv::text::TrocaTodos(escapada, "<", "&lt;");
    qv::text::TrocaTodos(escapada, ">", "&gt;");
    serra.respostas.push_back(Envelope("<ns:recepcionarLoteRpsSincronoResponse xmlns:ns=\"http://nfse.abrasf.org.br\">"
                                       "<return>" + escapada + "</return></ns:recepcionarLoteRpsSincronoResponse>"));
    serra.Emitir(std::to_string(10 + volta), meLoteSincrono);
    const auto& s = serra.envios.back();
    EXPECT_EQ(s.acao, "");
    EXPECT_THAT(s.dados, HasSubstr("<nfse:recepcionarLoteRpsSincrono><xml><![CDATA[<EnviarLoteRpsSincronoEnvio"));
    EXPECT_THAT(s.dados, Not(HasSubstr("nfseCabecMsg")));
    // 9 is the length of "<![CDATA[", so ini is the first character of the message and the cut
    // ends just before "]]>".
    const auto ini = s.dados.find("<![CDATA[") + 9;
    const std::string lote = s.dados.substr(ini, s.dados.find("]]>") - ini);
    // The batch is signed; the RPS inside it is not.
    EXPECT_EQ(Assinaturas(lote), 1) << lote;
    // The signature is a sibling of LoteRps directly under the root, the place where
    // AssinaturaConfere looks when no parent is given.
    EXPECT_THAT(lote, HasSubstr("</ListaRps></LoteRps><Signature"));
    EXPECT_THAT(lote, HasSubstr("<TomadorServico>"));
    EXPECT_THAT(lote, HasSubstr("<Aliquota>5.00</Aliquota>"));
    EXPECT_THAT(lote, HasSubstr("<Prestador><CpfCnpj>"));
    EXPECT_TRUE(AssinaturaConfere(lote, "LoteRps")) << lote;
    EXPECT_EQ(serra.WebService().Emite.NumeroNota, "700");
    // Without the clearing, Nota would add a second RPS in the next round and the batch would no
    // longer hold one.
    serra.NotasFiscais().Clear();

    // The other municipality: long form, each RPS signed, then the batch.
    Nota(outro, "15");
    outro.respostas.push_back(Envelope("<ns:RecepcionarLoteRpsSincronoResponse xmlns:ns=\"http://nfse.abrasf.org.br\">"
                                       "<outputXML>" + escapada + "</outputXML></ns:RecepcionarLoteRpsSincronoResponse>"));
    outro.Emitir(std::to_string(20 + volta), meLoteSincrono);
    const auto& o = outro.envios.back();
    EXPECT_EQ(o.acao, "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono");
    EXPECT_THAT(o.dados, HasSubstr("<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>"));
    const std::string longo = DesescaparDados(o.dados);
    // One signature under the Rps and one for the batch; the two checks below verify them
    // separately, by their parent element.
    EXPECT_EQ(Assinaturas(longo), 2) << longo;
    EXPECT_TRUE(AssinaturaConfere(longo, "LoteRps"));
    EXPECT_TRUE(AssinaturaConfere(longo, "LoteRps", "Rps"));
    EXPECT_EQ(outro.WebService().Emite.NumeroNota, "700");
    outro.NotasFiscais().Clear();
  }
}

// No reply is queued here, so the results are of no interest: the checks concern the requests
// alone.
TEST_F(Unidades, SmarAPDOtherSubVersionsAndVersion203) {
  ComponenteNoFio dois, v203;
  Preparar(dois, 9000021);
  Preparar(v203, 9000022);
  Nota(dois, "15");
  dois.Emitir("1", meLoteSincrono);
  ASSERT_FALSE(dois.envios.empty());
  const std::string lote = DesescaparDados(dois.envios.back().dados);
  EXPECT_EQ(Assinaturas(lote), 1) << "inner RPS unsigned: " << lote;
  EXPECT_THAT(dois.envios.back().dados, HasSubstr("nfseDadosMsg"));

  TInfConsultaNFSe inf;
  inf.tpConsulta = tcPorFaixa;
  // Equal ends make a range of one note, and the final number must still be written.
  inf.NumeroIniNFSe = inf.NumeroFinNFSe = "7";
  v203.ConsultarNFSeGenerico(inf);
  ASSERT_FALSE(v203.envios.empty());
  EXPECT_THAT(v203.envios.back().dados, HasSubstr("<nfse:consultarNfsePorFaixa><xml><![CDATA["));
  EXPECT_THAT(v203.envios.back().dados, HasSubstr("<NumeroNfseFinal>7</NumeroNfseFinal>"));
}

// A substitution carries the cancellation request and the new RPS. With Id references (the long form) each
// piece keeps its own signature by its Id; without them (Serra's short form) a signature's empty URI means
// the whole document it sits in (XML-DSig, "same-document reference"), so the substitution is signed once,
// on its root, over both pieces.
TEST_F(Unidades, SmarAPDSubstitutionSignaturesVerifyWithAndWithoutIdReferences) {
  struct Caso {
    int municipio;
    bool porId;
  };
  for (const Caso& k : {Caso{9000020, true}, Caso{3205002, false}}) {
    SCOPED_TRACE(k.municipio);
    ComponenteNoFio c;
    Preparar(c, k.municipio);
    // Guards the premise of the case: if the unit's setting changed, the signature counts below
    // would be testing the other form.
    ASSERT_EQ(c.Provedor().GetConfigAssinar().IncluirURI, k.porId);
    Nota(c, "16");
    c.SubstituirNFSe("3", "", "2", "Erro no valor");
    ASSERT_EQ(c.envios.size(), 1u);
    const std::string& env = c.envios[0].dados;
    std::string dados;
    if (k.porId) {
      dados = DesescaparDados(env);
    } else {
      const auto ini = env.find("<![CDATA[") + 9;
      dados = env.substr(ini, env.find("]]>") - ini);
    }
    ASSERT_THAT(dados, HasSubstr("<SubstituirNfseEnvio"));
    if (k.porId) {
      EXPECT_EQ(Assinaturas(dados), 2) << dados;
      // The Id joins the CNPJ, the registration 12345 and the cancelled note 3; the next one joins
      // the new RPS's number 16 and the series A.
      EXPECT_THAT(dados, HasSubstr("<Reference URI=\"#Canc_11222333000181123453\">"));
      EXPECT_THAT(dados, HasSubstr("<Reference URI=\"#Dec_16A\">"));
      EXPECT_TRUE(AssinaturaConfere(dados, "InfPedidoCancelamento", "Pedido")) << dados;
      EXPECT_TRUE(AssinaturaConfere(dados, "InfPedidoCancelamento", "Rps")) << dados;
    } else {
      EXPECT_EQ(Assinaturas(dados), 1) << dados;
      EXPECT_THAT(dados, HasSubstr("<Reference URI=\"\">"));
      EXPECT_THAT(dados, HasSubstr("</SubstituicaoNfse><Signature"));
      // An empty reference needs no Id, so the element named here does not matter to the result;
      // the signature is found directly under the root.
      EXPECT_TRUE(AssinaturaConfere(dados, "SubstituicaoNfse")) << dados;
    }
  }
}

// A single note without Id references (Serra's 2.04 short form, 2.03): the RPS signed as a document of its
// own would carry an empty reference that, inside GerarNfseEnvio, means the whole request (XML-DSig
// "same-document reference"), so the request is signed once over the whole, the signature where the layout
// keeps the RPS's, and it verifies there.
TEST_F(Unidades, SmarAPDSingleNoteWithoutIdReferencesIsSignedOnceOverTheRequest) {
  // Two different entries reach the same form: 2.04 with sub-version 1, and 2.03 without any.
  for (const int municipio : {3205002, 9000022}) {
    SCOPED_TRACE(municipio);
    ComponenteNoFio c;
    Preparar(c, municipio);
    ASSERT_FALSE(c.Provedor().GetConfigAssinar().IncluirURI);
    Nota(c, "15");
    c.Emitir("1", meUnitario);
    ASSERT_EQ(c.envios.size(), 1u);
    const std::string& env = c.envios[0].dados;
    const auto ini = env.find("<![CDATA[") + 9;
    const std::string dados = env.substr(ini, env.find("]]>") - ini);
    ASSERT_THAT(dados, HasSubstr("<GerarNfseEnvio"));
    EXPECT_EQ(Assinaturas(dados), 1) << dados;
    EXPECT_THAT(dados, HasSubstr("<Reference URI=\"\">"));
    // Together with the next check this fixes the place: after the declaration and still inside
    // Rps, although the signature covers the whole request.
    EXPECT_THAT(dados, HasSubstr("</InfDeclaracaoPrestacaoServico><Signature"));
    EXPECT_THAT(dados, HasSubstr("</Signature></Rps></GerarNfseEnvio>"));
    EXPECT_TRUE(AssinaturaConfere(dados, "InfDeclaracaoPrestacaoServico", "Rps")) << dados;
  }
}

TEST_F(Unidades, RegistrationAddressesAndWholeReplies) {
  {
    // Through the manager's rows, as the program selects them.
    RegistrarUnidades();
    // The plain component, without the override of CriarProvider, so that the provider has to come
    // from the rows just registered.
    TMotorNFSeX c;
    Preparar(c, 3205002);
    ASSERT_NE(c.Provider(), nullptr);
    EXPECT_EQ(dynamic_cast<TProvedorDeclarativoAbrasfV2&>(*c.Provider()).Descricao().Provedor,
              "TNFSeProviderSmarAPD204");
    EXPECT_EQ(TNFSeXProviderManager::GetProvider(c, proSmarAPD, ve202), nullptr);
    EXPECT_NE(TNFSeXProviderManager::GetProvider(c, proFuturize, ve200), nullptr);
  }
  {
    ComponenteNoFio c;
    Preparar(c, 9000024);  // SmarAPD 2.02: no unit serves it
    try {
      c.ConsultarNFSePorRps("1", "A", "1");
      // Reached when the call returns normally; FAIL records the failure and leaves the test.
      FAIL() << "no provider, no exception";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), "Nenhum provedor selecionado");
    }
  }
  {
    ComponenteNoFio c;
    Preparar(c, 9000023);
    // The pipeline reports the missing address as its connection fault; nothing goes out.
    c.ConsultarNFSePorRps("1", "A", "1");
    const auto& r = c.WebService().ConsultaNFSeporRps;
    ASSERT_EQ(r.Erros.Count(), 1);
    EXPECT_EQ(r.Erros[0].Descricao, "Erro de Conexão: Não informado a URL de Homologação, favor entrar em contato "
                                    "com a Prefeitura ou Provedor.");
    EXPECT_TRUE(c.envios.empty());
  }
  {
    // An answer whose root is none of the expected elements comes back whole.
    ComponenteNoFio c;
    Preparar(c, 3163201);
    // Bare XML without a SOAP envelope, so that no element the unit looks for is there.
    c.respostas.push_back("<a><b>1</b></a>");
    c.ConsultarNFSePorRps("1", "A", "1");
    EXPECT_EQ(c.WebService().ConsultaNFSeporRps.ArquivoRetorno, "<a><b>1</b></a>");
  }
}

// The settings of every class after its defaults, its operations and its filter, against the reviewed
// text; QV_UPDATE_GOLDEN=1 rewrites the texts for review.
TEST_F(Unidades, SettingsSnapshots) {
  const std::string dir = std::string(QV_ABRASF_DATA) + "/retratos/";
  for (int municipio : {3163201, 3205002, 9000020, 9000022, 2900108, 1400100, 2513703, 3106200, 2507507, 9000030, 9000031, 9000032, 1100205, 3205309, 9000033, 4100400}) {
    ComponenteNoFio c;
    Preparar(c, municipio);
    auto& p = c.Provedor();
    const std::string retrato = Retrato(p);
    // The sub-version enters the name when it is not zero: 3205002 uses
    // TNFSeProviderSmarAPD204-SubVersao1.txt and 9000020 TNFSeProviderSmarAPD204.txt, which keeps
    // two settings of one class apart.
    const std::string nome = dir + std::string(p.Descricao().Provedor) +
                             (p.Estado().SubVersao ? "-SubVersao" + std::to_string(p.Estado().SubVersao) : "") + ".txt";
    // The variable's presence is what counts, whatever its value. In this mode the text is written
    // and nothing is compared.
    if (std::getenv("QV_UPDATE_GOLDEN")) {
      std::ofstream(nome, std::ios::binary) << retrato;
      continue;
    }
    // Binary on both sides, so that line ends are compared as they were written.
    std::ifstream f(nome, std::ios::binary);
    ASSERT_TRUE(f) << nome << " missing; run with QV_UPDATE_GOLDEN=1 and review";
    std::stringstream ss;
    ss << f.rdbuf();
    EXPECT_EQ(retrato, ss.str()) << nome;
  }
}

// Every request of the two units, whole, against the reviewed files: the emission in the unit's mode and
// asynchronous, each query, the cancellation and the substitution; QV_UPDATE_GOLDEN=1 rewrites them for review.
TEST_F(Unidades, RequestsAgainstReviewedFiles) {
  struct Caso {
    int municipio;
    TmodoEnvio modo;
  };
  const std::string dir = std::string(QV_ABRASF_DATA) + "/pedidos/";
  for (const Caso& k : {Caso{3163201, meUnitario}, Caso{3205002, meLoteSincrono}, Caso{9000020, meLoteSincrono},
                        Caso{9000022, meLoteSincrono}}) {
    ComponenteNoFio c;
    Preparar(c, k.municipio);
    Nota(c, "15");
    // The calls share one component and run in this order, so each starts from the notes its
    // predecessors left; moving an entry can change the request of a later one. The lambdas hold c
    // and k by reference and are used within the same pass of the loop.
    const std::vector<std::pair<std::string, std::function<void()>>> servicos = {
        {"Emissao", [&] { c.Emitir("7", k.modo); }},
        {"EmissaoAssincrona", [&] { c.Emitir("8", meLoteAssincrono); }},
        {"ConsultaLote", [&] { c.ConsultarLoteRps("P7", "7"); }},
        {"ConsultaPorRps", [&] { c.ConsultarNFSePorRps("15", "A", "1"); }},
        {"ConsultaPorFaixa", [&] { c.ConsultarNFSePorFaixa("1", "5"); }},
        {"ConsultaServicoPrestado", [&] { c.ConsultarNFSeServicoPrestadoPorNumero("3"); }},
        {"ConsultaServicoTomado", [&] { c.ConsultarNFSeServicoTomadoPorNumero("3"); }},
        {"Cancelamento",
         [&] {
           TInfCancelamento i;
           i.NumeroNFSe = "3";
           i.CodCancelamento = "2";
           c.CancelarNFSe(i);
         }},
        {"Substituicao",
         [&] {
           // The query of the cancelled note that follows a cancellation replaces the note list.
           c.NotasFiscais().Clear();
           Nota(c, "16");
           c.SubstituirNFSe("3", "", "2", "Erro no valor");
         }},
    };
    const std::string classe = std::string(c.Provedor().Descricao().Provedor) +
                               (c.Provedor().Estado().SubVersao ? "-SubVersao" + std::to_string(c.Provedor().Estado().SubVersao) : "");
    for (const auto& [servico, chamar] : servicos) {
      SCOPED_TRACE(classe + " " + servico);
      // The count before the call is also the index of the call's first request, which is the one
      // compared; requests that follow it are ignored.
      const std::size_t antes = c.envios.size();
      chamar();
      // The first request of the call (a cancellation is followed by the query of its note).
      ASSERT_GT(c.envios.size(), antes) << "nothing sent";
      const std::string nome = dir + classe + "-" + servico + ".xml";
      const std::string pedido = SemAssinaturas(c.envios[antes].dados);
      // The temporary stream closes at the end of this statement, so the comparison below reads
      // the finished file back even in update mode.
      if (std::getenv("QV_UPDATE_GOLDEN")) std::ofstream(nome, std::ios::binary) << pedido;
      EXPECT_EQ(pedido, Ler(nome)) << nome << " differs; run with QV_UPDATE_GOLDEN=1 and review";
    }
  }
}

}  // namespace unidades_teste
