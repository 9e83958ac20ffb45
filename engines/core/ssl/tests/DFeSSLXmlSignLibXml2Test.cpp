/*
 * Signs, verifies and validates XML through TDFeSSL with OpenSSL and libxml2, and holds the
 * results against xmlsec1, a separate program run through the shell. The fixture writes the
 * certificate and key as PEM files, so both sides work with the same key. Many tests sign a
 * sample, change one small piece and require the refusal to give the right reason. Others compare
 * the route that reads plain text directly with the one that builds a tree, since the two must
 * give the same bytes and messages. The xmlsec1 command must be available for the comparisons to
 * pass.
 */
#include "engines/core/ssl/DFeSSLXmlSignLibXml2.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "engines/core/ssl/DFeSSLXmlSignClass.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <vector>
#include <sys/wait.h>

namespace xmlsigntest {

// A sample and the names needed to sign it: docElement receives the Signature and infElement is
// the one whose Id it refers to. The original text must occur in the signed sample, because Trocar
// fails the test when it finds nothing.
struct Documento {
  const char* arquivo;
  const char* docElement;
  const char* infElement;
  const char* original;  // a text inside the signed element...
  const char* alterado;  // ...and the same with one character changed
};

const Documento kDocumentos[] = {
    {"nfe.xml", "NFe", "infNFe", "<vNF>100.00<", "<vNF>100.01<"},
    {"evento.xml", "evento", "infEvento", "<nSeqEvento>1<", "<nSeqEvento>2<"},
    {"inut.xml", "inutNFe", "infInut", "<nNFFin>10<", "<nNFFin>11<"},
};

// A file that cannot be read gives an empty text, so the failure appears later, where the text is
// used.
std::string Dados(const std::string& nome) {
  return qv::text::LeArquivo(std::string(QV_SSL_TEST_DATA) + "/" + nome).value_or("");
}

// Changes the first occurrence only. A text that is not found is recorded as a failure, but the
// test goes on with s unchanged.
std::string Trocar(std::string s, const std::string& de, const std::string& para) {
  const size_t p = s.find(de);
  EXPECT_NE(p, std::string::npos) << de;
  if (p != std::string::npos) s.replace(p, de.size(), para);
  return s;
}

// Takes the first element of that name whose content is plain text. Line breaks and blanks are
// removed, so Base64 that one program wraps compares equal to the same value on a single line. A
// missing element gives "(ausente)", which no Base64 value can equal.
std::string Elemento(const std::string& xml, const std::string& tag) {
  std::smatch m;
  if (!std::regex_search(xml, m, std::regex("<" + tag + "[^>]*>([^<]*)</" + tag + ">"))) return "(ausente)";
  std::string v = m[1];
  v.erase(std::remove_if(v.begin(), v.end(), [](char c) { return c == '\n' || c == '\r' || c == ' '; }), v.end());
  return v;
}

// Empties each element of that name written without attributes, which turns a signed document back
// into a template.
std::string Vazio(std::string xml, const std::string& tag) {
  return std::regex_replace(xml, std::regex("<" + tag + ">[^<]*</" + tag + ">"), "<" + tag + "></" + tag + ">");
}

int Executar(const std::string& cmd) {
  const int r = std::system((cmd + " >/dev/null 2>&1").c_str());
  // std::system returns a wait status and not the exit code; on Linux an exit code of 1 arrives as
  // 256. A command ended by a signal has no exit code and gives -1.
  return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

class XmlSign : public ::testing::Test {
 protected:
  // Only configures ssl; the certificate is opened by the first signature that needs it.
  void SetUp() override {
    const auto& c = ssltest::Padrao();
    pasta = ssltest::PastaTemp() + "/xmlsign";
    ssltest::GravarArquivo(pasta + "/cert.pem", c.certPem);
    ssltest::GravarArquivo(pasta + "/key.pem", c.chavePem);
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    ssl.SetDadosPFX(c.pfx);
    ssl.SetSenha(c.senha);
  }

  // Gives xmlsec1's exit code, 0 when the signature verifies. With no DTD to declare it, Id is an
  // ordinary attribute, so the element carrying it has to be named or a reference such as #B1
  // could not be resolved. An empty infElement is for documents signed whole, whose reference is
  // empty.
  int VerificarComXmlsec(const std::string& xml, const std::string& infElement, const std::string& nome) {
    const std::string arq = pasta + "/" + nome;
    ssltest::GravarArquivo(arq, xml);
    const std::string idAttr = infElement.empty() ? "" : " --id-attr:Id " + infElement;
    return Executar("xmlsec1 --verify --trusted-pem " + pasta + "/cert.pem" + idAttr + " " + arq);
  }

  // Lets xmlsec1 fill in the empty values of a template with the fixture's key and certificate,
  // which it takes as one argument separated by a comma. The result is read back from the output
  // file and is empty when none was written.
  std::string AssinarComXmlsec(const std::string& modelo, const std::string& infElement, const std::string& nome) {
    const std::string arq = pasta + "/" + nome + ".tmpl";
    ssltest::GravarArquivo(arq, modelo);
    const int r = Executar("xmlsec1 --sign --privkey-pem " + pasta + "/key.pem," + pasta +
                           "/cert.pem --id-attr:Id " + infElement + " --output " + pasta + "/" + nome + ".xmlsec " +
                           arq);
    EXPECT_EQ(r, 0);
    return qv::text::LeArquivo(pasta + "/" + nome + ".xmlsec").value_or("");
  }

  TDFeSSL ssl;
  std::string pasta;
};

}  // namespace xmlsigntest
using namespace xmlsigntest;

TEST_F(XmlSign, DocumentsEventsAndVoidingsVerifyHereAndWithXmlsec) {
  for (TSSLDgst dgst : {TSSLDgst::dgstSHA1, TSSLDgst::dgstSHA256}) {
    ssl.SetSSLDgst(dgst);
    for (const auto& d : kDocumentos) {
      SCOPED_TRACE(std::string(d.arquivo) + " " + NomeDgst(dgst));
      const std::string assinado = ssl.Assinar(Dados(d.arquivo), d.docElement, d.infElement);
      // The signed text is a single line, its Base64 values included.
      EXPECT_EQ(assinado.find_first_of("\r\n"), std::string::npos);
      // The signature is the last child of the document element.
      EXPECT_NE(assinado.find("</Signature></" + std::string(d.docElement) + ">"), std::string::npos);
      EXPECT_NE(assinado.find(dgst == TSSLDgst::dgstSHA1 ? "#rsa-sha1\"" : "#rsa-sha256\""), std::string::npos);

      std::string msg;
      EXPECT_TRUE(ssl.VerificarAssinatura(assinado, msg, d.infElement)) << msg;
      EXPECT_FALSE(ssl.CertificadoLido());  // verifying unloads
      EXPECT_EQ(VerificarComXmlsec(assinado, d.infElement, d.arquivo), 0);

      // The change touches the signed element and leaves SignedInfo and its signature intact. The
      // failure is therefore in the digest, and the message must name the element.
      const std::string alterado = Trocar(assinado, d.original, d.alterado);
      EXPECT_FALSE(ssl.VerificarAssinatura(alterado, msg, d.infElement));
      EXPECT_EQ(msg, "DigestValue não confere. Conteúdo de \"" + std::string(d.infElement) + "\" foi alterado");
      EXPECT_NE(VerificarComXmlsec(alterado, d.infElement, std::string("alterado-") + d.arquivo), 0);
    }
  }
}

TEST_F(XmlSign, XmlsecSigningTheSameTemplateGivesTheSameValues) {
  for (const auto& d : kDocumentos) {
    SCOPED_TRACE(d.arquivo);
    const std::string assinado = ssl.Assinar(Dados(d.arquivo), d.docElement, d.infElement);
    // The template keeps the algorithms, the reference and the layout, and loses only the three
    // values xmlsec1 has to supply. RSA signatures of this kind have no random part, so equal
    // input and key must give an equal SignatureValue.
    const std::string modelo = Vazio(Vazio(Vazio(assinado, "DigestValue"), "SignatureValue"), "X509Certificate");
    const std::string xmlsec = AssinarComXmlsec(modelo, d.infElement, d.arquivo);
    EXPECT_EQ(Elemento(xmlsec, "DigestValue"), Elemento(assinado, "DigestValue"));
    EXPECT_EQ(Elemento(xmlsec, "SignatureValue"), Elemento(assinado, "SignatureValue"));
    // Base64 writes 4 characters for each group of 3 bytes: 256 bytes make 86 groups, the last one
    // padded, hence 344.
    EXPECT_EQ(Elemento(assinado, "SignatureValue").size(), 344u);  // 256 bytes in Base64
  }
}

TEST_F(XmlSign, SigningTwiceLeavesOneSignature) {
  const std::string uma = ssl.Assinar(Dados("nfe.xml"), "NFe", "infNFe");
  // The signature already present is replaced, not joined by a second one. As signing is
  // deterministic, the two texts are identical.
  const std::string duas = ssl.Assinar(uma, "NFe", "infNFe");
  EXPECT_EQ(uma, duas);
  // After infNFeSupl, as the last child of NFe.
  EXPECT_NE(uma.find("</infNFeSupl><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                     "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\">"
                     "</CanonicalizationMethod>"),
            std::string::npos);
  EXPECT_NE(uma.find("<Reference URI=\"#NFe35261211222333000181550010000001231123456780\">"), std::string::npos);
}

TEST_F(XmlSign, DocumentWithoutIdIsSignedWhole) {
  // With no signed element named, the reference is empty and covers the whole document apart from
  // the signature itself. A change in either item must then break the digest.
  const std::string xml = "<lote><item>1</item><item>2</item></lote>";
  const std::string assinado = ssl.Assinar(xml, "lote", "");
  EXPECT_NE(assinado.find("<Reference URI=\"\">"), std::string::npos);
  EXPECT_EQ(assinado.rfind("<lote>", 0), 0u);  // no declaration was given, none comes back
  std::string msg;
  EXPECT_TRUE(ssl.VerificarAssinatura(assinado, msg, "")) << msg;
  EXPECT_EQ(VerificarComXmlsec(assinado, "", "inteiro.xml"), 0);
  EXPECT_FALSE(ssl.VerificarAssinatura(Trocar(assinado, "<item>2", "<item>3"), msg, ""));
}

TEST_F(XmlSign, OtherEncodingIsSignedAsUtf8WithoutDeclaration) {
  const std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a><b Id=\"B1\">x</b></a>";
  const std::string assinado = ssl.Assinar(xml, "a", "b");
  // XML without a declaration is read as UTF-8, so dropping the ISO-8859-1 declaration is what
  // keeps the returned bytes readable.
  EXPECT_EQ(assinado.rfind("<a><b Id=\"B1\">x</b><Signature", 0), 0u) << assinado;
}

TEST_F(XmlSign, ChangedSignatureValueFailsWithEmptyMessage) {
  const std::string assinado = ssl.Assinar(Dados("inut.xml"), "inutNFe", "infInut");
  const std::string valor = Elemento(assinado, "SignatureValue");
  std::string outro = valor;
  // The character is exchanged for another of the Base64 alphabet, so the value still decodes to
  // the same length and is merely wrong.
  outro[10] = outro[10] == 'A' ? 'B' : 'A';
  // Starts filled to show that the call empties it. The digest still agrees here, so there is no
  // explanation to give.
  std::string msg = "x";
  EXPECT_FALSE(ssl.VerificarAssinatura(Trocar(assinado, valor, outro), msg, "infInut"));
  EXPECT_EQ(msg, "");
}

TEST_F(XmlSign, WrappedOrMisdirectedReferencesAreRefused) {
  const std::string assinado = ssl.Assinar(Dados("inut.xml"), "inutNFe", "infInut");
  std::string msg;
  // A forged element carrying the same Id before the signed one.
  const std::string forjado =
      Trocar(assinado, "<infInut ", "<infInut Id=\"ID35261122233300018155001000000001000000010\"><xJust>forjado</xJust>"
                                    "</infInut><infInut ");
  // The signed element itself is unchanged and its digest could still agree. The refusal has to
  // come from the Id, which now belongs to two elements.
  EXPECT_FALSE(ssl.VerificarAssinatura(forjado, msg, "infInut"));
  EXPECT_NE(msg.find("não identifica"), std::string::npos) << msg;
  // The reference must name the element the caller means.
  EXPECT_FALSE(ssl.VerificarAssinatura(assinado, msg, "outroElemento"));
}

TEST_F(XmlSign, OutsideDocumentsAreParsedWithoutEntitiesOrNetwork) {
  std::string msg;
  const std::string xxe =
      "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a><b Id=\"B1\">&e;</b></a>";
  // Whatever the answer, the file's content must never enter the signed text.
  try {
    // Signing may either raise an error or return a text; both are accepted. "root:" is how the
    // first line of that system file normally begins, so its presence would show that the entity
    // was expanded.
    const std::string assinado = ssl.Assinar(xxe, "a", "b");
    EXPECT_EQ(assinado.find("root:"), std::string::npos);
  } catch (const EDFeException&) {
  }
  // Verification reports malformed XML, and a document without a signature, by answering false
  // with a message instead of raising an exception.
  EXPECT_FALSE(ssl.VerificarAssinatura("<a><b", msg, "b"));
  EXPECT_EQ(msg.rfind("Erro: Falha ao interpretar o XML \"xmlParseDoc\" --> ", 0), 0u) << msg;
  EXPECT_FALSE(ssl.VerificarAssinatura("<a><b Id=\"1\"/></a>", msg, "b"));
  EXPECT_EQ(msg, "Erro: Falha ao localizar o nó de Assinatura");
}

TEST_F(XmlSign, SchemaValidationOfASignedVoiding) {
  const std::string schema = std::string(QV_SCHEMAS_DIR) + "/nfe/PL_010e_NT2025.002_v1.01/inutNFe_v4.00.xsd";
  const std::string assinado = ssl.Assinar(Dados("inut.xml"), "inutNFe", "infInut");
  std::string msg;
  EXPECT_TRUE(ssl.Validar(assinado, schema, msg)) << msg;
  EXPECT_EQ(msg, "");

  // Two errors are planted, ano before mod in the document, so that the checks below can tell
  // which one is kept.
  const std::string invalido = Trocar(Trocar(assinado, "<ano>26</ano>", "<ano>2026</ano>"), "<mod>55<", "<mod>99<");
  EXPECT_FALSE(ssl.Validar(invalido, schema, msg));
  // Only the last error of the library.
  EXPECT_NE(msg.find("mod"), std::string::npos) << msg;
  EXPECT_EQ(msg.find("ano"), std::string::npos) << msg;
  // The library ends its messages with a line break, which must not reach the caller.
  EXPECT_EQ(msg.find('\n'), std::string::npos);

  // Text that is not well formed fails in the parser, before the schema has a say.
  EXPECT_FALSE(ssl.Validar("<inutNFe", schema, msg));
  EXPECT_EQ(msg.rfind("Erro: Falha ao interpretar o XML \"xmlParseDoc\"", 0), 0u);
}

// Why a document was refused reaches the user in Portuguese, through the real validator and parser:
// the element by its own name (no namespace), the value and the schema's limit, the library's code.
TEST_F(XmlSign, RefusalsAreExplainedInPortuguese) {
  const std::string schema = std::string(QV_SCHEMAS_DIR) + "/nfe/PL_010e_NT2025.002_v1.01/inutNFe_v4.00.xsd";
  const std::string doc = ssl.Assinar(Dados("inut.xml"), "inutNFe", "infInut");
  // The expected text is searched for inside the message, so an entry may stop early, as the one
  // on the format of ano does just before the pattern.
  const struct {
    const char* de;
    const char* para;
    const char* esperado;
  } casos[] = {
      {"<mod>55<", "<mod>99<", "Elemento 'mod': o valor '99' não é um dos permitidos {'55', '65'}."},
      {"<ano>26</ano>", "<ano>2 6</ano>", "Elemento 'ano': o valor '2 6' não segue o formato "},
      {"<ano>26</ano>", "", "Elemento 'CNPJ': este elemento não era esperado aqui; esperado ( ano )."},
      {"versao=\"4.00\"", "versao=\"4.00\" extra=\"1\"", "Elemento 'inutNFe', atributo 'extra': o atributo 'extra' não é permitido."},
      {"inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"", "inutNFe xmlns=\"urn:outro\"",
       "Elemento 'inutNFe': nenhuma declaração do esquema corresponde a este elemento raiz."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.para);
    std::string msg;
    EXPECT_FALSE(ssl.Validar(Trocar(doc, c.de, c.para), schema, msg));
    EXPECT_NE(msg.find(c.esperado), std::string::npos) << msg;
    // This is how the library's English messages begin. The Portuguese "Elemento" does not match
    // it, because an o stands where the search expects the blank.
    EXPECT_EQ(msg.find("Element '"), std::string::npos) << msg;
  }
  std::string msg;
  // Here the parser refuses the text, and its message is translated as well, with the line and the
  // names of both tags.
  EXPECT_FALSE(ssl.Validar("<inutNFe><x></y></inutNFe>", schema, msg));
  EXPECT_NE(msg.find("a marca x (linha 1) é fechada por y"), std::string::npos) << msg;
}

// A plain text is validated without a tree of its own: each answer and message is the one the
// tree gives (a comment after the root sends the same text to the tree). The document signed
// without a tree validates and verifies as it stands, and once its text changes, as it stands then.
TEST_F(XmlSign, PlainTextsValidateWithoutATreeAsOnOne) {
  const std::string schema = std::string(QV_SCHEMAS_DIR) + "/nfe/PL_010e_NT2025.002_v1.01/inutNFe_v4.00.xsd";
  // Besides the text, the result carries the signature's value as a field of its own, which the
  // checks at the end of this test alter separately.
  TDFeXmlAssinado doc = ssl.AssinarDocumento(Dados("inut.xml"), "inutNFe", "infInut");
  ASSERT_EQ(doc.XML.find('\n'), std::string::npos);
  // An empty de leaves the document as signed. Most replacements break the signature, which does
  // not matter here because Validar looks only at the schema: character references and white space
  // between elements are valid, while stray text, a repeated element or another namespace is not.
  const struct {
    const char* de;
    const char* para;
    bool valido;
  } trocas[] = {
      {"", "", true},
      {"numeracao do", "numera&#231;&#xE3;o &amp; &lt;do&gt; \"sistema\"", true},
      {"<tpAmb>", "  \t <tpAmb>", true},
      {"<tpAmb>", " x <tpAmb>", false},
      {"<mod>55<", "<mod>99<", false},
      {"<ano>26</ano>", "", false},
      {"<ano>26</ano>", "<ano>26</ano><ano>26</ano>", false},
      {"<ano>26</ano>", "<ano>2 6</ano>", false},
      {"versao=\"4.00\"", "versao=\"9.99\"", false},
      {"versao=\"4.00\"", "versao=\"4.00\" extra=\"1\"", false},
      {"<xServ>", "<xServ>&lt;&amp;&gt; ", false},
      {"<xServ>", "<xServ>&#1;", false},
      {"inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"", "inutNFe xmlns=\"urn:outro\"", false},
      {"inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"", "inutNFe", false},
  };
  for (const auto& t : trocas) {
    SCOPED_TRACE(std::string(t.de) + " -> " + t.para);
    const std::string xml = *t.de ? Trocar(doc.XML, t.de, t.para) : doc.XML;
    std::string semArvore, naArvore;
    EXPECT_EQ(ssl.Validar(xml, schema, semArvore), t.valido) << semArvore;
    EXPECT_EQ(ssl.Validar(xml + "<!-- -->", schema, naArvore), t.valido) << naArvore;
    EXPECT_EQ(semArvore, naArvore);
  }

  std::string msg;
  EXPECT_TRUE(ssl.ValidarAssinado(doc, "inutNFe", schema, msg)) << msg;
  // The signing certificate checks its own signature and stays loaded for the next one.
  ASSERT_TRUE(ssl.CertificadoLido());
  EXPECT_TRUE(ssl.VerificarAssinado(doc, msg, "infInut")) << msg;
  EXPECT_TRUE(ssl.CertificadoLido());
  TDFeXmlAssinado outraAssinatura = doc;
  std::string valor = DFeSSLUtil::DecodeBase64(doc.SignatureValue);
  // Flips one bit of the decoded signature and encodes it again, so it keeps its length and
  // remains valid Base64. The text in XML still has the right value, which shows that the field
  // counts too.
  valor[0] = static_cast<char>(valor[0] ^ 1);
  outraAssinatura.SignatureValue = DFeSSLUtil::EncodeBase64(valor);
  EXPECT_FALSE(ssl.VerificarAssinado(outraAssinatura, msg, "infInut"));
  // From here the text differs from what was signed, and the digest has to be computed from the
  // text as it is now.
  doc.XML = Trocar(doc.XML, "<nNFFin>10<", "<nNFFin>11<");
  EXPECT_FALSE(ssl.VerificarAssinado(doc, msg, "infInut"));
  EXPECT_NE(msg.find("DigestValue não confere"), std::string::npos) << msg;
  // The schema accepts 11 as readily as 10, so validation still passes: it does not depend on the
  // signature. Only the next change breaks a rule of the schema.
  EXPECT_TRUE(ssl.ValidarAssinado(doc, "inutNFe", schema, msg)) << msg;
  doc.XML = Trocar(doc.XML, "<mod>55<", "<mod>99<");
  EXPECT_FALSE(ssl.ValidarAssinado(doc, "inutNFe", schema, msg));
  EXPECT_NE(msg.find("mod"), std::string::npos) << msg;
}

TEST_F(XmlSign, DigestsWithoutAnXmlDsigNameSignWithTheSha1TheyName) {
  ssl.SetSSLDgst(TSSLDgst::dgstMD5);
  const std::string assinado = ssl.Assinar(Dados("evento.xml"), "evento", "infEvento");
  // The signature method and the digest method are named separately, and both must say SHA-1. The
  // check by xmlsec1 then proves that the values were really computed with it and not with MD5.
  EXPECT_NE(assinado.find("xmldsig#rsa-sha1\""), std::string::npos);
  EXPECT_NE(assinado.find("xmldsig#sha1\""), std::string::npos);
  EXPECT_EQ(VerificarComXmlsec(assinado, "infEvento", "md5.xml"), 0);
}

// Validation and verification of one text read it once; any other text, even one character
// apart, must be read afresh, in whichever order the two come.
TEST_F(XmlSign, EachTextIsCheckedAsItStandsWhateverWasCheckedBefore) {
  const std::string schema = std::string(QV_SCHEMAS_DIR) + "/nfe/PL_010e_NT2025.002_v1.01/inutNFe_v4.00.xsd";
  const std::string assinado = ssl.Assinar(Dados("inut.xml"), "inutNFe", "infInut");
  // This variant keeps to the schema and fails only in its digest; the next one breaks the schema.
  // Each check therefore has a text that it alone must refuse.
  const std::string alterado = Trocar(assinado, "<nNFFin>10<", "<nNFFin>11<");
  const std::string invalido = Trocar(assinado, "<mod>55<", "<mod>99<");
  std::string msg;
  // The second round starts right after a text that could not be parsed, so anything remembered
  // from it would show in the first validation.
  for (int volta = 0; volta < 2; ++volta) {
    EXPECT_TRUE(ssl.Validar(assinado, schema, msg)) << msg;
    EXPECT_TRUE(ssl.VerificarAssinatura(assinado, msg, "infInut")) << msg;
    // The same text is verified twice in a row, so the second answer must not depend on anything
    // the first used up or unloaded.
    EXPECT_TRUE(ssl.VerificarAssinatura(assinado, msg, "infInut")) << msg;
    EXPECT_FALSE(ssl.VerificarAssinatura(alterado, msg, "infInut"));
    EXPECT_NE(msg.find("DigestValue não confere"), std::string::npos) << msg;
    // Its verification has just failed, and that result must not carry over to the validation of
    // the same text.
    EXPECT_TRUE(ssl.Validar(alterado, schema, msg)) << msg;
    EXPECT_FALSE(ssl.Validar(invalido, schema, msg));
    EXPECT_NE(msg.find("mod"), std::string::npos) << msg;
    EXPECT_FALSE(ssl.VerificarAssinatura("<a><b", msg, "b"));
  }
}

// The canonical form of the signed element, whichever way it is produced, is the one another
// implementation computes: awkward text and attribute values, CDATA, comments, a redeclared default
// namespace, attributes out of order, and documents with a prefix or xml:* attribute in scope.
TEST_F(XmlSign, AwkwardContentCanonicalisesAsXmlsecDoes) {
  // Canonical form rewrites much of this. The attributes are sorted to Id, a, b; tab, line feed
  // and carriage return in a value are written as references; CDATA becomes escaped text; the
  // repeated default namespace disappears; and the empty element gets a closing tag. A slip in one
  // of these changes the digest.
  const std::string corpo =
      "<infX Id=\"X1\" b=\"tab&#9;lf&#10;cr&#13;&quot;&lt;&amp;&gt;'\" a=\"1\">"
      "<t>a &amp; b &lt; c &gt; d \"e\" 'f'&#13;\tg</t><!-- nota --><c><![CDATA[x < y & z > w]]></c>"
      "<r xmlns=\"urn:doc\"><v z=\"2\" y=\"1\">\xC3\xA7\xC3\xA3o</v></r><vazio/></infX>";
  // The same body stands under three roots. Inclusive canonicalisation copies the prefix
  // declarations and xml attributes in scope onto the signed element, so the xsi prefix and
  // xml:lang must enter the digest although infX does not write them.
  const std::string casos[] = {
      "<doc xmlns=\"urn:doc\">" + corpo + "</doc>",
      "<doc xmlns=\"urn:doc\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" + corpo + "</doc>",
      "<doc xmlns=\"urn:doc\" xml:lang=\"pt\">" + corpo + "</doc>",
  };
  int n = 0;
  for (const auto& xml : casos) {
    SCOPED_TRACE(xml.substr(0, 90));
    const std::string assinado = ssl.Assinar(xml, "doc", "infX");
    std::string msg;
    EXPECT_TRUE(ssl.VerificarAssinatura(assinado, msg, "infX")) << msg;
    EXPECT_EQ(VerificarComXmlsec(assinado, "infX", "estranho" + std::to_string(++n) + ".xml"), 0) << assinado;
  }
}

// A plain document (one default namespace, no CDATA, comments or prefixes) is signed without a
// tree; its bytes are those signing on the tree gives, and another implementation verifies them.
TEST_F(XmlSign, PlainDocumentSignsAsOnTheTree) {
  // The declaration of xsi and the infNFeSupl block are removed first, since the route without a
  // tree takes only plain documents.
  std::string xml = Trocar(Dados("nfe.xml"), " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"", "");
  xml = std::regex_replace(xml, std::regex("<infNFeSupl>.*</infNFeSupl>"), "");
  // Adds what that route must escape correctly by itself: references in an attribute, quotes and a
  // carriage return in text, a lone bracket and an empty element. The text is only signed, not
  // validated, so the schema does not matter.
  xml = Trocar(xml, "<total>",
               "<obsCont xCampo=\"a&quot;b&#9;c'&lt;&gt;\"><xTexto>a &amp; b &lt; c &gt; d \"e\" 'f' &#13; ]</xTexto>"
               "</obsCont><vazio/><total>");
  for (TSSLDgst dgst : {TSSLDgst::dgstSHA1, TSSLDgst::dgstSHA256}) {
    ssl.SetSSLDgst(dgst);
    const std::string semArvore = ssl.Assinar(xml, "NFe", "infNFe");
    // With no document element named the signature goes under the root, the same NFe, on the tree.
    const std::string naArvore = ssl.Assinar(xml, "", "infNFe");
    EXPECT_EQ(semArvore, naArvore);
    std::string msg;
    EXPECT_TRUE(ssl.VerificarAssinatura(semArvore, msg, "infNFe")) << msg;
    EXPECT_EQ(VerificarComXmlsec(semArvore, "infNFe", "plano.xml"), 0) << semArvore;
  }
}

TEST_F(XmlSign, SignaturesMadeAgainWhereTheyStandVerifyThereAndAlone) {
  // Elements signed alone, then put inside a message whose root brings one more namespace into scope.
  const std::string parte = "<p:item xmlns:p=\"urn:p\"><p:inf Id=\"A%\"><p:v>%</p:v></p:inf></p:item>";
  std::string lista;
  for (const char* n : {"1", "2"}) {
    std::string p = std::regex_replace(parte, std::regex("%"), n);
    // Signed as a document of its own, the part has only the prefix p in scope, and the digest is
    // computed from that.
    p = ssl.Assinar(p, "item", "inf");
    // Drops whatever precedes the part, then its declaration of p, which the root of the message
    // makes instead.
    lista += Trocar(p.substr(p.find("<p:item")), " xmlns:p=\"urn:p\"", "");
  }
  const std::string lote = "<q:lote xmlns:q=\"urn:q\" xmlns:p=\"urn:p\"><q:lista>" + lista + "</q:lista></q:lote>";
  // Verifies the signature at position i, counted from 1 as in XPath. The expression picks that
  // node, because the message holds more than one Signature.
  auto emLugar = [&](const std::string& xml, int i) {
    ssltest::GravarArquivo(pasta + "/no-lugar.xml", xml);
    return Executar("xmlsec1 --verify --trusted-pem " + pasta + "/cert.pem --id-attr:Id inf --node-xpath " +
                    "\"(//*[local-name()='Signature'])[" + std::to_string(i) + "]\" " + pasta + "/no-lugar.xml");
  };
  // Inside the message the prefix q is in scope too. Canonicalisation now adds its declaration to
  // the signed element, so the digest made for the part alone no longer agrees.
  EXPECT_NE(emLugar(lote, 1), 0);

  std::vector<std::string> trechos;
  // Makes the signatures of the inf elements again with the message's namespaces in scope, and
  // returns each item in trechos, in document order, as a text that can stand alone.
  const std::string assinado = ssl.AssinarNoLugar(lote, "inf", "", "item", &trechos);
  ASSERT_EQ(trechos.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(emLugar(assinado, i + 1), 0) << assinado;
    // Alone, each part declares what was in scope where it stands, and carries the same signature.
    EXPECT_NE(trechos[i].find("xmlns:q=\"urn:q\""), std::string::npos) << trechos[i];
    EXPECT_NE(assinado.find(Elemento(trechos[i], "SignatureValue")), std::string::npos);
    EXPECT_EQ(VerificarComXmlsec(trechos[i], "inf", "trecho.xml"), 0) << trechos[i];
    std::string msg;
    EXPECT_TRUE(ssl.VerificarAssinatura(trechos[i], msg, "inf")) << msg;
  }
  // Signatures of other elements, or of no element by its Id, stay as they are.
  EXPECT_EQ(ssl.AssinarNoLugar(lote, "outro", ""), lote);
  const std::string inteiro = ssl.Assinar("<lote><item>1</item></lote>", "lote", "");
  EXPECT_EQ(ssl.AssinarNoLugar(inteiro, "lote", ""), inteiro);
}
