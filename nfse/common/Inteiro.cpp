/*
 * Parses text into signed integers through one routine, LeInteiro, which the two
 * optional-returning readers call with their width of 64 or 32 bits. It takes the sign and any
 * hexadecimal prefix first, gathers the digits as an unsigned magnitude and applies the sign last.
 * Text it cannot read comes back as an empty optional, which StrToInt64 turns into an exception
 * for callers that need a number.
 */
#include "nfse/common/Inteiro.h"

#include "engines/core/DFeException.h"
#include "platform/text/Inteiro.h"

#include <string>

namespace nfse::common {

namespace {

int ValorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// bits is 32 or 64: the width the value must fit.
std::optional<std::int64_t> LeInteiro(std::string_view t, int bits) {
  std::size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  bool negativo = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativo = t[i++] == '-';
  bool hex = false;
  if (i < t.size() && (t[i] == '$' || t[i] == 'x' || t[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Empty text, a lone sign and a bare prefix such as "$" or "0x" end here; without this test they
  // would read as 0.
  if (i == t.size()) return std::nullopt;
  std::uint64_t valor = 0;
  int significativos = 0;
  const std::uint64_t maximo = bits == 64 ? (std::uint64_t{1} << 63) - 1 : (std::uint64_t{1} << 31) - 1;
  for (; i < t.size(); ++i) {
    if (hex) {
      const int d = ValorHex(t[i]);
      if (d < 0) return std::nullopt;
      // Counting starts at the first nonzero digit, so at 32 bits "$0000000021" counts two digits
      // and reads as 33.
      if (valor != 0 || d != 0) ++significativos;
      if (significativos > bits / 4) return std::nullopt;
      valor = valor << 4 | static_cast<std::uint64_t>(d);
    } else {
      if (t[i] < '0' || t[i] > '9') return std::nullopt;
      valor = valor * 10 + static_cast<std::uint64_t>(t[i] - '0');
      // The negative end of the range holds one more than the positive.
      if (valor > maximo + (negativo ? 1 : 0)) return std::nullopt;
    }
  }
  // At 32 bits "$FFFFFFFF" is -1 and "-$FFFFFFFF" is 1; at 64 bits "$FFFFFFFF" is 4294967295.
  if (hex) {
    // The digits are the value's bit pattern in its width.
    const std::int64_t padrao = bits == 64 ? static_cast<std::int64_t>(valor)
                                           : static_cast<std::int32_t>(static_cast<std::uint32_t>(valor));
    // Negating in unsigned arithmetic keeps the lowest 64-bit value from overflowing a signed
    // type.
    return negativo ? static_cast<std::int64_t>(0ULL - static_cast<std::uint64_t>(padrao)) : padrao;
  }
  return negativo ? static_cast<std::int64_t>(0ULL - valor) : static_cast<std::int64_t>(valor);
}

}  // namespace

std::optional<std::int64_t> LeInteiro64(std::string_view texto) { return LeInteiro(texto, 64); }

std::optional<std::int32_t> LeInteiro32(std::string_view texto) {
  const auto v = LeInteiro(texto, 32);
  if (!v) return std::nullopt;
  // Read within 32 bits already: the narrowing is exact.
  return qv::text::Estreito<std::int32_t>(*v, "inteiro");
}

std::int64_t StrToInt64(std::string_view texto) {
  const auto v = LeInteiro64(texto);
  if (!v) throw dfe::EConversao("'" + std::string(texto) + "' não é um número inteiro válido");
  return *v;
}

}  // namespace nfse::common
