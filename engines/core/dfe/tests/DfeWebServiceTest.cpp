// The call every kind shares, on a kind of its own and a service table of two rows: the SOAP
// envelope by the kind's elements and header rule, the answer read from the row's result
// elements, a failure that keeps its cause, and a protocol attached to a document of the
// container through the bases alone.
#include "engines/core/DFeException.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/dfe/DfeWebService.h"
#include "engines/core/dfe/tests/ChamadaDeTeste.h"
#include "engines/core/dfe/tests/KindDeTeste.h"
#include "engines/core/ssl/DFeSSLTypes.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace dfe;

namespace chamada {

using kindteste::TesteKind;

class Chamada : public DfeWebService {
 public:
  Chamada(Dono& d, DfeChamada c) : DfeWebService(d, TesteKind, DfeServicoDe(kServicosTeste, c)) {}
  std::string ClassName() const override { return "Chamada"; }
  double versao = 1.00;
  std::string lido;
  using DfeWebService::AnexarProtocolo;
  using DfeWebService::DocumentoPorChave;

 protected:
  double VersaoLayout() override { return versao; }
  void DefinirURL() override { URL = "https://127.0.0.1:9/tste"; }
  void DefinirServicoEAction() override {
    Servico = kNs;
    SoapAction = Servico + "/tsteStatusServico";
  }
  void DefinirDadosMsg() override { DadosMsg = "<consStatServTSTe versao=\"1.00\"><tpAmb>2</tpAmb></consStatServTSTe>"; }
  std::string GerarVersaoDadosSoap() override { return "<versaoDados>1.00</versaoDados>"; }
  bool TratarResposta() override {
    lido = LerRetorno();
    return true;
  }
};

// The component answers every call with `resposta` and keeps the envelope it was given.
void Responder(Dono& d, const std::string& resposta, std::string& enviado) {
  d.comp.Configuracoes().Geral().Salvar = false;
  d.comp.Configuracoes().WebServices().Salvar = false;
  d.comp.Configuracoes().WebServices().SetUF("SP");
  d.comp.OnTransmit = [&enviado, resposta](const std::string& dados, const std::string&, const std::string&,
                                           const std::string&, std::string& r, int& http, int&) {
    enviado = dados;
    r = resposta;
    http = 200;
  };
}

bool BemFormado(const std::string& xml) {
  xmlDocPtr d = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
  xmlFreeDoc(d);
  return d != nullptr;
}

const std::string kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const std::string kEnvelope = kDeclaracao + "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                              "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">";
const std::string kCorpo = "<soap12:Body><tsteDadosMsg xmlns=\"" + kNs +
                           "\"><consStatServTSTe versao=\"1.00\"><tpAmb>2</tpAmb></consStatServTSTe></tsteDadosMsg>"
                           "</soap12:Body></soap12:Envelope>";

TEST(DfeWebService, EnvelopeWithAndWithoutHeaderByTheKindsRule) {
  Dono d;
  std::string enviado;
  Responder(d, "<s:Envelope><s:Body><tsteResultMsg><ret>1</ret></tsteResultMsg></s:Body></s:Envelope>", enviado);
  Chamada c(d, DfeChamada::StatusServico);

  ASSERT_TRUE(c.Executar());
  EXPECT_EQ(enviado, kEnvelope + "<soap12:Header><tsteCabecMsg xmlns=\"" + kNs +
                         "\"><cUF>35</cUF><versaoDados>1.00</versaoDados></tsteCabecMsg></soap12:Header>" + kCorpo);
  EXPECT_EQ(c.lido, "<ret>1</ret>");

  // From the kind's header version on the envelope carries the body alone, and the call gives its
  // header element back for the next layout.
  c.versao = 2.00;
  ASSERT_TRUE(c.Executar());
  EXPECT_EQ(enviado, kEnvelope + kCorpo);
  EXPECT_EQ(c.HeaderElement, "tsteCabecMsg");
  EXPECT_EQ(c.ArqEnv, "ped-sta");
  EXPECT_EQ(c.ArqResp, "sta");
  // The row's status while each call ran, then idle.
  EXPECT_EQ(d.status, (std::vector<int>{1, 0, 1, 0}));
}

TEST(DfeWebService, AnswerFromTheRowsElementsDecodedOnce) {
  struct Caso {
    const char* resposta;
    const char* lido;
  };
  const Caso casos[] = {
      // The first candidate that has content wins, prefixed or not.
      {"<Body><ns:tsteStatusServicoResult></ns:tsteStatusServicoResult><tsteResultMsg><a>2</a></tsteResultMsg>"
       "</Body>",
       "<a>2</a>"},
      {"<Body><ns:tsteStatusServicoResult> <a>1</a> </ns:tsteStatusServicoResult></Body>", "<a>1</a>"},
      // Markup keeps its entities for the answer's reader; escaped text is decoded once.
      {"<Body><tsteResultMsg><x>a &amp;amp; b</x></tsteResultMsg></Body>", "<x>a &amp;amp; b</x>"},
      {"<Body><tsteResultMsg>&lt;x&gt;a &amp;amp; b&lt;/x&gt;</tsteResultMsg></Body>", "<x>a &amp; b</x>"},
  };
  for (const Caso& caso : casos) {
    Dono d;
    std::string enviado;
    Responder(d, caso.resposta, enviado);
    Chamada c(d, DfeChamada::StatusServico);
    ASSERT_TRUE(c.Executar()) << caso.resposta;
    EXPECT_EQ(c.lido, caso.lido) << caso.resposta;
  }
}

// An element's content is found by its name alone or after one prefix (XML Namespaces' QName, prefix ":"
// local name); a longer name that merely contains it is passed over. The answer the fuzzing found, its name
// again and again in one long run of text after a "<", took minutes at 1 MiB, each occurrence walking
// back to the "<" and forward to the end looking for a colon; it reads as an answer without the element.
TEST(DfeWebService, AnElementIsFoundByItsNameOrOnePrefixInOnePass) {
  struct Caso {
    const char* xml;
    const char* lido;
  };
  const Caso casos[] = {
      {"<a><ret>1</ret></a>", "1"},
      {"<a><ns:ret x=\"1\">2</ns:ret></a>", "2"},
      {"<a><xret>1</xret><ret>3</ret></a>", "3"},
      {"<a><ns:xret>1</ns:xret><ns2:ret>4</ns2:ret></a>", "4"},
      {"<a><a:b:ret>1</a:b:ret></a>", ""},
      {"<a><retorno>1</retorno></a>", ""},
      {"<a><ret/></a>", ""},
      {"<a><ret>sem fim</a>", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(ExtrairConteudo(c.xml, "ret"), c.lido) << c.xml;
  std::string longa = "<x";
  while (longa.size() < (256u << 10)) longa += "retEnviNFe";
  EXPECT_EQ(ExtrairConteudo(longa + "<retEnviNFe>5</retEnviNFe>", "retEnviNFe"), "5");
  EXPECT_EQ(ExtrairConteudo(longa, "retEnviNFe"), "");
}

TEST(DfeWebService, FailureKeepsItsCause) {
  Dono d;
  std::string enviado;
  // The reception row reads only tsteResultMsg: this answer has none.
  Responder(d, "<Body><tsteStatusServicoResult><a/></tsteStatusServicoResult></Body>", enviado);
  Chamada c(d, DfeChamada::Recepcao);
  try {
    c.Executar();
    FAIL() << "uma resposta sem resultado passou";
  } catch (const EDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("Erro ao obter resposta do webservice."), std::string::npos) << e.what();
    try {
      std::rethrow_if_nested(e);
      FAIL() << "a causa se perdeu";
    } catch (const EDFeException& causa) {
      EXPECT_EQ(std::string(causa.what()),
                "Erro ao obter resposta do webservice.\r\n"
                "<Body><tsteStatusServicoResult><a/></tsteStatusServicoResult></Body>");
    }
  }
  EXPECT_EQ(d.status, (std::vector<int>{2, 0}));
  EXPECT_THROW(DfeServicoDe(kServicosTeste, DfeChamada::Evento), EDFeException);
}

// The processed file of the test kind has no published schema: it is conferred with a stand-in
// of the test's own that takes a tsteProc of the document and its protocol, in a folder of its own.
std::string SchemaDoTeste() {
  const std::filesystem::path pasta = std::filesystem::path(testing::TempDir()) / "schemas-tste";
  std::filesystem::create_directories(pasta);
  std::ofstream(pasta / "procTSTe_v1.00.xsd")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
         "targetNamespace=\"" << kindteste::TesteKind.namespaceUri << "\" elementFormDefault=\"qualified\"><xs:element name=\"tsteProc\">"
         "<xs:complexType><xs:sequence><xs:any namespace=\"##targetNamespace\" processContents=\"skip\" minOccurs=\"2\" "
         "maxOccurs=\"2\"/></xs:sequence><xs:attribute name=\"versao\" use=\"required\"/></xs:complexType>"
         "</xs:element></xs:schema>";
  return pasta.string() + "/";
}

TEST(DfeWebService, ProtocolAttachedThroughTheBases) {
  Dono d;
  d.comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  d.comp.Configuracoes().Arquivos().SetPathSchemas(SchemaDoTeste());
  Chamada c(d, DfeChamada::Recepcao);
  c.VersaoServico = "1.00";
  const std::string prot = "<protTSTe versao=\"1.00\"><infProt><chTSTe>" + kChave +
                           "</chTSTe><digVal>ZGlnZXN0</digVal><cStat>100</cStat>"
                           "<xMotivo>Autorizado &amp; &lt;ok&gt;</xMotivo></infProt></protTSTe>";
  ASSERT_EQ(c.DocumentoPorChave("3524 0411 2223 3300 0181 9100 1000 0000 0111 2345 6780"), &d.doc);
  EXPECT_EQ(c.DocumentoPorChave("35240411222333000181910010000000011123456789"), nullptr);

  // A digest other than the signed one: nothing is kept, nothing is saved.
  d.comp.Configuracoes().Geral().ValidarDigest = true;
  int guardados = 0;
  try {
    c.AnexarProtocolo(d.doc, "ZGlnZXNU", 100, prot, [&] { ++guardados; });
    FAIL() << "um protocolo de outro digest foi aceito";
  } catch (const EDFeException& e) {
    EXPECT_EQ(std::string(e.what()), "DigestValue do documento " + kChave + " não confere.");
  }
  EXPECT_EQ(guardados, 0);
  EXPECT_TRUE(d.doc.gravados.empty());

  // A refusal keeps the fields and the signed text as it was.
  c.AnexarProtocolo(d.doc, "ZGlnZXN0", 204, prot, [&] { ++guardados; });
  EXPECT_EQ(guardados, 1);
  EXPECT_TRUE(d.doc.original.empty());

  // An authorisation becomes the kind's processed envelope, well formed with the escaped reason.
  c.AnexarProtocolo(d.doc, "ZGlnZXN0", 100, prot, [&] { ++guardados; });
  EXPECT_EQ(guardados, 2);
  EXPECT_TRUE(d.doc.original.starts_with(kDeclaracao + "<tsteProc versao=\"1.00\" xmlns=\"urn:quorvane:teste\"><TSTe "))
      << d.doc.original;
  EXPECT_NE(d.doc.original.find(prot + "</tsteProc>"), std::string::npos) << d.doc.original;
  EXPECT_TRUE(BemFormado(d.doc.original));
  EXPECT_EQ(d.doc.gravados, (std::vector<std::string>(2, d.doc.CalcularNomeArquivoCompleto())));

  d.comp.Configuracoes().Arquivos().Salvar = false;
  c.AnexarProtocolo(d.doc, "ZGlnZXN0", 100, prot);
  EXPECT_EQ(d.doc.gravados.size(), 2u);
}

}  // namespace chamada
