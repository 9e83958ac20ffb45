/*
 * Puts the process under the Brazilian locale, where the C library writes 1.5 as "1,5", and checks
 * that number texts keep the decimal point both when written and when read. Two tests set values
 * against expected texts, including a write-then-read round trip; the last one checks the guard
 * that changes the process's own numeric locale. Each test first asserts that the locale was
 * really installed, since under "C" the comparisons would pass without showing anything.
 */
#include "platform/text/Numero.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "tests/support/LocaleBrasil.h"

namespace {

using qv::text::LeNumero;
using qv::text::LeNumeroInicio;
using qv::text::NumeroExato;
using qv::text::NumeroFixo;
using qv::text::NumeroGeral;

// Each case under the Brazilian locale of the users, every category: the texts are the machines' whatever the
// process's locale says.
TEST(NumeroTest, TextsForMachinesIgnoreTheLocale) {
  const qvtest::LocaleBrasil brasil;
  ASSERT_TRUE(brasil.Ativo()) << "the pt_BR.UTF-8 locale is not installed";
  char amostra[16];
  std::snprintf(amostra, sizeof amostra, "%.1f", 1.5);
  ASSERT_STREQ(amostra, "1,5") << "the C library does not follow the locale: the cases below prove nothing";

  struct {
    double valor;
    const char *geral, *fixo2, *exato;
  } casos[] = {
      {1.5, "1.5", "1.50", "1.5"},
      {1234.56, "1234.56", "1234.56", "1234.56"},
      {10, "10", "10.00", "10"},
      {-0.125, "-0.125", "-0.12", "-0.125"},  // printf's rounding: the binary value is exactly a tie, to even
      {1.005, "1.005", "1.00", "1.005"},
      {0.1 + 0.2, "0.3", "0.30", "0.30000000000000004"},
      {1e-7, "1e-07", "0.00", "1e-07"},
      {1e20, "1e+20", "100000000000000000000.00", "1e+20"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(NumeroGeral(c.valor), c.geral) << c.geral;
    EXPECT_EQ(NumeroFixo(c.valor, 2), c.fixo2) << c.geral;
    EXPECT_EQ(NumeroExato(c.valor), c.exato) << c.geral;
    // Only the exact form is read back: 0.1 + 0.2 has the general text "0.3", which reads as a
    // different double.
    EXPECT_EQ(LeNumero(NumeroExato(c.valor)), c.valor) << "reads back what it wrote: " << c.exato;
  }
  EXPECT_EQ(NumeroGeral(2.0 / 3, 4), "0.6667");
  EXPECT_EQ(NumeroFixo(2.5, 0), "2");
  // A negative count of decimals acts as zero: 1.5 is a tie and goes to the even 2.
  EXPECT_EQ(NumeroFixo(1.5, -1), "2");
}

TEST(NumeroTest, ReadsOnlyWhatMachinesWrite) {
  const qvtest::LocaleBrasil brasil;
  ASSERT_TRUE(brasil.Ativo()) << "the pt_BR.UTF-8 locale is not installed";
  struct {
    const char* texto;
    std::optional<double> valor;
  } casos[] = {
      {"1.5", 1.5},      {" 1.50 ", 1.5},  {"+2", 2},       {"-0.5", -0.5}, {".5", 0.5},      {"1e3", 1000},
      {"1E-2", 0.01},    {"1,5", {}},      {"1.234,56", {}}, {"", {}},       {"  ", {}},       {"abc", {}},
      {"1.5x", {}},      {"--1", {}},      {"+-1", {}},      {"inf", {}},    {"nan", {}},      {"1e999", {}},
      {"0x10", {}},      {"1 2", {}},
  };
  // An empty optional stands for a refusal, so "1e999" must give no value rather than infinity.
  for (const auto& c : casos) EXPECT_EQ(LeNumero(c.texto), c.valor) << "'" << c.texto << "'";

  std::size_t fim = 0;
  EXPECT_EQ(LeNumeroInicio(" 12.5abc", &fim), 12.5);
  EXPECT_EQ(fim, 5u);
  // fim still holds 5 here, so the zero below shows that a failed read resets it.
  EXPECT_EQ(LeNumeroInicio("abc", &fim), std::nullopt);
  EXPECT_EQ(fim, 0u);
}

// The guard puts back only the numbers: messages and character classes stay the user's.
TEST(NumeroTest, TheGuardLeavesOnlyTheNumbersInC) {
  const qvtest::LocaleBrasil brasil;
  ASSERT_TRUE(brasil.Ativo()) << "the pt_BR.UTF-8 locale is not installed";
  qv::text::FixaLocaleNumerico();
  char texto[16];
  std::snprintf(texto, sizeof texto, "%.2f", 1234.5);
  EXPECT_STREQ(texto, "1234.50");
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "pt_BR.UTF-8");
}

}  // namespace
