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

namespace detail {

// The benchmark loop: `medido` timed on the wall clock, `preparo` before it and `ancora` (the
// anchor's seconds for one operation) after it, both outside every clock.
template <class Ancora, class Medido, class Preparo>
void Medir(benchmark::State& state, Ancora&& ancora, Medido&& medido, Preparo&& preparo) {
  double total = 0;
  double totalAncora = 0;
  for (auto _ : state) {
    state.PauseTiming();
    preparo();
    state.ResumeTiming();
    const auto inicio = Relogio::now();
    medido();
    total += std::chrono::duration<double>(Relogio::now() - inicio).count();
    // A failure reported by the measured work ends the loop; the timer may not be touched again.
    if (state.error_occurred()) break;
    state.PauseTiming();
    totalAncora += ancora();
    state.ResumeTiming();
  }
  // With several threads each has its own ratio (its seconds per operation against the anchor's
  // per client), and the line shows their mean.
  if (state.iterations() > 0 && total > 0)
    state.counters["ratio to anchor"] = benchmark::Counter(totalAncora / total, benchmark::Counter::kAvgThreads);
}

}  // namespace detail

// Sets "ratio to anchor" against an anchor measured beforehand, in seconds per operation.
template <class Medido, class Preparo>
void MedirContraAncora(benchmark::State& state, double segundosAncora, Medido&& medido, Preparo&& preparo) {
  detail::Medir(state, [segundosAncora] { return segundosAncora; }, medido, preparo);
}

template <class Medido>
void MedirContraAncora(benchmark::State& state, double segundosAncora, Medido&& medido) {
  MedirContraAncora(state, segundosAncora, medido, [] {});
}

// The anchor run interleaved with the benchmark, one call after each iteration: a machine whose
// load changes during the run slows both alike, so the ratio stays true.
template <class Ancora, class Medido, class Preparo>
void MedirIntercaladoComAncora(benchmark::State& state, Ancora&& ancora, Medido&& medido, Preparo&& preparo) {
  const auto segundos = [&] {
    const auto inicio = Relogio::now();
    ancora();
    return std::chrono::duration<double>(Relogio::now() - inicio).count();
  };
  detail::Medir(state, segundos, medido, preparo);
}

template <class Ancora, class Medido>
void MedirIntercaladoComAncora(benchmark::State& state, Ancora&& ancora, Medido&& medido) {
  MedirIntercaladoComAncora(state, ancora, medido, [] {});
}

}  // namespace qvbench
