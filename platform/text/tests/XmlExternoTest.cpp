#include "platform/text/XmlExterno.h"

#include <gtest/gtest.h>
#include <libxml/xmlerror.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace qv::text {
namespace {

TEST(XmlExterno, FindsElementsByLocalNameInDocumentOrder) {
  const NoXml r = LeXmlExterno(
      "<?xml version=\"1.0\"?><s:Env xmlns:s=\"urn:x\"><s:Body><a>1</a><b><a>2<![CDATA[<3>]]></a></b></s:Body></s:Env>");
  EXPECT_EQ(r.nome, "s:Env");
  ASSERT_NE(r.Primeiro("a"), nullptr);
  EXPECT_EQ(r.Primeiro("a")->texto, "1");
  const auto todos = r.Todos("a");
  ASSERT_EQ(todos.size(), 2u);
  EXPECT_EQ(todos[1]->texto, "2<3>");
  EXPECT_EQ(r.Filho(0)->Local(), "Body");
  EXPECT_EQ(r.Filho(1), nullptr);
  EXPECT_EQ(r.Primeiro("nada"), nullptr);
}

std::string Repete(const std::string& pedaco, int vezes) {
  std::string s;
  for (int i = 0; i < vezes; ++i) s += pedaco;
  return s;
}

std::string Atributos(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += " a" + std::to_string(i) + "=\"1\"";
  return s;
}

// `niveis` elements open one inside the other, each declaring `porNivel` prefixes of its own.
std::string Declaracoes(int niveis, int porNivel) {
  std::string r;
  for (int n = 0; n < niveis; ++n) {
    r += "<e";
    for (int k = 0; k < porNivel; ++k)
      r += " xmlns:p" + std::to_string(n) + "_" + std::to_string(k) + "=\"urn:" + std::to_string(k) + "\"";
    r += ">";
  }
  return r;
}
std::string Fechos(int niveis) { return Repete("</e>", niveis); }

std::string Recusa(std::string_view xml, const LimitesXml& limites = {}) {
  try {
    LeDocXml(xml, "A resposta do provedor", limites);
  } catch (const XmlExternoInvalido& e) {
    return e.what();
  }
  return "(lido)";
}

// Every shape that makes the parser's work or its tree outgrow the bytes is refused before libxml2 reads it,
// in Portuguese naming the document: an entity declared once and referenced many times (a document type is
// the only place one is declared), external entities and DTDs, an element's attributes past the bound (each
// is checked against all before it), namespace declarations in scope past theirs (each prefix is resolved by a
// walk of them: nested deep, 255 a level, they made the reading grow with the text's square), nodes and levels
// past theirs, a text past its size, and the encodings
// whose markup the scan cannot read (UTF-16's nulls, EBCDIC's bytes). The bounds themselves read.
TEST(XmlExterno, EveryShapeThatOutgrowsItsBytesIsRefusedNamingTheDocument) {
  const std::string entidade = "<!DOCTYPE r [<!ENTITY e \"" + std::string(1000, 'x') + "\">]><r>" +
                               Repete("&e;", 1000) + "</r>";
  const std::string dtd = "traz uma declaração de tipo de documento (DOCTYPE)";
  struct Caso {
    std::string xml;
    LimitesXml limites;
    std::string recusa;
  } casos[] = {
      {entidade, {}, dtd},
      {"<!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><d>&x;</d>", {}, dtd},
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE d SYSTEM \"http://127.0.0.1:1/d.dtd\"><d/>", {}, dtd},
      {"<d><!ENTITY e \"x\"></d>", {}, dtd},
      {"<d" + Atributos(257) + "/>", {}, "tem um elemento com mais de 256 atributos"},
      {"<d xmlns:a=\"urn:a\" " + Atributos(256) + "/>", {}, "tem um elemento com mais de 256 atributos"},
      {Declaracoes(2, 200) + Fechos(2), {}, "tem mais de 256 declarações de espaço de nomes em vigor num elemento"},
      {Declaracoes(300, 1) + Fechos(300), {.profundidade = 400}, "tem mais de 256 declarações de espaço de nomes"},
      {"<d xmlns = \"urn:d\">" + Declaracoes(1, 256) + Fechos(1) + "</d>", {}, "declarações de espaço de nomes"},
      {"<r>" + Repete("<a/>", 200) + "</r>", {.nos = 100}, "tem mais de 100 nós (elementos e textos)"},
      {"<r>" + Repete("<a x='1'/>", 40) + "</r>", {.nos = 60}, "tem mais de 60 nós"},
      {Repete("<a>", 300) + Repete("</a>", 300), {}, "tem elementos aninhados em mais de 256 níveis"},
      {"<d>" + std::string(100, 'x') + "</d>", {.bytes = 50}, "tem mais de 50 bytes, o máximo que se lê de um XML"},
      {std::string("<\0d\0/\0>\0", 8), {}, "não é um XML válido: tem um caractere nulo no byte 2"},
      {"\xFF\xFE<\0d\0/\0>\0", {}, "não é um XML válido"},
      {"<?xml version=\"1.0\" encoding=\"IBM037\"?><d/>", {}, "está na codificação IBM037, que não se aceita"},
      {"<?xml version=\"1.0\" encoding=\"UTF-7\"?><d/>", {}, "está na codificação UTF-7"},
      {"<d a=\"" + std::string(2000, 'x') + "\"/>", {.marcacao = 1024}, "tem uma etiqueta, comentário ou instrução de mais de 1 KiB"},
      {"<d><!--" + std::string(2000, 'x') + "--></d>", {.marcacao = 1024}, "de mais de 1 KiB"},
      {"<d><e></d>", {}, "não é um XML válido: linha 1: "},
      {"", {}, "não é um XML válido: está vazio"},
      {"texto solto", {}, "não é um XML válido: esperada uma marca de abertura, '<' não encontrado"},
  };
  for (const auto& c : casos) {
    const std::string r = Recusa(c.xml, c.limites);
    EXPECT_TRUE(r.starts_with("A resposta do provedor ")) << r;
    EXPECT_NE(r.find(c.recusa), std::string::npos) << c.xml.substr(0, 80) << "\n" << r;
  }
  // At the bounds, and with what only looks like markup inside values, comments, instructions and CDATA.
  const char* leem[] = {
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<d a=\"\xE7\"/>",
      "<?xml version='1.0' encoding='windows-1252'?><d/>",
      "<d a=\"x=y>z\" b='&lt;!DOCTYPE x> c=\"'/>",
      "<d><!-- <!DOCTYPE x> a=b=c - ><e/> --><![CDATA[<!DOCTYPE ]] > a=b]]><?pi <!DOCTYPE ?></d>",
      "  \n<d/>",
  };
  for (const char* x : leem) EXPECT_EQ(Recusa(x), "(lido)") << x;
  EXPECT_EQ(Recusa("<d" + Atributos(256) + "/>"), "(lido)");
  EXPECT_EQ(Recusa(Repete("<a>", 256) + Repete("</a>", 256)), "(lido)");
  // Declarations go out of scope with their element: siblings declaring 200 each, and 256 nested one a level.
  EXPECT_EQ(Recusa("<r>" + Repete(Declaracoes(1, 200) + Fechos(1), 5) + "</r>"), "(lido)");
  EXPECT_EQ(Recusa(Declaracoes(256, 1) + Fechos(256)), "(lido)");
  EXPECT_EQ(Recusa("<r>" + Repete("<a/>", 99) + "</r>", {.nos = 100}), "(lido)");
  EXPECT_EQ(Recusa("<d>" + std::string(43, 'x') + "</d>", {.bytes = 50}), "(lido)");
  EXPECT_EQ(Recusa("<d><![CDATA[" + std::string(2000, 'x') + "]]>" + std::string(2000, 'x') + "</d>", {.marcacao = 1024}),
            "(lido)");
  // The old form of the small tree keeps its refusals.
  EXPECT_THROW(LeXmlExterno(entidade), XmlExternoInvalido);
}

// No reason of the parser reaches the user in its English: a sample document cut at every byte and spoilt at
// every byte (a '<', a '&', a quote, a byte that is no UTF-8, a '>'), each refusal's reason compared with the
// library's own wording of the same text, which it must never carry; each wording met is counted.
TEST(XmlExterno, NoReasonOfTheParserReachesTheUserInEnglish) {
  const std::string base =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"urn:n\"><infNFe Id=\"NFe1\" versao=\"4.00\">"
      "<x a=\"1\" b='2'>t&amp;u&#65;</x><![CDATA[c]]><!--k--><?pi d?><p:y xmlns:p=\"urn:p\"/></infNFe></NFe>";
  std::vector<std::string> variantes;
  for (std::size_t i = 1; i < base.size(); ++i) {
    variantes.push_back(base.substr(0, i));
    for (const char c : {'<', '&', '"', '\xFF', '>', '\x01'}) {
      std::string v = base;
      v[i] = c;
      variantes.push_back(v);
    }
  }
  std::set<std::string> ingles;
  int recusas = 0;
  for (const std::string& v : variantes) {
    std::string razao;
    try {
      LeDocXml(v, "A NF-e");
      continue;
    } catch (const XmlExternoInvalido& e) {
      razao = e.what();
    }
    ++recusas;
    xmlResetLastError();
    xmlDocPtr d = xmlReadMemory(v.data(), static_cast<int>(v.size()), "x.xml", "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    const xmlError* e = xmlGetLastError();
    std::string original = e && e->message ? e->message : "";
    while (!original.empty() && (original.back() == '\n' || original.back() == ' ')) original.pop_back();
    if (d) xmlFreeDoc(d);
    if (original.empty()) continue;
    ingles.insert(original.substr(0, original.find(':')));
    EXPECT_EQ(razao.find(original), std::string::npos) << razao;
    EXPECT_TRUE(razao.starts_with("A NF-e ")) << razao;
  }
  std::cout << "recusas: " << recusas << " de " << variantes.size() << " textos, " << ingles.size()
            << " redações do leitor em inglês, nenhuma mostrada\n";
  EXPECT_GT(ingles.size(), 10u);
}

// A refusal for what a well-formed text holds is told from a text that is no XML: a reader that looks for a
// document inside a text has no more to try after it.
TEST(XmlExterno, ARefusalOfWhatTheTextHoldsIsToldFromABrokenText) {
  const auto recusado = [](std::string_view xml) {
    try {
      LeDocXml(xml, "O documento NF-e");
    } catch (const XmlExternoInvalido& e) {
      return e.Recusado();
    }
    return false;
  };
  EXPECT_TRUE(recusado("<!DOCTYPE NFe><NFe/>"));
  EXPECT_TRUE(recusado("<NFe" + Atributos(300) + "/>"));
  EXPECT_FALSE(recusado("<NFe><infNFe></NFe>"));
  EXPECT_FALSE(recusado("soap"));
}

// A prefix used without its namespace is read, and told.
TEST(XmlExterno, AnUndeclaredPrefixIsReadAndTold) {
  NomesXml nomes;
  const DocXml doc = LeDocXml("<p:a/>", "O texto", {}, 0, nullptr, &nomes);
  ASSERT_TRUE(doc);
  EXPECT_FALSE(nomes.declarados);
  EXPECT_TRUE(nomes.motivo.starts_with("linha 1: ")) << nomes.motivo;
  LeDocXml("<p:a xmlns:p=\"urn:p\"/>", "O texto", {}, 0, nullptr, &nomes);
  EXPECT_TRUE(nomes.declarados);
}

struct Registro : FluxoXml::Eventos {
  std::vector<std::string> eventos;
  void Inicio(std::string_view local, std::string_view prefixo, std::string_view uri,
              std::span<const FluxoXml::Atributo> atributos) override {
    std::string e = "<" + std::string(prefixo) + (prefixo.empty() ? "" : ":") + std::string(local) + "{" +
                    std::string(uri) + "}";
    for (const auto& a : atributos) e += " " + std::string(a.local) + "=" + std::string(a.valor);
    eventos.push_back(e);
  }
  void Fim(std::string_view local) override { eventos.push_back("/" + std::string(local)); }
  void Texto(std::string_view t) override {
    if (!eventos.empty() && eventos.back().starts_with("#")) eventos.back() += t;
    else eventos.push_back("#" + std::string(t));
  }
};

std::vector<std::string> Eventos(std::string_view xml, std::size_t pedaco, const LimitesXml& limites = {}) {
  Registro r;
  FluxoXml fluxo("A planilha", r, limites);
  for (std::size_t i = 0; i < xml.size(); i += pedaco) fluxo.Alimenta(xml.substr(i, pedaco));
  fluxo.Termina();
  return r.eventos;
}

// The stream hands the same events whatever the pieces are cut at, "&" decoded in values, and meets the
// same bounds: attributes counted across the pieces, a document type refused, a text cut short refused.
TEST(XmlExterno, TheStreamReadsAsTheTreeAndMeetsItsBoundsAcrossPieces) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><x:r xmlns:x=\"urn:x\"><c a=\"1 &amp; 2\" b='&lt;&#38;'>"
      "t&amp;u<![CDATA[<v>]]></c><!-- c --><d/></x:r>";
  const std::vector<std::string> esperado = {"<x:r{urn:x}", "<c{} a=1 & 2 b=<&", "#t&u<v>", "/c", "<d{}", "/d",
                                             "/r"};
  for (std::size_t pedaco : {std::size_t{1}, std::size_t{3}, std::size_t{7}, xml.size()})
    EXPECT_EQ(Eventos(xml, pedaco), esperado) << pedaco;
  const auto recusa = [](std::string_view x, std::size_t pedaco, const LimitesXml& limites = {}) {
    try {
      Eventos(x, pedaco, limites);
    } catch (const XmlExternoInvalido& e) {
      return std::string(e.what());
    }
    return std::string("(lido)");
  };
  for (std::size_t pedaco : {std::size_t{1}, std::size_t{5}, std::size_t{4096}}) {
    EXPECT_NE(recusa("<d" + Atributos(300) + "/>", pedaco).find("A planilha tem um elemento com mais de 256 atributos"),
              std::string::npos);
    EXPECT_NE(recusa("<!DOCTYPE d [<!ENTITY e 'x'>]><d>&e;</d>", pedaco).find("A planilha traz uma declaração"),
              std::string::npos);
    EXPECT_NE(recusa("<d>" + std::string(5000, 'x') + "</d>", pedaco, {.bytes = 4096}).find("tem mais de 4 KiB"),
              std::string::npos);
    EXPECT_NE(recusa("<d><e>", pedaco).find("A planilha não é um XML válido"), std::string::npos);
  }
}

// A fragment parsed in a node's context takes its namespaces, within the same bounds.
TEST(XmlExterno, AFragmentTakesItsContextsNamespacesWithinTheBounds) {
  const DocXml doc = LeDocXml("<p:r xmlns:p=\"urn:p\"><p:a/></p:r>", "O documento");
  xmlNode* raiz = xmlDocGetRootElement(doc.get());
  xmlNode* lista = LeFragmentoXml(raiz, "<p:b>1</p:b><p:c/>", "O grupo");
  ASSERT_NE(lista, nullptr);
  ASSERT_NE(lista->ns, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(lista->ns->href), "urn:p");
  ASSERT_NE(lista->next, nullptr);
  xmlFreeNodeList(lista);
  EXPECT_THROW(LeFragmentoXml(raiz, "<p:b" + Atributos(300) + "/>", "O grupo"), XmlExternoInvalido);
  EXPECT_THROW(LeFragmentoXml(raiz, "<p:b>", "O grupo"), XmlExternoInvalido);
}

}  // namespace
}  // namespace qv::text
