#include "engines/core/comp/XmlDocument.h"

#include "engines/core/comp/XmlBase.h"

#include <gtest/gtest.h>

TEST(XmlDocument, BuildFindAndSerialise) {
  TXmlDocument doc("Envio", "http://ws.exemplo/ns", "");
  TXmlNode* raiz = doc.Root();
  ASSERT_NE(raiz, nullptr);
  TXmlNode* numero = raiz->AddChild("ns2:Numero");
  numero->SetContent("x");
  numero->SetContent("x");
  TXmlNode* texto = raiz->AddChild("Texto");
  texto->SetContent("a<b & c");
  TXmlNode* cdata = raiz->AddChild("Bloco");
  cdata->SetContent("<![CDATA[a<b]]>");
  raiz->SetAttribute("versao", "1.00");
  raiz->SetAttribute("versao", "2.00");

  EXPECT_EQ(raiz->Childrens().FindAnyNs("Numero"), numero);
  EXPECT_EQ(raiz->Childrens().Find("Numero"), nullptr);
  EXPECT_EQ(numero->Content(), "xx");
  EXPECT_EQ(numero->LocalName(), "Numero");
  EXPECT_EQ(texto->OuterXml(), "<Texto>a&lt;b &amp; c</Texto>");
  EXPECT_EQ(cdata->OuterXml(), "<Bloco><![CDATA[a<b]]></Bloco>");
  EXPECT_EQ(cdata->Content(), "a<b");
  EXPECT_EQ(raiz->Attributes().Count(), 1u);
  EXPECT_EQ(raiz->Attributes().Items("versao")->Content(), "2.00");
  const std::string xml = doc.Xml();
  EXPECT_TRUE(xml.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml;
  EXPECT_NE(xml.find("<Envio xmlns=\"http://ws.exemplo/ns\" versao=\"2.00\">"), std::string::npos) << xml;

  TXmlNode* vazio = raiz->AddChild("Vazio");
  TXmlNode* filho = nullptr;
  EXPECT_FALSE(vazio->GetNextChild(filho));
  EXPECT_EQ(filho, nullptr);
  int n = 0;
  while (raiz->GetNextChild(filho)) ++n;
  EXPECT_EQ(n, 4);
  raiz->Childrens().Remove(vazio);
  EXPECT_EQ(raiz->Childrens().Count(), 3u);
  TXmlDocument outro("x");
  EXPECT_THROW(raiz->Childrens().Remove(outro.Root()), EXmlException);
  EXPECT_THROW(raiz->SetName(""), EXmlException);
  EXPECT_THROW(raiz->SetNamespace(" "), EXmlException);
}

TEST(XmlDocument, LoadingPrefixedAnswersAndFailures) {
  TXmlDocument doc;
  doc.LoadFromXml("<ns2:Resposta xmlns:ns2=\"urn:x\"><ns2:Numero>12</ns2:Numero><!-- c --></ns2:Resposta>");
  TXmlNode* raiz = doc.Root();
  EXPECT_EQ(raiz->Name(), "Resposta");
  ASSERT_NE(raiz->Childrens().FindAnyNs("Numero"), nullptr);
  EXPECT_EQ(raiz->Childrens().FindAnyNs("Numero")->AsInteger(), 12);
  EXPECT_EQ(raiz->Childrens().Count(), 2u);
  EXPECT_EQ(raiz->Namespaces().Count(), 1u);

  // A malformed answer's fault reaches the caller, with libxml2's words, and nothing else: the parser
  // writes nothing to standard error.
  for (const char* malformado : {"<a><b></a>", "<a x='1' x='2'/>", "<?xml version=\"1.0\"?>", "<a>&nada;</a>"}) {
    SCOPED_TRACE(malformado);
    testing::internal::CaptureStderr();
    std::string erro;
    try {
      doc.LoadFromXml(malformado);
    } catch (const EXmlException& e) {
      erro = e.what();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(erro, "");
    EXPECT_NE(erro, "Erro ao ler o XML");
  }
  // In Portuguese where the translation knows libxml2's wording: an answer that is no XML at all (a service's
  // plain-text or JSON refusal).
  for (const char* texto : {"Serviço indisponível", "{\"erro\": 1}"}) {
    try {
      doc.LoadFromXml(texto);
      ADD_FAILURE() << texto;
    } catch (const EXmlException& e) {
      EXPECT_STREQ(e.what(), "O texto não é um XML válido: esperada uma marca de abertura, '<' não encontrado.") << texto;
    }
  }
  testing::internal::CaptureStderr();
  EXPECT_THROW(doc.Root()->ImportXml("<x>1</y>"), EXmlException);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The previous tree stays usable.
  EXPECT_EQ(doc.Root()->Childrens().FindAnyNs("Numero")->Content(), "12");

  raiz = doc.Root();
  raiz->ImportXml("<x>1</x> texto <y a=\"2\"/>");
  EXPECT_EQ(raiz->Childrens().Count(), 4u);
  EXPECT_EQ(raiz->Childrens().Find("y")->Attributes().Items("a")->Content(), "2");
}

// An answer read into the tree is read by the house's reader of outside XML: an entity declared once and
// referenced a thousand times (the answer's text a thousand times its bytes, and 1,000,000,000 bytes from
// 130 KB before) and an element of thousands of attributes (each checked against all before it) are refused
// naming the answer, before a tree is made; the tree stays as it was.
TEST(XmlDocument, AnAnswerThatOutgrowsItsBytesIsRefusedNamingIt) {
  std::string referencias, atributos;
  for (int i = 0; i < 1000; ++i) referencias += "&e;";
  for (int i = 0; i < 20000; ++i) atributos += " a" + std::to_string(i) + "=\"1\"";
  const struct {
    std::string xml, recusa;
  } casos[] = {
      {"<!DOCTYPE r [<!ENTITY e \"" + std::string(1000, 'x') + "\">]><r><Mensagem>" + referencias + "</Mensagem></r>",
       "A resposta do provedor traz uma declaração de tipo de documento (DOCTYPE)"},
      {"<r><Mensagem" + atributos + "/></r>", "A resposta do provedor tem um elemento com mais de 256 atributos."},
  };
  TXmlDocument doc;
  doc.LoadFromXml("<r>1</r>");
  for (const auto& c : casos) {
    std::string erro;
    try {
      doc.LoadFromXml(c.xml, "A resposta do provedor");
    } catch (const EXmlException& e) {
      erro = e.what();
    }
    EXPECT_EQ(erro.rfind(c.recusa, 0), 0u) << erro;
    ASSERT_NE(doc.Root(), nullptr);
    EXPECT_EQ(doc.Root()->Content(), "1");
  }
}

TEST(XmlBase, ContentsByKind) {
  using namespace XmlBase;
  using enum TTipoCampo;
  TXmlDocument doc;
  doc.LoadFromXml(
      "<r><i>-12a3</i><d>1.234,56</d><dt>2024-03-15T10:20:30-03:00</dt><v>15/03/2024</v><b>TRUE</b>"
      "<h>10:20:xx</h><c>20240315</c></r>");
  auto& f = doc.Root()->Childrens();
  EXPECT_EQ(ObterConteudoTag(f.Find("i"), tcInt).AsInt64(), 123);
  EXPECT_DOUBLE_EQ(ObterConteudoTag(f.Find("d"), tcDe2).AsDouble(), 1234.56);
  EXPECT_NEAR(dfe::ParaDataHora(ObterConteudoTag(f.Find("dt"), tcDatHor)),
              dfe::TDateTime(45366) + (10 * 3600 + 20 * 60 + 30) / 86400.0, 1e-6);
  EXPECT_DOUBLE_EQ(dfe::ParaDataHora(ObterConteudoTag(f.Find("v"), tcDatVcto)), 45366);
  EXPECT_DOUBLE_EQ(dfe::ParaDataHora(ObterConteudoTag(f.Find("c"), tcDat)), 45366);
  EXPECT_TRUE(dfe::ParaBooleano(ObterConteudoTag(f.Find("b"), tcBool)));
  EXPECT_NEAR(dfe::ParaDataHora(ObterConteudoTag(f.Find("h"), tcHor)), (10 * 3600 + 20 * 60) / 86400.0, 1e-9);
  EXPECT_EQ(ObterConteudoTag(nullptr, tcInt).AsInt64(), 0);
  EXPECT_EQ(ObterConteudoTag(nullptr, tcStr).AsString(), "");

  EXPECT_EQ(RemoverEspacosEntreTags("<a> <b>x</b>  </a>"), "<a><b>x</b></a>");
  // A text holding "]]>" in a CDATA section reads back whole: the section is split around it.
  for (const std::string texto : {"<m a=\"]]>\">x</m>", "plain", "]]>]]>"}) {
    TXmlDocument cdata;
    cdata.LoadFromXml("<r>" + IncluirCDATA(texto) + "</r>");
    EXPECT_EQ(cdata.Root()->Content(), texto);
  }
  bool ok = true;
  static constexpr std::string_view kCodigos[] = {"1", "2"};
  static constexpr int kValores[] = {10, 20};
  EXPECT_EQ(StrToEnumerado(ok, "abc", kCodigos, kValores), 10);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToEnumerado(ok, "2", kCodigos, kValores), 20);
  EXPECT_TRUE(ok);
  EXPECT_EQ(EnumeradoToStr(20, kCodigos, kValores), "2");
  EXPECT_EQ(RemoverPrefixosDesnecessarios("<ns2:a><nfse:b/></ns2:a>"), "<a><b/></a>");
  EXPECT_EQ(StrToTipoAmbiente(ok, "3"), TTipoAmbiente::taProducao);
  EXPECT_FALSE(ok);
}
