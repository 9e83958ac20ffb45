/*
 * Checks the plain-text XML reader xp::Ler against libxml2, which serves as the reference. Each
 * text goes through Ler, which either refuses it or yields a saved text, a canonical form and the
 * positions of the requested end tags. For an accepted text, the Libxml2 helper parses the same
 * input, and both outputs must match byte for byte. Refused texts are checked only for the
 * refusal. A second test does the same for a signature block, whose apex is chosen by element name
 * instead of by Id.
 */
#include "fiscal/engine/ssl/XmlPlano.h"

#include <gtest/gtest.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>

#include <string>

namespace {

namespace xp = dfe::xmlplano;

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// What libxml2 makes of a text: its saving (as the signer saves) and the canonical form of the
// element with Id="A1" (or of the first SignedInfo), by the XPath node set of a same-document reference.
struct Libxml2 {
  bool lido = false;
  std::string texto, c14n;

  // The argument selecao is an XPath predicate that picks the element to canonicalise. When
  // parsing fails the constructor returns at once, with lido false and both strings empty, so a
  // test must check lido before it trusts a comparison.
  explicit Libxml2(const std::string& xml, const char* selecao) {
    xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return;
    lido = true;
    xmlBuffer* buf = xmlBufferCreate();
    // With XML_SAVE_NO_EMPTY an empty element is written as a pair of tags: <b/> and <b /> both
    // become <b></b>. XML_SAVE_NO_DECL leaves the declaration out, so the expected text never
    // starts with kDecl.
    xmlSaveCtxt* save = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY | XML_SAVE_AS_XML);
    for (xmlNode* n = doc->children; n; n = n->next) xmlSaveTree(save, n);
    // Closing the context flushes what it still holds, so the buffer can be read only after this
    // call.
    xmlSaveClose(save);
    texto.assign(reinterpret_cast<const char*>(xmlBufferContent(buf)), static_cast<size_t>(xmlBufferLength(buf)));
    xmlBufferFree(buf);

    xmlXPathContext* ctx = xmlXPathNewContext(doc);
    // With @Id='A1' the predicate becomes [ancestor-or-self::*[@Id='A1']], which keeps the element
    // itself and the nodes, attributes and namespace nodes under it. The namespace nodes must be
    // in the set, or the canonical form would lose the xmlns that the element inherits from its
    // parents.
    const std::string expr = std::string("(//. | //@* | //namespace::*)[ancestor-or-self::*[") + selecao + "]]";
    xmlXPathObject* nos = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expr.c_str()), ctx);
    xmlChar* saida = nullptr;
    // This is inclusive C14N 1.0 without comments. A failed evaluation or dump gives a negative n,
    // and c14n then stays empty.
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
  bool plano;  // read here, not left to libxml2
};

// Options for the document cases: the apex is the inf element with Id A1, the end tag to locate is
// that of doc, and a text with a Signature element is refused.
xp::Opcoes PorId() {
  xp::Opcoes o;
  o.apice = "inf";
  o.idValor = "A1";
  o.fechos[0] = "doc";
  o.recusar = "Signature";
  return o;
}

}  // namespace

// Every plain text gives what libxml2 gives, byte for byte; every other text is left to it.
TEST(XmlPlano, PlainTextsSaveAndCanonicaliseAsLibxml2AndTheRestIsLeftToIt) {
  const std::string ns = " xmlns=\"urn:doc\"";
  // Rows marked true are compared with libxml2; rows marked false must be refused, even where the
  // XML is well formed, as with CDATA, comments or prefixes. In the first row the attributes z, a,
  // m, k of c must come out as a, k, m, z in the canonical form, while &#60; must be saved as an
  // escaped less-than sign. The rows "namespace on the apex only" and "no namespace" differ only
  // in the xmlns of inf: the apex needs a default namespace in scope, its parent does not.
  const Caso casos[] = {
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
      {"other namespace inside", "<doc" + ns + "><inf Id=\"A1\"><a xmlns=\"urn:b\">1</a></inf></doc>", false},
      {"no namespace", "<doc><inf Id=\"A1\"><a>1</a></inf></doc>", false},
      {"Id twice", "<doc" + ns + "><inf Id=\"A1\"><a>1</a></inf><inf Id=\"A1\"/></doc>", false},
      {"Id on another element", "<doc" + ns + "><outro Id=\"A1\"/><inf Id=\"B\"/></doc>", false},
      {"apex is the root", "<inf" + ns + " Id=\"A1\"><doc>1</doc></inf>", false},
      {"old signature", "<doc" + ns + "><inf Id=\"A1\"/><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></doc>", false},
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
      {"unclosed", "<doc" + ns + "><inf Id=\"A1\">", false},
      {"text after the root", "<doc" + ns + "><inf Id=\"A1\"/></doc>x", false},
      {"second root", "<doc" + ns + "><inf Id=\"A1\"/></doc><doc/>", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    xp::Resultado r;
    const bool plano = xp::Ler(c.xml, PorId(), r);
    // An ASSERT ends the whole test at the first wrong decision, and the trace above names the
    // row. The rows after it are then not run.
    ASSERT_EQ(plano, c.plano);
    if (!plano) continue;
    const Libxml2 ref(c.xml, "@Id='A1'");
    ASSERT_TRUE(ref.lido);
    EXPECT_EQ(r.texto, ref.texto);
    EXPECT_EQ(r.c14n, ref.c14n);
    // This must come before the compare below: std::string::compare throws when the start position
    // lies beyond the end of the text.
    ASSERT_NE(r.fecho[0], xp::kSemPosicao);
    EXPECT_EQ(r.texto.compare(r.fecho[0], 6, "</doc>"), 0);
  }
}

// The signature block: its SignedInfo canonicalised from the default namespace of Signature, and
// the places where the signature value and the certificate go.
TEST(XmlPlano, SignatureBlockCanonicalisesItsSignedInfo) {
  // SignedInfo has no xmlns of its own here, so its canonical form must show the one inherited
  // from Signature. The blank before the end of CanonicalizationMethod is there for the saving to
  // normalise.
  const std::string sig =
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"S1\"><SignedInfo><CanonicalizationMethod "
      "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /><Reference URI=\"#A1\"><DigestValue>ab+/=</DigestValue>"
      "</Reference></SignedInfo><SignatureValue></SignatureValue><KeyInfo><X509Data><X509Certificate>"
      "</X509Certificate></X509Data></KeyInfo></Signature>";
  xp::Opcoes o;
  // No idValor is set: the apex is found by its name alone.
  o.apice = "SignedInfo";
  o.fechos[0] = "SignatureValue";
  o.fechos[1] = "X509Certificate";
  xp::Resultado r;
  ASSERT_TRUE(xp::Ler(sig, o, r));
  // The test goes by local-name() because SignedInfo is in a namespace and the XPath context has
  // no prefix registered; a plain name test would match only elements in no namespace.
  const Libxml2 ref(sig, "local-name()='SignedInfo'");
  EXPECT_EQ(r.texto, ref.texto);
  EXPECT_EQ(r.c14n, ref.c14n);
  // The positions count in r.texto and not in the input, whose offsets differ once the self-closed
  // element is written as two tags. Each one points at the first character of the end tag, so
  // content inserted there lands inside the element.
  EXPECT_EQ(r.texto.compare(r.fecho[0], 17, "</SignatureValue>"), 0);
  EXPECT_EQ(r.texto.compare(r.fecho[1], 18, "</X509Certificate>"), 0);
}
