// The EFD text floor by the rules of the Guias Práticos of EFD ICMS/IPI and EFD-Contribuições (the
// "Regras gerais" of the file: "|" delimiters, decimal comma without thousands separator, ddmmyyyy,
// every block opened by X001 and closed by X990 counting its own lines, block 9 counting the file).
#include "platform/text/Efd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qv::text::efd;

// Splits a whole file into lines without their CR LF; an empty text gives none, and a tail without
// CR LF fails the test and is left out.
std::vector<std::string> Linhas(const std::string& texto) {
  std::vector<std::string> l;
  std::size_t i = 0;
  while (i < texto.size()) {
    const auto f = texto.find("\r\n", i);
    EXPECT_NE(f, std::string::npos) << "every line ends with CR LF";
    // Without this break, npos + 2 would wrap to 1 and the loop would start over from the second
    // byte.
    if (f == std::string::npos) break;
    l.push_back(texto.substr(i, f - i));
    i = f + 2;
  }
  return l;
}

TEST(Efd, NumbersTakeTheGuidesDecimalForm) {
  struct Caso {
    const char* numero;
    int casas;
    const char* esperado;
  };
  // Halves round away from zero on both signs (-1234.565 gives -1234,57), a carry may reach the
  // integer part (99.995 gives 100), and zeros ending the fraction go, with the comma when nothing
  // follows it. -0.001 rounds to zero and loses its sign.
  for (const Caso& c : std::vector<Caso>{{"300.50", 2, "300,5"},
                                         {"0", 2, "0"},
                                         {"0.0000", 2, "0"},
                                         {"1250.00", 2, "1250"},
                                         {"1234.565", 2, "1234,57"},
                                         {"-1234.565", 2, "-1234,57"},
                                         {"-0.001", 2, "0"},
                                         {"99.995", 2, "100"},
                                         {"0.8", 8, "0,8"},
                                         {"0.800000004", 8, "0,8"},
                                         {"10000", 2, "10000"},
                                         {"18.5", 2, "18,5"},
                                         {"007.10", 3, "7,1"},
                                         {" 5 ", 0, "5"},
                                         {"1e3", 2, "1000"}})
    EXPECT_EQ(Decimal(c.numero, c.casas), c.esperado) << c.numero << " with " << c.casas;
  EXPECT_EQ(Decimal(100.5 + 200.0), "300,5");
  EXPECT_EQ(Decimal(1000.0), "1000");
  EXPECT_THROW(Decimal("abc"), EEfdErro);
  EXPECT_THROW(Decimal("1,5"), EEfdErro) << "a machine's number never carries a comma";
}

TEST(Efd, DatesAreDayMonthYearWithoutSeparators) {
  EXPECT_EQ(Data(2024, 3, 15), "15032024");
  EXPECT_EQ(DataIso("2024-03-15"), "15032024");
  // A time after the date is ignored, and an empty date stays an empty field instead of raising.
  EXPECT_EQ(DataIso("2023-12-31 00:00:00"), "31122023");
  EXPECT_EQ(DataIso(""), "");
  EXPECT_THROW(DataIso("15/03/2024"), EEfdErro);
}

TEST(Efd, LinesAreReadByTheirDelimiters) {
  // Fields count from 1 and the register's code is the first: C100, 0, 1, P1. A field past the end
  // reads as empty, just like one written empty.
  EXPECT_EQ(RetornaCampo("|C100|0|1|P1|", 4), "P1");
  EXPECT_EQ(RetornaCampo("|C100|0|1|P1|", 5), "");
  EXPECT_EQ(RetornaCampo("|C100|0|1|P1", 4), "P1") << "a missing closing \"|\"";
  EXPECT_EQ(RetornaCampo("|C100||1|", 2), "");
  EXPECT_EQ(Campos("|0000|018|\r\n"), (std::vector<std::string>{"0000", "018"}));
  EXPECT_DOUBLE_EQ(LeDecimal("18,5"), 18.5);
  EXPECT_DOUBLE_EQ(LeDecimal("10000"), 10000);
  EXPECT_DOUBLE_EQ(LeDecimal("-0,01"), -0.01);
  // Unlike Decimal, which raises, LeDecimal answers 0 to a text it cannot read, so its caller
  // cannot tell that from a true zero.
  EXPECT_DOUBLE_EQ(LeDecimal("abc"), 0);
  EXPECT_DOUBLE_EQ(LeDecimal("1.234,56"), 0) << "no thousands separator";
  EXPECT_DOUBLE_EQ(LeDecimal(""), 0);
}

TEST(Efd, FieldsHoldOnlyWhatBothCodePagesShare) {
  EXPECT_TRUE(CampoValido("Razão Social Ltda"));
  EXPECT_TRUE(CampoValido("ÀÿçÇ ~ {}"));
  EXPECT_TRUE(CampoValido(""));
  // The dash, the euro sign and the curly quotes exist in Windows-1252 but not in ISO-8859-1;
  // U+0080 is a control character, and a lone C3 is a UTF-8 sequence cut short. A bar or line
  // break would split the record.
  for (const char* ruim : {"A – B", "5 €", "\xE2\x80\x9C" "aspas" "\xE2\x80\x9D", "a|b", "a\rb", "a\nb", "\xC2\x80",
                           "\xC3"})
    EXPECT_FALSE(CampoValido(ruim)) << ruim;
  std::string out;
  TEscritorEfd e(TipoEfd::IcmsIpi, [&](std::string_view l) { out += l; });
  e.Registro({"0000", "018"});
  e.Bloco('0', true);
  try {
    e.Registro({"0150", "P1", "Empresa | Filial"});
    FAIL() << "a \"|\" in a field is refused";
  } catch (const EEfdErro& x) {
    EXPECT_NE(std::string(x.what()).find("0150"), std::string::npos) << x.what();
    // The code counts as field 1 here too, so the name after "P1" is field 3.
    EXPECT_NE(std::string(x.what()).find("campo 3"), std::string::npos) << x.what();
  }
}

// A file of the ICMS/IPI kind with only its opening: every block present and empty, then block 9
// counting each register, itself and the whole file.
TEST(Efd, AFileWithoutDataHasEveryBlockAndItsCounts) {
  const auto l = Linhas(EfdEmTexto(TipoEfd::IcmsIpi, [](TEscritorEfd& e) {
    e.Registro({"0000", "018"});
    e.Bloco('0', false);
  }));
  const std::vector<std::string> antes = {
      "|0000|018|", "|0001|1|", "|0990|3|", "|B001|1|", "|B990|2|", "|C001|1|", "|C990|2|", "|D001|1|", "|D990|2|",
      "|E001|1|",   "|E990|2|", "|G001|1|", "|G990|2|", "|H001|1|", "|H990|2|", "|K001|1|", "|K990|2|", "|1001|1|",
      "|1990|2|"};
  // The 19 opening lines hold 19 different registers; with 9001, 9900, 9990 and 9999 they make 23
  // lines of 9900. 19 + 1 + 23 + 1 + 1 = 45.
  ASSERT_EQ(l.size(), 45u) << "19 lines, 9001, 23 9900, 9990, 9999";
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 19), antes);
  EXPECT_EQ(l[19], "|9001|0|");
  EXPECT_EQ(l[20], "|9900|0000|1|");
  EXPECT_EQ(l[39], "|9900|9001|1|") << "in the order of first appearance";
  EXPECT_EQ(l[40], "|9900|9900|23|");
  EXPECT_EQ(l[41], "|9900|9990|1|");
  EXPECT_EQ(l[42], "|9900|9999|1|");
  // Block 9 counts 9001, the 23 lines of 9900, 9990 itself and also 9999: 26.
  EXPECT_EQ(l[43], "|9990|26|");
  EXPECT_EQ(l[44], "|9999|45|");
}

TEST(Efd, BlocksKeepTheirKindsOrderAndCountTheirLines) {
  const auto l = Linhas(EfdEmTexto(TipoEfd::Contribuicoes, [](TEscritorEfd& e) {
    e.Registro({"0000", "006"});
    // True means the block has data and is written as indicator 0 in its X001; false writes 1.
    e.Bloco('0', true);
    e.Registro({"0110", "1"});
    e.FechaBloco();
    e.Bloco('C', true);  // block A, skipped, is written empty
    for (int i = 0; i < 5; ++i) e.Registro({"C100", std::to_string(i)});
    // C001 and five C100 so far; C990 adds itself when the block closes, hence the 7 below.
    EXPECT_EQ(e.LinhasDoBloco(), 6);
    EXPECT_EQ(e.Contagem("C100"), 5);
  }));
  ASSERT_GE(l.size(), 13u);
  EXPECT_EQ(l[3], "|0990|4|") << "0990 counts 0000";
  EXPECT_EQ(l[4], "|A001|1|");
  EXPECT_EQ(l[5], "|A990|2|");
  EXPECT_EQ(l[6], "|C001|0|");
  EXPECT_EQ(l[12], "|C990|7|");
  EXPECT_EQ(l[13], "|D001|1|") << "the open block closes before the next";
  std::vector<std::string> blocos;
  // In "|C001|0|" the block's letter is at 1 and "001" at 2 to 4; a 9900 line naming C001 has
  // "900" there and is not taken.
  for (const auto& x : l)
    if (x.substr(2, 3) == "001") blocos.push_back(x.substr(1, 1));
  // Block 1 comes after the letters, so the order is the layout's own and not that of the
  // characters.
  EXPECT_EQ(blocos, (std::vector<std::string>{"0", "A", "C", "D", "F", "I", "M", "P", "1", "9"}));

  std::string out;
  TEscritorEfd e(TipoEfd::IcmsIpi, [&](std::string_view x) { out += x; });
  // The refusals below share one writer: each leaves it usable, and the next call builds on the
  // block left open.
  EXPECT_THROW(e.Bloco('0', true), EEfdErro) << "0000 opens the file";
  e.Registro({"0000", "018"});
  e.Bloco('0', true);
  EXPECT_THROW(e.Registro({"C100", "0"}), EEfdErro) << "a register outside its block";
  // Going from 0 straight to E is allowed, since only a step backwards is refused.
  e.Bloco('E', true);
  EXPECT_THROW(e.Bloco('C', true), EEfdErro) << "a block behind the open one";
  EXPECT_THROW(e.Bloco('M', true), EEfdErro) << "a block of the other kind";
}

}  // namespace
