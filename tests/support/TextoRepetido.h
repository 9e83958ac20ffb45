#pragma once
// A piece of text repeated until the text holds at least `tamanho` bytes: the long answers and lines the
// readers' tests, benchmarks and sweeps feed them (a message again and again, a tag opened and never closed).
#include <cstddef>
#include <string>
#include <string_view>

namespace qvteste {

inline std::string TextoRepetido(std::string_view pedaco, std::size_t tamanho) {
  std::string s;
  if (pedaco.empty()) return s;
  s.reserve(tamanho + pedaco.size());
  while (s.size() < tamanho) s += pedaco;
  return s;
}

}  // namespace qvteste
