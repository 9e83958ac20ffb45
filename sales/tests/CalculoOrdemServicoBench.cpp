// The order discount apportioned over a 300-line service order (two products to a service), and the
// totals summed after it.
#include <benchmark/benchmark.h>

#include <vector>

#include "sales/CalculoOrdemServico.h"

namespace {

using qv::data::Currency;

std::vector<qv::vendas::TLinhaOrdemServico> Linhas300() {
  std::vector<qv::vendas::TLinhaOrdemServico> linhas;
  for (int i = 0; i < 300; ++i) {
    const bool produto = i % 3 != 2;
    linhas.push_back({produto, Currency::FromInt(1 + i % 4), Currency::FromRaw(123456 + 1117 * i),
                      Currency::FromRaw(i % 5 == 0 ? 5000 : 0), Currency(), Currency::FromInt(produto ? 15 : 0)});
  }
  return linhas;
}

void BM_RateiaDescontoOS300Linhas(benchmark::State& state) {
  const auto base = Linhas300();
  for (auto _ : state) {
    auto linhas = base;
    benchmark::DoNotOptimize(qv::vendas::RateiaDescontoOS(linhas, Currency::FromInt(250), false));
    benchmark::DoNotOptimize(qv::vendas::CalculaTotais(linhas, Currency::FromInt(250)));
  }
}
BENCHMARK(BM_RateiaDescontoOS300Linhas)->Unit(benchmark::kMicrosecond);

}  // namespace
