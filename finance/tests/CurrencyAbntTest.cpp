// Rounding of money to cents by ABNT NBR 5891 and truncation, on the decimal digits.
#include <gtest/gtest.h>

#include "platform/data/CurrencyAbnt.h"

using qv::data::ArredondaAbnt;
using qv::data::Currency;
using qv::data::TruncaCentavos;

namespace {

// Checks rounding to cents, where an exact half goes to the even cent, and truncation, which drops
// the extra digits. Amounts come in as decimal text, as a Currency or as a quotient of a Currency
// and an integer.
Currency C(const char* t) { return *Currency::Parse(t); }

TEST(CurrencyAbntTest, RoundsEveryRowOfTheRule) {
  struct Caso {
    const char* texto;
    const char* esperado;
  };
  // 0.125 is a tie and keeps its even cent, while 0.135 moves up to 0.14. A digit in the sixth
  // decimal breaks the tie, but one in the seventh is ignored. A comma also works as the decimal
  // separator.
  for (const Caso& c : std::initializer_list<Caso>{{"30.864", "30.86"},
                                                   {"0.125", "0.12"},
                                                   {"0.135", "0.14"},
                                                   {"0.1251", "0.13"},
                                                   {"0.125001", "0.13"},
                                                   {"0.1250001", "0.12"},
                                                   {"-2.345", "-2.34"},
                                                   {"-2.355", "-2.36"},
                                                   {"10", "10"},
                                                   {"1,995", "2"},
                                                   {"-0.004", "0"}}) {
    SCOPED_TRACE(c.texto);
    auto r = ArredondaAbnt(std::string_view(c.texto));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, C(c.esperado));
  }
  // Text that is not a number gives an empty optional, not zero.
  EXPECT_FALSE(ArredondaAbnt(std::string_view("")).has_value());
  EXPECT_FALSE(ArredondaAbnt(std::string_view("1.2.3")).has_value());
  EXPECT_FALSE(ArredondaAbnt(std::string_view("abc")).has_value());
}

TEST(CurrencyAbntTest, QuotientsRoundFromTheirExactDecimals) {
  EXPECT_EQ(ArredondaAbnt(C("100"), 6), C("16.67"));
  EXPECT_EQ(ArredondaAbnt(C("100"), 3), C("33.33"));
  EXPECT_EQ(ArredondaAbnt(C("-100"), 6), C("-16.67"));
  EXPECT_EQ(ArredondaAbnt(C("0.25"), 2), C("0.12"));  // 0.125 exactly: even cent stays
  EXPECT_EQ(ArredondaAbnt(C("0.135")), C("0.14"));
  EXPECT_EQ(TruncaCentavos(C("100"), 6), C("16.66"));
  EXPECT_EQ(TruncaCentavos(C("16.6666")), C("16.66"));
  // Truncation goes towards zero, so a negative amount does not drop to -16.67.
  EXPECT_EQ(TruncaCentavos(C("-16.6666")), C("-16.66"));
  // Division by zero throws instead of returning a value.
  EXPECT_THROW(ArredondaAbnt(C("1"), 0), std::domain_error);
}

}  // namespace
