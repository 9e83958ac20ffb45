#include "nfse/classic/ElementoXml.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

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

// A start tag read whole: its name, its attributes (a quoted value may hold '>') and where it ends.
struct Abertura {
  std::string_view nome;
  std::vector<std::pair<std::string_view, std::string_view>> atributos;
  std::size_t fimNome = 0, fim = 0;  // after the name, after the '>'
  bool fechada = false;              // "<a/>"
};

std::optional<Abertura> LeAbertura(std::string_view xml, std::size_t lt) {
  Abertura a;
  a.fimNome = xml.find_first_of(" \t\r\n/>", lt + 1);
  if (a.fimNome == std::string_view::npos) return std::nullopt;
  a.nome = xml.substr(lt + 1, a.fimNome - lt - 1);
  std::size_t i = a.fimNome;
  while (i < xml.size()) {
    const char c = xml[i];
    if (c == '>') {
      a.fechada = xml[i - 1] == '/';
      a.fim = i + 1;
      return a;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/') {
      ++i;
      continue;
    }
    const std::size_t igual = xml.find('=', i);
    if (igual == std::string_view::npos) return std::nullopt;
    const std::string_view nome = qv::text::Apara(xml.substr(i, igual - i));
    const std::size_t aspa = xml.find_first_of("\"'", igual + 1);
    if (aspa == std::string_view::npos) return std::nullopt;
    const std::size_t fecho = xml.find(xml[aspa], aspa + 1);
    if (fecho == std::string_view::npos) return std::nullopt;
    a.atributos.emplace_back(nome, xml.substr(aspa + 1, fecho - aspa - 1));
    i = fecho + 1;
  }
  return std::nullopt;
}

std::string_view Prefixo(std::string_view nome) {
  const auto p = nome.find(':');
  return p == std::string_view::npos ? std::string_view() : nome.substr(0, p);
}

// The prefix a namespace declaration binds ("" for the default namespace); nullopt when it is none.
std::optional<std::string_view> Declara(std::string_view atributo) {
  if (atributo == "xmlns") return std::string_view();
  if (atributo.starts_with("xmlns:")) return atributo.substr(6);
  return std::nullopt;
}

// Where the markup that is no element ends: a comment, a CDATA section, a processing instruction, a
// declaration; npos where the text is no such markup.
std::size_t FimDeOutraMarcacao(std::string_view xml, std::size_t lt) {
  const std::string_view resto = xml.substr(lt);
  auto apos = [&](std::string_view fecho) {
    const auto f = xml.find(fecho, lt);
    return f == std::string_view::npos ? xml.size() : f + fecho.size();
  };
  if (resto.starts_with("<!--")) return apos("-->");
  if (resto.starts_with("<![CDATA[")) return apos("]]>");
  if (resto.starts_with("<?")) return apos("?>");
  if (resto.starts_with("<!")) return apos(">");
  return std::string_view::npos;
}

using Declaracoes = std::map<std::string, std::string, std::less<>>;  // prefix ("" the default) -> URI

// The namespace declarations in scope at a position of the text: those of the elements open there.
Declaracoes EmEscopo(std::string_view xml, std::size_t ate) {
  std::vector<std::vector<std::pair<std::string_view, std::string_view>>> abertos;
  for (std::size_t lt = xml.find('<'); lt != std::string_view::npos && lt < ate; lt = xml.find('<', lt)) {
    if (const std::size_t f = FimDeOutraMarcacao(xml, lt); f != std::string_view::npos) {
      lt = f;
      continue;
    }
    if (lt + 1 < xml.size() && xml[lt + 1] == '/') {
      if (!abertos.empty()) abertos.pop_back();
      lt += 2;
      continue;
    }
    const auto a = LeAbertura(xml, lt);
    if (!a) break;
    lt = a->fim;
    if (a->fechada) continue;
    auto& d = abertos.emplace_back();
    for (const auto& [nome, valor] : a->atributos)
      if (const auto p = Declara(nome)) d.emplace_back(*p, valor);
  }
  Declaracoes r;
  for (const auto& d : abertos)
    for (const auto& [p, uri] : d) r.insert_or_assign(std::string(p), std::string(uri));
  return r;
}

// The prefixes a start tag uses: its own, its attributes' and those of the types it names by xsi:type.
void Usados(const Abertura& a, std::set<std::string, std::less<>>& usados) {
  usados.emplace(Prefixo(a.nome));
  for (const auto& [nome, valor] : a.atributos) {
    if (Declara(nome)) continue;
    const std::string_view p = Prefixo(nome);
    if (p.empty()) continue;  // an attribute without prefix is in no namespace
    usados.emplace(p);
    if (Local(nome) == "type" && valor.find(':') != std::string_view::npos) usados.emplace(Prefixo(valor));
  }
}

// The fragment with the declarations of its surroundings that it uses put on each of its top elements, so
// that each is a document by itself: a file saved or a note kept is read by any namespace-aware reader.
std::string Autonomo(std::string_view fragmento, const Declaracoes& escopo) {
  if (escopo.empty()) return std::string(fragmento);
  std::string r;
  r.reserve(fragmento.size());
  std::size_t copiado = 0, insercao = 0, profundidade = 0;
  Declaracoes proprias;
  std::set<std::string, std::less<>> usados;
  auto conclui = [&] {
    std::string d;
    for (const auto& u : usados) {
      if (u == "xml" || proprias.contains(u)) continue;
      const auto e = escopo.find(u);
      if (e == escopo.end() || e->second.empty()) continue;
      d += (u.empty() ? std::string(" xmlns=\"") : " xmlns:" + u + "=\"") + e->second + "\"";
    }
    r.append(fragmento.substr(copiado, insercao - copiado)).append(d);
    copiado = insercao;
  };
  for (std::size_t lt = fragmento.find('<'); lt != std::string_view::npos; lt = fragmento.find('<', lt)) {
    if (const std::size_t f = FimDeOutraMarcacao(fragmento, lt); f != std::string_view::npos) {
      lt = f;
      continue;
    }
    if (lt + 1 < fragmento.size() && fragmento[lt + 1] == '/') {
      if (profundidade > 0 && --profundidade == 0) conclui();
      lt += 2;
      continue;
    }
    const auto a = LeAbertura(fragmento, lt);
    if (!a) break;
    if (profundidade == 0) {
      insercao = a->fimNome;
      proprias.clear();
      usados.clear();
      for (const auto& [nome, valor] : a->atributos)
        if (const auto p = Declara(nome)) proprias.emplace(*p, valor);
    }
    Usados(*a, usados);
    lt = a->fim;
    if (!a->fechada)
      ++profundidade;
    else if (profundidade == 0)
      conclui();
  }
  if (profundidade > 0) conclui();  // an element left open still takes what it uses
  r.append(fragmento.substr(copiado));
  return r;
}

// Only a text that declares a namespace before the cut has any to carry.
bool DeclaraAntes(std::string_view xml, std::size_t ate) {
  return xml.substr(0, ate).find("xmlns") != std::string_view::npos;
}

}  // namespace

std::optional<std::string> Conteudo(std::string_view xml, std::string_view nome) {
  const auto a = Encontra(xml, nome);
  if (!a) return std::nullopt;
  const std::string_view c = xml.substr(a->fimAbertura, a->inicioFecho - a->fimAbertura);
  if (!DeclaraAntes(xml, a->fimAbertura)) return std::string(c);
  return Autonomo(c, EmEscopo(xml, a->fimAbertura));
}

std::optional<std::string> ComTags(std::string_view xml, std::string_view nome) {
  const auto a = Encontra(xml, nome);
  if (!a) return std::nullopt;
  const std::string_view c = xml.substr(a->inicio, a->fim - a->inicio);
  if (!DeclaraAntes(xml, a->inicio)) return std::string(c);
  return Autonomo(c, EmEscopo(xml, a->inicio));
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
