#pragma once
// Code tables of the conversions: a text for each value, read and written without the process locale.

#include "platform/text/Texto.h"

#include <span>
#include <string>
#include <string_view>

namespace dfeTabela {

struct Par {
  std::string_view texto;
  int valor;
};

// The last matching entry wins; without a match ok is false and the first value is answered.
inline int DeTexto(bool& ok, std::string_view s, std::span<const Par> tabela) {
  int r = -1;
  for (const Par& p : tabela)
    if (qv::text::IguaisSemCaixa(s, p.texto)) r = p.valor;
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
