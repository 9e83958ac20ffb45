// The transport against the local municipal service over HTTPS with the test client certificate: what each
// flavour sends, byte for byte as the service received it, and how faults, empty replies, refused
// handshakes, time-outs and an expired certificate come back; and that nothing saved holds a credential.
#include "nfse/provider/core/NFSeXWebservice.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/DistDFeInt.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "platform/data/Base64.h"
#include "standins/FakeNFSe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace nfsex_webservice_test {

using namespace nfse::provider;
using nfsex_teste::ComponenteDeTeste;
using Pedido = qvfakes::FakeNFSe::Pedido;
namespace fs = std::filesystem;

// The reply templates and the expected request bodies both use this constant, so the envelope
// namespace is the same on either side of the exchange.
const std::string kEnvelope11 = "http://schemas.xmlsoap.org/soap/envelope/";

// A municipal class of the SOAP 1.1 flavour with one service, as the program's two municipalities have.
class WsRecepcao : public TNFSeXWebserviceSoap11 {
 public:
  using TNFSeXWebserviceSoap11::TNFSeXWebserviceSoap11;
  // Keeps the caller's message in FPMsgOrig before Executar wraps it in the operation element; the
  // test on saved files later looks for the unwrapped content in the file without "-soap" in its
  // name.
  std::string Recepcionar(const std::string&, const std::string& AMSG) override {
    FPMsgOrig = AMSG;
    // The nfse prefix used by the wrapper is not declared on it, so the fourth argument has to
    // carry the declaration to the envelope. The third argument is the path down to the part of
    // the reply wanted: outputXML first, then EnviarLoteRpsResposta inside it.
    return Executar("http://nfse.abrasf.org.br/RecepcionarLoteRps", "<nfse:RecepcionarLoteRps>" + AMSG +
                    "</nfse:RecepcionarLoteRps>", {"outputXML", "EnviarLoteRpsResposta"},
                    {"xmlns:nfse=\"http://nfse.abrasf.org.br\""});
  }
};

// One service runs for the whole suite and is held in static members, while each test gets its own
// component, output folder and log. Settings changed on comp therefore end with the test, but
// requests recorded by the service do not, which is why SetUp clears them.
class Transporte : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    // Allocated here rather than built statically because the path comes from a call made at run
    // time; TearDownTestSuite deletes it after the service has stopped.
    pasta = new std::string(ssltest::PastaTemp() + "/fake-nfse");
    ssltest::GravarArquivo(*pasta + "/sucesso.xml",
                           "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" + kEnvelope11 +
                               "\"><soap:Body><RecepcionarLoteRpsResponse><outputXML><EnviarLoteRpsResposta>"
                               "<Protocolo>{protocolo}</Protocolo></EnviarLoteRpsResposta></outputXML>"
                               "</RecepcionarLoteRpsResponse></soap:Body></soap:Envelope>");
    ssltest::GravarArquivo(*pasta + "/rejeicao.xml",
                           "<soap:Envelope xmlns:soap=\"" + kEnvelope11 + "\"><soap:Body><Resposta><Erro>"
                           "<Codigo>{codigo}</Codigo><Mensagem>{mensagem}</Mensagem></Erro></Resposta>"
                           "</soap:Body></soap:Envelope>");
    // What stands between the gzipB64 marks goes out gzipped and in Base64. The same {numero}
    // fills the key and the packed XML, which lets a test compare the two within one reply.
    ssltest::GravarArquivo(*pasta + "/nacional.json",
                           "{\"chaveAcesso\":\"{numero}\",\"nfseXmlGZipB64\":\"{gzipB64}<NFSe><infNFSe>"
                           "<nNFSe>{numero}</nNFSe></infNFSe></NFSe>{/gzipB64}\"}");
    // Each section is a route that the tests choose by URL path, so every behaviour is reached
    // without reconfiguring the running service. A section names the flavour, the outcome and the
    // reply template. In /regra, the line beginning "se." swaps the template when the message
    // element is ConsultarLoteRpsEnvio; other messages get sucesso.xml.
    ssltest::GravarArquivo(*pasta + "/municipio.ini",
                           "; the municipality's system as the tests see it\n"
                           "[/soap11]\nestilo=soap11\nmodelo=sucesso.xml\n"
                           "[/soap12]\nestilo=soap12\nmodelo=sucesso.xml\n"
                           "[/post]\nestilo=post\nmodelo=sucesso.xml\n"
                           "[/rest]\nestilo=rest\nmodelo=sucesso.xml\n"
                           "[/json]\nestilo=rest\nmodelo=sucesso.xml\n"
                           "[/multi]\nestilo=multipart\nmodelo=sucesso.xml\n"
                           "[/falha]\nestilo=soap11\ndesfecho=falha500soap11\ncodigo=soap:Server\n"
                           "mensagem=Lote invalido\n"
                           "[/falha12]\nestilo=soap12\ndesfecho=falhasoap12\ncodigo=env:Receiver\nmensagem=Fora\n"
                           "[/vazio]\nestilo=soap11\ndesfecho=vazio\n"
                           "[/lento]\nestilo=soap11\ndesfecho=demora\ndemoraMs=1500\nmodelo=sucesso.xml\n"
                           "[/regra]\nestilo=soap11\ndesfecho=rejeicao\ncodigo=E160\nmensagem=Lote duplicado\n"
                           "modelo=sucesso.xml\nse.ConsultarLoteRpsEnvio=rejeicao.xml\n"
                           "[/assinado]\nestilo=soap11\nmodelo=sucesso.xml\n"
                           "assinado=InfDeclaracaoPrestacaoServico http://www.abrasf.org.br/nfse.xsd\n"
                           "[/chave]\nestilo=rest\ncertificado=0\ncabecalho=Authorization\nmodelo=sucesso.xml\n"
                           "[/arg0]\nestilo=soap11\nelemento=arg0\nmodelo=sucesso.xml\n"
                           "[/nacional]\nestilo=rest\nmodelo=nacional.json\ncontentType=application/json\n");
    // The templates and municipio.ini must be on disk before this call, since the service is given
    // their folder. The port is read back from servico afterwards, and Url builds every address
    // from that value.
    servico.Iniciar(*pasta, 9115, {});
    fake = servico.fake;
    porta = servico.porta;
  }
  static void TearDownTestSuite() {
    servico.Parar();
    delete pasta;
  }

  void SetUp() override {
    // Without this, Ultimo could return a request of an earlier test, and the checks that nothing
    // was sent would fail on old entries.
    fake->esquece();
    nfsex_teste::PrepararTransporte(comp);
    // The running test's name is part of the folder, so a listing of the saved files does not pick
    // up those of another test.
    saida = ssltest::PastaTemp() + "/saida-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    comp.Configuracoes().Arquivos().SetPathSalvar(saida);
    // Log lines are collected so that a test can search them for credentials along with the saved
    // files.
    comp.OnGerarLog = [this](const std::string& linha, bool&) { log.push_back(linha); };
  }

  static std::string Url(const std::string& caminho) { return "https://127.0.0.1:" + std::to_string(porta) + caminho; }
  // Calling back() on an empty list is undefined, and EXPECT_FALSE does not stop the function.
  // When nothing arrived, the failure is recorded and a blank Pedido is returned, so the caller's
  // own comparisons fail in an orderly way.
  static Pedido Ultimo() {
    const auto p = fake->pedidos();
    EXPECT_FALSE(p.empty());
    return p.empty() ? Pedido{} : p.back();
  }
  // Header names are looked up in lower case, as the callers pass them. The "(ausente)" text tells
  // a header that was not sent from one sent with an empty value.
  static std::string Cabecalho(const Pedido& p, const std::string& nome) {
    const auto i = p.cabecalhos.find(nome);
    return i == p.cabecalhos.end() ? "(ausente)" : i->second;
  }
  // Builds a fresh web service object for each call under test. The method defaults to
  // tmRecepcionar; it matters where the file name or boundary depends on it, as in the multipart
  // test.
  template <class W>
  std::unique_ptr<W> Ws(const std::string& caminho, const std::string& mime, TMetodo m = tmRecepcionar) {
    return std::make_unique<W>(comp, m, Url(caminho), "POST", mime);
  }

  ComponenteDeTeste comp;
  std::string saida;
  std::vector<std::string> log;
  static inline nfsex_teste::ServicoMunicipal servico;
  static inline qvfakes::FakeNFSe* fake = nullptr;
  static inline std::string* pasta = nullptr;
  static inline int porta = 0;
};

TEST_F(Transporte, Soap11EnviaOEnvelopeExatoEmUtf8EExtraiARespostaPeloCaminho) {
  auto ws = Ws<TNFSeXWebserviceSoap11>("/soap11", "text/xml");
  const std::string resposta =
      ws->Executar("urn:Acao", "<m>ação</m>", {"outputXML", "EnviarLoteRpsResposta"}, {});
  const Pedido p = Ultimo();
  // The expected bytes are written as escapes so the check does not depend on the encoding of this
  // source: ç is C3 A7 and ã is C3 A3. With no header text given, the envelope still carries an
  // empty Header element.
  EXPECT_EQ(p.corpo, "<soapenv:Envelope xmlns:soapenv=\"" + kEnvelope11 +
                         "\"><soapenv:Header/><soapenv:Body><m>a\xC3\xA7\xC3\xA3o</m></soapenv:Body>"
                         "</soapenv:Envelope>");
  // Envio must hold the bytes that went over the wire; the multipart test relies on this when it
  // compares Envio instead of the received body.
  EXPECT_EQ(p.corpo, ws->Envio());
  EXPECT_EQ(Cabecalho(p, "soapaction"), "urn:Acao");
  EXPECT_EQ(Cabecalho(p, "content-type"), "text/xml");
  EXPECT_TRUE(p.comCertificado);
  EXPECT_EQ(p.mensagem, "<m>ação</m>");
  // The tags are followed from the outside in and the last one matched is returned with its own
  // element around it. Here the outputXML wrapper is left out, but EnviarLoteRpsResposta stays.
  EXPECT_TRUE(resposta.starts_with("<EnviarLoteRpsResposta><Protocolo>")) << resposta;
  EXPECT_EQ(resposta.find("outputXML"), std::string::npos);

  // With a header and namespaces, and tags that do not match: the root is given back.
  auto ws2 = Ws<TNFSeXWebserviceSoap11>("/soap11", "text/xml");
  // The namespace declarations go on the envelope in the order given, after the soapenv one. The
  // tag "Nada" matches nothing in the reply, and that yields the content of the Body instead of an
  // error or an empty text.
  const std::string todo = ws2->ExecutarComCabecalhoSoap("", "<m/>", "<cab>1</cab>", {"Nada"},
                                                         {"xmlns:a=\"urn:a\"", "xmlns:b=\"urn:b\""});
  EXPECT_EQ(Ultimo().corpo, "<soapenv:Envelope xmlns:soapenv=\"" + kEnvelope11 +
                                "\" xmlns:a=\"urn:a\" xmlns:b=\"urn:b\"><soapenv:Header><cab>1</cab></soapenv:Header>"
                                "<soapenv:Body><m/></soapenv:Body></soapenv:Envelope>");
  EXPECT_TRUE(todo.starts_with("<RecepcionarLoteRpsResponse>")) << todo;
  // The reply element nested deeper than the tags say is still found.
  auto wsFundo = Ws<TNFSeXWebserviceSoap11>("/soap11", "text/xml");
  const std::string funda = wsFundo->Executar("", "<m/>", {"EnviarLoteRpsResposta"}, {});
  EXPECT_TRUE(funda.starts_with("<EnviarLoteRpsResposta><Protocolo>")) << funda;
  // No tags: the cleaned body as it came.
  auto ws3 = Ws<TNFSeXWebserviceSoap11>("/soap11", "text/xml");
  EXPECT_TRUE(ws3->Executar("", "<m/>", {}, {}).starts_with("<RecepcionarLoteRpsResponse><outputXML>"));
}

TEST_F(Transporte, Soap12LevaAAcaoNoTipoESemCabecalhoSoapAction) {
  auto ws = Ws<TNFSeXWebserviceSoap12>("/soap12", "application/soap+xml");
  ws->Executar("A", "<m>ç</m>", {}, {});
  const Pedido p = Ultimo();
  // SOAP 1.2 has no SOAPAction header: the action travels as a parameter of the media type, and
  // the service reads it from there into p.acao.
  EXPECT_EQ(Cabecalho(p, "content-type"), "application/soap+xml;action=\"A\"");
  EXPECT_EQ(Cabecalho(p, "soapaction"), "(ausente)");
  EXPECT_EQ(p.acao, "A");
  EXPECT_EQ(p.corpo, "<soapenv:Envelope xmlns:soapenv=\"http://www.w3.org/2003/05/soap-envelope\">"
                     "<soapenv:Header/><soapenv:Body><m>\xC3\xA7</m></soapenv:Body></soapenv:Envelope>");
}

TEST_F(Transporte, PostERestMandamAMensagemSemEnvelope) {
  auto post = Ws<TNFSeXWebserviceNoSoap>("/post", "application/xml");
  post->Executar("acao", "<x>ç</x>", {}, {});
  Pedido p = Ultimo();
  EXPECT_EQ(p.corpo, "<x>\xC3\xA7</x>");
  EXPECT_EQ(Cabecalho(p, "soapaction"), "acao");
  EXPECT_EQ(Cabecalho(p, "content-type"), "application/xml");

  auto rest = Ws<TNFSeXWebserviceRest>("/rest", "application/json");
  // The action, tags and namespaces are filled in on purpose to show that they have no effect in
  // this flavour: the body goes out as given, no SOAPAction is sent, and the reply comes back
  // whole.
  const std::string r = rest->Executar("ignorada", "{\"a\":1}", {"x"}, {"xmlns:y=\"z\""});
  p = Ultimo();
  EXPECT_EQ(p.corpo, "{\"a\":1}");
  EXPECT_EQ(Cabecalho(p, "soapaction"), "(ausente)");
  EXPECT_EQ(Cabecalho(p, "content-type"), "application/json");
  EXPECT_NE(r.find("soap:Envelope"), std::string::npos);  // no Body taken out
}

TEST_F(Transporte, Rest2EmbrulhaEmJsonEOServicoLeASenhaIntacta) {
  auto& e = comp.Configuracoes().Geral().Emitente;
  e.WSUser = " usuario ";
  // The password holds the characters that could break the JSON or be altered on the way: a quote,
  // a backslash, and the XML marks < and &. The user name has spaces around it because that one is
  // trimmed.
  e.WSSenha = "p\"a\\s<s&";
  auto ws = Ws<TNFSeXWebserviceRest2>("/json", "application/json");
  ws->Executar("", "<a x=\"1\">\r\nç</a>", {}, {});
  const Pedido p = Ultimo();
  // Three treatments meet here. The line break inside the XML is dropped, the user loses its outer
  // spaces, and quotes and backslashes are escaped, so p"a\s<s& is written p\"a\\s<s&. The < and &
  // stay as they are, since JSON does not need them escaped.
  EXPECT_EQ(p.corpo, "{\"xml\": \"<a x=\\\"1\\\">\xC3\xA7</a>\", \"usuario\": \"usuario\", "
                     "\"senha\": \"p\\\"a\\\\s<s&\"}");
  EXPECT_EQ(p.campos.at("senha"), "p\"a\\s<s&");
  EXPECT_EQ(p.campos.at("usuario"), "usuario");
  EXPECT_EQ(p.campos.at("xml"), "<a x=\"1\">ç</a>");

  e.WSUser.clear();
  fake->esquece();
  auto sem = Ws<TNFSeXWebserviceRest2>("/json", "application/json");
  // The user name is checked before anything is transmitted, so the caller gets an exception
  // naming the setting to fill in and the service records no request.
  EXPECT_EQ(ssltest::Mensagem([&] { sem->Executar("", "<a/>", {}, {}); }),
            "O provedor  necessita que a propriedade: Configuracoes.Geral.Emitente.WSUser seja informada.");
  EXPECT_TRUE(fake->pedidos().empty());
}

TEST_F(Transporte, MultipartTemFronteirasProprias) {
  auto& e = comp.Configuracoes().Geral().Emitente;
  e.WSUser = "login1";
  e.WSSenha = "senha-multi";
  auto a = Ws<TNFSeXWebserviceMulti1>("/multi", "ignorado");
  auto b = Ws<TNFSeXWebserviceMulti1>("/multi", "ignorado");
  // Two objects made one after the other must not share a boundary. Each is 25 characters long, 8
  // that vary plus the 17 of the fixed ending.
  EXPECT_NE(a->Bound(), b->Bound());
  ASSERT_EQ(a->Bound().size(), 8 + std::string("_Synapse_boundary").size());
  // The media type passed to the constructor is replaced by one built from the boundary; the
  // header and the body delimiters have to agree or the receiver cannot split the parts.
  EXPECT_EQ(a->MimeType(), "multipart/form-data; boundary=\"" + a->Bound() + "\"");
  a->SetPrefixo("77");
  a->Executar("", "<lote>ç</lote>", {}, {});
  Pedido p = Ultimo();
  const std::string B = a->Bound();
  // Each part is opened by two hyphens and the boundary, and the last delimiter has two more
  // hyphens at its end. The file name joins the prefix and a suffix that depends on the method: 77
  // with tmRecepcionar gives 77-env-lot.xml.
  EXPECT_EQ(a->Envio(), "--" + B + "\r\nContent-Disposition: form-data; name=\"login\"\r\n\r\nlogin1\r\n--" + B +
                         "\r\nContent-Disposition: form-data; name=\"senha\"\r\n\r\nsenha-multi\r\n--" + B +
                         "\r\nContent-Disposition: form-data; name=\"f1\"; filename=\"77-env-lot.xml\"\r\n"
                         "Content-Type: text/xml\r\n\r\n<lote>\xC3\xA7</lote>\r\n--" + B + "--\r\n");
  EXPECT_EQ(p.campos.at("login"), "login1");
  EXPECT_EQ(p.campos.at("senha"), "senha-multi");
  EXPECT_EQ(p.mensagem, "<lote>ç</lote>");

  auto m2 = Ws<TNFSeXWebserviceMulti2>("/multi", "ignorado", tmConsultarLote);
  EXPECT_TRUE(m2->Bound().starts_with("----=_Part_3_"));
  m2->SetPrefixo("5");
  m2->Executar("", "<c/>", {}, {});
  p = Ultimo();
  const std::string B2 = m2->Bound();
  // This flavour sends the file as its single part. The login and password set above are still in
  // the component, yet neither appears in the body. With tmConsultarLote the suffix becomes
  // con-lot, giving 5-con-lot.xml.
  EXPECT_EQ(m2->Envio(), "--" + B2 + "\r\nContent-Type: text/xml; charset=Cp1252; name=5-con-lot.xml\r\n"
                         "Content-Transfer-Encoding: binary\r\n"
                         "Content-Disposition: form-data; name=\"5-con-lot.xml\"; filename=\"5-con-lot.xml\"\r\n\r\n"
                         "<c/>\r\n--" + B2 + "--\r\n");
  EXPECT_EQ(p.mensagem, "<c/>");
  EXPECT_EQ(Cabecalho(p, "content-type"), "multipart/form-data; boundary=\"" + B2 + "\"");
}

TEST_F(Transporte, FalhasDoServicoChegamComoSeusTextos) {
  auto falha = Ws<TNFSeXWebserviceSoap11>("/falha", "text/xml");
  // A SOAP fault is raised as an exception even though the route answers with HTTP 500; its text
  // is the fault code and the fault string joined by " - ".
  EXPECT_EQ(ssltest::Mensagem([&] { falha->Executar("", "<m/>", {"Resposta"}, {}); }), "soap:Server - Lote invalido");
  auto falha12 = Ws<TNFSeXWebserviceSoap12>("/falha12", "application/soap+xml");
  // The SOAP 1.2 text has one more separator at the end, with nothing after it in this reply. The
  // comparison is exact, so the trailing space counts.
  EXPECT_EQ(ssltest::Mensagem([&] { falha12->Executar("", "<m/>", {"Resposta"}, {}); }), "env:Receiver - Fora - ");

  auto vazio = Ws<TNFSeXWebserviceSoap11>("/vazio?chave=K-SECRETA-1", "text/xml");
  const std::string m = ssltest::Mensagem([&] { vazio->Executar("", "<m/>", {"R"}, {}); });
  // An empty body is an error even when the HTTP status is 200 and the transport reports 0. The
  // URL is part of the message, so the values in its query are masked: ?chave=K-SECRETA-1 is shown
  // as ?chave=***.
  EXPECT_TRUE(m.starts_with("Erro Interno: 0\r\nErro HTTP: 200\r\nURL: https://127.0.0.1:")) << m;
  EXPECT_TRUE(m.ends_with("\r\nWebService retornou um XML vazio.")) << m;
  EXPECT_NE(m.find("?chave=***"), std::string::npos) << m;
  EXPECT_EQ(m.find("K-SECRETA-1"), std::string::npos) << m;

  // Handled by the host: no exception, an empty answer.
  comp.OnTransmitError = [](int, int, const std::string&, const std::string&, const std::string&, bool&,
                            bool& tratado) { tratado = true; };
  auto tratado = Ws<TNFSeXWebserviceSoap11>("/vazio", "text/xml");
  EXPECT_EQ(tratado->Executar("", "<m/>", {"R"}, {}), "");
}

TEST_F(Transporte, OServicoRespondePelaRegraDaPersonalidade) {
  auto ws = Ws<TNFSeXWebserviceSoap11>("/regra", "text/xml", tmConsultarLote);
  // The rule matches the local name of the message element, since the nfse prefix here does not
  // prevent it. The code and text of the route then fill rejeicao.xml, and the rejection arrives
  // as a normal answer, not as an exception.
  EXPECT_EQ(ws->Executar("", "<nfse:ConsultarLoteRpsEnvio xmlns:nfse=\"urn:n\"/>", {"Erro"}, {}),
            "<Erro><Codigo>E160</Codigo><Mensagem>Lote duplicado</Mensagem></Erro>");
  auto outra = Ws<TNFSeXWebserviceSoap11>("/regra", "text/xml");
  EXPECT_NE(outra->Executar("", "<Outra/>", {"outputXML"}, {}).find("<Protocolo>"), std::string::npos);

  // A key header the route requires, sent only when the provider asks for it.
  auto sem = Ws<TNFSeXWebserviceRest>("/chave", "application/json");
  // The route asks for an Authorization header, and UseAuthorizationHeader has not been turned on
  // yet, so the call ends in an exception that carries the 401 status.
  EXPECT_NE(ssltest::Mensagem([&] { sem->Executar("", "{}", {}, {}); }).find("Erro HTTP: 401"), std::string::npos);
  comp.provedor->geral.UseAuthorizationHeader = true;
  comp.Configuracoes().Geral().Emitente.WSChaveAutoriz = "Bearer abc.def";
  auto com = Ws<TNFSeXWebserviceRest>("/chave", "application/json");
  EXPECT_NE(com->Executar("", "{}", {}, {}).find("soap:Envelope"), std::string::npos);
  EXPECT_EQ(Cabecalho(Ultimo(), "authorization"), "Bearer abc.def");
}

TEST_F(Transporte, OServicoConfereAAssinaturaDoQueRecebe) {
  comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  const std::string rps = "<Rps xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><InfDeclaracaoPrestacaoServico "
                          "Id=\"r1\"><Numero>15</Numero></InfDeclaracaoPrestacaoServico></Rps>";
  std::string assinado = comp.SSL().Assinar(rps, "Rps", "InfDeclaracaoPrestacaoServico");
  // Drops whatever precedes the root element. An XML declaration is not allowed in the middle of a
  // document, and this text is about to be placed inside the SOAP Body.
  assinado = assinado.substr(assinado.find("<Rps"));
  auto ws = Ws<TNFSeXWebserviceSoap11>("/assinado", "text/xml");
  EXPECT_NE(ws->Executar("", assinado, {"outputXML"}, {}).find("<Protocolo>"), std::string::npos);
  EXPECT_TRUE(Ultimo().assinaturaValida);

  std::string alterado = assinado;
  // The 11 characters replaced are exactly "<Numero>15<". Changing 15 to 16 keeps the document
  // well formed but alters the signed content, so its digest no longer matches.
  alterado.replace(alterado.find("<Numero>15<"), 11, "<Numero>16<");
  auto ws2 = Ws<TNFSeXWebserviceSoap11>("/assinado", "text/xml");
  EXPECT_EQ(ssltest::Mensagem([&] { ws2->Executar("", alterado, {"outputXML"}, {}); }), "E160 - Assinatura invalida");
  // The refused request is still recorded, which lets the test see the service's own verdict and
  // not just the error text.
  EXPECT_FALSE(Ultimo().assinaturaValida);

  // The same signed RPS as ABRASF v2 carries it, escaped in the data member of the pair.
  auto par = Ws<TNFSeXWebserviceSoap11>("/assinado", "text/xml");
  // Escaping turns the signed XML into plain text inside nfseDadosMsg. The service has to undo it
  // before checking, and the signature holds only if the signed element comes back unchanged.
  par->Executar("", "<nfse:GerarNfse><nfseCabecMsg>&lt;cabecalho/&gt;</nfseCabecMsg><nfseDadosMsg>" +
                        XmlBase::EscaparTags(assinado) + "</nfseDadosMsg></nfse:GerarNfse>", {"outputXML"},
                {"xmlns:nfse=\"http://nfse.abrasf.org.br\""});
  EXPECT_TRUE(Ultimo().assinaturaValida);
}

TEST_F(Transporte, OServicoAchaAMensagemEmCadaFormaDoCorpoSoap) {
  // One row gives the body to send and what the service must find in it. An empty cabecalho means
  // that no header should be found, and an empty ns that the body uses no prefix; the last row
  // leaves ns out and so gets an empty string.
  struct Caso {
    const char* caminho;
    std::string corpo, mensagem, cabecalho;
    // The envelope declares the operation's prefix, as every service's parser requires.
    std::string ns;
  };
  const std::string cab = "<cabecalho versao=\"2.02\"><versaoDados>2.02</versaoDados></cabecalho>";
  const std::string dados = "<GerarNfseEnvio xmlns=\"urn:a\"><Rps>ç &amp; 1</Rps></GerarNfseEnvio>";
  // The same document arrives escaped, in CDATA, with numeric references and as real child
  // elements, and must give the same message each time. Escaping is undone exactly once: &amp;amp;
  // becomes &amp;, which is what dados holds. On /arg0 the info sibling is passed over. In the
  // last row no data element is present, so the message is the whole content of the Body.
  const Caso casos[] = {
      {"/soap11", "<nfse:GerarNfse><nfseCabecMsg>" + dfeAuxiliar::EscaparXML(cab) + "</nfseCabecMsg><nfseDadosMsg>" +
                      dfeAuxiliar::EscaparXML(dados) + "</nfseDadosMsg></nfse:GerarNfse>", dados, cab,
       "xmlns:nfse=\"urn:n\""},
      {"/soap11", "<e:Op><e:nfseCabecMsg><![CDATA[" + cab + "]]></e:nfseCabecMsg><e:nfseDadosMsg><![CDATA[" + dados +
                      "]]></e:nfseDadosMsg></e:Op>", dados, cab, "xmlns:e=\"urn:e\""},
      {"/arg0", "<ns:Op><info>&lt;x/&gt;</info><arg0>&#60;GerarNfseEnvio xmlns=&#x22;urn:a&#x22;&gt;&lt;Rps&gt;"
                "&#231; &amp;amp; 1&lt;/Rps&gt;&lt;/GerarNfseEnvio&gt;</arg0></ns:Op>", dados, "", "xmlns:ns=\"urn:s\""},
      {"/arg0", "<ns:Op><arg0><![CDATA[" + dados + "]]></arg0></ns:Op>", dados, "", "xmlns:ns=\"urn:s\""},
      {"/arg0", "<ns:Op><ns:arg0>" + dados + "</ns:arg0></ns:Op>", dados, "", "xmlns:ns=\"urn:s\""},
      {"/soap11", "<Op><Lote/></Op>", "<Op><Lote/></Op>", ""},
  };
  for (const Caso& c : casos) {
    auto ws = Ws<TNFSeXWebserviceSoap11>(c.caminho, "text/xml");
    const std::vector<std::string> ns = c.ns.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.ns};
    EXPECT_NE(ws->Executar("urn:Op", c.corpo, {"outputXML"}, ns).find("<Protocolo>"), std::string::npos) << c.corpo;
    const Pedido p = Ultimo();
    EXPECT_EQ(p.mensagem, c.mensagem) << c.corpo;
    // An absent field is compared as an empty text, so a header found where none was sent fails
    // the row.
    EXPECT_EQ(p.campos.count("cabecalho") ? p.campos.at("cabecalho") : "", c.cabecalho) << c.corpo;
  }
}

TEST_F(Transporte, OServicoNacionalLeEDevolveDocumentosEmGZipBase64) {
  const std::string dps = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DPS><infDPS><nDPS>9</nDPS></infDPS></DPS>";
  auto ws = Ws<TNFSeXWebserviceRest>("/nacional", "application/json");
  const std::string r = ws->Executar(
      "", "{\"dpsXmlGZipB64\":\"" + qv::data::base64::Encode(dfe::CompactarGZip(dps)) + "\"}", {}, {});
  const Pedido p = Ultimo();
  // The service stores the field already decoded and unzipped, so it is compared with the plain
  // XML and not with the Base64 that was sent.
  EXPECT_EQ(p.campos.at("dpsXmlGZipB64"), dps);
  EXPECT_EQ(p.mensagem, dps);
  const auto j = nlohmann::json::parse(r);
  const std::string numero = j.at("chaveAcesso");
  const auto bin = qv::data::base64::Decode(j.at("nfseXmlGZipB64").get<std::string>());
  // Stops the test when the Base64 cannot be decoded, because the next line dereferences the
  // result.
  ASSERT_TRUE(bin);
  EXPECT_EQ(dfe::DescompactarGZip(*bin, 1 << 20), "<NFSe><infNFSe><nNFSe>" + numero + "</nNFSe></infNFSe></NFSe>");

  // Base64 of something that is not gzip is refused before any answer is made up.
  auto ruim = Ws<TNFSeXWebserviceRest>("/nacional", "application/json");
  // The refusal comes back as a JSON answer and not as an exception, so it is parsed like a
  // success. "<DPS/>" is valid Base64 content but not gzip data, which isolates the second step of
  // the unpacking.
  const auto erro = nlohmann::json::parse(
      ruim->Executar("", "{\"dpsXmlGZipB64\":\"" + qv::data::base64::Encode("<DPS/>") + "\"}", {}, {}));
  EXPECT_EQ(erro.at("erro").at("Codigo"), "E400");
  EXPECT_NE(erro.at("erro").at("Descricao").get<std::string>().find("dpsXmlGZipB64"), std::string::npos);
}

TEST_F(Transporte, HandshakeRecusadoETempoEsgotadoDizemErroInternoSemAsChaves) {
  // A certificate of an issuer the service does not trust.
  ssltest::Opcoes o;
  o.serial = 0x5115;
  o.subject = "/C=BR/O=OUTRA/CN=OUTRA:99888777000166";
  const auto estranho = ssltest::Gerar(o);
  comp.Configuracoes().Certificados().SetDadosPFX(estranho.pfx);
  comp.Configuracoes().Certificados().SetSenha(estranho.senha);
  auto ws = Ws<TNFSeXWebserviceSoap11>("/soap11?token=T0K3N&cnpj=1", "text/xml");
  std::string m = ssltest::Mensagem([&] { ws->Executar("", "<m/>", {"R"}, {}); });
  EXPECT_TRUE(m.starts_with("Erro Interno: ")) << m;
  // Every query value is masked while the parameter names remain, so cnpj=1 is hidden as well as
  // the token and the message still shows which address failed.
  EXPECT_NE(m.find("?token=***&cnpj=***"), std::string::npos) << m;
  EXPECT_EQ(m.find("T0K3N"), std::string::npos) << m;
  // The refusal happens during the TLS handshake, before any HTTP request exists, so the service
  // has nothing to record.
  EXPECT_TRUE(fake->pedidos().empty());

  // The accepted certificate has to be put back first. Otherwise the next call would fail at the
  // handshake again, and since both errors begin with "Erro Interno: " the time-out would not
  // really be tested.
  comp.Configuracoes().Certificados().SetDadosPFX(ssltest::Padrao().pfx);
  comp.Configuracoes().Certificados().SetSenha(ssltest::Padrao().senha);
  // Set well below the 1500 of demoraMs on the /lento route, so the client gives up before the
  // answer is due.
  comp.SSL().SetTimeOut(200);
  auto lento = Ws<TNFSeXWebserviceSoap11>("/lento?chave=K9", "text/xml");
  m = ssltest::Mensagem([&] { lento->Executar("", "<m/>", {"R"}, {}); });
  EXPECT_TRUE(m.starts_with("Erro Interno: ")) << m;
  EXPECT_NE(m.find("/lento?chave=***"), std::string::npos) << m;
}

TEST_F(Transporte, CertificadoVencidoNaoEnviaNada) {
  ssltest::Opcoes o;
  o.serial = 0x5116;
  // A negative validity produces a certificate that ended two days ago; the expected date below is
  // worked out from the same two days.
  o.diasValidade = -2;
  const auto vencido = ssltest::Gerar(o);
  auto& cert = comp.Configuracoes().Certificados();
  cert.SetDadosPFX(vencido.pfx);
  cert.SetSenha(vencido.senha);
  cert.VerificarValidade = true;
  auto ws = Ws<TNFSeXWebserviceSoap11>("/soap11", "text/xml");
  const std::string m = ssltest::Mensagem([&] { ws->Executar("", "<m/>", {"R"}, {}); });
  // Two days are 172800 seconds. The date is taken in local time because the expected message
  // shows it that way, as day/month/year; those 10 characters and the terminator fit in the 16 of
  // the buffer.
  const std::time_t t = std::time(nullptr) - 2 * 24 * 3600;
  std::tm local{};
  localtime_r(&t, &local);
  char data[16];
  std::strftime(data, sizeof data, "%d/%m/%Y", &local);
  EXPECT_EQ(m, std::string("Data de Validade do Certificado já expirou: ") + data);
  // The validity check runs before the connection, so an expired certificate costs no request at
  // all.
  EXPECT_TRUE(fake->pedidos().empty());
}

// Reads in binary so the bytes are compared as saved. A file that cannot be opened gives an empty
// text, not an error, so a search for a secret in it would pass; the caller checks the file names
// first.
std::string Ler(const fs::path& arq) {
  std::ifstream in(arq, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST_F(Transporte, UmaRecepcaoSalvaSeusQuatroArquivosSemNenhumaCredencial) {
  auto& conf = comp.Configuracoes();
  conf.Geral().Salvar = true;
  conf.WebServices().Salvar = true;
  auto& e = conf.Geral().Emitente;
  // The four secrets are distinct and unlikely to occur by chance, so finding one in the saved
  // text points to a single setting. Between them they travel in the message, the URL and the
  // Authorization header.
  e.WSSenha = "Senha-Do-Municipio-42";
  e.WSChaveAcesso = "Chave-De-Acesso-7788";
  e.WSChaveAutoriz = "Bearer Autoriz-5566";
  e.WSFraseSecr = "frase secreta longa";
  comp.provedor->geral.UseAuthorizationHeader = true;
  const std::string mensagem = "<EnviarLoteRpsEnvio><Credenciais><Usuario>u</Usuario><Senha>" + e.WSSenha +
                               "</Senha><Chave>" + e.WSChaveAcesso + "</Chave><Frase>" + e.WSFraseSecr +
                               "</Frase></Credenciais><LoteRps>1</LoteRps></EnviarLoteRpsEnvio>";
  WsRecepcao ws(comp, tmRecepcionar, Url("/soap11?chave=" + e.WSChaveAcesso), "POST", "text/xml");
  ws.SetPrefixo("45.6");
  ws.SetPath(saida);
  const std::string resposta = ws.Recepcionar("", mensagem);
  EXPECT_NE(resposta.find("<Protocolo>"), std::string::npos) << resposta;
  std::set<std::string> nomes;
  for (const auto& f : fs::directory_iterator(saida)) nomes.insert(f.path().filename().string());
  // The whole set is compared, so an extra file fails the test just as a lacking one does. The
  // prefix 45.6 loses its dot and becomes 456 in the names.
  EXPECT_EQ(nomes, (std::set<std::string>{"456-env-lot.xml", "456-env-lot-soap.xml", "456-rec-soap.xml",
                                          "456-rec.xml"}));
  // Shows that the saved message kept its content, so that finding no credential later cannot be
  // explained by an empty file.
  EXPECT_NE(Ler(saida + "/456-env-lot.xml").find("<LoteRps>1</LoteRps>"), std::string::npos);

  // The service got them all; nothing kept holds any.
  const Pedido p = Ultimo();
  // The credentials must reach the service intact: masking applies to what is kept, never to what
  // is sent. Without these checks, a transport that blanked them before sending would pass the
  // search below.
  EXPECT_NE(p.corpo.find(e.WSSenha), std::string::npos);
  EXPECT_NE(p.corpo.find(e.WSFraseSecr), std::string::npos);
  EXPECT_EQ(Cabecalho(p, "authorization"), e.WSChaveAutoriz);
  EXPECT_NE(p.consulta.find(e.WSChaveAcesso), std::string::npos);
  comp.Configuracoes().Geral().Salvar = false;
  // A failing call is added because its error text contains the URL with the access key, and the
  // log must be free of it too.
  auto erro = Ws<TNFSeXWebserviceSoap11>("/vazio?chave=" + e.WSChaveAcesso, "text/xml");
  (void)ssltest::Mensagem([&] { erro->Executar("", mensagem, {"R"}, {}); });
  std::string guardado;
  // The files and the log lines are joined into one text, so each secret is searched for once
  // across everything that was kept.
  for (const auto& f : fs::directory_iterator(saida)) guardado += Ler(f.path());
  for (const auto& l : log) guardado += l;
  for (const std::string& segredo : {e.WSSenha, e.WSChaveAcesso, e.WSChaveAutoriz, e.WSFraseSecr})
    EXPECT_EQ(guardado.find(segredo), std::string::npos) << segredo;
}

TEST_F(Transporte, GetBaseURLEOsServicosNaoOferecidos) {
  auto ws = std::make_unique<TNFSeXWebserviceSoap11>(comp, tmTodos, "https://h.example/b/c", "POST", "text/xml");
  // The base address ends with the slash after the host, so /b/c is cut off. An address without
  // any slash is returned unchanged.
  EXPECT_EQ(ws->GetBaseURL(), "https://h.example/");
  auto sem = std::make_unique<TNFSeXWebserviceSoap11>(comp, tmTodos, "semBarra", "POST", "text/xml");
  EXPECT_EQ(sem->GetBaseURL(), "semBarra");
  // A service that the flavour does not override raises this error when called, so a provider
  // class needs to define just the ones it offers, as WsRecepcao does with Recepcionar.
  EXPECT_EQ(ssltest::Mensagem([&] { ws->ConsultarSeqRps("", "<a/>"); }),
            "Serviço não implementado para este provedor.");
  // The text outside the codigo_html element is discarded and the entities within it are decoded,
  // while the element's own tags are kept.
  EXPECT_EQ(TNFSeXWebservice::ExtrairHtmlRetorno("x<codigo_html>&lt;b&gt;&quot;</codigo_html>y"),
            "<codigo_html><b>\"</codigo_html>");
}

}  // namespace nfsex_webservice_test
