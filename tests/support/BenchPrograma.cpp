#include "tests/support/BenchPrograma.h"

#include "platform/text/Numero.h"
#include "tests/support/BenchAoFim.h"
#include "tests/support/RaizDeTeste.h"
#include "tests/support/TestEnv.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace qvbench {
namespace {

// Every benchmark the program registered, whatever the macro or call: the small mode sets their
// counts before they run.
std::vector<benchmark::internal::Benchmark*>& Registrados() {
  static std::vector<benchmark::internal::Benchmark*> registrados;
  return registrados;
}

// Plain values, read at exit after every other static may be gone.
bool executou = false;

void VerificaExecucao() {
  if (executou) return;
  std::fputs("this benchmark program ran outside qvbench::Executa (tests/support/BenchPrograma.h): its cases' failures, "
             "its clean-up and the small mode were left out\n",
             stderr);
  std::_Exit(1);
}

}  // namespace

bool ModoPequeno() {
  const char* s = std::getenv("QV_BENCH_PEQUENO");
  return s && std::string(s) == "1";
}

int Executa(int argc, char** argv, const std::function<void()>& semeia) {
  if (!qvtest::seedingRun()) return Executa(argc, argv);
  executou = true;
  const qvtest::RaizDeTeste raiz;
  qv::text::FixaLocaleNumerico();
  int resultado = 0;
  try {
    semeia();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the seed stopped: %s\n", e.what());
    resultado = 1;
  }
  return SoltaAoFim() | resultado;
}

int Executa(int argc, char** argv) {
  executou = true;
  // An install root and a TMPDIR of the program's own, as every test process has, gone when the run
  // ends: the test connections' scratch folders, the logs and whatever a child writes there would
  // otherwise stay in /tmp after every run.
  const qvtest::RaizDeTeste raiz;
  // A program's QApplication has set the C library's numbers to the user's locale by now, where
  // Google Benchmark would read "--benchmark_min_time=0.1" with a comma for its decimal point and
  // refuse it; the program itself runs with the C convention too (qv::text::FixaLocaleNumerico).
  qv::text::FixaLocaleNumerico();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (ModoPequeno())
    for (auto* b : Registrados()) b->Iterations(1)->Repetitions(1);
  bool parou = false;
  try {
    benchmark::RunSpecifiedBenchmarks();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the benchmark stopped: %s\n", e.what());
    parou = true;
  } catch (...) {
    std::fputs("the benchmark stopped on an exception that names nothing\n", stderr);
    parou = true;
  }
  int resultado = SoltaAoFim();
  // A seeding run's database is every seeding program's: what the others seeded stays.
  if (const auto* env = qvtest::serverEnv(); parou && env && !qvtest::seedingRun()) {
    try {
      if (qvtest::apagaEmpresasForaDoModelo(*env))
        std::fputs("every company and network the template did not hold was taken away\n", stderr);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "the companies the benchmark made were not taken away: %s\n", e.what());
    }
  }
  benchmark::Shutdown();
  return parou ? 1 : resultado;
}

}  // namespace qvbench

// Google Benchmark's registration, of every macro and of RegisterBenchmark alike, passes here on its
// way to the library's (an executable's definition comes before a shared library's): the only place
// that sees every benchmark the program made.
namespace benchmark::internal {

Benchmark* RegisterBenchmarkInternal(Benchmark* b) {
  using Registro = Benchmark* (*)(Benchmark*);
  static const auto daBiblioteca = reinterpret_cast<Registro>(
      dlsym(RTLD_NEXT, "_ZN9benchmark8internal25RegisterBenchmarkInternalEPNS0_9BenchmarkE"));
  if (!daBiblioteca) {
    std::fputs("Google Benchmark's registration was not found\n", stderr);
    std::abort();
  }
  if (qvbench::Registrados().empty()) std::atexit(qvbench::VerificaExecucao);
  qvbench::Registrados().push_back(b);
  return daBiblioteca(b);
}

}  // namespace benchmark::internal
