/*
 * Pins how whole numbers are read from text, in 64 and in 32 bits. LeInteiro64 and LeInteiro32
 * answer nullopt for a text they refuse, while StrToInt64 raises an error that quotes it.
 */
#include "nfse/common/Inteiro.h"

#include "nfse/common/tests/ErroConversao.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nfse::common {
namespace {

TEST(Inteiro, LeOsCodigosComoAsLayoutsOsEscrevem) {
  // "$", "0x" and "x" start a hexadecimal number, after the sign if there is one: "$21" is 2*16+1
  // = 33 and "-$10" is -16. Leading blanks pass, but a trailing blank or a tab does not. Sixteen F
  // digits fill the 64 bits and read as -1; a seventeenth significant digit overflows, though
  // leading zeros don't count.
  const std::vector<std::pair<std::string, std::optional<std::int64_t>>> casos{
      {"33", 33}, {"0033", 33}, {" 33", 33}, {"   +33", 33}, {"-33", -33}, {"-0", 0}, {"$21", 33}, {"0x21", 33},
      {"0X21", 33}, {"x21", 33}, {"X21", 33}, {"$ff", 255}, {"-$10", -16}, {"0000000000000000000033", 33},
      {"9223372036854775807", INT64_MAX}, {"-9223372036854775808", INT64_MIN},
      {"$FFFFFFFFFFFFFFFF", -1}, {"$0000000000000000001", 1},
      {"9223372036854775808", std::nullopt}, {"$10000000000000000", std::nullopt},
      {"", std::nullopt}, {"   ", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt}, {"$", std::nullopt},
      {"0x", std::nullopt}, {"33 ", std::nullopt}, {"\t33", std::nullopt}, {"+-33", std::nullopt},
      {"- 33", std::nullopt}, {"3.0", std::nullopt}, {"1,01", std::nullopt}, {"abc", std::nullopt},
      {"$G1", std::nullopt}, {"0x 21", std::nullopt}};
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(LeInteiro64(texto), esperado) << '"' << texto << '"';
}

TEST(Inteiro, Em32BitsOsLimitesSaoOsDoInteiro) {
  EXPECT_EQ(LeInteiro32("2147483647"), 2147483647);
  EXPECT_EQ(LeInteiro32("-2147483648"), INT32_MIN);
  EXPECT_EQ(LeInteiro32("2147483648"), std::nullopt);
  // Hexadecimal fills the bit pattern, so eight F digits give -1, while decimal 2147483648 is
  // already out of range.
  EXPECT_EQ(LeInteiro32("$FFFFFFFF"), -1);
  EXPECT_EQ(LeInteiro32("$100000000"), std::nullopt);
  EXPECT_EQ(LeInteiro32("$65"), 101);
}

TEST(Inteiro, OErroDeConversaoCitaOTextoComoVeio) {
  const auto converte = [](const std::string& t) { return StrToInt64(t); };
  for (const std::string texto : {"33 ", "", "abc", " 3.0", "9223372036854775808"})
    nfse_test::EsperaErroDeConversao(converte, texto);
  EXPECT_EQ(StrToInt64(" +0033"), 33);
}

}  // namespace
}  // namespace nfse::common
