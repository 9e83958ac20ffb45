#pragma once
// What a benchmark keeps from one repetition to the next (a company seeded once for all of them),
// let go once every case has run (SoltaAoFim, called by qvbench::Executa), while the program's
// connections and application still stand.
#include <cstdio>
#include <exception>
#include <functional>
#include <vector>

namespace qvbench {

inline std::vector<std::function<void()>>& AoFim() {
  static std::vector<std::function<void()>> soltar;
  return soltar;
}

// Runs what was kept to go at the end, the last kept first, each piece even when one before it
// failed; 1 when one threw (its message on stderr), 0 otherwise.
inline int SoltaAoFim() {
  auto soltar = std::move(AoFim());
  AoFim().clear();
  int resultado = 0;
  for (auto i = soltar.rbegin(); i != soltar.rend(); ++i) {
    try {
      (*i)();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "what the benchmark kept could not be let go: %s\n", e.what());
      resultado = 1;
    }
  }
  return resultado;
}

}  // namespace qvbench
