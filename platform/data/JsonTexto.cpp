/*
 * Builds quoted JSON literals by decoding the UTF-8 into code points and escaping them one at a
 * time. Both forms try EscapeComum first and write only what it declines. Malformed input does not
 * fail: Decode turns it into U+FFFD, which is then written like any other character.
 */
#include "platform/data/JsonTexto.h"

#include <cstdio>

#include "platform/data/Utf8.h"

namespace qv::data {

namespace {

// Takes one UTF-16 unit, at most 0xFFFF: six characters and the terminator fit in the buffer.
void Unidade(std::string& out, unsigned u) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\u%04X", u);
  out += hex;
}

// The escapes both forms share; false for a character the caller writes itself.
bool EscapeComum(std::string& out, char32_t cp) {
  switch (cp) {
    case U'"': out += "\\\""; return true;
    case U'\\': out += "\\\\"; return true;
    case U'\b': out += "\\b"; return true;
    case U'\t': out += "\\t"; return true;
    case U'\n': out += "\\n"; return true;
    case U'\f': out += "\\f"; return true;
    case U'\r': out += "\\r"; return true;
    default:
      if (cp < 0x20) {
        Unidade(out, static_cast<unsigned>(cp));
        return true;
      }
      return false;
  }
}

}  // namespace

std::string TextoJsonAscii(std::string_view utf8) {
  std::string out = "\"";
  for (const char32_t cp : utf8::Decode(utf8)) {
    if (EscapeComum(out, cp)) continue;
    if (cp == U'/') {
      out += "\\/";
    } else if (cp <= 127) {
      out += static_cast<char>(cp);
    } else if (cp > 0xFFFF) {
      const char32_t v = cp - 0x10000;
      Unidade(out, 0xD800 + static_cast<unsigned>(v >> 10));
      Unidade(out, 0xDC00 + static_cast<unsigned>(v & 0x3FF));
    } else {
      Unidade(out, static_cast<unsigned>(cp));
    }
  }
  return out + "\"";
}

std::string TextoJsonLegivel(std::string_view utf8) {
  std::string out = "\"";
  for (const char32_t cp : utf8::Decode(utf8))
    if (!EscapeComum(out, cp)) utf8::Append(out, cp);
  return out + "\"";
}

}  // namespace qv::data
