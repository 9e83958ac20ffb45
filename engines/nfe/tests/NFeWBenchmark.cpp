/*
 * Measures how fast the writer turns a filled NF-e into XML, with 20 and with 500 items. The
 * document is built once, outside the timed loop.
 */
#include "engines/core/Gerador.h"
#include "engines/nfe/NFeW.h"
#include "engines/nfe/tests/NFeFixtures.h"
#include "tests/support/BenchPrograma.h"

#include <benchmark/benchmark.h>

namespace {

void EscreverNFe(benchmark::State& state) {
  nfe::TNFe n;
  nfe::teste::PreencherDocumento(n, 55);
  nfe::teste::PreencherTransporteCobrancaReferencias(n);
  for (int i = 0; i < state.range(0); ++i) {
    nfe::TDetCollectionItem& d = n.Det.New();
    nfe::teste::PreencherItem(d, i + 1);
    d.Imposto.ICMS.vBC = nfe::Currency::FromDouble(100.25);
    d.Imposto.ICMS.pICMS = nfe::Currency::FromInt(18);
    d.Imposto.ICMS.vICMS = nfe::Currency::FromDouble(18.05);
  }
  // One writer serves all iterations, so its construction is not timed.
  nfe::TNFeW w(n);
  for (auto _ : state) {
    w.GerarXml();
    benchmark::DoNotOptimize(w.Gerador().ArquivoFormatoXML.data());
  }
  // The model stays the same between passes, so the size of the last text stands for each of them.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(w.Gerador().ArquivoFormatoXML.size()));
}
BENCHMARK(EscreverNFe)->Arg(20)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
