/*
 * Converts bytes to Base64 text and back without keeping any state between calls. Encode turns
 * each three bytes into four characters and can break the output into lines. Both public decoders
 * share one loop, DecodeValores, and differ only in whether a fault it meets rejects the whole
 * text or is passed over.
 */
#include "platform/data/Base64.h"

namespace qv::data::base64 {

namespace detail_base64 {

constexpr char kAlfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Valor(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Each character adds six bits to `acc`, and a byte leaves as soon as eight are waiting. For
// "TWFu", T and W give 12 bits: 'M' goes out and 4 bits stay for the next character. Bits already
// written are shifted off the top of the unsigned accumulator, which is harmless.
std::string DecodeValores(std::string_view texto, bool estrito, bool& ok) {
  std::string out;
  unsigned int acc = 0;
  int bits = 0;
  bool fim = false;
  ok = true;
  for (char c : texto) {
    if (c == '=') {
      fim = true;
      continue;
    }
    const int v = Valor(c);
    if (v < 0) {
      if (estrito && !(c == '\r' || c == '\n' || c == ' ' || c == '\t')) ok = false;
      continue;
    }
    if (fim && estrito) ok = false;
    acc = (acc << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  // Two or four bits left over are the normal end of a text carrying one or two final bytes. Six
  // mean a lone last character, as in "TWFuT", which cannot form a byte.
  if (estrito && bits >= 6) ok = false;
  return out;
}

}  // namespace detail_base64

std::string Encode(std::string_view bytes, int largura) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4 + 8);
  int coluna = 0;
  auto put = [&](char c) {
    // The break is written before the next character rather than after a full line, so the output
    // never ends in CR LF.
    if (largura > 0 && coluna == largura) {
      out += "\r\n";
      coluna = 0;
    }
    out.push_back(c);
    ++coluna;
  };
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    put(detail_base64::kAlfabeto[(n >> 18) & 63]);
    put(detail_base64::kAlfabeto[(n >> 12) & 63]);
    put(detail_base64::kAlfabeto[(n >> 6) & 63]);
    put(detail_base64::kAlfabeto[n & 63]);
  }
  const std::size_t resto = bytes.size() - i;
  if (resto > 0) {
    // One remaining byte gives two characters and "==", so "M" becomes "TQ=="; two remaining bytes
    // give three characters and one "=".
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (resto == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    put(detail_base64::kAlfabeto[(n >> 18) & 63]);
    put(detail_base64::kAlfabeto[(n >> 12) & 63]);
    put(resto == 2 ? detail_base64::kAlfabeto[(n >> 6) & 63] : '=');
    put('=');
  }
  return out;
}

std::optional<std::string> Decode(std::string_view texto) {
  bool ok = true;
  std::string out = detail_base64::DecodeValores(texto, true, ok);
  if (!ok) return std::nullopt;
  return out;
}

std::string DecodeLenient(std::string_view texto) {
  bool ok = true;
  return detail_base64::DecodeValores(texto, false, ok);
}

}  // namespace qv::data::base64
