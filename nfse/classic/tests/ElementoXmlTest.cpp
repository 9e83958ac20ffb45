#include "nfse/classic/ElementoXml.h"

#include "platform/text/XmlExterno.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <functional>
#include <string>

namespace {

// Character references as XML 1.0 defines them (section 4.1: a Char, so at most U+10FFFF and no surrogate):
// one that names no character stays as it was written, never bytes that are no UTF-8.
TEST(ElementoXmlTest, ReferencesToNoCharacterStayAsWritten) {
  using nfse::classic::elementoxml::DecodificarEntidades;
  struct {
    const char* texto;
    std::string lido;
  } casos[] = {
      {"&#65;&#x41;&#X61;", "AAa"},
      {"&#233;", "\xC3\xA9"},
      {"&#x10FFFF;", "\xF4\x8F\xBF\xBF"},
      {"&#x110000;", "&#x110000;"},
      {"&#xD800;", "&#xD800;"},
      {"&#99999999;", "&#99999999;"},
      {"&#xFFFFFFFF;", "&#xFFFFFFFF;"},
      {"&#-1;", "&#-1;"},
      {"&# 65;", "&# 65;"},
      {"&#x;", "&#x;"},
      {"&amp;lt;", "&lt;"},
  };
  for (const auto& c : casos) EXPECT_EQ(DecodificarEntidades(c.texto), c.lido) << c.texto;
}

// Namespaces in XML 1.0 (sections 5 and 6.1): a prefix or the default namespace belongs to the element that
// declares it and to all it holds, the closest declaration winning. A fragment cut out of a larger text keeps
// the declarations in scope where it was cut, so libxml2 reads it alone, namespaces checked, with every name in
// the namespace it had in place; a fragment that uses none comes as it was written.
TEST(ElementoXmlTest, FragmentsCarryTheNamespacesInScopeWhereTheyWereCut) {
  using nfse::classic::elementoxml::ComTags;
  using nfse::classic::elementoxml::Conteudo;
  struct Caso {
    const char* nome;
    const char* xml;
    bool comTags;  // the element with its tags, else its content
    const char* elemento;
    const char* raizNs;   // the namespace of the fragment's root as the published rule binds it ("" none)
    const char* prefixo;  // a prefix the fragment names in an xsi:type value, resolved from its root ...
    const char* prefixoNs;  // ... to this namespace
  };
  const Caso casos[] = {
      {"prefix declared on the envelope",
       "<s:Envelope xmlns:s=\"urn:S\" xmlns:a=\"urn:A\"><s:Body><a:Nota><a:Numero>1</a:Numero></a:Nota></s:Body>"
       "</s:Envelope>",
       true, "Nota", "urn:A", nullptr, nullptr},
      {"content of the body whose element uses the envelope's prefix",
       "<s:Envelope xmlns:s=\"urn:S\" xmlns:a=\"urn:A\"><s:Body><a:Nota><a:Numero>1</a:Numero></a:Nota></s:Body>"
       "</s:Envelope>",
       false, "s:Body", "urn:A", nullptr, nullptr},
      {"default namespace of an enclosing element",
       "<s:Envelope xmlns:s=\"urn:S\"><s:Body><Resposta xmlns=\"urn:R\"><Nota><Numero>1</Numero></Nota></Resposta>"
       "</s:Body></s:Envelope>",
       true, "Nota", "urn:R", nullptr, nullptr},
      {"default namespace declared on the element whose content is cut",
       "<s:Envelope xmlns:s=\"urn:S\"><s:Body><Resposta xmlns=\"urn:R\"><Nota><Numero>1</Numero></Nota></Resposta>"
       "</s:Body></s:Envelope>",
       false, "Resposta", "urn:R", nullptr, nullptr},
      {"prefix redeclared closer",
       "<e xmlns:a=\"urn:A1\"><b xmlns:a=\"urn:A2\"><a:Nota><a:Numero>1</a:Numero></a:Nota></b></e>", true, "Nota",
       "urn:A2", nullptr, nullptr},
      {"prefix redeclared on the element cut",
       "<e xmlns:a=\"urn:A1\"><a:Nota xmlns:a=\"urn:A2\"><a:Numero>1</a:Numero></a:Nota></e>", true, "Nota",
       "urn:A2", nullptr, nullptr},
      {"declarations of elements already closed, of a comment and of an attribute's text do not count",
       "<e xmlns:a=\"urn:A\" obs=\"x>y &lt;b xmlns:a='urn:X'>\"><s xmlns:a=\"urn:B\"/><t xmlns:a=\"urn:C\"></t>"
       "<!-- <u xmlns:a=\"urn:D\"> --><a:Nota/></e>",
       true, "Nota", "urn:A", nullptr, nullptr},
      {"types named by xsi:type",
       "<soap:Envelope xmlns:soap=\"urn:S\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:tns=\"urn:T\"><soap:Body><tns:Resp><RetornoNota "
       "xsi:type=\"tns:tcRetornoNota\"><Resultado xsi:type=\"xsd:int\">1</Resultado></RetornoNota></tns:Resp>"
       "</soap:Body></soap:Envelope>",
       false, "Resp", "", "tns", "urn:T"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto f = c.comTags ? ComTags(c.xml, c.elemento) : Conteudo(c.xml, c.elemento);
    ASSERT_TRUE(f);
    xmlParserCtxtPtr ctx = xmlNewParserCtxt();
    xmlDocPtr doc = xmlCtxtReadMemory(ctx, f->data(), static_cast<int>(f->size()), nullptr, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    EXPECT_TRUE(doc && ctx->wellFormed && ctx->nsWellFormed) << *f;
    if (doc) {
      const xmlNode* raiz = xmlDocGetRootElement(doc);
      EXPECT_STREQ(raiz->ns ? reinterpret_cast<const char*>(raiz->ns->href) : "", c.raizNs) << *f;
      if (c.prefixo) {
        const xmlNs* ns = xmlSearchNs(doc, const_cast<xmlNode*>(raiz), reinterpret_cast<const xmlChar*>(c.prefixo));
        EXPECT_STREQ(ns ? reinterpret_cast<const char*>(ns->href) : "(undeclared)", c.prefixoNs) << *f;
      }
      // What the fragment does not use stays behind: the envelope's own prefix is not carried.
      EXPECT_EQ(f->find("urn:S"), std::string::npos) << *f;
    }
    xmlFreeDoc(doc);
    xmlFreeParserCtxt(ctx);
  }
}

// A fragment that uses no namespace of its surroundings comes byte for byte as it stood; siblings of a content
// each take only what they use.
TEST(ElementoXmlTest, FragmentsTakeOnlyTheDeclarationsTheyUse) {
  using nfse::classic::elementoxml::ComTags;
  using nfse::classic::elementoxml::Conteudo;
  EXPECT_EQ(ComTags("<e xmlns:a=\"urn:A\"><a:b><Nota><Numero>1</Numero></Nota></a:b></e>", "Nota"),
            "<Nota><Numero>1</Numero></Nota>");
  EXPECT_EQ(Conteudo("<e xmlns:a=\"urn:A\"><a:b>texto &amp; mais</a:b></e>", "b"), "texto &amp; mais");
  EXPECT_EQ(Conteudo("<e xmlns:a=\"urn:A\" xmlns:b=\"urn:B\" xmlns:c=\"urn:C\"><r>x<a:X/> <b:Y><b:Z/></b:Y></r></e>",
                     "r"),
            "x<a:X xmlns:a=\"urn:A\"/> <b:Y xmlns:b=\"urn:B\"><b:Z/></b:Y>");
}

// The message a refused text gives: the reader's, naming the document.
void EsperaRecusa(const std::function<void()>& ler, const std::string& documento) {
  try {
    ler();
    ADD_FAILURE() << "read, not refused";
  } catch (const qv::text::XmlExternoInvalido& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with(documento + " não é um XML válido: ")) << e.what();
  }
}

// A reply that is no well-formed XML (XML 1.0, section 2.1: every start tag matched by its end tag, in
// nesting) is refused with the reader's message naming the document, never cut as far as it goes.
TEST(ElementoXmlTest, AReplyThatIsNoWellFormedXmlIsRefusedNamingTheDocument) {
  using nfse::classic::elementoxml::ComTags;
  using nfse::classic::elementoxml::Conteudo;
  const char* casos[] = {
      "<Resposta><Numero>12</Numero><Erro>",                       // cut short in transit
      "<Resposta><Numero>12</numero></Resposta>",                  // end tag of another name
      "<Resposta><Numero>12</Numero></Resposta><Resposta>",        // a second root left open
      "<Resposta><Numero>12 & 13</Numero></Resposta>",             // a bare ampersand
  };
  for (const char* xml : casos) {
    SCOPED_TRACE(xml);
    EsperaRecusa([&] { Conteudo(xml, "Numero"); }, "A resposta do provedor");
    EsperaRecusa([&] { ComTags(xml, "Numero"); }, "A resposta do provedor");
  }
}

// An element holds all it nests (XML 1.0, section 3: content up to its matching end tag), an element of the
// same name inside it included; names are still compared without case and prefix, as the replies differ.
TEST(ElementoXmlTest, TheElementIsTakenByItsNesting) {
  using nfse::classic::elementoxml::ComTags;
  using nfse::classic::elementoxml::Conteudo;
  EXPECT_EQ(Conteudo("<Resposta><Mensagem><Mensagem>Erro</Mensagem><Correcao>Veja</Correcao></Mensagem></Resposta>",
                     "Mensagem"),
            "<Mensagem>Erro</Mensagem><Correcao>Veja</Correcao>");
  EXPECT_EQ(Conteudo("<ns2:mensagem xmlns:ns2=\"urn:R\"><ns2:MENSAGEM>x</ns2:MENSAGEM></ns2:mensagem>", "Mensagem"),
            "<ns2:MENSAGEM xmlns:ns2=\"urn:R\">x</ns2:MENSAGEM>");
  EXPECT_EQ(ComTags("<Lista><Item><Item>1</Item><Item>2</Item></Item></Lista>", "item"),
            "<Item><Item>1</Item><Item>2</Item></Item>");
  EXPECT_EQ(Conteudo("<a><B>x<b/>y</B></a>", "b"), "x<b/>y");
  // Entities come decoded by the parser and the text serialised again as XML.
  EXPECT_EQ(Conteudo("<a><Nome>Jo&#227;o &amp; Cia &#x3C;1&#x3E;</Nome></a>", "nome"),
            "Jo\xC3\xA3o &amp; Cia &lt;1&gt;");
}

// A SOAP answer that carries the municipality's document as text (escaped, or in a CDATA section, XML 1.0
// sections 2.4 and 2.7) has that text read again as XML, in place: what it holds is looked up like the rest,
// its own declaration and entities read by the parser; an inner text that is no XML is refused as the reply is.
TEST(ElementoXmlTest, ADocumentCarriedAsTextIsReadAgainInPlace) {
  using nfse::classic::elementoxml::ComDocumentosInternos;
  using nfse::classic::elementoxml::Conteudo;
  const std::string envelope = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><r>";
  const std::string fim = "</r></s:Body></s:Envelope>";
  struct {
    const char* nome;
    std::string interno;
  } casos[] = {
      {"escaped", "&lt;?xml version=\"1.0\" encoding=\"UTF-8\"?&gt;&lt;Resp xmlns=\"urn:R\"&gt;&lt;Msg&gt;A &amp;amp; B"
                  " n&amp;#227;o&lt;/Msg&gt;&lt;/Resp&gt;"},
      {"CDATA", "<![CDATA[<?xml version=\"1.0\"?><Resp xmlns=\"urn:R\"><Msg>A &amp; B n&#227;o</Msg></Resp>]]>"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::string t = ComDocumentosInternos(envelope + c.interno + fim);
    EXPECT_EQ(Conteudo(t, "Msg"), "A &amp; B n\xC3\xA3o") << t;
    EXPECT_EQ(Conteudo(t, "r"), "<Resp xmlns=\"urn:R\"><Msg>A &amp; B n\xC3\xA3o</Msg></Resp>") << t;
  }
  // A plain text stays text.
  EXPECT_EQ(Conteudo(ComDocumentosInternos(envelope + "Lote recebido" + fim), "r"), "Lote recebido");
  EsperaRecusa([&] { ComDocumentosInternos(envelope + "&lt;Resp&gt;&lt;Msg&gt;cortado&lt;/Resp&gt;" + fim,
                                           "A resposta da prefeitura"); },
               "A resposta da prefeitura");
}

}  // namespace
