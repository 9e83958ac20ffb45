/*
 * Converts between UTF-8 bytes and code points, with Next as the single decoder behind decoding,
 * counting, cutting and validation. Next always advances at least one byte, which is what ends
 * every loop here. Lossy readers accept its U+FFFD for bad bytes, while ValidSequenceLength also
 * looks at how far it moved to tell an error from a real U+FFFD.
 */
#include "platform/data/Utf8.h"

#include <cstdint>
#include <cstring>

namespace qv::data::utf8 {

namespace detail_utf8 {

// Length of the sequence started by `lead`, 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms of ASCII; below, leads past 0xF4 would exceed
  // U+10FFFF.
  if ((lead & 0xE0) == 0xC0) return lead >= 0xC2 ? 2 : 0;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return lead <= 0xF4 ? 4 : 0;
  return 0;
}

// Decodes one code point at `i`, advancing `i`; U+FFFD for a malformed sequence.
char32_t Next(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  const int len = SequenceLength(lead);
  // A sequence cut off by the end of the text costs one byte at a time: a final E2 82 gives two
  // U+FFFD.
  if (len == 0 || i + len > s.size()) {
    ++i;
    return U'\uFFFD';
  }
  if (len == 1) {
    ++i;
    return lead;
  }
  // The mask keeps the lead's payload bits. For C3 A9 it leaves 3, and 3 << 6 | 0x29 is U+00E9.
  char32_t cp = lead & (0xFF >> (len + 1));
  for (int k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      // Only the lead is skipped, so the byte that broke the sequence is read again as a possible
      // start.
      ++i;
      return U'\uFFFD';
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  // Two-byte overlong forms were already refused by their lead.
  const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return U'\uFFFD';
  }
  i += len;
  return cp;
}

}  // namespace detail_utf8

std::size_t ValidSequenceLength(std::string_view texto, std::size_t i) {
  std::size_t fim = i;
  // A malformed sequence decodes as U+FFFD one byte on; U+FFFD written out takes three.
  const char32_t cp = detail_utf8::Next(texto, fim);
  return cp == U'\uFFFD' && fim - i == 1 ? 0 : fim - i;
}

bool Valid(std::string_view texto) {
  for (std::size_t i = 0; i < texto.size();) {
    // Documents are mostly ASCII: eight bytes are looked at together while none has its high bit.
    std::uint64_t oito;
    // The bound keeps the eight-byte copy inside the text; the last few bytes go one by one.
    if (i + sizeof oito <= texto.size()) {
      std::memcpy(&oito, texto.data() + i, sizeof oito);
      if ((oito & 0x8080808080808080ULL) == 0) {
        i += sizeof oito;
        continue;
      }
    }
    if (static_cast<unsigned char>(texto[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = ValidSequenceLength(texto, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::u32string Decode(std::string_view texto) {
  std::u32string out;
  out.reserve(texto.size());
  std::size_t i = 0;
  while (i < texto.size()) out.push_back(detail_utf8::Next(texto, i));
  return out;
}

// The value is not checked: surrogates and numbers past U+10FFFF are encoded as given. U+20AC
// becomes E2 82 AC.
void Append(std::string& d, char32_t cp) {
  if (cp < 0x80) {
    d.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    d.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    d.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    d.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    d.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    d.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    d.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    d.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    d.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    d.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Encode(std::u32string_view texto) {
  std::string out;
  out.reserve(texto.size());
  for (char32_t cp : texto) Append(out, cp);
  return out;
}

std::size_t Length(std::string_view texto) {
  std::size_t n = 0;
  std::size_t i = 0;
  while (i < texto.size()) {
    detail_utf8::Next(texto, i);
    ++n;
  }
  return n;
}

// Cuts between sequences and keeps the original bytes, malformed ones included: "ação" at 2 gives
// "aç", three bytes long.
std::string Truncate(std::string_view texto, std::size_t maximo) {
  std::size_t i = 0;
  std::size_t n = 0;
  while (i < texto.size() && n < maximo) {
    detail_utf8::Next(texto, i);
    ++n;
  }
  return std::string(texto.substr(0, i));
}

}  // namespace qv::data::utf8
