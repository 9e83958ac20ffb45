// The fixed-width field builder, one table of fields: each row a form of the builder with its arguments
// and the field the builder's rules give (padding, cutting, implied decimals, the null forms, the
// delimiter); then the line buffer and its file, and the errors with their texts.
#include "platform/text/TXTClass.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/data/DateTime.h"
#include "platform/data/Variant.h"
#include "platform/text/Arquivo.h"
#include "tests/support/LocaleBrasil.h"

namespace qv::text {
namespace {

using qv::data::Date;
using qv::data::Variant;

// Runs one form on a builder of its own, so no setting passes from one row to the next. The
// delimiter is set before the form runs because the form receives the builder as const and can't
// set it itself.
std::string Campo(const std::function<std::string(const TTXTClass&)>& f, std::string_view delimitador = {}) {
  TTXTClass t;
  t.Delimitador = std::string(delimitador);
  return f(t);
}

// Decimal fields carry no separator: 12.5 with two decimals becomes 1250, then "001250" in six
// positions. Rounding follows the decimal digits as typed and not the binary value: 2.675 is
// stored slightly below itself, yet gives 268, and 1.005 gives 101.
TEST(TXTClassTest, EveryFormWritesTheFieldOfItsRule) {
  const qvtest::LocaleBrasil brasil;  // the field texts are the same under the users' locale
  struct Caso {
    const char* caso;
    std::function<std::string(const TTXTClass&)> forma;
    std::string esperado;
    // Rows that leave this out run without a delimiter. With "|", each call writes its own in
    // front, so three calls joined give "|A |07|0150", and a null field still leaves its "|" to
    // hold its place in the line.
    const char* delimitador = "";
  } casos[] = {
      {"RFill pads with blanks", [](auto& t) { return t.RFill("ABC", 5); }, "ABC  "},
      {"RFill cuts to the width", [](auto& t) { return t.RFill("ABCDEF", 3); }, "ABC"},
      {"RFill with '?' turns the value's own blanks too", [](auto& t) { return t.RFill("A B", 5, '?'); }, "A?B??"},
      {"RFill of size 0 neither pads nor cuts", [](auto& t) { return t.RFill("ABCDEF", 0); }, "ABCDEF"},
      {"RFill counts characters, not bytes", [](auto& t) { return t.RFill("SÃO", 5); }, "SÃO  "},
      {"LFill pads in front", [](auto& t) { return t.LFill("123", 5, false, '0'); }, "00123"},
      {"LFill keeps the leftmost characters", [](auto& t) { return t.LFill("123456", 4); }, "1234"},
      {"LFill of size 0 neither pads nor cuts", [](auto& t) { return t.LFill("123456", 0); }, "123456"},
      {"LFill with Nulo of an empty text", [](auto& t) { return t.LFill("", 5, true); }, ""},
      {"integer LFill", [](auto& t) { return t.LFill(42, 6); }, "000042"},
      {"integer LFill with Nulo of zero", [](auto& t) { return t.LFill(0, 6, true); }, ""},
      {"VLFill of 1234.5: nine zeros and the digits, no separator",
       [](auto& t) { return t.VLFill(Variant(1234.5), 15, 2, '0'); }, "000000000123450"},
      {"VLFill of -1.5: the zeros stand in front of the sign",
       [](auto& t) { return t.VLFill(Variant(-1.5), 15, 2, '0'); }, "00000000000-150"},
      {"VLFill of a null variant is only the delimiter", [](auto& t) { return t.VLFill(Variant::Null(), 15); }, ""},
      {"VLFill of an unassigned variant", [](auto& t) { return t.VLFill(Variant(), 15); }, ""},
      {"VLFill of a currency amount", [](auto& t) { return t.VLFill(Variant(qv::data::Currency::FromDouble(12.34)), 8); },
       "00001234"},
      {"numeric LFill of 0.001 with Nulo is only the delimiter", [](auto& t) { return t.LFill(0.001, 5, 2, true); },
       ""},
      {"numeric LFill of 0.001 without Nulo is zeros", [](auto& t) { return t.LFill(0.001, 5, 2, false); }, "00000"},
      {"numeric LFill rounds half away from zero", [](auto& t) { return t.LFill(2.675, 6, 2); }, "000268"},
      {"numeric LFill of 1.005 as typed", [](auto& t) { return t.LFill(1.005, 4, 2); }, "0101"},
      {"numeric LFill without decimals", [](auto& t) { return t.LFill(2.5, 3, 0); }, "003"},
      {"numeric LFill with a display mask", [](auto& t) { return t.LFill(1234.5, 0, 2, false, '0', "#,##0.00"); },
       "1.234,50"},
      {"DFill writes the comma", [](auto& t) { return t.DFill(18.5, 2); }, "18,50"},
      {"DFill with Nulo of zero", [](auto& t) { return t.DFill(0, 2, true); }, ""},
      {"VDFill", [](auto& t) { return t.VDFill(Variant(7), 3); }, "7,000"},
      {"VDFill of a null variant", [](auto& t) { return t.VDFill(Variant::Null()); }, ""},
      {"date LFill", [](auto& t) { return t.LFill(Date(2024, 3, 5), "ddmmyy"); }, "050324"},
      {"date LFill of the zero date", [](auto& t) { return t.LFill(Date(), "ddmmyyyy"); }, "30121899"},
      {"date LFill with Nulo of the zero date", [](auto& t) { return t.LFill(Date(), "ddmmyyyy", true); }, ""},
      {"'|' opens every field", [](auto& t) { return t.RFill("A", 2) + t.LFill("7", 2) + t.LFill(1.5, 4, 2); },
       "|A |07|0150", "|"},
      {"'|' alone for a null field", [](auto& t) { return t.VLFill(Variant::Null(), 4); }, "|", "|"},
      {"checked form within its width", [](auto& t) { return t.LFillChecado(1234, 4, "NUMERO"); }, "1234"},
      {"checked decimal form", [](auto& t) { return t.LFillChecado(12.5, 6, 2, "VALOR"); }, "001250"},
  };
  for (const auto& c : casos) EXPECT_EQ(Campo(c.forma, c.delimitador), c.esperado) << c.caso;

  TTXTClass t;
  t.Delimitador = "|";
  t.ReplaceDelimitador = true;
  t.TrimString = true;
  // Taking out "|" leaves " AB ", trimming leaves "AB", and only then is it padded to four.
  // Padding before the trim would lose the blanks again.
  EXPECT_EQ(t.LFill(" A|B ", 4, false, ' '), "|  AB") << "the delimiter taken out of the value, then trimmed";
  // Trimming comes before the cut: "X" is padded to "X  ", whereas cutting the raw value to three
  // would keep "  X".
  EXPECT_EQ(t.RFill("  X  ", 3), "|X  ");
}

// The ADD_FAILURE after each call matters: if nothing were thrown, the catch block with its text
// comparison would be skipped and the case would pass unnoticed.
TEST(TXTClassTest, ErrorsSayWhatWentWrong) {
  TTXTClass t;
  try {
    t.VLFill(Variant("abc"), 5);
    ADD_FAILURE() << "a text is no number";
  } catch (const ETXTClassErro& e) {
    EXPECT_STREQ(e.what(), "Parâmetro \"Value\" não possui um valor numérico.");
  }
  try {
    // No line is held at this point, so the missing name is reported even when there is nothing to
    // write.
    t.WriteBuffer();
    ADD_FAILURE() << "no file name";
  } catch (const ETXTClassErro& e) {
    EXPECT_STREQ(e.what(), "\"NomeArquivo\" não especificado");
  }
  EXPECT_THROW(t.SaveToFile(), ETXTClassErro);
  try {
    t.LoadFromFile();
    ADD_FAILURE() << "no file name";
  } catch (const ETXTClassErro& e) {
    EXPECT_STREQ(e.what(), "\"Nome do Arquivo\" não especificado");
  }
  // A number cut to its width would be another number: the checked form refuses it by the field's name.
  try {
    t.LFillChecado(123456, 4, "NUMERO");
    ADD_FAILURE() << "123456 does not fit 4";
  } catch (const ETXTClassErro& e) {
    EXPECT_STREQ(e.what(), "O valor 123456 do campo \"NUMERO\" não cabe em 4 posições.");
  }
  EXPECT_THROW(t.LFillChecado(-1.5, 3, 2, "VALOR"), ETXTClassErro) << "\"-150\" is four characters";

  std::string recebido;
  // With a handler set, a failed Check reports to it and returns, so the two failures below arrive
  // one after the other. The check that holds adds nothing, which is why "nada" is absent from the
  // result.
  t.OnError = [&](const std::string& m) { recebido += m + ";"; };
  t.Check(true, "nada");
  t.Check(false, "Campo vazio");
  t.Check(false, "Registro %s linha %d", std::string("50"), 3);
  EXPECT_EQ(recebido, "Campo vazio;Registro 50 linha 3;");
}

// The steps share one builder and one file, and each expected content includes what the earlier
// steps wrote, so their order can't be changed freely.
TEST(TXTClassTest, LinesAreHeldAndWrittenInWindows1252WithCrLf) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time in separate folders; the removal
  // below clears what an interrupted run with the same id may have left.
  const fs::path pasta = fs::temp_directory_path() / ("qv_txt_" + std::to_string(getpid()));
  fs::remove_all(pasta);
  fs::create_directories(pasta);
  TTXTClass t;
  t.NomeArquivo = (pasta / "saida.txt").string();
  t.TrimString = true;
  // Add returns the index of the line it holds, or -1 when the line is blank and is not held.
  EXPECT_EQ(t.Add(""), -1);
  EXPECT_EQ(t.Add("   "), -1) << "blank once trimmed";
  EXPECT_TRUE(t.Conteudo.empty());
  t.Delimitador = "|";
  // The second argument closes the line with the delimiter: this one is stored as "|0000|SÃO|",
  // while the next, added without it, ends at "2".
  EXPECT_EQ(t.Add("|0000|SÃO", true), 0);
  EXPECT_EQ(t.Add("|9999|2"), 1);
  t.WriteBuffer();
  // "Ã" is two bytes in memory and the single byte C3 in the file.
  EXPECT_EQ(LeArquivo(t.NomeArquivo), "|0000|S\xC3O|\r\n|9999|2\r\n");
  EXPECT_EQ(t.Conteudo.size(), 2u) << "with no buffer size the lines stay";

  // With a buffer size the lines go to the end of the file as they fill it.
  t.Conteudo.clear();
  // A negative size is taken as zero, which means no buffer.
  t.SetLinhasBuffer(-3);
  EXPECT_EQ(t.LinhasBuffer(), 0);
  // The lines already written had to be cleared first, or they would still be held and count
  // towards this size of two.
  t.SetLinhasBuffer(2);
  t.Add("A");
  // The 21 bytes are the first two lines alone: 10 + 2 for the line break, then 7 + 2. "A" is not
  // among them.
  EXPECT_EQ(LeArquivo(t.NomeArquivo)->size(), 21u) << "one line held, not yet written";
  t.Add("B");
  // The second line fills the buffer, which is written and emptied within Add, with no call to
  // WriteBuffer.
  EXPECT_TRUE(t.Conteudo.empty());
  EXPECT_EQ(LeArquivo(t.NomeArquivo), "|0000|S\xC3O|\r\n|9999|2\r\nA\r\nB\r\n");

  // Loading turns the bytes back into UTF-8 and drops the line breaks; the last one doesn't
  // produce an empty fifth line. Four lines stay held although the buffer size is two.
  t.LoadFromFile();
  EXPECT_EQ(t.Conteudo, (std::vector<std::string>{"|0000|SÃO|", "|9999|2", "A", "B"}));
  // Reset drops the held lines and also deletes the file on disk.
  t.Reset();
  EXPECT_TRUE(t.Conteudo.empty());
  EXPECT_FALSE(fs::exists(t.NomeArquivo));

  t.NomeArquivo = (pasta / "falta" / "saida.txt").string();
  // Filling Conteudo directly goes around Add, so the write that fails is the explicit one below.
  t.Conteudo = {"X"};
  EXPECT_THROW(t.WriteBuffer(), std::runtime_error) << "the folder is not made";
  fs::remove_all(pasta);
}

}  // namespace
}  // namespace qv::text
