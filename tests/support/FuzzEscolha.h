#pragma once
// One reader per input: the first byte of an input picks which of a target's readers reads the rest. A run
// then costs one read, and the fuzzer, while it mutates the rest, stays with the reader that byte names.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/FuzzTenta.h"

namespace qvfuzz {

struct Escolha {
  std::size_t leitor = 0;
  std::string texto;
};

// False for an empty input, which names no reader.
inline bool Escolhe(const std::uint8_t* dados, std::size_t tamanho, std::size_t leitores, Escolha& e) {
  if (tamanho == 0 || leitores == 0) return false;
  e.leitor = dados[0] % leitores;
  e.texto.assign(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
  return true;
}

// The whole run of a target whose readers are a table: the first byte picks one, which reads the rest.
template <class Leitura, std::size_t N>
int LeComUm(const Leitura (&leituras)[N], const std::uint8_t* dados, std::size_t tamanho) {
  Escolha e;
  if (!Escolhe(dados, tamanho, N, e)) return 0;
  Tenta([&] { leituras[e.leitor](e.texto); });
  return 0;
}

}  // namespace qvfuzz
