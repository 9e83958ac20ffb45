#include "engines/core/ssl/XmlPlano.h"

#include <gtest/gtest.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>

#include <string>
#include <vector>

namespace {

namespace xp = dfe::xmlplano;

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// What libxml2 makes of a text: its saving (as the signer saves) and the canonical form of the
// element with Id="A1" (or of the first SignedInfo), by the XPath node set of a same-document reference.
struct Libxml2 {
  bool lido = false;
  std::string texto, c14n;

  explicit Libxml2(const std::string& xml, const char* selecao) {
    xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return;
    lido = true;
    xmlBuffer* buf = xmlBufferCreate();
    xmlSaveCtxt* save = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY | XML_SAVE_AS_XML);
    for (xmlNode* n = doc->children; n; n = n->next) xmlSaveTree(save, n);
    xmlSaveClose(save);
    texto.assign(reinterpret_cast<const char*>(xmlBufferContent(buf)), static_cast<size_t>(xmlBufferLength(buf)));
    xmlBufferFree(buf);

    xmlXPathContext* ctx = xmlXPathNewContext(doc);
    const std::string expr = std::string("(//. | //@* | //namespace::*)[ancestor-or-self::*[") + selecao + "]]";
    xmlXPathObject* nos = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expr.c_str()), ctx);
    xmlChar* saida = nullptr;
    const int n = nos ? xmlC14NDocDumpMemory(doc, nos->nodesetval, XML_C14N_1_0, nullptr, 0, &saida) : -1;
    if (n >= 0) c14n.assign(reinterpret_cast<const char*>(saida), static_cast<size_t>(n));
    xmlFree(saida);
    xmlXPathFreeObject(nos);
    xmlXPathFreeContext(ctx);
    xmlFreeDoc(doc);
  }
};

struct Caso {
  const char* nome;
  std::string xml;
  bool plano;             // read here for signing, not left to libxml2
  bool foraApice = false;  // refused for signing for its apex only: plain to walk through
};

xp::Opcoes PorId() {
  xp::Opcoes o;
  o.apice = "inf";
  o.idValor = "A1";
  o.fechos[0] = "doc";
  o.recusar = "Signature";
  return o;
}

std::string Repetir(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// Plain texts and others: which are plain for signing (a text may be plain but for its apex).
std::vector<Caso> Casos() {
  const std::string ns = " xmlns=\"urn:doc\"";
  return {
      {"escapes", kDecl + "<doc" + ns + "><inf versao=\"4.00\" Id=\"A1\"><a>x &amp; y &lt; z &gt; w \"q\" 'a' \tb ]x]]</a>"
                  "<b/><b /><c z=\"1\" a=\"2\" m=\"&quot;&amp;&lt;&gt;'&#9;&#10;&#13;\" k=\"\"/>"
                  "<d>\xC3\xA7\xC3\xA3o &#13; &#x41;&#60;&#x1F600; \xF0\x9F\x98\x80 &apos;&quot;</d></inf></doc>", true},
      {"namespace after attributes, tail outside", "<proc versao=\"4.00\"" + ns + "><doc" + ns + "><inf Id=\"A1\" b=\"2\" a=\"1\">"
                  "<x>1</x></inf><t>fim</t></doc><prot versao=\"4.00\"><y>2</y></prot></proc>", true},
      {"blanks between elements", "<doc" + ns + ">  <inf  Id=\"A1\" >  <a>1</a> </inf> </doc>", true},
      {"blank before a tag's end", "<doc" + ns + "><inf Id=\"A1\"><a >1</a><b  ></b></inf></doc>", true},
      {"same namespace again", "<doc" + ns + "><inf" + ns + " Id=\"A1\"><a" + ns + ">1</a></inf></doc>", true},
      {"namespace on the apex only", "<doc><inf" + ns + " Id=\"A1\"><a>1</a></inf></doc>", true},
      {"CDATA", "<doc" + ns + "><inf Id=\"A1\"><a><![CDATA[x<y]]></a></inf></doc>", false},
      {"comment", "<doc" + ns + "><inf Id=\"A1\"><!-- c --><a>1</a></inf></doc>", false},
      {"prefix", "<doc" + ns + " xmlns:x=\"urn:x\"><inf Id=\"A1\"><a>1</a></inf></doc>", false},
      {"other namespace inside", "<doc" + ns + "><inf Id=\"A1\"><a xmlns=\"urn:b\">1</a></inf></doc>", false, true},
      {"no namespace", "<doc><inf Id=\"A1\"><a>1</a></inf></doc>", false, true},
      {"Id twice", "<doc" + ns + "><inf Id=\"A1\"><a>1</a></inf><inf Id=\"A1\"/></doc>", false, true},
      {"Id on another element", "<doc" + ns + "><outro Id=\"A1\"/><inf Id=\"B\"/></doc>", false, true},
      {"apex is the root", "<inf" + ns + " Id=\"A1\"><doc>1</doc></inf>", false, true},
      {"old signature", "<doc" + ns + "><inf Id=\"A1\"/><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></doc>", false, true},
      {"other declaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><doc" + ns + "><inf Id=\"A1\"/></doc>", false},
      {"DOCTYPE", "<!DOCTYPE doc><doc" + ns + "><inf Id=\"A1\"/></doc>", false},
      {"entity", "<doc" + ns + "><inf Id=\"A1\">&nbsp;</inf></doc>", false},
      {"bare ampersand", "<doc" + ns + "><inf Id=\"A1\">a & b</inf></doc>", false},
      {"reference to no character", "<doc" + ns + "><inf Id=\"A1\">&#1;</inf></doc>", false},
      {"bad UTF-8", "<doc" + ns + "><inf Id=\"A1\">\xC3(</inf></doc>", false},
      {"overlong UTF-8", "<doc" + ns + "><inf Id=\"A1\">\xC0\xAF</inf></doc>", false},
      {"surrogate", "<doc" + ns + "><inf Id=\"A1\">\xED\xA0\x80</inf></doc>", false},
      {"control", "<doc" + ns + "><inf Id=\"A1\">\x01</inf></doc>", false},
      {"CDATA end in text", "<doc" + ns + "><inf Id=\"A1\">a]]>b</inf></doc>", false},
      {"tab in attribute", "<doc" + ns + "><inf Id=\"A1\" a=\"x\ty\"/></doc>", false},
      {"less-than in attribute", "<doc" + ns + "><inf Id=\"A1\" a=\"x<y\"/></doc>", false},
      {"duplicate attribute", "<doc" + ns + "><inf Id=\"A1\" a=\"1\" a=\"2\"/></doc>", false},
      {"attributes together", "<doc" + ns + "><inf Id=\"A1\"a=\"1\"/></doc>", false},
      {"single quotes", "<doc" + ns + "><inf Id='A1'/></doc>", false},
      {"end tag apart", "<doc" + ns + "><inf Id=\"A1\"></b></doc>", false},
      {"end tag longer", "<doc" + ns + "><inf Id=\"A1\"><a>1</ab></inf></doc>", false},
      {"end tag shorter", "<doc" + ns + "><inf Id=\"A1\"><ab>1</a></inf></doc>", false},
      {"blank in an end tag", "<doc" + ns + "><inf Id=\"A1\"><a>1</a ></inf></doc>", false},
      {"text ends in an end tag", "<doc" + ns + "><inf Id=\"A1\"></inf", false},
      {"unclosed", "<doc" + ns + "><inf Id=\"A1\">", false},
      {"text after the root", "<doc" + ns + "><inf Id=\"A1\"/></doc>x", false},
      {"second root", "<doc" + ns + "><inf Id=\"A1\"/></doc><doc/>", false},
      {"deeper than libxml2 reads", "<doc" + ns + "><inf Id=\"A1\">" + Repetir("<a>", 300) + Repetir("</a>", 300) +
                                        "</inf></doc>", false},
  };
}

// The elements, attributes and text of a tree, in document order, as the walk below writes them.
void Escrever(const xmlNode* n, std::string& s) {
  for (; n; n = n->next) {
    if (n->type == XML_TEXT_NODE) {
      s += "[" + std::string(reinterpret_cast<const char*>(n->content)) + "]";
    } else if (n->type == XML_ELEMENT_NODE) {
      s += "<" + std::string(reinterpret_cast<const char*>(n->name)) + " {" +
           (n->ns ? reinterpret_cast<const char*>(n->ns->href) : "") + "}";
      for (const xmlAttr* a = n->properties; a; a = a->next) {
        xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
        s += " " + std::string(reinterpret_cast<const char*>(a->name)) + "=" + reinterpret_cast<const char*>(v);
        xmlFree(v);
      }
      s += ">";
      Escrever(n->children, s);
      s += "</>";
    }
  }
}

struct Caminho final : xp::Eventos {
  std::string s;
  bool Inicio(std::string_view nome, std::string_view uri, bool, const xp::AtributoLido* a, std::size_t n) override {
    s += "<" + std::string(nome) + " {" + std::string(uri) + "}";
    for (std::size_t k = 0; k < n; ++k) s += " " + std::string(a[k].nome) + "=" + std::string(a[k].valor);
    s += ">";
    return true;
  }
  bool Texto(std::string_view t) override {
    s += "[" + std::string(t) + "]";
    return true;
  }
  bool Fim() override {
    s += "</>";
    return true;
  }
};

}  // namespace

// Walking a plain text gives what libxml2's tree of it holds; every other text is left to it, and
// the walk stops where the one walked through says so.
TEST(XmlPlano, PlainTextsWalkAsLibxml2ReadsThem) {
  for (const Caso& c : Casos()) {
    SCOPED_TRACE(c.nome);
    Caminho caminho;
    const bool plano = xp::Percorrer(c.xml, caminho);
    ASSERT_EQ(plano, c.plano || c.foraApice);
    if (!plano) continue;
    xmlDoc* doc = xmlReadMemory(c.xml.data(), static_cast<int>(c.xml.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    ASSERT_NE(doc, nullptr);
    std::string esperado;
    Escrever(doc->children, esperado);
    xmlFreeDoc(doc);
    EXPECT_EQ(caminho.s, esperado);
  }

  struct Parar final : xp::Eventos {
    int inicios = 0;
    bool Inicio(std::string_view, std::string_view, bool, const xp::AtributoLido*, std::size_t) override {
      return ++inicios < 2;
    }
    bool Texto(std::string_view) override { return true; }
    bool Fim() override { return true; }
  } parar;
  EXPECT_FALSE(xp::Percorrer("<a xmlns=\"urn:a\"><b/><c/></a>", parar));
  EXPECT_EQ(parar.inicios, 2);
}

// Every plain text gives what libxml2 gives, byte for byte; every other text is left to it.
TEST(XmlPlano, PlainTextsSaveAndCanonicaliseAsLibxml2AndTheRestIsLeftToIt) {
  for (const Caso& c : Casos()) {
    SCOPED_TRACE(c.nome);
    xp::Resultado r;
    const bool plano = xp::Ler(c.xml, PorId(), r);
    ASSERT_EQ(plano, c.plano);
    if (!plano) continue;
    const Libxml2 ref(c.xml, "@Id='A1'");
    ASSERT_TRUE(ref.lido);
    EXPECT_EQ(r.texto, ref.texto);
    EXPECT_EQ(r.c14n, ref.c14n);
    ASSERT_NE(r.fecho[0], xp::kSemPosicao);
    EXPECT_EQ(r.texto.compare(r.fecho[0], 6, "</doc>"), 0);
  }
}

// The signature block: its SignedInfo canonicalised from the default namespace of Signature, and
// the places where the signature value and the certificate go.
TEST(XmlPlano, SignatureBlockCanonicalisesItsSignedInfo) {
  const std::string sig =
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"S1\"><SignedInfo><CanonicalizationMethod "
      "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /><Reference URI=\"#A1\"><DigestValue>ab+/=</DigestValue>"
      "</Reference></SignedInfo><SignatureValue></SignatureValue><KeyInfo><X509Data><X509Certificate>"
      "</X509Certificate></X509Data></KeyInfo></Signature>";
  xp::Opcoes o;
  o.apice = "SignedInfo";
  o.fechos[0] = "SignatureValue";
  o.fechos[1] = "X509Certificate";
  xp::Resultado r;
  ASSERT_TRUE(xp::Ler(sig, o, r));
  const Libxml2 ref(sig, "local-name()='SignedInfo'");
  EXPECT_EQ(r.texto, ref.texto);
  EXPECT_EQ(r.c14n, ref.c14n);
  EXPECT_EQ(r.texto.compare(r.fecho[0], 17, "</SignatureValue>"), 0);
  EXPECT_EQ(r.texto.compare(r.fecho[1], 18, "</X509Certificate>"), 0);
}
