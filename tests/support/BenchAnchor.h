#pragma once
// Benchmarks measured against an anchor run in the same binary, on the same core and at the same
// moment: each prints "ratio to anchor", its rate over the anchor's (1 is as fast as the anchor).
// Time is taken on the wall clock around the measured work only, because part of the work may run
// outside this process (the local server, PostgreSQL).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace qvbench {

using Relogio = std::chrono::steady_clock;

// The median over `rodadas` rounds of the seconds one call of `op` takes, `vezes` calls a round.
template <class F>
double SegundosPorChamada(F&& op, int vezes, int rodadas = 5) {
  std::vector<double> medidas;
  for (int r = 0; r < rodadas; ++r) {
    const auto inicio = Relogio::now();
    for (int i = 0; i < vezes; ++i) op();
    medidas.push_back(std::chrono::duration<double>(Relogio::now() - inicio).count() / vezes);
  }
  std::nth_element(medidas.begin(), medidas.begin() + rodadas / 2, medidas.end());
  return medidas[static_cast<std::size_t>(rodadas / 2)];
}

// Runs the benchmark loop, timing `medido` on the wall clock; `preparo` runs before each
// iteration outside both clocks. Sets "ratio to anchor" to the anchor's seconds per operation over
// this benchmark's.
template <class Medido, class Preparo>
void MedirContraAncora(benchmark::State& state, double segundosAncora, Medido&& medido, Preparo&& preparo) {
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    preparo();
    state.ResumeTiming();
    const auto inicio = Relogio::now();
    medido();
    total += std::chrono::duration<double>(Relogio::now() - inicio).count();
  }
  // With several threads each has its own ratio (its seconds per operation against the anchor's
  // per client), and the line shows their mean.
  if (state.iterations() > 0 && total > 0)
    state.counters["ratio to anchor"] = benchmark::Counter(
        segundosAncora / (total / static_cast<double>(state.iterations())), benchmark::Counter::kAvgThreads);
}

template <class Medido>
void MedirContraAncora(benchmark::State& state, double segundosAncora, Medido&& medido) {
  MedirContraAncora(state, segundosAncora, medido, [] {});
}

}  // namespace qvbench
