// A long sorted list worked row by row, as a grid's "mark all" and "delete the marked" do it: each
// post and each delete keeps the view without sorting it again.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/data/DataSet.h"
#include "tests/support/BenchPrograma.h"

namespace {

using namespace qv::data;

void Preenche(DataSet& ds, int n) {
  ds.AddFieldDef("CODIGO", ftInteger);
  ds.AddFieldDef("NOME", ftString, 40);
  ds.AddFieldDef("MARCADO", ftString, 1);
  ds.CreateDataSet();
  std::vector<std::vector<Variant>> linhas;
  for (int i = 0; i < n; ++i)
    linhas.push_back({Variant(std::int64_t{i}), Variant("NOME " + std::to_string(i % 100)), Variant("N")});
  ds.AppendRecords(std::move(linhas));
  ds.SetIndexFieldNames("NOME");
}

// Times `trabalho` on a freshly filled list of state.range(0) rows each iteration.
template <class Trabalho>
void NumaListaOrdenada(benchmark::State& state, Trabalho trabalho) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    DataSet ds;
    Preenche(ds, n);
    state.ResumeTiming();
    trabalho(ds);
  }
}

void BM_MarcaTodasNumaListaOrdenada(benchmark::State& state) {
  NumaListaOrdenada(state, [](DataSet& ds) {
    for (ds.First(); !ds.Eof(); ds.Next()) {
      ds.Edit();
      ds.FieldByName("MARCADO").SetValue(Variant("S"));
      ds.Post();
    }
  });
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MarcaTodasNumaListaOrdenada)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ExcluiMetadeDeUmaListaOrdenada(benchmark::State& state) {
  NumaListaOrdenada(state, [](DataSet& ds) {
    int k = 0;
    for (ds.First(); !ds.Eof();) {
      if (k++ % 2 == 0)
        ds.Delete();
      else
        ds.Next();
    }
  });
  state.SetItemsProcessed(state.iterations() * state.range(0) / 2);
}
BENCHMARK(BM_ExcluiMetadeDeUmaListaOrdenada)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
