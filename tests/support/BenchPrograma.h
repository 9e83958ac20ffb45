#pragma once
// The run of every benchmark program (its main calls Executa, after whatever the program makes
// first, such as its QApplication):
// - the cases asked for run; an exception that escapes one (a fixture that could not be built, a
//   seed the database refused) ends the run with its message on stderr, and the program fails;
// - what the program keeps to let go at the end (AoFim) goes then, each piece even when another
//   failed; a piece that throws fails the program;
// - after a failure, on a copy of a benchmark run's template, every company and network the copy
//   holds that the template did not goes too: a fixture that failed halfway leaves rows under a
//   company its program never came to know;
// - the program writes under an install root and a TMPDIR of its own (qvtest::RaizDeTeste, as a test
//   process does), removed when the run ends, so its scratch folders and logs leave nothing in /tmp;
// - in the small mode (QV_BENCH_PEQUENO=1, scripts/bench's run in CI) every case runs once: one
//   iteration and one repetition, whatever the program set; scripts/bench picks each case's smallest
//   size, and the seeds sized by Tamanho are small.
// A program that registers benchmarks and never calls Executa fails when it exits: a main of its
// own would leave all of the above out.
#include <benchmark/benchmark.h>

#include <functional>

namespace qvbench {

// The program's run, as described above; its exit status.
int Executa(int argc, char** argv);

// The same for a program that seeds outside its cases: in a seeding run (qvtest::seedingRun), `semeia`'s
// work in place of the cases, an exception ending it with its message and failing the program.
int Executa(int argc, char** argv, const std::function<void()>& semeia);

// True in the small mode.
bool ModoPequeno();

// The size of a seed: `inteiro` in a measuring run, `pequeno` in the small mode, where a case shows
// that it works and leaves nothing, not how fast it is.
template <class T>
T Tamanho(T inteiro, T pequeno) {
  return ModoPequeno() ? pequeno : inteiro;
}
// The same, a hundredth in the small mode (at least one): a seed sized by its case's argument.
template <class T>
T Tamanho(T inteiro) {
  return Tamanho(inteiro, inteiro / 100 > 0 ? inteiro / 100 : T(1));
}

// For Apply: a minimum of two seconds a repetition in a measuring run, none in the small mode (a case
// given a minimum time takes no count of iterations).
inline void DoisSegundosNoMinimo(benchmark::internal::Benchmark* b) {
  if (!ModoPequeno()) b->MinTime(2);
}

}  // namespace qvbench
