/*
 * Checks the exact text that TGerador builds by comparing its XML, its TXT records, its alert list
 * and its tag path with literal strings. Groups opened and closed through wGrupo move the tag
 * path, and alerts raised by later fields quote that path. Output and alerts accumulate in the
 * generator, so a test takes a new one or clears the text before it compares again. A rejected
 * value usually still produces an element, which is why text and alerts are checked separately.
 */
#include "engines/core/Gerador.h"

#include "engines/core/DFeDateTime.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <locale>
#include <string>
#include <vector>

using namespace dfeConversao;
using dfe::Variant;

namespace gerador_test {

// A writer inside the issuer group of an NF-e, with the NF-e writer's ignore list.
class GeradorEmit : public ::testing::Test {
 protected:
  // The first two groups begin with items of the ignore list, so they stay out of the tag path and
  // alerts start at <emit>. The list has to be set before the groups are opened, because a group
  // is matched against the list in force when it is written.
  void SetUp() override {
    g.IgnorarTagNivel = "|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|";
    g.wGrupo("NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    g.wGrupo("infNFe versao=\"4.00\" Id=\"NFe1\"");
    g.wGrupo("emit", "C01");
    // Drops the three opening tags from the text but leaves the groups open, so the tag path still
    // reads <emit>.
    g.ArquivoFormatoXML.clear();
  }
  TGerador g;
};

// Writes one field to the caller's generator, or to a throwaway one when none is given. It returns
// the whole accumulated XML, not just the new field, so a caller that reuses a generator must
// clear the text between calls.
std::string UmCampo(TpcnTipoCampo tipo, int min, int max, int ocorrencias, const Variant& valor,
                    TGerador* gerador = nullptr) {
  TGerador local;
  TGerador& g = gerador ? *gerador : local;
  g.wCampo(tipo, "W01", "vNF", static_cast<std::int16_t>(min), static_cast<std::int16_t>(max),
           static_cast<std::int16_t>(ocorrencias), valor, "Valor");
  return g.ArquivoFormatoXML;
}

}  // namespace gerador_test

using namespace gerador_test;

TEST_F(GeradorEmit, AlertLinesNameTheFieldAndTheRuleItBreaks) {
  // An empty alerta means that the row must raise no alert at all.
  struct Caso {
    TpcnTipoCampo tipo;
    int min, max, ocorrencias;
    Variant valor;
    std::string xml;
    std::string alerta;
  };
  const std::string pre = "TAG:<emit> ID:C03/xNome(Razão Social) - ";
  // Rejected text is kept for tcStr and tcEsp, while the numeric types write zero in its place:
  // "12a" gives 0 and "1,2x" gives 0.00. For decimals the limit counts digits without the
  // separator: 1234567890123.00 has 13 + 2 = 15 digits and fits in 15, while 12345678901234.00 has
  // 16 and is reported. "Razão" is five characters in six bytes, and fits a maximum of 5.
  const std::vector<Caso> casos = {
      {tcStr, 2, 60, 1, "", "<xNome/>", pre + "Nenhum valor informado."},
      {tcStr, 2, 60, 1, "A", "<xNome>A</xNome>", pre + "Tamanho menor que o mínimo permitido [A]."},
      {tcStr, 2, 5, 1, "Abcdef", "<xNome>Abcdef</xNome>", pre + "Tamanho maior que o máximo permitido [Abcdef]."},
      {tcStr, 2, 5, 0, "Razão", "<xNome>Razao</xNome>", ""},  // sizes count characters, not bytes
      {tcEsp, 1, 5, 1, "12a", "<xNome>12a</xNome>", pre + "Conteúdo inválido."},
      {tcInt, 1, 5, 1, "12a", "<xNome>0</xNome>", pre + "Conteúdo inválido."},
      {tcInt, 1, 5, 1, "-7", "<xNome>-7</xNome>", ""},
      {tcDe2, 1, 15, 1, "1,2x", "<xNome>0.00</xNome>", pre + "Conteúdo inválido."},
      {tcDe2, 1, 15, 1, 12345678901234.0, "<xNome>12345678901234.00</xNome>",
       pre + "Tamanho maior que o máximo permitido [12345678901234]."},
      {tcDe2, 1, 15, 1, 1234567890123.0, "<xNome>1234567890123.00</xNome>", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.xml);
    // The rows share the fixture's generator, so both results are emptied here; otherwise a row
    // would also see the output of the rows before it.
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.clear();
    g.wCampo(c.tipo, "C03", "xNome", static_cast<std::int16_t>(c.min), static_cast<std::int16_t>(c.max),
             static_cast<std::int16_t>(c.ocorrencias), c.valor, "Razão Social");
    EXPECT_EQ(g.ArquivoFormatoXML, c.xml);
    if (c.alerta.empty()) {
      EXPECT_TRUE(g.ListaDeAlertas.empty());
    } else {
      // Stops the test when the count is wrong, since reading element 0 of an empty list would be
      // undefined.
      ASSERT_EQ(g.ListaDeAlertas.size(), 1u);
      EXPECT_EQ(g.ListaDeAlertas[0], c.alerta);
    }
  }
}

TEST_F(GeradorEmit, AlertFormatIsConfigurableAndBlankMessagesAddNothing) {
  // A template with the placeholders in another order shows that each is replaced by name. The
  // expected line also shows the description trimmed, and %TAGNIVEL% filled with the open path.
  g.Opcoes.FormatoAlerta = "%ID%|%TAG%|%MSG%|%DESCRICAO%|%TAGNIVEL%";
  g.wAlerta("C05", "IE", " Inscrição ", "Conteúdo inválido");
  g.wAlerta("C05", "IE", "x", "   ");
  ASSERT_EQ(g.ListaDeAlertas.size(), 1u);
  EXPECT_EQ(g.ListaDeAlertas[0], "C05|IE|Conteúdo inválido|Inscrição|<emit>");
}

TEST(Gerador, ValuesAreFormattedByFieldType) {
  using dfe::EncodeDate;
  using dfe::EncodeDateTime;
  using dfe::EncodeTime;
  // With ocorrencias 0 the field is optional and a zero value is left out; with 1 it is written
  // even when zero.
  struct Caso {
    TpcnTipoCampo tipo;
    int min, ocorrencias;
    Variant valor;
    std::string xml;
  };
  // Scaled values carry their decimals in an integer: Escalado(12350, 4) is 1.235 and rounds to
  // 1.24, while 12345 is 1.2345 and rounds to 1.23. Raw Currency counts ten-thousandths, so -49 is
  // -0.0049 and must print 0.00 without a minus sign, and 99999995 is 9999.9995, whose rounding
  // carries up to 10000.000. Zero padding leaves the separator out of the minimum: 1.5 with a
  // minimum of 6 becomes 0001.50, six digits. An optional date on day zero, 1899-12-30, counts as
  // empty even with a time of 10:00.
  const std::vector<Caso> casos = {
      {tcDe2, 1, 1, 1234.5, "<vNF>1234.50</vNF>"},
      {tcDe2, 1, 1, 0, "<vNF>0.00</vNF>"},
      {tcDe2, 1, 0, 0.0, ""},
      {tcDe2, 1, 0, 0.001, ""},  // rounds to zero
      {tcDe2, 1, 1, 1.005, "<vNF>1.01</vNF>"},  // half away from zero, as typed
      {tcDe2, 1, 1, -1.005, "<vNF>-1.01</vNF>"},
      {tcDe2, 1, 1, 2.675, "<vNF>2.68</vNF>"},
      {tcDe2, 1, 1, dfe::Escalado(12345, 4), "<vNF>1.23</vNF>"},
      {tcDe2, 1, 1, dfe::Escalado(12350, 4), "<vNF>1.24</vNF>"},
      // Money is rounded on its integer, to the same digits as any other exact value.
      {tcDe2, 1, 1, qv::data::Currency::FromRaw(12350), "<vNF>1.24</vNF>"},
      {tcDe2, 1, 1, qv::data::Currency::FromRaw(-12350), "<vNF>-1.24</vNF>"},
      {tcDe2, 1, 1, qv::data::Currency::FromRaw(-49), "<vNF>0.00</vNF>"},
      {tcDe2, 1, 0, qv::data::Currency::FromRaw(49), ""},
      {tcDe3, 1, 1, qv::data::Currency::FromRaw(99999995), "<vNF>10000.000</vNF>"},
      {tcDe10, 1, 1, qv::data::Currency::FromRaw(-1), "<vNF>-0.0001000000</vNF>"},
      {tcDe2, 1, 1, "1.234,5", "<vNF>0.00</vNF>"},  // two separators are no number
      {tcDe2, 1, 1, "12,5", "<vNF>12.50</vNF>"},
      {tcDe4, 1, 1, 0.5, "<vNF>0.5000</vNF>"},
      {tcDe10, 1, 1, dfe::Escalado(1, 4), "<vNF>0.0001000000</vNF>"},
      {tcDe1, 1, 1, 0.25, "<vNF>0.3</vNF>"},
      {tcDe2, 6, 1, 1.5, "<vNF>0001.50</vNF>"},
      {tcInt, 3, 1, 7, "<vNF>007</vNF>"},
      {tcInt, 1, 0, 0, ""},
      {tcInt, 8, 0, 0, ""},  // an optional zero is left out, not padded to "00000000"
      {tcInt, 8, 1, 0, "<vNF>00000000</vNF>"},
      {tcInt, 1, 1, 0, "<vNF>0</vNF>"},
      {tcInt, 1, 1, "-5", "<vNF>-5</vNF>"},
      {tcInt, 1, 1, "3000000000", "<vNF>0</vNF>"},  // beyond 32 bits
      {tcInt64, 1, 1, "3000000000", "<vNF>3000000000</vNF>"},
      {tcNumStr, 4, 1, "12", "<vNF>0012</vNF>"},
      {tcStrOrig, 1, 1, " a ", "<vNF>a</vNF>"},  // the filter trims
      {tcBoolStr, 1, 1, true, "<vNF>true</vNF>"},
      {tcDat, 1, 1, dfe::Data(EncodeDate(2024, 5, 1)), "<vNF>2024-05-01</vNF>"},
      {tcDat, 1, 0, dfe::Data(EncodeDate(1899, 12, 30) + EncodeTime(10, 0, 0)), ""},
      {tcDatCFe, 1, 1, dfe::Data(EncodeDate(2024, 5, 1)), "<vNF>20240501</vNF>"},
      {tcDatVcto, 1, 1, dfe::Data(EncodeDate(2024, 5, 1)), "<vNF>01/05/2024</vNF>"},
      {tcDatHor, 1, 1, dfe::Data(EncodeDateTime(2024, 5, 1, 10, 20, 30)), "<vNF>2024-05-01T10:20:30</vNF>"},
      {tcDatHorCFe, 1, 1, dfe::Data(EncodeDateTime(2024, 5, 1, 10, 20, 30)), "<vNF>20240501102030</vNF>"},
      {tcHor, 1, 1, dfe::Data(EncodeTime(8, 5, 9)), "<vNF>08:05:09</vNF>"},
      {tcHor, 1, 0, dfe::Data(EncodeDate(2024, 5, 1)), ""},  // midnight
      {tcHorCFe, 1, 1, dfe::Data(EncodeTime(8, 5, 9)), "<vNF>080509</vNF>"},
      {tcDat, 1, 1, "2024-05-01", "<vNF>2024-05-01</vNF>"},
  };
  for (const Caso& c : casos) {
    // Several rows expect the same XML, so the trace adds the input value to tell them apart.
    SCOPED_TRACE(c.xml + " / " + c.valor.AsString());
    EXPECT_EQ(UmCampo(c.tipo, c.min, 20, c.ocorrencias, c.valor), c.xml);
  }
  // Text that is no date throws, unlike text that is no number, which yields zero and an alert.
  EXPECT_THROW(UmCampo(tcDat, 1, 20, 1, "amanhã"), dfe::EConversao);
}

TEST(Gerador, NumbersIgnoreTheProcessLocale) {
  // A program-wide locale with a comma separator and thousands grouping changes nothing.
  struct Virgula : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: a stream using this locale would print 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
  };
  // The locale takes ownership of the facet, so nothing deletes it here. The call returns the
  // previous global locale, which is kept to be put back.
  const std::locale anterior = std::locale::global(std::locale(std::locale::classic(), new Virgula));
  // Built while the comma locale is in force, so a stream created inside the generator would pick
  // it up too.
  TGerador g;
  g.wCampo(tcDe2, "W16", "vNF", 1, 15, 1, 1234567.5);
  g.wCampo(tcInt, "B08", "nNF", 1, 9, 1, 1234567);
  // Restored before the comparison, so that the tests that follow run under the earlier locale.
  std::locale::global(anterior);
  EXPECT_EQ(g.ArquivoFormatoXML, "<vNF>1234567.50</vNF><nNF>1234567</nNF>");
}

TEST(Gerador, DecimalOptions) {
  TGerador g;
  g.Opcoes.DecimalChar = ',';
  EXPECT_EQ(UmCampo(tcDe2, 1, 15, 1, 1234.5, &g), "<vNF>1234,50</vNF>");
  TGerador s;
  // Decimals are dropped only when they are all zero: 12.0 becomes 12, but 12.5 keeps both places
  // as 12.50.
  s.Opcoes.SuprimirDecimais = true;
  EXPECT_EQ(UmCampo(tcDe2, 1, 15, 1, 12.0, &s), "<vNF>12</vNF>");
  // UmCampo returns everything written so far, so without this the next result would begin with
  // <vNF>12</vNF>.
  s.ArquivoFormatoXML.clear();
  EXPECT_EQ(UmCampo(tcDe2, 1, 15, 1, 12.5, &s), "<vNF>12.50</vNF>");
  // Without the separator's extra room, 15 digits are the limit.
  TGerador m;
  m.Opcoes.SuprimirDecimais = true;
  // The text is 1234, four digits against a maximum of 3, so exactly one alert is expected.
  UmCampo(tcDe2, 1, 3, 1, 1234.0, &m);
  ASSERT_EQ(m.ListaDeAlertas.size(), 1u);
  EXPECT_NE(m.ListaDeAlertas[0].find("Tamanho maior que o máximo permitido [1234]"), std::string::npos);
}

TEST(Gerador, TextIsFilteredUnlessTheCallerPassesReadyXml) {
  TGerador g;
  g.wCampo(tcStr, "X", "xObs", 0, 60, 1, "A & B <x>  \"q\" 'a'");
  // The false argument turns the filter off, so the CDATA section goes out as it is instead of
  // having its < and & escaped.
  g.wCampo(tcStr, "X", "xObs", 0, 60, 1, "<![CDATA[A & B]]>", "", false);
  g.wCampo(tcStr, "X", "xNome", 0, 60, 1, "Ação  Ltda");
  g.Opcoes.RetirarAcentos = false;
  g.Opcoes.RetirarEspacos = false;
  // The replacement applies once per line break: \r\n counts as one break and gives a single
  // semicolon, and a lone \r gives one too. The options set here affect later fields, not the text
  // already written.
  g.Opcoes.QuebraLinha = ";";
  g.wCampo(tcStr, "X", "xNome", 0, 60, 1, "Ação  Ltda\r\nlinha 2\rlinha 3");
  g.wCampo(tcStr, "X", "qVol", 0, 60, 1, "5", "", true, " un=\"kg\" ");
  // The tabs and spaces around the tag name must be trimmed, or the element name would not be
  // valid XML.
  g.wCampo(tcStr, " X ", "\txPed ", 0, 60, 1, "7");
  EXPECT_EQ(g.ArquivoFormatoXML,
            "<xObs>A &amp; B &lt;x&gt; &quot;q&quot; &#39;a&#39;</xObs>"
            "<xObs><![CDATA[A & B]]></xObs>"
            "<xNome>Acao Ltda</xNome>"
            "<xNome>Ação  Ltda;linha 2;linha 3</xNome>"
            "<qVol un=\"kg\">5</qVol>"
            "<xPed>7</xPed>");
  TGerador vazio;
  // With this option off, an empty value gives an opening and a closing tag instead of <xNome/>.
  // The minimum size of 0 is what keeps the required field from raising an alert.
  vazio.Opcoes.TagVaziaNoFormatoResumido = false;
  vazio.wCampo(tcStr, "X", "xNome", 0, 60, 1, "");
  EXPECT_EQ(vazio.ArquivoFormatoXML, "<xNome></xNome>");
  EXPECT_TRUE(vazio.ListaDeAlertas.empty());
}

TEST(Gerador, CnpjOrCpf) {
  struct Caso {
    std::string numero;
    // With zeros set, a short number is padded on the left; without it the digits go out as given.
    bool obrigatorio, zeros;
    std::string xml;
    std::vector<std::string> alertas;
  };
  const std::string invCPF = "TAG: ID:E03/CPF(CPF) - Conteúdo inválido.";
  const std::string invCNPJ = "TAG: ID:E02/CNPJ(CNPJ) - Conteúdo inválido.";
  const std::string invAmbos = "TAG: ID:E02-E03/CNPJ-CPF(CNPJ/CPF) - Conteúdo inválido.";
  // The digits left after removing punctuation choose the element. Thirteen digits are taken as a
  // CNPJ and padded to 14, giving 01222333000181, which then fails validation. The unpadded 12345
  // is written as a CPF and raises two alerts, the CPF one first and then the combined one, and
  // the comparison depends on that order. An empty required number becomes a CNPJ of 14 zeros with
  // an alert, while an empty optional one writes nothing.
  const std::vector<Caso> casos = {
      {"123.456.789-09", true, true, "<CPF>12345678909</CPF>", {}},
      {"11.222.333/0001-81", true, true, "<CNPJ>11222333000181</CNPJ>", {}},
      {"1222333000181", true, true, "<CNPJ>01222333000181</CNPJ>", {invCNPJ}},
      {"12345", true, false, "<CPF>12345</CPF>", {invCPF, invAmbos}},
      {"", false, true, "", {}},
      {"", true, true, "<CNPJ>00000000000000</CNPJ>", {invCNPJ}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero);
    TGerador g;
    g.wCampoCNPJCPF("E02", "E03", c.numero, c.obrigatorio, c.zeros);
    EXPECT_EQ(g.ArquivoFormatoXML, c.xml);
    EXPECT_EQ(g.ListaDeAlertas, c.alertas);
  }
  TGerador estrangeiro;
  // With 249 as the third argument the number is discarded and an empty element is written, with
  // no alert although the field is required. With 1058, below, the number is written and
  // validated.
  estrangeiro.wCampoCNPJ("C02", "11222333000181", 249, true);
  estrangeiro.wCampoCPF("C02a", "12345678909", 249, true);
  EXPECT_EQ(estrangeiro.ArquivoFormatoXML, "<CNPJ/><CPF/>");
  EXPECT_TRUE(estrangeiro.ListaDeAlertas.empty());
  TGerador brasil;
  // The last digit differs from the valid 11.222.333/0001-81 used above, so the check digits fail;
  // the number is still written, without its punctuation.
  brasil.wCampoCNPJ("C02", "11.222.333/0001-82", 1058, true);
  EXPECT_EQ(brasil.ArquivoFormatoXML, "<CNPJ>11222333000182</CNPJ>");
  EXPECT_EQ(brasil.ListaDeAlertas, std::vector<std::string>{"TAG: ID:C02/CNPJ(CNPJ(MF)) - Conteúdo inválido."});
}

TEST(Gerador, SkippedFieldsAndValidationOnly) {
  TGerador g;
  // A negative ocorrencias skips the field before validation, so even "abc" in an integer field
  // raises nothing.
  g.wCampo(tcInt, "X", "nNF", 1, 9, -1, "abc");
  EXPECT_EQ(g.ArquivoFormatoXML, "");
  EXPECT_TRUE(g.ListaDeAlertas.empty());

  g.Opcoes.SomenteValidar = true;
  // A layout is supplied so that the empty TXT result comes from validation-only mode and not from
  // the lack of a template.
  g.LayoutArquivoTXT = {"<B01> B|NNF¨"};
  // The group adds nothing to the output but still enters the tag path, as the <ide> in the
  // expected alert shows.
  g.wGrupo("ide", "B01");
  g.wCampo(tcStr, "B08", "nNF", 1, 9, 1, "");
  g.wTexto("<x/>");
  EXPECT_EQ(g.ArquivoFormatoXML, "");
  EXPECT_EQ(g.ArquivoFormatoTXT, "");
  EXPECT_EQ(g.ListaDeAlertas, std::vector<std::string>{"TAG:<ide> ID:B08/nNF() - Nenhum valor informado."});
}

TEST(Gerador, IndentationAndTagPath) {
  TGerador g;
  g.Opcoes.IdentarXML = true;
  g.wGrupo("NFe");
  g.wGrupo("emit");
  g.wCampo(tcStr, "C03", "xNome", 1, 60, 1, "X");
  EXPECT_EQ(g.TagNivel, "<NFe><emit>");
  g.wGrupo("/emit");
  // The path keeps the attribute along with the name, yet "/det" alone has to remove the whole
  // entry.
  g.wGrupo("det nItem=\"1\"");
  g.wGrupo("prod");
  EXPECT_EQ(g.TagNivel, "<NFe><det nItem=\"1\"><prod>");
  g.wGrupo("/prod");
  g.wGrupo("/det");
  EXPECT_EQ(g.TagNivel, "<NFe>");
  g.wGrupo("/NFe");
  EXPECT_EQ(g.ArquivoFormatoXML,
            "<NFe>\r\n   <emit>\r\n      <xNome>X</xNome>\r\n   </emit>\r\n   <det nItem=\"1\">\r\n"
            "      <prod>\r\n      </prod>\r\n   </det>\r\n</NFe>\r\n");
  EXPECT_EQ(g.TagNivel, "");

  // Any group with an attribute leaves the path when it closes (a modal's version, say).
  TGerador m;
  m.wGrupo("infModal versaoModal=\"3.00\"");
  m.wGrupo("rodo");
  EXPECT_EQ(m.TagNivel, "<infModal versaoModal=\"3.00\"><rodo>");
  m.wGrupo("/rodo");
  m.wGrupo("/infModal");
  // Had the closed modal stayed in the path, this group would appear after it and not alone.
  m.wGrupo("infDoc");
  EXPECT_EQ(m.TagNivel, "<infDoc>");

  TGerador p;
  // The prefix goes on opening and closing tags, on fields, on the tag path and on the field name
  // inside alerts.
  p.Prefixo = "ns2:";
  p.wGrupo("retorno");
  p.wCampo(tcStr, "X", "cStat", 3, 3, 1, "1");
  p.wGrupo("/retorno");
  EXPECT_EQ(p.ArquivoFormatoXML, "<ns2:retorno><ns2:cStat>1</ns2:cStat></ns2:retorno>");
  EXPECT_EQ(p.ListaDeAlertas,
            std::vector<std::string>{"TAG:<ns2:retorno> ID:X/ns2:cStat() - Tamanho menor que o mínimo permitido [1]."});
}

// A group is left out of the tag path when its text begins with an item of the list: a whole item,
// never a piece of one nor a word inside one.
TEST(Gerador, TagPathLeavesOutTheGroupsThatBeginWithAnItemOfTheList) {
  // fora is true when the group must stay out of the tag path.
  const struct {
    const char* grupo;
    bool fora;
  } casos[] = {
      {"?xml version=\"1.0\"", true}, {"NFe xmlns=\"x\"", true}, {"obsCont xCampo=\"a\"", true},
      {"obsFisco", true},             {"obsContX", true},        {"NFe", false},
      {"obs", false},                 {"xmlns", false},          {"versao", false},
      {"Fisco", false},               {"emit", false},           {"|obsCont", false},
  };
  for (const auto& c : casos) {
    TGerador g;
    // "obsContX" is left out because it begins with the item obsCont, while "NFe" stays because it
    // is shorter than the item "NFe xmlns". "|obsCont" stays too: a bar in the group's text must
    // not match the list's own separators.
    g.IgnorarTagNivel = "|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|";
    g.wGrupo(c.grupo);
    EXPECT_EQ(g.TagNivel.empty(), c.fora) << c.grupo;
  }
  TGerador semBarras;
  // A list without surrounding bars still works as a single item.
  semBarras.IgnorarTagNivel = "obsCont";
  semBarras.wGrupo("obsCont");
  EXPECT_EQ(semBarras.TagNivel, "");
  // A list changed between groups is the one that counts.
  semBarras.IgnorarTagNivel = "|emit|";
  semBarras.wGrupo("obsCont");
  semBarras.wGrupo("emit");
  // The first obsCont was written under the old list and is absent, the second was written under
  // the new one and is present, and emit is now ignored.
  EXPECT_EQ(semBarras.TagNivel, "<obsCont>");
}

TEST(Gerador, TxtRecordsFromTemplates) {
  TGerador g;
  g.IgnorarTagNivel = "|infNFe versao|";
  // Each template is found by the identifier in angle brackets, and the names before ¨ are filled
  // from fields or from group attributes, such as versao here. A name that receives no value
  // leaves its place empty, so XFANT ends the C record as "C|Empresa|". Z01 is never opened and
  // adds no record.
  g.LayoutArquivoTXT = {"<A01> A|VERSAO¨|^ID^", "<C01> C|XNOME¨|XFANT¨", "<C02> C02|CNPJ¨", "<C02A> C02A|CPF¨",
                        "<Z01> Z|INFCPL¨"};
  g.wGrupo("infNFe versao=\"4.00\" Id=\"NFe123\"", "A01");
  g.wGrupo("emit", "C01");
  g.wCampo(tcStr, "C03", "xNome", 1, 60, 1, "Empresa");
  // This level is opened but its CNPJ is never written, so the final text must hold no C02 record.
  g.gtNivel("C02");
  // The lower-case identifier must find the <C02A> template, and the record comes out with the
  // spelling passed here.
  g.gtNivel("C02a");
  g.wCampo(tcStr, "C02a", "CPF", 11, 11, 1, "12345678909");
  g.wGrupo("/emit");
  // Called after the last field, and given the same identifier that the A record shows in place of
  // ^ID^.
  g.gtAjustarRegistros("NFe123");
  EXPECT_EQ(g.ArquivoFormatoTXT, "A|4.00|NFe123\r\nC|Empresa|\r\nC02a|12345678909");
}

TEST(Gerador, SavesTheOutputWithALineBreak) {
  TGerador g;
  g.wGrupo("a");
  g.wGrupo("/a");
  const auto arquivo = std::filesystem::temp_directory_path() / "dfe_gerador_test.xml";
  EXPECT_TRUE(g.SalvarArquivo(arquivo.string()));
  // The file ends with a line break after the closing tag. If it could not be read, the empty
  // fallback makes this comparison fail instead of accessing a missing value.
  EXPECT_EQ(qv::text::LeArquivo(arquivo).value_or(""), "<a></a>\r\n");
  std::filesystem::remove(arquivo);
  // A path that cannot be written is reported by an exception, not by a false result.
  EXPECT_THROW(g.SalvarArquivo("/nao/existe/x.xml"), dfe::EArquivo);
}

// Tags, attributes and values of every length up to and past the short copies are written whole.
TEST(Gerador, PiecesOfEveryLengthAreWrittenWhole) {
  for (std::size_t n = 1; n <= 20; ++n) {
    TGerador g;
    // The tag is exactly n characters long, and its filler letter changes with n, so text left
    // over from another length would show: n = 3 gives "tdd".
    const std::string tag = "t" + std::string(n - 1, 'a' + static_cast<char>(n % 26));
    // The value ends with n in digits, so a cut at the end is visible. It runs from 2 to 22
    // characters, and the attribute below from 5 to 24.
    const std::string valor = std::string(n, 'x') + std::to_string(n);
    const std::string atributo = "a=\"" + std::string(n, 'v') + "\"";
    g.wCampo(tcStr, "X", tag, 0, 60, 1, valor, "", true, atributo);
    // The same tag is written again as a group, covering the opening and closing paths of wGrupo
    // as well as those of wCampo. An empty group gives a pair of tags, not a self-closing one.
    g.wGrupo(tag);
    g.wGrupo("/" + tag);
    EXPECT_EQ(g.ArquivoFormatoXML, "<" + tag + " " + atributo + ">" + valor + "</" + tag + ">" + "<" + tag + "></" +
                                       tag + ">")
        << n;
  }
}
