// An order of 500 items priced as the window prices it after each change: item totals, the header
// discount spread, the ICMS-ST of every row and the totals. Run by hand.
#include <benchmark/benchmark.h>

#include <vector>

#include "sales/PrecoPedido.h"
#include "tests/support/BenchPrograma.h"

namespace {

using namespace qv::vendas;

void PrecificaPedido500(benchmark::State& state) {
  std::vector<ItemPreco> itens(500);
  for (int k = 0; k < 500; ++k) {
    auto& i = itens[k];
    i.ordem = k + 1;
    i.quantidade = 1 + k % 7 + (k % 3) * 0.125;
    i.valorUnitario = i.valorUnitarioAtual = Currency::FromRaw(10000 + 3331LL * k);
    i.desconto = Currency::FromRaw(k % 5 == 0 ? 10000 : 0);
    i.percDescontoMaximo = 50;
    i.codCst = k % 2 ? 10 : 1;
    i.mva = 40;
  }
  const ContextoSt contexto{1, 12, 18};
  for (auto _ : state) {
    TotaisPedido t;
    t.desconto = Currency::FromRaw(1234567);
    for (auto& i : itens) CalculaTotalItem(i);
    benchmark::DoNotOptimize(Soma(t, itens, contexto, kPoliticaPedido));
    benchmark::DoNotOptimize(t.valorLiquido);
  }
}
BENCHMARK(PrecificaPedido500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
