#pragma once
// Whole numbers as the municipal layouts' codes are read: leading blanks (the space only), one optional
// sign, then decimal digits or hexadecimal digits after "$", "x", "X", "0x" or "0X", and nothing after
// the last digit. Leading zeros never count toward a limit. "0033", " 33", "+33", "$21" and "0x21" are 33;
// "33 ", "3.0", "1,01" and "" are no number.

#include <cstdint>
#include <optional>
#include <string_view>

namespace nfse::common {

// Signed 64-bit: a decimal value beyond the range, or more than 16 significant hexadecimal digits, is no
// number; hexadecimal digits are a two's-complement pattern, negated after a "-".
std::optional<std::int64_t> LeInteiro64(std::string_view texto);
// The same in signed 32 bits (8 significant hexadecimal digits).
std::optional<std::int32_t> LeInteiro32(std::string_view texto);
// LeInteiro64, or dfe::EConversao "'<texto>' is not a valid integer value" quoting the text as passed.
std::int64_t StrToInt64(std::string_view texto);

}  // namespace nfse::common
