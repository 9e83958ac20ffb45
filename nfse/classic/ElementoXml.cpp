#include "nfse/classic/ElementoXml.h"

#include <cstdint>
#include <map>
#include <optional>

#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

namespace nfse::classic::elementoxml {

namespace {

std::string_view Local(std::string_view nome) {
  const auto p = nome.find(':');
  return p == std::string_view::npos ? nome : nome.substr(p + 1);
}

struct Achado {
  std::size_t inicio, fimAbertura, inicioFecho, fim;  // '<', after '>', '</', after the closing '>'
};

std::optional<Achado> Procura(std::string_view xml, std::string_view nome, bool soLocal) {
  for (std::size_t lt = xml.find('<'); lt != std::string_view::npos; lt = xml.find('<', lt + 1)) {
    if (lt + 1 >= xml.size()) break;
    const char c = xml[lt + 1];
    if (c == '/' || c == '?' || c == '!') continue;
    const std::size_t fimNome = xml.find_first_of(" \t\r\n/>", lt + 1);
    if (fimNome == std::string_view::npos) break;
    const std::string_view q = xml.substr(lt + 1, fimNome - lt - 1);
    if (!(soLocal ? qv::text::IguaisSemCaixa(Local(q), Local(nome)) : qv::text::IguaisSemCaixa(q, nome))) continue;
    const std::size_t gt = xml.find('>', fimNome);
    if (gt == std::string_view::npos) return std::nullopt;
    if (xml[gt - 1] == '/') return Achado{lt, gt + 1, gt + 1, gt + 1};
    // The first end tag of the same name, whatever its case.
    for (std::size_t f = xml.find("</", gt); f != std::string_view::npos; f = xml.find("</", f + 2)) {
      const std::size_t fg = xml.find('>', f);
      if (fg == std::string_view::npos) return std::nullopt;
      if (qv::text::IguaisSemCaixa(xml.substr(f + 2, fg - f - 2), q)) return Achado{lt, gt + 1, f, fg + 1};
    }
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Achado> Encontra(std::string_view xml, std::string_view nome) {
  if (auto a = Procura(xml, nome, false)) return a;
  return Procura(xml, nome, true);
}

// Hex digits alone, at least one; at most the eight an entity of this reader holds.
std::optional<std::uint32_t> Hexadecimal(std::string_view t) {
  if (t.empty() || t.size() > 8) return std::nullopt;
  std::uint32_t v = 0;
  for (const char c : t) {
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return std::nullopt;
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  return v;
}

void Utf8(unsigned long c, std::string& r) {
  if (c < 0x80) {
    r += static_cast<char>(c);
  } else if (c < 0x800) {
    r += static_cast<char>(0xC0 | (c >> 6));
    r += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    r += static_cast<char>(0xE0 | (c >> 12));
    r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    r += static_cast<char>(0xF0 | (c >> 18));
    r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::optional<std::string> Conteudo(std::string_view xml, std::string_view nome) {
  const auto a = Encontra(xml, nome);
  if (!a) return std::nullopt;
  return std::string(xml.substr(a->fimAbertura, a->inicioFecho - a->fimAbertura));
}

std::optional<std::string> ComTags(std::string_view xml, std::string_view nome) {
  const auto a = Encontra(xml, nome);
  if (!a) return std::nullopt;
  return std::string(xml.substr(a->inicio, a->fim - a->inicio));
}

std::string DecodificarEntidades(std::string_view t) {
  static const std::map<std::string, unsigned long, std::less<>> nomes = {
      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},    {"amp", '&'},
      {"aacute", 0xE1},  {"Aacute", 0xC1},  {"agrave", 0xE0},  {"Agrave", 0xC0},  {"acirc", 0xE2},
      {"Acirc", 0xC2},   {"atilde", 0xE3},  {"Atilde", 0xC3},  {"eacute", 0xE9},  {"Eacute", 0xC9},
      {"ecirc", 0xEA},   {"Ecirc", 0xCA},   {"iacute", 0xED},  {"Iacute", 0xCD},  {"oacute", 0xF3},
      {"Oacute", 0xD3},  {"ocirc", 0xF4},   {"Ocirc", 0xD4},   {"otilde", 0xF5},  {"Otilde", 0xD5},
      {"uacute", 0xFA},  {"Uacute", 0xDA},  {"uuml", 0xFC},    {"Uuml", 0xDC},    {"ccedil", 0xE7},
      {"Ccedil", 0xC7},  {"ordm", 0xBA},    {"ordf", 0xAA},    {"nbsp", 0xA0}};
  std::string r;
  r.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    const std::size_t fim = t[i] == '&' ? t.find(';', i) : std::string_view::npos;
    if (fim == std::string_view::npos || fim - i > 10 || fim == i + 1) {
      r += t[i];
      continue;
    }
    const std::string_view ent = t.substr(i + 1, fim - i - 1);
    if (const auto n = nomes.find(ent); n != nomes.end()) {
      Utf8(n->second, r);
    } else if (ent.size() > 1 && ent[0] == '#') {
      const bool hex = ent[1] == 'x' || ent[1] == 'X';
      const std::string_view digitos = ent.substr(hex ? 2 : 1);
      const auto c = hex ? Hexadecimal(digitos) : qv::text::LeDigitos<std::uint32_t>(digitos);
      // A reference to no character (past U+10FFFF, a surrogate, a sign or a blank among its digits) stays
      // as it was written: UTF-8 has no bytes for it.
      if (!c || *c > 0x10FFFF || (*c >= 0xD800 && *c <= 0xDFFF)) {
        r += t[i];
        continue;
      }
      Utf8(*c, r);
    } else {
      r += t[i];
      continue;
    }
    i = fim;
  }
  return r;
}

}  // namespace nfse::classic::elementoxml
