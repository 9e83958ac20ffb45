#include "platform/text/Csv.h"

#include <gtest/gtest.h>

namespace {

// The quoting of RFC 4180 over `;`: a quoted field keeps the separator, a line break and a doubled
// quote; lines end in LF or CR LF, blank ones are no records, and a header's byte-order mark is no part
// of its first name. A record shorter than the header reads empty past its end.
TEST(TabelaCsv, ReadsQuotedFieldsLineEndsAndShortRecordsByTheHeadersNames) {
  const qv::text::TabelaCsv t("\xEF\xBB\xBF" "cod;texto;fim\r\n"
                              "1;\"a; b\";x\r\n"
                              "\n"
                              "2;\"duas\nlinhas e \"\"aspas\"\"\";\n"
                              "3;curto\n");
  ASSERT_EQ(t.Cabecalho(), (std::vector<std::string>{"cod", "texto", "fim"}));
  ASSERT_EQ(t.Registros(), 3u);
  EXPECT_EQ(t.Campo(0, "texto"), "a; b");
  EXPECT_EQ(t.Campo(0, "fim"), "x");
  EXPECT_EQ(t.Campo(1, "texto"), "duas\nlinhas e \"aspas\"");
  EXPECT_EQ(t.Campo(1, "fim"), "");
  EXPECT_EQ(t.Campo(2, "cod"), "3");
  EXPECT_EQ(t.Campo(2, "fim"), "");
  EXPECT_EQ(t.Campo(2, "nenhuma"), "");
}

}  // namespace
