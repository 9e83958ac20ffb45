#pragma once
// What a benchmark keeps from one repetition to the next (a company seeded once for all of them),
// let go once every case has run (SoltaAoFim, called by the benchmark's main), while the program's
// connections and application still stand.
#include <functional>
#include <vector>

namespace qvbench {

inline std::vector<std::function<void()>>& AoFim() {
  static std::vector<std::function<void()>> soltar;
  return soltar;
}

// Runs what was kept to go at the end, the last kept first.
inline void SoltaAoFim() {
  auto soltar = std::move(AoFim());
  AoFim().clear();
  for (auto i = soltar.rbegin(); i != soltar.rend(); ++i) (*i)();
}

}  // namespace qvbench
