#include "platform/text/FormaXml.h"

#include <gtest/gtest.h>

namespace qv::text {
namespace {

// The texts the NFS-e exchanges keep: documents, the field lists some systems send inside an operation
// element, JSON bodies, plain-text answers, and the broken markup that must not pass as anything but XML.
TEST(FormaXml, EachTextIsTakenForWhatItIs) {
  struct Caso {
    const char* texto;
    FormaTexto forma;
    const char* nome;
  } casos[] = {
      {"", FormaTexto::Vazio, "1-rec.xml"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", FormaTexto::Vazio, "1-rec.xml"},
      {"<?xml version=\"1.0\"?><a xmlns:p=\"urn:x\"><p:b/></a>", FormaTexto::Documento, "1-rec.xml"},
      {"<?xml version=\"1.0\"?><iRPS>16</iRPS><sCPFCNPJ>1</sCPFCNPJ>", FormaTexto::Fragmento, "1-rec.txt"},
      {"<el:a>1</el:a><el:b>2</el:b>", FormaTexto::Fragmento, "1-rec.txt"},
      {"<a>1</a>&#10;", FormaTexto::Fragmento, "1-rec.txt"},
      {"{\"notas\":[]}", FormaTexto::Json, "1-rec.json"},
      {"<?xml version=\"1.0\"?>{\"a\":1}", FormaTexto::Json, "1-rec.json"},
      {"grant_type=password&username=ana", FormaTexto::Texto, "1-rec.txt"},
      {"Servico indisponivel & em manutencao", FormaTexto::Texto, "1-rec.txt"},
      // One root with an undeclared prefix, an attribute with no name, a second declaration inside, an
      // unescaped ampersand: broken, kept under its XML name so that the fault shows.
      {"<el:a>1</el:a>", FormaTexto::Quebrado, "1-rec.xml"},
      {"<nfse =\"15\"></nfse>", FormaTexto::Quebrado, "1-rec.xml"},
      {"<a><?xml version=\"1.0\"?><b/></a>", FormaTexto::Quebrado, "1-rec.xml"},
      {"<a>x & y</a>", FormaTexto::Quebrado, "1-rec.xml"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(FormaDoTexto(c.texto), c.forma) << c.texto;
    EXPECT_EQ(NomeParaForma("1-rec.xml", FormaDoTexto(c.texto)), c.nome) << c.texto;
  }
  EXPECT_EQ(NomeParaForma("nota.pdf", FormaTexto::Texto), "nota.pdf");
}

TEST(FormaXml, TheErrorOfABrokenDocumentNamesItsLine) {
  EXPECT_EQ(ErroDeDocumentoXml("<a><b/></a>"), "");
  const std::string erro = ErroDeDocumentoXml("<a>\n<b></a>");
  EXPECT_TRUE(erro.starts_with("linha 2: ")) << erro;
  EXPECT_NE(ErroDeDocumentoXml("<p:a/>"), "");
}

TEST(FormaXml, AMessageTakesTheNamespacesOfItsEnvelope) {
  const std::string envelope =
      "<s:Envelope xmlns:s=\"urn:soap\" xmlns:el=\"http://www.el.com.br/nfse\"><s:Body><el:a><b/></el:a></s:Body>"
      "</s:Envelope>";
  EXPECT_EQ(NoEscopoDoEnvelope("<?xml version=\"1.0\"?><el:a><b/></el:a>", envelope),
            "<?xml version=\"1.0\"?><el:a xmlns:el=\"http://www.el.com.br/nfse\"><b/></el:a>");
  // A document, a prefix the envelope does not declare either, a fragment: as they came.
  EXPECT_EQ(NoEscopoDoEnvelope("<a/>", envelope), "<a/>");
  EXPECT_EQ(NoEscopoDoEnvelope("<x:a/>", envelope), "<x:a/>");
  EXPECT_EQ(NoEscopoDoEnvelope("<el:a/><el:b/>", envelope), "<el:a/><el:b/>");
}

}  // namespace
}  // namespace qv::text
