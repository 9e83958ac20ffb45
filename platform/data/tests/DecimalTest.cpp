/*
 * Checks that Decimal keeps exact decimal digits and a scale through parsing, rounding, comparison
 * and conversion. Most cases start from text or from Escalado, an integer with a count of decimal
 * places, and compare the printed result, so lost digits or a changed scale show up. The last test
 * carries the value through Variant and Currency, where the target type decides whether it is
 * rounded, kept or refused.
 */
#include "platform/data/Decimal.h"

#include "platform/data/Currency.h"
#include "platform/data/Variant.h"

#include <gtest/gtest.h>

#include <utility>

using namespace qv::data;

TEST(DecimalTest, RoundsHalfAwayFromZeroAtAnyScale) {
  struct Caso {
    const char* texto;
    int casas;
    const char* esperado;
  };
  const Caso casos[] = {
      {"1.005", 2, "1.01"},      {"-1.005", 2, "-1.01"},    {"2.5", 0, "3"},
      {"9.9999", 3, "10.000"},   {"-0.0004", 3, "0.000"},   {"0,125", 2, "0.13"},
      {"12", 4, "12.0000"},      {".5", 0, "1"},            {"123456789012345678901234.5", 0, "123456789012345678901235"},
      {"0.1234567891", 10, "0.1234567891"},
  };
  for (const auto& c : casos) {
    const auto d = Decimal::Parse(c.texto);
    ASSERT_TRUE(d) << c.texto;
    EXPECT_EQ(d->Arredonda(c.casas).ToString(), c.esperado) << c.texto;
  }
  EXPECT_FALSE(Decimal::Parse("1.2.3"));
  EXPECT_FALSE(Decimal::Parse("1e5"));
  EXPECT_FALSE(Decimal::Parse("  "));
}

TEST(DecimalTest, KeepsItsScaleAndComparesByValue) {
  // The value is 12340 / 10^4, and the trailing zero survives because the scale is part of what is
  // printed.
  EXPECT_EQ(Decimal::Escalado(12340, 4).ToString(), "1.2340");
  EXPECT_EQ(Decimal::Escalado(-5, 3).ToString(), "-0.005");
  EXPECT_EQ(Decimal::FromCurrency(Currency::FromRaw(15000)).ToString(), "1.5000");
  // Equality ignores the scale that ToString shows.
  EXPECT_TRUE(*Decimal::Parse("1.50") == *Decimal::Parse("1.5"));
  EXPECT_FALSE(*Decimal::Parse("-1.5") == *Decimal::Parse("1.5"));
  // A float becomes what was typed, not its binary neighbour.
  EXPECT_EQ(Decimal::FromDouble(1.005)->Arredonda(2).ToString(), "1.01");
  EXPECT_FALSE(Decimal::FromDouble(1.0 / 0.0));
  // 2.5 is rounded to 3, not truncated.
  EXPECT_EQ(Decimal::Escalado(25, 1).ToInt64(), 3);
  // Twenty nines exceed the 64-bit maximum of about 9.22e18, so the result is empty rather than
  // wrapped.
  EXPECT_FALSE(Decimal::Parse("99999999999999999999")->ToInt64());
}

TEST(DecimalTest, OrdersByValueWhateverTheScaleAndSign) {
  // Each pair's first is below its second; the equal pairs are below neither way.
  const std::pair<const char*, const char*> menores[] = {
      {"-2", "-1.5"},  {"-1.5", "-0.05"}, {"-0.05", "0"},  {"0", "0.001"},      {"0.5", "0.51"},
      {"0.49", "0.5"}, {"9.99", "10"},    {"-10", "-9.99"}, {"123456789012345678901", "123456789012345678902"},
  };
  for (const auto& [a, b] : menores) {
    EXPECT_TRUE(*Decimal::Parse(a) < *Decimal::Parse(b)) << a << " < " << b;
    EXPECT_FALSE(*Decimal::Parse(b) < *Decimal::Parse(a)) << b << " < " << a;
  }
  // Neither side being less is what makes two values equivalent in sorted containers, so negative
  // zero must not sort below zero.
  const std::pair<const char*, const char*> iguais[] = {{"0.5", "0.50"}, {"-0", "0.000"}, {"007", "7.0"}};
  for (const auto& [a, b] : iguais) {
    EXPECT_FALSE(*Decimal::Parse(a) < *Decimal::Parse(b)) << a << " < " << b;
    EXPECT_FALSE(*Decimal::Parse(b) < *Decimal::Parse(a)) << b << " < " << a;
  }
}

TEST(DecimalTest, TravelsInAVariant) {
  const Variant v(Decimal::Escalado(123456789, 6));
  EXPECT_EQ(v.Type(), VarType::Decimal);
  EXPECT_TRUE(v.IsNumeric());
  EXPECT_EQ(v.AsString(), "123.456789");
  EXPECT_EQ(v.AsInt64(), 123);
  // Currency holds four decimal places, so 123.456789 rounds to 123.4568, raw 1234568.
  EXPECT_EQ(v.AsCurrency(), Currency::FromRaw(1234568));
  EXPECT_TRUE(v == Variant(123.456789));
  EXPECT_TRUE(Variant(Decimal::Escalado(7, 0)) == Variant(7));
  EXPECT_EQ(Variant("1,25").AsDecimal().ToString(), "1.25");
  EXPECT_THROW(Variant("x").AsDecimal(), VariantError);
  // 30000000000 is above the 32-bit maximum of 2147483647, and the conversion throws instead of
  // wrapping.
  EXPECT_THROW(Variant(Decimal::Escalado(30000000000, 0)).AsInteger(), VariantError);
}
