// The note list at batch size: a returned batch of 1,000 CompNfse cut into notes and read by the test
// provider's reader. Run by hand; the median goes in the work note.
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Lote(int n) {
  std::string r = "<ListaNfse>";
  for (int i = 1; i <= n; ++i) {
    const std::string s = std::to_string(i);
    r += "<CompNfse><Nfse><InfNfse><Numero>" + s + "</Numero><Discriminacao>Servico " + s +
         "</Discriminacao></InfNfse></Nfse></CompNfse>";
  }
  return r + "</ListaNfse>";
}

void LoteDeMilNotas(benchmark::State& state) {
  const std::string lote = Lote(1000);
  for (auto _ : state) {
    nfsex_base::ComponenteBase comp;
    comp.Selecionar();
    if (!comp.NotasFiscais().LoadFromLoteNfse(lote) || comp.NotasFiscais().Count() != 1000)
      state.SkipWithError("lote não lido");
    benchmark::DoNotOptimize(comp.NotasFiscais()[999].NFSe().IdentificacaoRps.Numero);
  }
}
BENCHMARK(LoteDeMilNotas)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
