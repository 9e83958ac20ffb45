#include "platform/text/MascaraNumero.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace qv::text {

namespace mascara_detail {

// Splits at ";" outside quoted literals.
std::vector<std::string> Sections(const std::string& mask) {
  std::vector<std::string> out(1);
  char quote = 0;
  for (char c : mask) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      out.emplace_back();
      continue;
    }
    out.back() += c;
  }
  return out;
}

// Literal text around the digits: quotes dropped, "$" as the currency symbol.
std::string Literal(const std::string& text) {
  std::string out;
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        out += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '$') {
      // Masks written "R$ #,0.00" already name it. The symbol is set apart from the amount by a blank,
      // as Brazilian money is written ("R$ 1.234,56"), whether the mask wrote one or not.
      if (out.empty() || out.back() != 'R') out += 'R';
      out += '$';
      if (i + 1 >= text.size() || text[i + 1] != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

// One section of a mask, read once: the literals around its digit pattern and what the pattern
// asks for.
struct Secao {
  bool vazia = true;          // nothing written between its semicolons
  bool digitos = false;       // false: the section is a literal alone
  std::string antes, depois;  // literals around the digits (or the whole literal)
  int minInt = 0, maxDec = 0, minDec = 0;
  bool milhar = false;
};

Secao LeSecao(const std::string& section) {
  std::size_t first = std::string::npos, last = std::string::npos;
  char quote = 0;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"')
      quote = c;
    else if (c == '0' || c == '#') {
      if (first == std::string::npos) first = i;
      last = i;
    }
  }
  Secao s;
  s.vazia = section.empty();
  if (first == std::string::npos) {
    s.antes = Literal(section);
    return s;
  }
  s.digitos = true;
  s.antes = Literal(section.substr(0, first));
  s.depois = Literal(section.substr(last + 1));
  const std::string pattern = section.substr(first, last - first + 1);
  const auto point = pattern.find('.');
  const std::string inteira = pattern.substr(0, point);
  const std::string decimal = point == std::string::npos ? std::string() : pattern.substr(point + 1);
  for (char c : inteira) {
    if (c == '0') ++s.minInt;
    if (c == ',') s.milhar = true;
  }
  for (std::size_t i = 0; i < decimal.size(); ++i) {
    if (decimal[i] == '0' || decimal[i] == '#') ++s.maxDec;
    if (decimal[i] == '0') s.minDec = s.maxDec;
  }
  return s;
}

// The digits of the value as the section asks, written into `out` (no text built on the way: a
// report writes one per value of every row).
void Digits(double absValue, const Secao& s, std::string& out) {
  // Half away from zero on the decimal value; the nudge keeps 1.005 from printing 1,00.
  const double scale = std::pow(10.0, s.maxDec);
  const double scaled = std::floor(absValue * scale + 0.5 + 1e-7);
  const auto whole = static_cast<unsigned long long>(scaled / scale);
  auto frac = static_cast<unsigned long long>(std::fmod(scaled, scale));
  char inteira[64];
  int n = 0;
  for (unsigned long long w = whole; w > 0 && n < 40; w /= 10) inteira[n++] = static_cast<char>('0' + w % 10);
  if (whole == 0 && s.minInt > 0) inteira[n++] = '0';
  while (n < s.minInt && n < 40) inteira[n++] = '0';
  const std::size_t inicio = out.size();
  for (int i = n - 1; i >= 0; --i) {
    out += inteira[i];
    if (s.milhar && i > 0 && i % 3 == 0) out += '.';
  }
  char fracao[32];
  int m = 0;
  if (s.maxDec > 0) {
    m = std::snprintf(fracao, sizeof fracao, "%0*llu", s.maxDec, frac);
    while (m > s.minDec && fracao[m - 1] == '0') --m;
  }
  if (out.size() == inicio && m == 0) out += '0';
  if (m > 0) {
    out += ',';
    out.append(fracao, static_cast<std::size_t>(m));
  }
}

std::string Section(double absValue, const Secao& s) {
  if (!s.digitos) return s.antes;
  std::string out;
  out.reserve(s.antes.size() + s.depois.size() + 24);
  out += s.antes;
  Digits(absValue, s, out);
  out += s.depois;
  return out;
}

bool Rounds0(double absValue, const Secao& s) {
  return Section(absValue, s).find_first_of("123456789") == std::string::npos;
}

// The sections of a mask, read once per thread: a report formats the same few masks on every row.
const std::vector<Secao>& Secoes(const std::string& mask) {
  thread_local std::unordered_map<std::string, std::vector<Secao>> lidas;
  if (auto it = lidas.find(mask); it != lidas.end()) return it->second;
  if (lidas.size() >= 512) lidas.clear();  // masks built from data must not grow it for ever
  std::vector<Secao> secoes;
  for (const std::string& s : Sections(mask)) secoes.push_back(LeSecao(s));
  return lidas.emplace(mask, std::move(secoes)).first->second;
}

}  // namespace mascara_detail

std::string NumeroMascara(double valor, const std::string& mascara) {
  using namespace mascara_detail;
  const auto& secs = Secoes(mascara);
  const double a = std::fabs(valor);
  if (valor < 0 && secs.size() >= 2 && !secs[1].vazia) return Section(a, secs[1]);
  if (secs.size() >= 3 && !secs[2].vazia && Rounds0(a, secs[0])) return Section(a, secs[2]);
  const std::string out = Section(a, secs[0]);
  return valor < 0 && !Rounds0(a, secs[0]) ? "-" + out : out;
}

}  // namespace qv::text
