#pragma once
// Code tables of the conversions: a text for each value, read and written without the process locale.

#include <span>
#include <string>
#include <string_view>

namespace dfeTabela {

struct Par {
  std::string_view texto;
  int valor;
};

// Codes are ASCII; comparing without the process locale keeps the result the same everywhere.
inline bool IguaisSemCaixa(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

// The last matching entry wins; without a match ok is false and the first value is answered.
inline int DeTexto(bool& ok, std::string_view s, std::span<const Par> tabela) {
  int r = -1;
  for (const Par& p : tabela)
    if (IguaisSemCaixa(s, p.texto)) r = p.valor;
  ok = r != -1;
  return ok ? r : tabela.front().valor;
}

inline std::string ParaTexto(int t, std::span<const Par> tabela) {
  std::string_view r;
  for (const Par& p : tabela)
    if (p.valor == t) r = p.texto;
  return std::string(r);
}

}  // namespace dfeTabela
