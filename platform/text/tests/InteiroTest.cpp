#include "platform/text/Inteiro.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>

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

}  // namespace
