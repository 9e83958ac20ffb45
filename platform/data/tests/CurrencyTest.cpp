/*
 * Pins down the fixed-point money type: a value is a 64-bit count of ten-thousandths, so 12.5 is
 * raw 125000. Two rounding rules meet here: parsing, conversion from double and Arredonda take an
 * exact half away from zero, while the Abnt functions take it to the even digit. Text that can't
 * be parsed gives an empty optional, whereas arithmetic that leaves the range or divides by zero
 * throws.
 */
#include "platform/data/Currency.h"
#include "platform/data/CurrencyAbnt.h"
#include "platform/data/ValorForaDoLimite.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using qv::data::Currency;

TEST(CurrencyTest, ParsesCAndBrazilianTexts) {
  struct Caso {
    const char* texto;
    std::int64_t raw;
  };
  // With both separators present, the last one is the decimal mark, so "1.234,56" and "1,234.56"
  // both give raw 12345600. A fifth decimal rounds by magnitude: 0.00005 becomes 1 and -0.00005
  // becomes -1.
  const Caso casos[] = {
      {"0", 0},           {"12.5", 125000},       {"12,5", 125000},       {"1.234,56", 12345600},
      {"1,234.56", 12345600}, {"-0,0001", -1},    {"  7 ", 70000},        {"0.00005", 1},
      {"0.00004", 0},     {"-0.00005", -1},       {",5", 5000},           {"1e2", 1000000},
  };
  for (const auto& c : casos) {
    auto v = Currency::Parse(c.texto);
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(v.has_value()) << c.texto;
    EXPECT_EQ(v->Raw(), c.raw) << c.texto;
  }
  // The twenty-digit number is well formed but beyond 64 bits; Parse reports that as no value, not
  // as an exception.
  for (const char* ruim : {"", "abc", "1,2x", "--1", ".", "99999999999999999999"}) {
    EXPECT_FALSE(Currency::Parse(ruim).has_value()) << ruim;
  }
}

TEST(CurrencyTest, ArithmeticRoundsAtTheFourthDecimal) {
  const Currency a = *Currency::Parse("10.25");
  const Currency b = *Currency::Parse("0.3333");
  EXPECT_EQ((a + b).ToString(), "10.5833");
  EXPECT_EQ((a - b).ToString(), "9.9167");
  EXPECT_EQ((a * 3).ToString(), "30.75");
  EXPECT_EQ((a * b).ToString(), "3.4163");  // 3.416325 rounds up
  EXPECT_EQ((Currency::FromInt(10) / 3).ToString(), "3.3333");
  // Truncating the quotient would give -1.6666; the rest is over half a unit, so it moves away
  // from zero.
  EXPECT_EQ((Currency::FromInt(-10) / Currency::FromInt(6)).ToString(), "-1.6667");
  EXPECT_THROW(Currency::FromInt(1) / 0, std::domain_error);
  EXPECT_THROW(Currency::FromRaw(INT64_MAX) + Currency::FromRaw(1), qv::data::EValorForaDoLimite);
}

TEST(CurrencyTest, FromDoubleUsesTheDecimalText) {
  EXPECT_EQ(Currency::FromDouble(1.005).Raw(), 10050);
  EXPECT_EQ(Currency::FromDouble(0.1 + 0.2).ToString(), "0.3");
  // The fifth decimal is a half: -2.00005 goes to -2.0001, raw -20001.
  EXPECT_EQ(Currency::FromDouble(-2.00005).Raw(), -20001);
  EXPECT_THROW(Currency::FromDouble(1e300), qv::data::EValorForaDoLimite);
}

TEST(CurrencyTest, FormatsForPtBr) {
  // Formata pads to the places asked for, where ToString drops trailing zeros.
  EXPECT_EQ(Currency::Parse("1234567.895")->Formata(2), "1.234.567,90");
  EXPECT_EQ(Currency::Parse("-0.5")->Formata(2), "-0,50");
  EXPECT_EQ(Currency::Parse("12")->Formata(0), "12");
  EXPECT_EQ(Currency::Parse("2.345")->Arredonda(2).ToString(), "2.35");
  EXPECT_EQ(Currency::Parse("-2.345")->Arredonda(2).ToString(), "-2.35");
}

TEST(CurrencyTest, ArredondaAbntSettlesExactTiesOnTheEvenDigit) {
  struct Caso {
    std::int64_t numerador;
    std::int64_t denominador;
    int casas;
    const char* esperado;
  };
  // Ties look at the digit kept: 5.555 goes to 5.56, 12.345 stays at 12.34. Anything past the half
  // goes up, as 1.24549 to 1.25. The sign may sit on either term.
  const Caso casos[] = {
      {5555, 1000, 2, "5.56"},     {50005, 1000, 2, "50"},      {124549, 100000, 2, "1.25"},
      {999, 1000, 2, "1"},         {12345, 1000, 2, "12.34"},   {12355, 1000, 2, "12.36"},
      {123451, 10000, 2, "12.35"}, {1005, 1000, 2, "1"},        {-5555, 1000, 2, "-5.56"},
      {-50005, 1000, 2, "-50"},    {100, 3, 2, "33.33"},        {200, 3, 2, "66.67"},
      {125, 10, 0, "12"},          {135, 10, 0, "14"},          {1, 20000, 4, "0"},
      {3, 20000, 4, "0.0002"},     {1234, 100, 2, "12.34"},     {5555, -1000, 2, "-5.56"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Currency::ArredondaAbnt(c.numerador, c.denominador, c.casas).ToString(), c.esperado)
        << c.numerador << "/" << c.denominador;
  }
  // rate x base / 100 rounded once on the exact product: 18 x 333.3333 / 100 = 59.999994.
  const auto a = *Currency::Parse("18");
  const auto b = *Currency::Parse("333.3333");
  // Each raw carries one factor of kEscala, so their product carries two; the divisor removes both
  // along with the percentage's 100.
  EXPECT_EQ(Currency::ArredondaAbnt(a.Raw() * b.Raw(), 100LL * Currency::kEscala * Currency::kEscala).ToString(), "60");
  EXPECT_THROW(Currency::ArredondaAbnt(1, 0), std::domain_error);
}

// A quantity or a rate read as the decimal it was typed as, times money, rounded once by NBR 5891
// (to the nearest, an exact half to the even digit).
TEST(CurrencyTest, ProductsByAPlainNumberRoundOnceFromTheTypedDecimal) {
  struct Caso {
    double numero;
    const char* valor;
    int casas;
    const char* produto;     // numero x valor
    const char* percentual;  // numero x valor / 100
  };
  const Caso casos[] = {
      {2.5, "0.33", 2, "0.82", "0.01"},     // 0.825 is a tie: even 2; 0.00825 goes up
      {5, "185", 2, "925", "9.25"},         {0.65, "185", 4, "120.25", "1.2025"},
      {1, "12.5", 2, "12.5", "0.12"},       // 0.125: even 2
      {1, "13.5", 2, "13.5", "0.14"},       // 0.135: even 4
      {1.005, "1", 2, "1", "0.01"},         // typed 1.005 is a tie, not 1.00499... below it
      {1.00005, "1", 4, "1", "0.01"},       {3, "0.3333", 4, "0.9999", "0.01"},
      {-12, "100", 2, "-1200", "-12"},      {0.1, "0.1", 4, "0.01", "0.0001"},
  };
  for (const auto& c : casos) {
    // Names the number in a failure of either expectation below, which print no case of their own.
    SCOPED_TRACE(c.numero);
    const auto v = *Currency::Parse(c.valor);
    EXPECT_EQ(qv::data::ProdutoAbnt(c.numero, v, c.casas).ToString(), c.produto);
    EXPECT_EQ(qv::data::PercentualAbnt(c.numero, v, c.casas).ToString(), c.percentual);
  }
  EXPECT_THROW(qv::data::ProdutoAbnt(std::numeric_limits<double>::infinity(), Currency::FromInt(1)), qv::data::EValorForaDoLimite);
}

TEST(CurrencyTest, ComparesWithWholeNumbersExactly) {
  EXPECT_TRUE(Currency::FromRaw(1) > 0);
  EXPECT_TRUE(Currency::FromRaw(-1) < 0);
  EXPECT_TRUE(Currency::FromInt(3) == 3);
  // Raw 29999 is 2.9999, which must not round to 3 before comparing.
  EXPECT_TRUE(Currency::FromRaw(29999) < 3);
  // Scaling this int by 10000 in 32 bits would overflow, so it has to be widened first.
  EXPECT_TRUE(Currency::FromInt(-2147483648LL) == INT32_MIN);
}
