/*
 * Works on UTF-8 text as bytes, without a locale: changes case, strips accents, searches and
 * replaces, converts from and to the single-byte code pages, and prepares text for HTML, XML and
 * hexadecimal. Case and accents are handled for ASCII and the two-byte letters led by 0xC3; other
 * characters keep their bytes there. The functions that return a view point into their argument,
 * which must outlive the result. Nothing is shared between calls but constant tables and the
 * digest that Sha256Hex keeps.
 */
#include "platform/text/Texto.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string.h>

namespace qv::text {

namespace detail_texto {

// The Latin-1 letters U+00C0..U+00FF are "\xC3" followed by 0x80..0xBF: upper case 0x80..0x9E,
// lower case 0xA0..0xBE, 0x20 apart; 0x97 and 0xB7 are the signs of multiplication and division.
constexpr unsigned char kLatin1 = 0xC3;

// Changes the text in place, which works because both cases of these letters take the same number
// of bytes. `ascii` gets a byte below 0x80 and `segundo` the byte after 0xC3. That lead value
// cannot be a continuation byte, so in valid UTF-8 it is not mistaken for part of another
// character.
template <typename Ascii, typename Segundo>
void TrocaCaixaEm(std::string& r, Ascii ascii, Segundo segundo) {
  for (std::size_t i = 0; i < r.size(); ++i) {
    auto c = static_cast<unsigned char>(r[i]);
    if (c < 0x80) {
      r[i] = static_cast<char>(ascii(c));
    } else if (c == kLatin1 && i + 1 < r.size()) {
      auto& d = reinterpret_cast<unsigned char&>(r[i + 1]);
      d = segundo(d);
      ++i;
    }
  }
}

template <typename Ascii, typename Segundo>
std::string TrocaCaixa(std::string_view texto, Ascii ascii, Segundo segundo) {
  std::string r(texto);
  TrocaCaixaEm(r, ascii, segundo);
  return r;
}

constexpr auto kMaiusculaAscii = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 0x20 : c; };
// "ç" is C3 A7 and becomes C3 87, "Ç". 0xBF, the "ÿ", stays as it is because its capital, U+0178,
// lies outside this block.
constexpr auto kMaiusculaLatin1 = [](unsigned char d) {
  return d >= 0xA0 && d <= 0xBE && d != 0xB7 ? static_cast<unsigned char>(d - 0x20) : d;
};

// Base letters of U+00C0..U+00FF; '\0' where the character is no accented letter.
constexpr char kBase[64] = {'A', 'A', 'A', 'A', 'A', 'A', 0,   'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',
                            0,   'N', 'O', 'O', 'O', 'O', 'O', 0,   0,   'U', 'U', 'U', 'U', 'Y', 0,   0,
                            'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',
                            0,   'n', 'o', 'o', 'o', 'o', 'o', 0,   0,   'u', 'u', 'u', 'u', 'y', 0,   'y'};

// Control characters count as blanks too. The cast matters where char is signed: bytes from 0x80
// up would be negative, pass for blanks, and Apara would eat accented letters at the ends.
bool Branco(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace detail_texto

std::string Maiusculas(std::string_view texto) {
  return detail_texto::TrocaCaixa(texto, detail_texto::kMaiusculaAscii, detail_texto::kMaiusculaLatin1);
}

// Writes into the caller's string, so a loop that passes the same one can reuse its memory.
void Maiusculas(std::string_view texto, std::string& destino) {
  destino.assign(texto);
  detail_texto::TrocaCaixaEm(destino, detail_texto::kMaiusculaAscii, detail_texto::kMaiusculaLatin1);
}

// 0x9F, the "ß", has no capital in this block and is left alone.
std::string Minusculas(std::string_view texto) {
  return detail_texto::TrocaCaixa(
      texto, [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 0x20 : c; },
      [](unsigned char d) { return d >= 0x80 && d <= 0x9E && d != 0x97 ? static_cast<unsigned char>(d + 0x20) : d; });
}

// Folds ASCII letters only; accented ones must match byte for byte. The sizes are compared first
// because std::equal reads as many characters of b as a has.
bool IguaisSemCaixa(std::string_view a, std::string_view b) {
  auto baixa = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return baixa(x) == baixa(y); });
}

// Folds exactly as IguaisSemCaixa does, so names equal there share one key. Minusculas would not
// serve for this: it lowers accented letters as well.
std::string ChaveSemCaixa(std::string_view nome) {
  std::string k(nome);
  for (char& c : k)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
  return k;
}

bool ContemSemCaixa(std::string_view texto, std::string_view procurado) {
  if (procurado.empty()) return true;
  if (procurado.size() > texto.size()) return false;
  // Documents of tens of kilobytes are searched this way: only the places where the first
  // character occurs (in either case) are compared.
  const char c = procurado.front();
  const bool letra = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  // Flipping this bit changes case for letters only; on '<' (0x3C) it would give the control
  // character 0x1C.
  const char outro = letra ? static_cast<char>(c ^ 0x20) : c;
  // The last place where the searched text still fits; the size test above keeps the subtraction
  // from wrapping.
  const std::size_t ultimo = texto.size() - procurado.size();
  // The second character is looked at before the whole comparison: in markup the first ("<")
  // occurs everywhere.
  const auto baixa = [](char x) { return x >= 'A' && x <= 'Z' ? static_cast<char>(x + 0x20) : x; };
  const char segundo = procurado.size() > 1 ? baixa(procurado[1]) : '\0';
  for (std::size_t p = 0; p <= ultimo; ++p) {
    if (!letra) {
      // For a character without case, find jumps straight to its next occurrence. One past
      // `ultimo` leaves no room for the whole text, so the search ends.
      p = texto.find(c, p);
      if (p == std::string_view::npos || p > ultimo) return false;
    } else if (texto[p] != c && texto[p] != outro) {
      continue;
    }
    // p + 1 is inside the text, since p is at most `ultimo` and the searched text has two
    // characters or more.
    if (procurado.size() > 1 && baixa(texto[p + 1]) != segundo) continue;
    if (IguaisSemCaixa(texto.substr(p, procurado.size()), procurado)) return true;
  }
  return false;
}

std::string_view Apara(std::string_view texto) {
  while (!texto.empty() && detail_texto::Branco(texto.front())) texto.remove_prefix(1);
  while (!texto.empty() && detail_texto::Branco(texto.back())) texto.remove_suffix(1);
  return texto;
}

std::string SoDigitos(std::string_view texto) {
  std::string r;
  for (char c : texto)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

std::size_t Procura(std::string_view texto, std::string_view procurado, std::size_t de) {
  // Guards the subtractions below. A start equal to the size is allowed, and an empty searched
  // text is found there.
  if (de > texto.size()) return std::string_view::npos;
  if (procurado.empty()) return de;
  if (procurado.size() > texto.size() - de) return std::string_view::npos;
  // memmem goes by lengths, so a zero byte does not end the search. The result counts from the
  // start of the text, not from `de`.
  const void* achado = memmem(texto.data() + de, texto.size() - de, procurado.data(), procurado.size());
  return achado ? static_cast<std::size_t>(static_cast<const char*>(achado) - texto.data()) : std::string_view::npos;
}

std::size_t ProcuraUltima(std::string_view texto, std::string_view procurado) {
  if (procurado.empty()) return texto.size();
  std::size_t ultima = std::string_view::npos;
  // Moves on by one byte, not past the match, so overlapping occurrences count: "aa" in "aaa" is
  // last found at 1.
  for (std::size_t p = Procura(texto, procurado); p != std::string_view::npos; p = Procura(texto, procurado, p + 1))
    ultima = p;
  return ultima;
}

void TrocaTodos(std::string& texto, std::string_view de, std::string_view para) {
  // An empty text would be found at every position without the search ever moving forward.
  if (de.empty()) return;
  std::size_t p = Procura(texto, de);
  if (p == std::string::npos) return;
  // Built anew, so that a text with many occurrences is not shifted once per occurrence.
  std::string r;
  r.reserve(texto.size());
  std::size_t inicio = 0;
  // The search goes on after each match in the untouched original, so what `para` brings in is not
  // searched: replacing "a" with "aa" ends. `de` and `para` may even be views into `texto`, which
  // is assigned only after their last use.
  for (; p != std::string::npos; p = Procura(texto, de, inicio)) {
    r.append(texto, inicio, p - inicio);
    r.append(para);
    inicio = p + de.size();
  }
  r.append(texto, inicio, std::string::npos);
  texto = std::move(r);
}

// Bytes from 0x80 up pass, so accented names survive. Leading dots go after the replacement:
// "../a" becomes ".._a" and then "_a". A text of dots alone comes out empty, which the caller must
// expect.
std::string NomeArquivoSeguro(std::string_view texto) {
  std::string nome;
  for (unsigned char c : texto)
    nome += (c < 0x20 || std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
                ? '_'
                : static_cast<char>(c);
  while (!nome.empty() && nome.front() == '.') nome.erase(nome.begin());
  return nome;
}

bool TodosDigitos(std::string_view texto) {
  // An empty text has to be refused apart, because all_of is true for no elements.
  return !texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string RetirarAcentos(std::string_view texto) {
  std::string r;
  r.reserve(texto.size());
  // Texts are mostly ASCII: what stands between accented letters is copied in runs.
  std::size_t i = 0;
  while (i < texto.size()) {
    const std::size_t j = texto.find(static_cast<char>(detail_texto::kLatin1), i);
    // No lead byte is left, or it is the very last byte with nothing to pair with: the rest is
    // copied as it is.
    if (j == std::string_view::npos || j + 1 >= texto.size()) {
      r.append(texto.substr(i));
      break;
    }
    const auto d = static_cast<unsigned char>(texto[j + 1]);
    if (d >= 0x80 && d <= 0xBF && detail_texto::kBase[d - 0x80]) {
      r.append(texto.substr(i, j - i));
      r += detail_texto::kBase[d - 0x80];
      i = j + 2;
    } else {
      // Only the lead byte is copied here; the byte after it opens the next run. A sign such as
      // "×" thus passes whole, in two pieces.
      r.append(texto.substr(i, j + 1 - i));
      i = j + 1;
    }
  }
  return r;
}

std::string RetirarAcentos(std::string_view texto, bool soAsciiImprimivel) {
  // Accents come off first, so "ç" ends as "c"; the pass below would otherwise make a blank of it.
  // A character without a base letter, such as "€", becomes one blank.
  std::string base = RetirarAcentos(texto);
  if (!soAsciiImprimivel) return base;
  std::string r;
  r.reserve(base.size());
  for (std::size_t i = 0; i < base.size(); ++i) {
    const auto c = static_cast<unsigned char>(base[i]);
    if (c >= 0x80) {
      // One blank for the whole character: its continuation bytes go with it.
      while (i + 1 < base.size() && (static_cast<unsigned char>(base[i + 1]) & 0xC0) == 0x80) ++i;
      r += ' ';
    } else {
      // Backspace, LF and CR are kept, but a tab becomes a blank.
      r += (c >= 0x20 && c < 0x7F) || c == 8 || c == 10 || c == 13 ? static_cast<char>(c) : ' ';
    }
  }
  return r;
}

std::string Latin1ParaUtf8(std::string_view texto) {
  std::string r;
  r.reserve(texto.size());
  // Documents are mostly ASCII, which passes as it is: it is copied in runs, not byte by byte.
  while (!texto.empty()) {
    const auto ascii =
        std::find_if(texto.begin(), texto.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    r.append(texto.begin(), ascii);
    texto.remove_prefix(static_cast<std::size_t>(ascii - texto.begin()));
    if (texto.empty()) break;
    const auto c = static_cast<unsigned char>(texto.front());
    texto.remove_prefix(1);
    // The two high bits go into the lead byte and the six low ones into the second: 0xE9 gives C3
    // A9, "é". Bytes 0x80 to 0x9F become control characters here, where Windows1252ParaUtf8 looks
    // them up in its table.
    r += static_cast<char>(0xC0 | (c >> 6));
    r += static_cast<char>(0x80 | (c & 0x3F));
  }
  return r;
}

namespace detail_texto {

// Windows-1252 code points for 0x80..0x9F; the rest of the byte range is Latin-1.
constexpr char32_t kCp1252[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Three bytes are enough for its caller, whose code points come from a single byte or from kCp1252
// and stay below 0x10000: U+20AC gives E2 82 AC.
void AnexaUtf8(std::string& r, char32_t cp) {
  if (cp < 0x80) {
    r += static_cast<char>(cp);
  } else if (cp < 0x800) {
    r += static_cast<char>(0xC0 | (cp >> 6));
    r += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    r += static_cast<char>(0xE0 | (cp >> 12));
    r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The byte of a code point in Windows-1252; 0 when the code page lacks it.
unsigned char ByteCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (int i = 0; i < 32; ++i)
    if (kCp1252[i] == cp && cp != 0xFFFD) return static_cast<unsigned char>(0x80 + i);
  return 0;
}

}  // namespace detail_texto

std::string Windows1252ParaUtf8(std::string_view texto) {
  std::string r;
  r.reserve(texto.size());
  for (char c : texto) {
    const auto b = static_cast<unsigned char>(c);
    // A byte may grow to three, so the reserve above is only a first size. An unassigned byte
    // becomes U+FFFD and cannot be turned back.
    detail_texto::AnexaUtf8(r, b >= 0x80 && b <= 0x9F ? detail_texto::kCp1252[b - 0x80] : b);
  }
  return r;
}

std::string Utf8ParaWindows1252(std::string_view texto, char substituto) {
  std::string r;
  r.reserve(texto.size());
  std::size_t i = 0;
  while (i < texto.size()) {
    // ASCII passes as it is, copied in runs.
    const std::size_t ascii = static_cast<std::size_t>(
        std::find_if(texto.begin() + static_cast<std::ptrdiff_t>(i), texto.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) -
        texto.begin());
    r.append(texto.substr(i, ascii - i));
    i = ascii;
    if (i >= texto.size()) break;
    const auto b = static_cast<unsigned char>(texto[i]);
    // How many continuation bytes the lead byte announces. -1 marks a byte that cannot open a
    // character: a stray continuation byte, C0, C1, or F8 and above.
    const int n = b >= 0xF8 ? -1 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 ? 1 : -1;
    char32_t cp = n == 3 ? (b & 0x07) : n == 2 ? (b & 0x0F) : (b & 0x1F);
    // A broken sequence stands for one character: the lead byte and the continuation bytes read.
    bool ok = n > 0;
    std::size_t usados = 1;
    for (int k = 1; ok && k <= n; ++k) {
      const std::size_t j = i + static_cast<std::size_t>(k);
      // Past the end a zero is read, which is no continuation byte, so a sequence cut off by the
      // end of the text counts as broken.
      const auto c = j < texto.size() ? static_cast<unsigned char>(texto[j]) : 0;
      if ((c & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
      ++usados;
    }
    const unsigned char byte = ok ? detail_texto::ByteCp1252(cp) : 0;
    // One character in gives one byte out, either its own or the substitute. TTXTClass counts on
    // this when it measures widths in characters. "€" (E2 82 AC) is U+20AC and gives 0x80.
    r += byte ? static_cast<char>(byte) : substituto;
    // The byte that broke a sequence is not among those used and is read again: E2 followed by "a"
    // gives the substitute and then "a".
    i += usados;
  }
  return r;
}

// True when the text would have the same bytes in both code pages, which differ only from 0x80 to
// 0x9F. "é" passes and "€" does not; control characters other than tab, LF and CR are refused as
// well.
bool ComumLatin1Windows1252(std::string_view texto) {
  if (!Utf8Valido(texto)) return false;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const auto b = static_cast<unsigned char>(texto[i]);
    if (b < 0x80) {
      if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') return false;
      if (b == 0x7F) return false;
      continue;
    }
    // Two bytes C2 A0 to C3 BF are U+00A0 to U+00FF; every other sequence lies outside.
    if (i + 1 >= texto.size()) return false;
    const auto c = static_cast<unsigned char>(texto[i + 1]);
    if (!((b == 0xC2 && c >= 0xA0) || b == 0xC3)) return false;
    ++i;
  }
  return true;
}

std::string Sha256Hex(std::string_view dados) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  // Fetched once: the server digests the credentials of every request, and a digest named on each
  // call is looked up among the providers each time.
  static EVP_MD* const buscado = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  // The fetched digest is kept for the life of the process and never freed; if the fetch failed,
  // the built-in one serves. The 32 bytes come out as 64 hexadecimal digits.
  if (EVP_Digest(dados.data(), dados.size(), md, &n, buscado ? buscado : EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("Falha ao calcular o resumo SHA-256");
  return Hex(std::string_view(reinterpret_cast<const char*>(md), n));
}

bool Utf8Valido(std::string_view texto) {
  std::size_t i = 0;
  while (i < texto.size()) {
    const auto c = static_cast<unsigned char>(texto[i]);
    const int n = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (n < 0) return false;
    // The mask keeps the lead byte's own bits: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes.
    std::uint32_t cp = n == 0 ? c : c & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
      if (i + static_cast<std::size_t>(k) >= texto.size()) return false;
      const auto d = static_cast<unsigned char>(texto[i + static_cast<std::size_t>(k)]);
      if ((d & 0xC0) != 0x80) return false;
      cp = cp << 6 | (d & 0x3F);
    }
    // Refuses a code point written in more bytes than it needs (C0 80 decodes to 0, below 0x80),
    // one above U+10FFFF, and the surrogates.
    if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += static_cast<std::size_t>(n) + 1;
  }
  return true;
}

// Each character is replaced once, in a single pass, so the "&" of a new entity is not escaped
// again. The apostrophe passes as it is, which suits attribute values in double quotes.
std::string EscapaHtml(std::string_view texto) {
  std::string out;
  out.reserve(texto.size());
  for (char c : texto) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Hex(std::string_view bytes, bool maiusculas) {
  const char* d = maiusculas ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string r;
  r.reserve(bytes.size() * 2);
  // Read as unsigned, because a negative byte shifted right would index before the digits.
  for (unsigned char c : bytes) {
    r += d[c >> 4];
    r += d[c & 0xF];
  }
  return r;
}

std::string_view SemBom(std::string_view texto) {
  if (texto.starts_with("\xEF\xBB\xBF")) texto.remove_prefix(3);
  return texto;
}

std::string_view CorpoXml(std::string_view xml) {
  xml = SemBom(xml);
  const auto p = xml.find_first_not_of(" \r\n\t");
  // compare shortens its range at the end of the text, so a short one is merely unequal, but it
  // throws for npos, hence the test before it.
  if (p != std::string_view::npos && xml.compare(p, 5, "<?xml") == 0) {
    const auto f = xml.find("?>", p);
    // What stood before the declaration goes with it, while blanks after it stay. A declaration
    // that is never closed leaves the text whole, apart from its BOM.
    if (f != std::string_view::npos) xml.remove_prefix(f + 2);
  }
  return xml;
}

std::string SemDeclaracaoXml(std::string_view xml) { return std::string(CorpoXml(xml)); }

// Any declaration already there is taken off first, so the result does not carry two.
std::string ComDeclaracaoXml(std::string_view xml) { return std::string(kDeclaracaoXml) + SemDeclaracaoXml(xml); }

bool DeclaraUtf8(std::string_view xml) {
  // Looks at the first 50 bytes only, in lower case, so "UTF-8" matches too. The name must come
  // after "encoding"; a declaration that states no encoding answers false.
  const std::string inicio = Minusculas(xml.substr(0, 50));
  const auto p = inicio.find("encoding");
  return p != std::string::npos && inicio.find("utf-8", p) != std::string::npos;
}

}  // namespace qv::text
