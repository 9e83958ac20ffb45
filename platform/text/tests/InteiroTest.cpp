#include "platform/text/Inteiro.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// Outside digits and JSON numbers into their types: the bounds are the types' own (two's complement), one
// past each is no value; JSON reads "1e19" and "1e2" as floating numbers, "18446744073709551615" as unsigned.
TEST(NumeroTest, OutsideWholeNumbersStayInsideTheirTypes) {
  using qv::text::LeDigitos;
  struct {
    const char* texto;
    std::optional<std::int64_t> i64;
    std::optional<int> i32;
    std::optional<std::uint8_t> u8;
  } digitos[] = {
      {"0", 0, 0, 0},
      {"007", 7, 7, 7},
      {"255", 255, 255, 255},
      {"256", 256, 256, {}},
      {"2147483647", 2147483647, 2147483647, {}},
      {"2147483648", 2147483648, {}, {}},
      {"9223372036854775807", INT64_MAX, {}, {}},
      {"9223372036854775808", {}, {}, {}},
      {"000000000000000000000000000000001", 1, 1, 1},
      {"99999999999999999999999999999999999999", {}, {}, {}},
      {"", {}, {}, {}},
      {"-1", {}, {}, {}},
      {"+1", {}, {}, {}},
      {" 1", {}, {}, {}},
      {"1 ", {}, {}, {}},
      {"1a", {}, {}, {}},
      {"0x1", {}, {}, {}},
  };
  for (const auto& c : digitos) {
    EXPECT_EQ(LeDigitos<std::int64_t>(c.texto), c.i64) << "'" << c.texto << "'";
    EXPECT_EQ(LeDigitos<int>(c.texto), c.i32) << "'" << c.texto << "'";
    EXPECT_EQ(LeDigitos<std::uint8_t>(c.texto), c.u8) << "'" << c.texto << "'";
  }

  struct {
    const char* json;
    std::optional<std::int64_t> i64;
    std::optional<int> i32;
    std::optional<std::uint64_t> u64;
  } numeros[] = {
      {"1", 1, 1, 1},
      {"-1", -1, -1, {}},
      {"1e2", 100, 100, 100},
      {"-0.0", 0, 0, 0},
      {"1.5", {}, {}, {}},
      {"1e19", {}, {}, 10000000000000000000ull},
      {"9223372036854775807", INT64_MAX, {}, 9223372036854775807ull},
      {"9223372036854775808", {}, {}, 9223372036854775808ull},
      {"18446744073709551615", {}, {}, UINT64_MAX},
      {"-9223372036854775808", INT64_MIN, {}, {}},
      {"-9.3e18", {}, {}, {}},
      {"2147483648", 2147483648, {}, 2147483648},
      {"-2147483648", -2147483648LL, INT32_MIN, {}},
      {"1.8446744073709552e19", {}, {}, {}},  // 2^64 exactly: one past the unsigned range
      {"1e300", {}, {}, {}},
      {"\"1\"", {}, {}, {}},
      {"null", {}, {}, {}},
      {"true", {}, {}, {}},
      {"[1]", {}, {}, {}},
  };
  for (const auto& c : numeros) {
    const auto v = nlohmann::json::parse(c.json);
    EXPECT_EQ(qv::text::InteiroJson<std::int64_t>(v), c.i64) << c.json;
    EXPECT_EQ(qv::text::InteiroJson<int>(v), c.i32) << c.json;
    EXPECT_EQ(qv::text::InteiroJson<std::uint64_t>(v), c.u64) << c.json;
    EXPECT_EQ(qv::text::InteiroJson<std::int64_t>(nlohmann::ordered_json::parse(c.json)), c.i64) << c.json;
  }
  EXPECT_EQ(qv::text::InteiroExato<std::int32_t>(-2147483649.0), std::nullopt);
  EXPECT_EQ(qv::text::InteiroExato<std::int32_t>(-2147483648.0), INT32_MIN);
  EXPECT_EQ(qv::text::InteiroExato<std::int32_t>(2147483647.0), INT32_MAX);
  EXPECT_EQ(qv::text::InteiroExato<std::int32_t>(2147483648.0), std::nullopt);
  EXPECT_EQ(qv::text::InteiroExato<int>(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
  EXPECT_EQ(qv::text::InteiroExato<int>(-std::numeric_limits<double>::infinity()), std::nullopt);
}

// Signed whole numbers as machines write them, the checked arithmetic, and the refusal naming the field.
// Hexadecimal digits alone, either case, up to the type's bound (0xFF in a byte, 0x100 none); a sign, a
// prefix, a blank or nothing is no value.
TEST(NumeroTest, HexadecimalDigitsStayInsideTheirTypes) {
  using qv::text::LeHexadecimal;
  EXPECT_EQ(LeHexadecimal<std::uint8_t>("ff"), 255);
  EXPECT_EQ(LeHexadecimal<std::uint8_t>("0A"), 10);
  EXPECT_EQ(LeHexadecimal<std::uint8_t>("100"), std::nullopt);
  EXPECT_EQ(LeHexadecimal<std::uint64_t>("FFFFFFFFFFFFFFFF"), UINT64_MAX);
  EXPECT_EQ(LeHexadecimal<std::uint64_t>("10000000000000000"), std::nullopt);
  EXPECT_EQ(LeHexadecimal<std::int64_t>("7fffffffffffffff"), INT64_MAX);
  EXPECT_EQ(LeHexadecimal<std::int64_t>("8000000000000000"), std::nullopt);
  for (const char* nenhum : {"", "-1", "+1", "0x1", " 1", "1 ", "g", "1g"})
    EXPECT_EQ(LeHexadecimal<std::uint32_t>(nenhum), std::nullopt) << nenhum;
}

TEST(NumeroTest, SignedNumbersAndArithmeticOfOutsideValuesRefuseOutsideTheRange) {
  using qv::text::LeInteiro;
  struct {
    const char* texto;
    std::optional<std::int64_t> i64;
    std::optional<std::int32_t> i32;
    std::optional<std::uint32_t> u32;
  } casos[] = {
      {" 42 ", 42, 42, 42},
      {"+7", 7, 7, 7},
      {"-0", 0, 0, 0},
      {"-2147483648", -2147483648LL, INT32_MIN, {}},
      {"-2147483649", -2147483649LL, {}, {}},
      {"4294967295", 4294967295LL, {}, UINT32_MAX},
      {"-9223372036854775808", INT64_MIN, {}, {}},
      {"-9223372036854775809", {}, {}, {}},
      {"9223372036854776000", {}, {}, {}},
      {"-1", -1, -1, {}},
      {"", {}, {}, {}},
      {"-", {}, {}, {}},
      {"+-1", {}, {}, {}},
      {"12abc", {}, {}, {}},
      {"1 2", {}, {}, {}},
      {"1.0", {}, {}, {}},
      {"0x10", {}, {}, {}},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(LeInteiro<std::int64_t>(c.texto), c.i64) << c.texto;
    EXPECT_EQ(LeInteiro<std::int32_t>(c.texto), c.i32) << c.texto;
    EXPECT_EQ(LeInteiro<std::uint32_t>(c.texto), c.u32) << c.texto;
  }
  EXPECT_EQ(qv::text::ProdutoExato<std::int64_t>(9223372036854776, 1000), std::nullopt);
  EXPECT_EQ(qv::text::ProdutoExato<std::int64_t>(9223372036854775, 1000), 9223372036854775000);
  EXPECT_EQ(qv::text::SomaExata<std::int64_t>(INT64_MAX - 1, 1), INT64_MAX);
  EXPECT_EQ(qv::text::SomaExata<std::int64_t>(INT64_MAX, 1), std::nullopt);
  EXPECT_EQ(qv::text::SomaExata<std::int32_t>(INT32_MIN, -1), std::nullopt);

  EXPECT_EQ(qv::text::InteiroCampo<int>(" -12", "Quantidade"), -12);
  try {
    qv::text::InteiroCampo<std::int16_t>("40000", "Quantidade");
    ADD_FAILURE() << "40000 fits no int16";
  } catch (const qv::text::ENumeroCampo& e) {
    EXPECT_EQ(e.Campo(), "Quantidade");
    EXPECT_STREQ(e.what(), "O campo Quantidade tem o valor \"40000\", que não é um número inteiro entre -32768 e 32767.");
  }
  EXPECT_THROW(qv::text::InteiroCampo<int>(1e10, "Parcelas"), qv::text::ENumeroCampo);
  EXPECT_THROW(qv::text::InteiroCampo<int>(std::string(1 << 20, '9'), "Parcelas"), std::runtime_error);
  EXPECT_THROW(qv::text::ProdutoCampo<std::int64_t>(INT64_MAX, 2, "expires_in"), qv::text::ENumeroCampo);
  EXPECT_THROW(qv::text::InteiroCampoJson<int>(nlohmann::json::parse("1e300"), "prazo"), qv::text::ENumeroCampo);

  // An exact product of two 64-bit values narrowed back: whole where it fits, refused with its digits where not.
  using qv::text::Inteiro128;
  EXPECT_EQ(qv::text::Estreito<std::int64_t>(static_cast<Inteiro128>(INT64_MIN), "valor"), INT64_MIN);
  EXPECT_EQ(qv::text::Estreito<std::int64_t>(static_cast<Inteiro128>(INT64_MAX), "valor"), INT64_MAX);
  try {
    qv::text::Estreito<std::int64_t>(static_cast<Inteiro128>(INT64_MAX) * 10 + 3, "valor apropriado");
    ADD_FAILURE() << "ten times the largest 64-bit value fits no 64 bits";
  } catch (const qv::text::ENumeroCampo& e) {
    EXPECT_EQ(e.Campo(), "valor apropriado");
    EXPECT_NE(std::string(e.what()).find("\"92233720368547758073\""), std::string::npos) << e.what();
  }
  EXPECT_THROW(qv::text::Estreito<std::int64_t>(-static_cast<Inteiro128>(INT64_MAX) * 2, "valor"), qv::text::ENumeroCampo);
}

}  // namespace

namespace qv::text {
namespace {

// A JSON member read as the type of its default keeps every whole number that type holds and refuses, naming
// the member, one it does not hold or no whole number (nlohmann's value() cut 4294967297 to 1 and 1.9 to 1); an
// absent or null member is the default; a text or a truth is read as nlohmann reads it. A field that is both a
// word or a number ("S/N", "12") reads its digits whole, refuses another way of writing a number.
TEST(NumeroTest, AJsonMemberAndAWordOrNumberFieldAreReadWholeOrRefusedNamingThem) {
  const auto j = nlohmann::json::parse(R"({"porta":8080,"longe":4294967297,"meio":1.9,"nulo":null,"nome":"x","sim":true})");
  EXPECT_EQ(ValorJson(j, "porta", 0), 8080);
  EXPECT_EQ(ValorJson(j, "ausente", 7), 7);
  EXPECT_EQ(ValorJson(j, "nulo", 7), 7);
  EXPECT_EQ(ValorJson(j, "longe", std::int64_t{0}), 4294967297);
  EXPECT_EQ(ValorJson(j, "nome", std::string()), "x");
  EXPECT_TRUE(ValorJson(j, "sim", false));
  for (const char* membro : {"longe", "meio"}) {
    try {
      ValorJson(j, membro, 0);
      ADD_FAILURE() << membro;
    } catch (const ENumeroCampo& e) {
      EXPECT_EQ(e.Campo(), membro);
    }
  }
  EXPECT_EQ(InteiroOuPalavra<std::int64_t>(" 9007199254740993 ", "ISUF"), 9007199254740993);
  for (const char* palavra : {"", "ISENTO", "S/N", "12A"})
    EXPECT_EQ(InteiroOuPalavra<std::int64_t>(palavra, "nro"), std::nullopt) << palavra;
  for (const char* numero : {"1.000", "1e+20", "-5", "99999999999999999999"})
    EXPECT_THROW(InteiroOuPalavra<std::int64_t>(numero, "nro"), ENumeroCampo) << numero;
}

}  // namespace
}  // namespace qv::text
