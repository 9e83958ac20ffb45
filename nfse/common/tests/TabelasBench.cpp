// The first use of the municipality table (both reference files read and indexed) and one look-up each way.
#include "nfse/common/DadosEmbutidos.h"
#include "nfse/common/Municipios.h"
#include "nfse/common/NFSeXConversao.h"
#include "nfse/common/pnfsConversao.h"
#include "tests/support/BenchPrograma.h"

#include <benchmark/benchmark.h>

// Calls the loader LerMunicipios itself with both embedded sources, so every pass repeats the
// whole load and not just a look-up.
static void CargaDosMunicipios(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(nfse::common::LerMunicipios(nfse::common::dados::MunicipiosIBGE(),
                                                         nfse::common::dados::MunicipiosTOM()));
}
BENCHMARK(CargaDosMunicipios);

static void IBGEParaCodigo4(benchmark::State& state) {
  // Code 3550308 answers "7107", the very key that Codigo4ParaIBGE starts from, so the two
  // directions time the same pair.
  for (auto _ : state) benchmark::DoNotOptimize(NFSeXConversao::CodigoIBGEToCodigo4(3550308));
}
BENCHMARK(IBGEParaCodigo4);

static void Codigo4ParaIBGE(benchmark::State& state) {
  // Key and answer are both text here, so the time includes reading "7107" as a number as well as
  // finding it.
  for (auto _ : state) benchmark::DoNotOptimize(NFSeXConversao::Codigo4ToCodigoIBGE("7107"));
}
BENCHMARK(Codigo4ParaIBGE);

static void NomeClassico(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(pnfsConversao::CodigoIBGEToNomeUF(3550308));
}
BENCHMARK(NomeClassico);

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
