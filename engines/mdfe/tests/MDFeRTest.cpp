/*
 * Checks the manifest reader against stored goldens, mostly by reading one into a fresh TMDFe and
 * then looking at fields or writing it out again for comparison. Ler and EscreverTexto wrap the
 * reader and the writer, so a round trip is one call to each. Bad input is made by replacing a
 * piece of a golden's text, which ties those tests to the exact wording of the files. Tests that
 * write, or that depend on date offsets, first call FusoPorEstado so that the result does not
 * depend on the machine's zone.
 */
#include "engines/mdfe/MDFeR.h"

#include "engines/core/DFeException.h"
#include "engines/mdfe/tests/MDFeFixtures.h"
#include "engines/core/dfe/tests/DecimaisDoLeiaute.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>

namespace mdfe::teste {
namespace {

// Each name is a file in QV_MDFE_TEST_DATA without its extension. The round trip and the decimal
// test both run over this list, so a golden added here is covered by both.
const char* const kNomesGoldens[] = {"mdfe-rodo-300", "mdfe-aquav-300", "mdfe-aereo-300", "mdfe-ferrov-300",
                                "mdfe-rodo-100"};

std::string TextoGolden(const std::string& nome) { return LerArquivo(std::string(QV_MDFE_TEST_DATA) + "/" + nome + ".xml"); }

// Fills the model it is given and lets the reader's exceptions through, so after a failure the
// caller can still inspect what m holds.
void Ler(TMDFe& m, const std::string& xml) {
  TMDFeR r(m);
  r.Arquivo = xml;
  r.LerXml();
}

// The indentation option must be set before GerarXml, which builds the text. Indented output
// matches the goldens; the other form has the document on one line.
std::string EscreverTexto(TMDFe& m, bool identar) {
  TMDFeW w(m);
  w.Gerador().Opcoes.IdentarXML = identar;
  w.GerarXml();
  return w.Gerador().ArquivoFormatoXML;
}

TEST(MDFeR, EscreverLerEscreverDaOMesmoTextoEmCadaGolden) {
  FusoPorEstado();
  for (const char* nome : kNomesGoldens) {
    const std::string golden = TextoGolden(nome);
    TMDFe lido;
    Ler(lido, golden);
    EXPECT_EQ(EscreverTexto(lido, true), golden) << nome;
    // The same document on one line reads into the same model.
    const std::string linha = EscreverTexto(lido, false);
    TMDFe deNovo;
    Ler(deNovo, linha);
    // Compared with the one-line text, not with the golden, since the two forms differ in their
    // white space.
    EXPECT_EQ(EscreverTexto(deNovo, false), linha) << nome;
  }
}

// Every decimal field of an imported MDF-e is read from its text by its schema's form, or the document is refused
// naming the field; the largest value of a field's form a double holds comes back written as planted.
TEST(MDFeR, CadaDecimalLidoDoTextoOuRecusadoNomeandoOCampo) {
  FusoPorEstado();
  const auto esquema = dfe::teste::DecimaisDaPasta(QV_MDFE_SCHEMAS);
  // Without this guard, a schema folder that yielded no fields would let the test pass without
  // checking a decimal.
  ASSERT_GT(esquema.size(), 5u);
  for (const char* nome : kNomesGoldens) {
    // Shared by the two lambdas: the first replaces it with a fresh model at each read, so nothing
    // is left from the previous document, and the second writes the latest one. It is null until
    // the first read, so reading must come first.
    std::unique_ptr<TMDFe> m;
    dfe::teste::ConfereDecimais(
        "MDF-e", nome, TextoGolden(nome), esquema,
        [&](const std::string& xml) {
          m = std::make_unique<TMDFe>();
          Ler(*m, xml);
        },
        [&] { return EscreverTexto(*m, true); });
  }
}

TEST(MDFeR, SelosDaEstradaLidosEAssimetriasDocumentadas) {
  FusoPorEstado();
  TMDFe original;
  Rodoviario(original);
  TMDFe lido;
  Ler(lido, TextoGolden("mdfe-rodo-300"));
  // ASSERT stops the test here on a wrong count, before the next line uses index 1.
  ASSERT_EQ(lido.rodo.lacRodo.Count(), 2);
  EXPECT_EQ(lido.rodo.lacRodo[1].nLacre, "LR-101");
  // What the writer leaves out never comes back: partial delivery outside the air modal, and a
  // carrier's NF-e.
  EXPECT_EQ(original.infDoc.infMunDescarga[0].infCTe[0].infEntregaParcial.qtdTotal, 10);
  // The fixture sets 10, but the road golden has no such element, so the field keeps its zero.
  EXPECT_EQ(lido.infDoc.infMunDescarga[0].infCTe[0].infEntregaParcial.qtdTotal, 0);
  EXPECT_EQ(lido.infDoc.infMunDescarga[0].infNFe.Count(), 0);

  // Layout 1.00 carries no road seals, no carrier kind and no insurance.
  TMDFe antigo;
  Ler(antigo, TextoGolden("mdfe-rodo-100"));
  EXPECT_EQ(antigo.rodo.lacRodo.Count(), 0);
  // Rodoviario100 sets ttTAC, which layout 1.00 does not write, so the reader finds nothing to
  // set.
  EXPECT_EQ(antigo.Ide.tpTransp, ttNenhum);
  EXPECT_EQ(antigo.seg.Count(), 0);
  EXPECT_EQ(antigo.rodo.valePed.disp.Count(), 1);
  EXPECT_EQ(antigo.rodo.RNTRC, "12345678");
}

TEST(MDFeR, CadaVeiculoGuardaSuaUFComOuSemIndentacao) {
  FusoPorEstado();
  const std::string identado = TextoGolden("mdfe-rodo-300");
  // Proves that the golden really has a line break after tpCar; otherwise both texts in the loop
  // would be of the same form.
  ASSERT_NE(identado.find("</tpCar>\r\n"), std::string::npos);
  for (const std::string& xml : {identado, [&] {
                                   TMDFe m;
                                   Ler(m, identado);
                                   return EscreverTexto(m, false);
                                 }()}) {
    TMDFe m;
    // A value planted beforehand shows that the reader really assigns the vehicle's UF and does
    // not leave the old one.
    m.rodo.veicTracao.UF = "XX";
    Ler(m, xml);
    EXPECT_EQ(m.rodo.veicTracao.UF, "SP");
    EXPECT_EQ(m.rodo.veicTracao.prop.UF, "MG");
    ASSERT_EQ(m.rodo.veicReboque.Count(), 1);
    EXPECT_EQ(m.rodo.veicReboque[0].UF, "PR");
  }
}

TEST(MDFeR, RegrasDeLeitura) {
  FusoPorEstado();
  TMDFe m;
  Ler(m, TextoGolden("mdfe-rodo-300"));
  // After the prefix MDFe come 44 digits: state 35, year and month 2404, the issuer's CNPJ, model
  // 58, series 001, number 000000123, emission type 1, code 87654321 and check digit 6.
  EXPECT_EQ(m.infMDFe.Id, "MDFe35240411222333000181580010000001231876543216");
  EXPECT_EQ(m.infMDFe.versao, 3.0);
  EXPECT_EQ(m.Ide.indCanalVerde, tiSim);
  EXPECT_EQ(m.Ide.indCarregaPosterior, tiNao);
  EXPECT_EQ(m.Ide.dhEmi, Emissao());
  EXPECT_EQ(m.rodo.infANTT.valePed.disp[0].CNPJPg, kCPF);
  EXPECT_EQ(m.rodo.infANTT.valePed.categCombVeic, tcVeicCom3Eixos);
  const TinfPagCollectionItem& pag = m.rodo.infANTT.infPag[0];
  EXPECT_EQ(pag.infPrazo.Count(), 2);
  EXPECT_EQ(pag.indAltoDesemp, tiNao);
  EXPECT_EQ(pag.infBanc.PIX, "fiscal@teste.com.br");
  EXPECT_EQ(pag.infBanc.codBanco, "");
  const TinfUnidTranspCollectionItem& u = m.infDoc.infMunDescarga[0].infCTe[0].infUnidTransp[0];
  EXPECT_EQ(u.qtdRat, 1.5);
  EXPECT_EQ(u.infUnidCarga[0].qtdRat, 2.5);
  EXPECT_EQ(m.signature.DigestValue, "AAECAwQFBgcICQoLDA0ODxAREhM=");

  std::string xml = TextoGolden("mdfe-aereo-300");
  // The 10 is the length of the closing tag, which the new text puts back before adding the
  // supplement. If the tag were not found, replace would throw out_of_range. CDATA allows the bare
  // ampersand, and the value is expected without its wrapper.
  xml.replace(xml.find("</infMDFe>"), 10,
              "</infMDFe><infMDFeSupl><qrCodMDFe><![CDATA[https://x/qrCode?chMDFe=1&tpAmb=2]]></qrCodMDFe>"
              "</infMDFeSupl>");
  TMDFe aereo;
  Ler(aereo, xml);
  EXPECT_EQ(aereo.infMDFeSupl.qrCodMDFe, "https://x/qrCode?chMDFe=1&tpAmb=2");
  EXPECT_EQ(aereo.infDoc.infMunDescarga[0].infCTe[0].infEntregaParcial.qtdParcial, 4.5);
}

TEST(MDFeR, FalhasDeIdVersaoECodigo) {
  const std::string golden = TextoGolden("mdfe-ferrov-300");
  struct Caso {
    std::string de, para, msg;
  };
  // Including Id in the second search text ties it to the element that has both attributes.
  const Caso casos[] = {{"Id=\"MDFe35240411222333000181580010000001231876543216\"", "Id=\"\"", "Não encontrei o atributo: Id"},
                        {"versao=\"3.00\" Id", "versao=\"abc\" Id", "Não encontrei o atributo: versao"}};
  for (const Caso& c : casos) {
    std::string xml = golden;
    xml.replace(xml.find(c.de), c.de.size(), c.para);
    TMDFe m;
    try {
      Ler(m, xml);
      // Reached only if the reader accepts the damaged text, since a refusal jumps to the catch.
      ADD_FAILURE() << c.msg;
    } catch (const EDFeException& e) {
      EXPECT_EQ(std::string(e.what()), c.msg);
    }
  }
  TMDFe semVersao;
  std::string xml = golden;
  // The 13 characters are the versao attribute with its value, leaving Id untouched. The read
  // throws, and the model is then expected to hold -1.
  xml.replace(xml.find("versao=\"3.00\" Id"), 13, "versao=\"\" ");
  EXPECT_THROW(Ler(semVersao, xml), EDFeException);
  EXPECT_EQ(semVersao.infMDFe.versao, -1);

  xml = golden;
  // The 21 characters are the whole element: 6 for the opening tag, 8 digits and 7 for the closing
  // tag. Any exception type is accepted here.
  xml.replace(xml.find("<cMDF>87654321</cMDF>"), 21, "<cMDF></cMDF>");
  TMDFe semCodigo;
  EXPECT_ANY_THROW(Ler(semCodigo, xml));
}

// nMDF read whole into its type or the document refused naming the field (the digits alone read 4294967297
// as 1, 2147483648 as -2147483648 and 1.5e3 as 153).
TEST(MDFeR, NumerosLidosInteirosOuRecusadosPeloCampo) {
  const std::string base = TextoGolden("mdfe-rodo-300");
  for (const char* cortado : {"4294967297", "2147483648", "1.5e3"}) {
    std::string xml = base;
    // Replaces 16 characters: 6 for the opening tag, 3 digits and 7 for the closing tag.
    xml.replace(xml.find("<nMDF>123</nMDF>"), 16, std::string("<nMDF>") + cortado + "</nMDF>");
    TMDFe m;
    try {
      Ler(m, xml);
      ADD_FAILURE() << cortado;
    } catch (const std::exception& e) {
      // The message must quote the text as it stood in the file, so 1.5e3 appears unchanged, next
      // to the field's name and the 32-bit range.
      EXPECT_EQ(std::string(e.what()), std::string("O campo nMDF tem o valor \"") + cortado +
                                           "\", que não é um número inteiro entre -2147483648 e 2147483647.");
    }
  }
}

}  // namespace
}  // namespace mdfe::teste
