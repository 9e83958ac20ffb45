/*
 * Pins how TLeitor reads XML as text: rExtrai takes an element at a level and makes it the current
 * Grupo, and rCampo and rAtributo then read from that group. The first tests walk nested levels in
 * order, and the later ones set the group by hand through ComGrupo to check conversions, refusals,
 * stop tags and the group stack. The first case needs retConsSitNFe.xml in the folder that
 * DFE_TEST_DATA names.
 */
#include "engines/core/Leitor.h"

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace dfeConversao;

namespace leitor_test {

// Sets both the whole text and the current group, so a test can call rCampo without an rExtrai
// first.
TLeitor ComGrupo(const std::string& texto) {
  TLeitor l;
  l.Arquivo = texto;
  l.Grupo = texto;
  return l;
}

}  // namespace leitor_test

using namespace leitor_test;

TEST(Leitor, ReadsAStatusAnswerWithEventsCdataEntitiesAndAccents) {
  TLeitor l;
  ASSERT_TRUE(l.CarregarArquivo(std::string(DFE_TEST_DATA) + "/retConsSitNFe.xml"));
  ASSERT_FALSE(l.rExtrai(1, "retConsSitNFe").empty());
  EXPECT_EQ(l.rCampo(tcInt, "cStat").AsInteger(), 100);
  EXPECT_EQ(l.rCampo(tcStr, "xMotivo").AsString(), "Autorizado o uso da NF-e");
  // The answer's own dhRecbto ends in second 30 and the one in infProt in second 31, so the two
  // checks show which group the field was read from.
  EXPECT_EQ(dfe::ParaDataHora(l.rCampo(tcDatHor, "dhRecbto")), dfe::EncodeDateTime(2024, 3, 15, 10, 20, 30));
  EXPECT_EQ(l.rAtributo("versao").AsString(), "4.00");

  ASSERT_FALSE(l.rExtrai(2, "protNFe").empty());
  ASSERT_FALSE(l.rExtrai(3, "infProt").empty());
  EXPECT_EQ(l.rAtributo("Id").AsString(), "ID135240000000001");
  EXPECT_EQ(l.rCampo(tcStr, "nProt").AsString(), "135240000000001");
  EXPECT_EQ(dfe::ParaDataHora(l.rCampo(tcDatHor, "dhRecbto")), dfe::EncodeDateTime(2024, 3, 15, 10, 20, 31));

  std::vector<std::string> correcoes;
  // Occurrences count from 1 and the empty result ends the loop. Going down to level 3 in the body
  // must not disturb the next search at level 2.
  for (int i = 1; !l.rExtrai(2, "procEventoNFe", "", i).empty(); ++i) {
    ASSERT_FALSE(l.rExtrai(3, "detEvento").empty());
    EXPECT_EQ(l.rCampo(tcStr, "descEvento").AsString(), "Carta de Correção");
    correcoes.push_back(l.rCampo(tcStr, "xCorrecao").AsString());
  }
  // Each reference is decoded once: "&amp;lt;" reads "&lt;", never "<"; decimal references stay.
  EXPECT_EQ(correcoes, (std::vector<std::string>{"Peso & medida: 10 < 20 ç€ &lt;ok&gt; &#231;",
                                                 "Endereço & número <corrigidos> &amp;"}));
}

TEST(Leitor, ElementsByLevelAndOccurrence) {
  TLeitor l;
  l.Arquivo = "<a><b>1</b></a><a><b>2</b></a>";
  EXPECT_EQ(l.rExtrai(1, "a", "", 2), "<a><b>2</b></a>");
  EXPECT_EQ(l.rCampo(tcInt, "b").AsInteger(), 2);
  // The text has two such elements, so the third occurrence gives an empty text and empties Grupo
  // as well.
  EXPECT_EQ(l.rExtrai(1, "a", "", 3), "");
  EXPECT_EQ(l.Grupo, "");
  EXPECT_EQ(l.Nivel[1], "<a><b>2</b></a>");  // a level keeps its last element
  // The level is checked against its bounds: 11 throws.
  EXPECT_THROW(l.rExtrai(11, "a"), std::out_of_range);

  l.Arquivo = "<ret><det nItem=\"1\"><v>1</v></det><det nItem=\"2\"><v>2</v></det></ret>";
  ASSERT_FALSE(l.rExtrai(1, "ret").empty());
  EXPECT_EQ(l.rExtrai(2, "det", "", 2), "<det nItem=\"2\"><v>2</v></det>");
  EXPECT_EQ(l.rAtributo("nItem").AsString(), "2");
}

TEST(Leitor, FieldConversions) {
  struct Caso {
    std::string xml;
    TpcnTipoCampo tipo;
    std::string tag;
    std::string esperado;  // the value's plain text
  };
  // In these cases the later of two separators is the decimal one, so 1.234,56 and 1,234.56 both
  // read 1234.56. An unreadable decimal gives 0, whereas the next test has integers throw. An
  // empty date, or a time with no date, rests on day zero of TDateTime, 1899-12-30.
  const Caso casos[] = {
      {"<xNome>A &amp; B</xNome>", tcStr, "XNOME", "A & B"},
      {"<xNome>  a  </xNome>", tcEsp, "xNome", "a"},
      {"<v>1.234,56</v>", tcDe2, "v", "1234.56"},
      {"<v>1,234.56</v>", tcDe2, "v", "1234.56"},
      {"<v>0.5</v>", tcDe4, "v", "0.5"},
      {"<v>abc</v>", tcDe2, "v", "0"},
      {"<v></v>", tcDe2, "v", "0"},
      {"<n>-5</n>", tcInt, "n", "-5"},
      {"<n>+7</n>", tcInt, "n", "7"},
      {"<n></n>", tcInt, "n", "0"},
      {"<n>9000000000</n>", tcInt64, "n", "9000000000"},
      {"<d>2024-05-01</d>", tcDat, "d", "2024-05-01 00:00:00"},
      {"<d>20240501</d>", tcDatCFe, "d", "2024-05-01 00:00:00"},
      {"<d>01/05/2024</d>", tcDatVcto, "d", "2024-05-01 00:00:00"},
      {"<d>01052024</d>", tcDatBol, "d", "2024-05-01 00:00:00"},
      {"<d>2024-05-01T10:20:30-03:00</d>", tcDatHor, "d", "2024-05-01 10:20:30"},
      {"<d>01/05/2024 10:20:30</d>", tcDatHor, "d", "2024-05-01 10:20:30"},
      {"<d>01/05/202410:20:30</d>", tcDatHor, "d", "2024-05-01 10:20:30"},
      {"<d>2024-05-01T10:20</d>", tcDatHor, "d", "2024-05-01 10:20:00"},
      {"<d>20240501102030</d>", tcDatHorCFe, "d", "2024-05-01 10:20:30"},
      {"<d>10:20:30</d>", tcHor, "d", "1899-12-30 10:20:30"},
      {"<d>102030</d>", tcHorCFe, "d", "1899-12-30 10:20:30"},
      {"<d></d>", tcDat, "d", "1899-12-30 00:00:00"},
      {"<qVol un=\"kg\">5</qVol>", tcInt, "qVol", "5"},
      {"<x/>", tcStr, "x", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.xml);
    TLeitor l = ComGrupo(c.xml);
    EXPECT_EQ(dfe::ParaTexto(l.rCampo(c.tipo, c.tag)), c.esperado);
  }
  TLeitor inteiro = ComGrupo("<vProd>123456</vProd>");
  // With this flag tcDe2 takes the last two digits as decimals: 123456 becomes 1234.56.
  inteiro.FloatIsIntString = true;
  EXPECT_DOUBLE_EQ(inteiro.rCampo(tcDe2, "vProd").AsDouble(), 1234.56);
  EXPECT_DOUBLE_EQ(ComGrupo("<v>1.234,56</v>").rCampo(tcDe2, "v").AsDouble(), 1234.56);
}

TEST(Leitor, RefusesWhatItCannotRead) {
  // Trailing letters, inner blanks, a lone sign and 3000000000, which is above the 32-bit limit of
  // 2147483647, must throw and not give a partial number.
  for (const char* xml : {"<n>12a</n>", "<n>1 2</n>", "<n>3000000000</n>", "<n>-</n>"}) {
    SCOPED_TRACE(xml);
    EXPECT_THROW(ComGrupo(xml).rCampo(tcInt, "n"), EDFeException);
  }
  // Caught by hand because the exact message is checked: it names the tag in upper case and ends
  // with the refused text.
  try {
    ComGrupo("<cNF>0123</cNF>").rCampo(tcNumStr, "cNF");
    FAIL() << "expected an error";
  } catch (const EDFeException& e) {
    EXPECT_STREQ(e.what(), "Tag <CNF> com conteúdo inválido. 0123");
  }
  EXPECT_THROW(ComGrupo("<d>2024-13-01</d>").rCampo(tcDat, "d"), dfe::EConversao);
  EXPECT_THROW(ComGrupo("<d>2024-05-01Txx:20:30</d>").rCampo(tcDatHor, "d"), dfe::EConversao);
}

TEST(Leitor, StopTagAndGroupsWithAttributes) {
  TLeitor l = ComGrupo("<det><prod><v>1</v></prod></det><transp><modFrete>9</modFrete></transp>");
  // The third argument stops the search at that tag: modFrete lies inside transp and is not found,
  // while v comes before it and is.
  EXPECT_EQ(l.rCampo(tcStr, "modFrete", "transp").AsString(), "");
  EXPECT_EQ(l.rCampo(tcStr, "modFrete").AsString(), "9");
  EXPECT_EQ(l.rCampo(tcStr, "v", "transp").AsString(), "1");

  TLeitor a = ComGrupo("<vol><qVol un=\"kg\">5</qVol><marca tipo='x'>M</marca></vol>");
  EXPECT_EQ(a.rCampo(tcInt, "qVol").AsInteger(), 5);
  // The group is vol, yet un sits on its child qVol: with no tag given the attribute is looked for
  // through the group's text.
  EXPECT_EQ(a.rAtributo("un").AsString(), "kg");
  EXPECT_EQ(a.rAtributo("un=").AsString(), "kg");
  EXPECT_EQ(a.rAtributo("tipo").AsString(), "x");
  EXPECT_EQ(a.rAtributo("falta").AsString(), "");
  EXPECT_EQ(a.rAtributo("").AsString(), "");

  TLeitor t = ComGrupo("<a Id=\"1\"><b Id=\"2\"/></a>");
  // Naming the tag b passes over the Id of a; without a tag the first Id in the text wins.
  EXPECT_EQ(t.rAtributo("Id", "b").AsString(), "2");
  EXPECT_EQ(t.rAtributo("Id").AsString(), "1");
}

TEST(Leitor, CnpjOrCpfAndTheGroupStack) {
  TLeitor l = ComGrupo("<dest><CNPJ></CNPJ><CPF>12345678909</CPF></dest>");
  // An empty CNPJ does not count, so the answer falls to the CPF.
  EXPECT_EQ(l.rCampoCNPJCPF(), "12345678909");
  l.GroupStore();
  l.Grupo = "<x/>";
  // GroupRestore(false) brings the group back and leaves it on the stack, hence the size of 1; the
  // plain call takes it off.
  l.GroupRestore(false);
  EXPECT_EQ(l.Grupo, "<dest><CNPJ></CNPJ><CPF>12345678909</CPF></dest>");
  EXPECT_EQ(l.Group.size(), 1u);
  l.Grupo = "<x/>";
  l.GroupRestore();
  EXPECT_TRUE(l.Group.empty());
  l.GroupRestore();
  EXPECT_EQ(l.Grupo, l.Arquivo);
  // Positions count from 1: the last a of banana is its sixth letter, and 0 means not found.
  EXPECT_EQ(TLeitor::PosLast("a", "banana"), 6u);
  EXPECT_EQ(TLeitor::PosLast("x", "banana"), 0u);
}
