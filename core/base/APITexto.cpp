/*
 * Masks and unmasks text, pads it, strips accents and symbols, escapes control characters and
 * turns identifiers into captions. Methods that count or replace characters outside ASCII decode
 * UTF-8 to code points first and encode at the end, so an accented letter counts as one. The
 * others work on bytes and single out ASCII ones, which leaves multi-byte characters whole. The
 * methods keep no state between calls.
 */
#include "core/base/API.h"

#include <algorithm>
#include <cstdio>

#include "platform/data/Utf8.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

namespace qv::core {

namespace utf8 = qv::data::utf8;

namespace detail_apitexto {

bool Digito(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace detail_apitexto

// Only outer blanks are trimmed; blanks between the remaining characters stay.
std::string API::RemoveMascara(std::string_view texto) {
  std::string out;
  for (char c : texto)
    if (c != '(' && c != ')' && c != '-' && c != '.' && c != '/' && c != '\\' && c != '_') out += c;
  return std::string(qv::text::Apara(out));
}

// Walks the mask, where "9" takes one input character and anything else is a literal:
// "12345678901" under "999.999.999-99" gives "123.456.789-01". Input left over once the mask ends
// is dropped.
std::string API::Mascara(std::string_view texto, std::string_view mascara) {
  // The twelve places of a CNPJ's base take letters as well (CNPJs issued since July 2026).
  const bool cnpj = mascara == "99.999.999/9999-99";
  const std::u32string t = utf8::Decode(texto);
  const std::u32string m = utf8::Decode(mascara);
  std::u32string out;
  std::size_t i = 0, lugar = 0;
  for (std::size_t k = 0; k < m.size(); ++k) {
    if (m[k] == U'9') {
      // lugar counts the places of the CNPJ mask; after the twelfth, the two check places take
      // digits only.
      const bool letras = cnpj && lugar++ < 12;
      auto cabe = [&](char32_t c) {
        if (detail_apitexto::Digito(c)) return true;
        // The ASCII test must come first, since the cast to char would cut a larger code point
        // into some unrelated character.
        return letras && c < 0x80 && qv::text::CaractereCNPJ(static_cast<char>(c >= U'a' && c <= U'z' ? c - 32 : c));
      };
      while (i < t.size() && !cabe(t[i])) ++i;  // what cannot stand where a digit is due is dropped
      if (i >= t.size()) break;
      const char32_t c = t[i++];
      out += c >= U'a' && c <= U'z' ? c - 32 : c;
    } else {
      // A literal is written only while input remains, so "123" under a longer mask does not gain
      // a trailing dot.
      if (i >= t.size()) break;
      out += m[k];
      if (t[i] == m[k]) ++i;  // the literal typed by the user is not repeated
    }
  }
  return utf8::Encode(out);
}

// The patterns check shape, not value: 99/99/9999 fits the date one. A type without a pattern
// gives empty text.
std::string API::GetMascara(TFieldType tipo) {
  switch (tipo) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint: return R"(-?\d+)";
    case ftFloat:
    case ftCurrency: return R"(-?\d+([.,]\d+)?)";
    case ftDate: return R"(\d{2}/\d{2}/\d{4})";
    case ftTime: return R"(\d{2}:\d{2}(:\d{2})?)";
    case ftDateTime:
    case ftTimeStamp: return R"(\d{2}/\d{2}/\d{4}( \d{2}:\d{2}(:\d{2})?)?)";
    default: return {};
  }
}

std::string API::strzero(std::string_view cstr, int nt) {
  const std::u32string t = utf8::Decode(qv::text::Apara(cstr));
  if (nt <= 0) return {};
  const auto n = static_cast<std::size_t>(nt);
  // Too long a text loses its start: "12345" to 3 places gives "345", and "7" gives "007".
  if (t.size() >= n) return utf8::Encode(t.substr(t.size() - n));
  return std::string(n - t.size(), '0') + utf8::Encode(t);
}

std::string API::strzerod(std::string_view cstr, int nt) {
  const std::u32string t = utf8::Decode(qv::text::Apara(cstr));
  if (nt <= 0) return {};
  const auto n = static_cast<std::size_t>(nt);
  // The mirror of strzero, keeping the start and filling on the right: "12345" to 3 places gives
  // "123", and "7" gives "700".
  if (t.size() >= n) return utf8::Encode(t.substr(0, n));
  return utf8::Encode(t) + std::string(n - t.size(), '0');
}

std::string API::RemoveCaracter(std::string_view texto, std::string_view caracter) {
  std::string out(texto);
  // An empty search text is found at position 0 each time and erases nothing, so without this test
  // the loop would not end. The search restarts from the beginning, so matches formed by a removal
  // go too: "aabb" without "ab" becomes empty.
  if (!caracter.empty()) {
    std::size_t p;
    while ((p = out.find(caracter)) != std::string::npos) out.erase(p, caracter.size());
  }
  return std::string(qv::text::Apara(out));
}

std::string API::TrocaCaracterEspecial(std::string_view texto) {
  // de and para are paired by position; a letter added to one needs its partner at the same index
  // in the other.
  static const std::u32string de = U"áàãâäéèëêíìîóòöõôúùüûçñÁÀÃÂÄÉÈËÊÍÌÓÒÖÕÔÚÙÜÛÇÑ";
  static const std::u32string para = U"aaaaaeeeeiiiooooouuuucnAAAAAEEEEIIOOOOOUUUUCN";
  static const std::u32string remover = U"<>!@#$%¨&*()_+={}[]?;:,|*\"~^´`¨æÆø£Øƒªº°¿®½¼ßµþýÝ";
  std::u32string t = utf8::Decode(texto);
  for (char32_t& c : t) {
    const auto p = de.find(c);
    if (p != std::u32string::npos) c = para[p];
  }
  std::u32string out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // Two quotes in a row are dropped together, while a single one stays: "d'água" gives "d'agua".
    if (t[i] == U'\'' && i + 1 < t.size() && t[i + 1] == U'\'') {
      ++i;
      continue;
    }
    if (remover.find(t[i]) != std::u32string::npos) continue;
    out += t[i];
  }
  return utf8::Encode(out);
}

// The empty text counts as a number here.
bool API::SomenteNumero(std::string_view texto) { return texto.empty() || qv::text::TodosDigitos(texto); }

// The match is exact, including case and blanks.
bool API::StrInArray(std::string_view texto, const std::vector<std::string>& lista) {
  return std::find(lista.begin(), lista.end(), texto) != lista.end();
}

std::string API::StrStringToEscaped(std::string_view texto) {
  std::string out;
  for (char c : texto) {
    switch (c) {
      case '\b': out += "\\b"; break;
      case '\a': out += "\\a"; break;
      case '\r': out += "\\r"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\v': out += "\\v"; break;
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      default:
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative, pass
        // as below 0x20 and be escaped.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out;
}

// Undoes StrStringToEscaped, reading each escape once from left to right so that an escaped
// backslash does not start another sequence.
std::string API::StrEscapedToString(std::string_view texto) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept.
    if (texto[i] != '\\' || i + 1 >= texto.size()) {
      out += texto[i];
      continue;
    }
    const char c = texto[++i];
    switch (c) {
      case 'b': out += '\b'; break;
      case 'a': out += '\a'; break;
      case 'r': out += '\r'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'v': out += '\v'; break;
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'x':
        // Exactly two hex digits are needed: "\x41" gives "A", while "\x4" at the end of the text
        // falls through and stays as written.
        if (i + 2 < texto.size() && hex(texto[i + 1]) >= 0 && hex(texto[i + 2]) >= 0) {
          out += static_cast<char>(hex(texto[i + 1]) * 16 + hex(texto[i + 2]));
          i += 2;
          break;
        }
        [[fallthrough]];
      default:
        // An unknown sequence is kept as written.
        out += '\\';
        out += c;
    }
  }
  return out;
}

// Drops the leading lower-case prefix, then puts a blank before each capital or digit:
// "edtNomeCliente" gives "NOME CLIENTE". An identifier wholly in lower case gives empty text.
std::string API::TrataStringConcatenadaCamelFormat(std::string_view identificador) {
  std::size_t i = 0;
  while (i < identificador.size() && identificador[i] >= 'a' && identificador[i] <= 'z') ++i;
  std::string out;
  for (; i < identificador.size(); ++i) {
    char c = identificador[i];
    const bool maiuscula = c >= 'A' && c <= 'Z';
    const bool digito = c >= '0' && c <= '9';
    if ((maiuscula || digito) && !out.empty()) out += ' ';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    out += c;
  }
  return std::string(qv::text::Apara(out));
}

}  // namespace qv::core
