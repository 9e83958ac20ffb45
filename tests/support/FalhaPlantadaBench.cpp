// A benchmark program whose fixture fails when asked to (QV_BENCH_FALHA_PLANTADA): the run of every
// benchmark program (BenchPrograma.h) met by the failures the benchmarks of the tree have met. Its
// fixture writes a row under a company of its own and learns to take the company away only once it
// stands, as a fixture that seeds in its constructor does; asked, it fails before that:
//   "fixture"  its constructor throws (a seed the database refused);
//   "caso"     the case reports an error (a report that came short);
//   "nenhum"   the program lists no case (its cases left unregistered);
//   "calada"   the program ends well without running a case it listed (its table never written);
//   "fora"     the program runs its cases outside qvbench::Executa (a main of Google Benchmark's own).
// Without the variable the case passes, and the company goes when the program ends. Its main takes the
// locale from the environment first, as a window's program does when it makes its QApplication.
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace {

std::string Plantada() {
  const char* s = std::getenv("QV_BENCH_FALHA_PLANTADA");
  return s ? s : "";
}

struct Fixture {
  explicit Fixture(const qvtest::ServerEnv& env) : empresa(900000 + qvtest::uniqueNumber()) {
    qvtest::ownerSql(env, "INSERT INTO veiculo (vei_ds_placa, vei_ds_descricao, vei_cd_uf, vei_fl_tpprop, vei_cd_empresa) "
                          "VALUES ('ABC1D23', 'PLANTADO', 41, 'P', " + std::to_string(empresa) + ")");
    if (Plantada() == "fixture") throw std::runtime_error("the planted fixture failed after its first row");
  }
  std::int64_t empresa;
};

void BM_FixturePlantada(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  static std::unique_ptr<Fixture> fixture;
  if (!fixture) {
    fixture = std::make_unique<Fixture>(*env);
    qvtest::apagaEmpresaAoSair(fixture->empresa, fixture->empresa);
  }
  for (auto _ : state) benchmark::DoNotOptimize(fixture->empresa);
  if (Plantada() == "caso") state.SkipWithError("the planted case came short");
}
BENCHMARK(BM_FixturePlantada)->Iterations(3)->Repetitions(2);

// A case with sizes: the small mode runs the smallest alone.
// It leaves a scratch folder in the temporary folder, as a test connection's does: the run of the
// program takes it away.
void BM_TamanhoPlantado(benchmark::State& state) {
  if (qvbench::ModoPequeno() && state.range(0) != 10) state.SkipWithError("the small mode ran a size not the smallest");
  std::filesystem::create_directories(std::filesystem::temp_directory_path() /
                                      ("qv_plantada_" + std::to_string(getpid()) + "_" + std::to_string(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(state.range(0));
  state.counters["iterations"] = static_cast<double>(state.iterations());
}
BENCHMARK(BM_TamanhoPlantado)->Arg(1000)->Arg(10)->Arg(100);

}  // namespace

int main(int argc, char** argv) {
  // The locale from the environment, as a program's QApplication sets it before its run starts.
  std::setlocale(LC_ALL, "");
  const std::string plantada = Plantada();
  if (plantada == "nenhum") benchmark::ClearRegisteredBenchmarks();
  bool listando = false;
  for (int i = 1; i < argc; ++i) listando = listando || std::strncmp(argv[i], "--benchmark_list_tests", 22) == 0;
  if (plantada == "calada" && !listando) return 0;
  if (plantada == "fora") {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
  }
  return qvbench::Executa(argc, argv);
}
