// Start-up cost of the mapping table: building ~5,000 descriptors and their indexes, and creating
// a domain object from it (its fields share the mapping's descriptors of its own class only).
#include "datamodel/Mapeamento.h"

#include "core/data/ClasseBase.h"
#include "tests/support/BenchPrograma.h"

#include <benchmark/benchmark.h>

namespace {

std::vector<qv::core::TCampos> TabelaSintetica(int classes, int camposPorClasse) {
  std::vector<qv::core::TCampos> t;
  t.reserve(static_cast<std::size_t>(classes * camposPorClasse));
  for (int c = 0; c < classes; ++c) {
    const std::string classe = "TClasse" + std::to_string(c);
    const std::string tabela = "tabela_" + std::to_string(c);
    for (int f = 0; f < camposPorClasse; ++f)
      t.push_back(qv::datamodel::CriaCampo(classe, "CAMPO" + std::to_string(f), "Campo " + std::to_string(f),
                                           "tab_ds_campo_" + std::to_string(f), f == 0 ? qv::data::ftInteger : qv::data::ftString,
                                           tabela, f == 0 ? 0 : 60, f == 0, f == 0, qv::core::teNaoDefinido, "", "", 0,
                                           "", "", "", false));
  }
  return t;
}

void BM_Monta5000Campos(benchmark::State& state) {
  for (auto _ : state) {
    qv::datamodel::TMapeamento m(TabelaSintetica(300, 17));
    benchmark::DoNotOptimize(m.Tabela().data());
  }
}
BENCHMARK(BM_Monta5000Campos)->Unit(benchmark::kMillisecond);

void BM_CarregaMapeamento(benchmark::State& state) {
  for (auto _ : state) {
    qv::datamodel::TMapeamento m(qv::datamodel::CarregaMapeamento());
    benchmark::DoNotOptimize(m.Tabela().data());
  }
}
BENCHMARK(BM_CarregaMapeamento)->Unit(benchmark::kMillisecond);

void BM_CriaObjetoNumaTabelaDe5000(benchmark::State& state) {
  qv::core::SetMapeamento(std::make_shared<qv::datamodel::TMapeamento>(TabelaSintetica(300, 17)));
  for (auto _ : state) {
    qv::core::TClasseBase obj("TClasse150");
    benchmark::DoNotOptimize(obj.CamposCount());
  }
}
BENCHMARK(BM_CriaObjetoNumaTabelaDe5000)->Unit(benchmark::kMicrosecond);

// On the real mapping: an item of a note (one of hundreds a note reads) and the catalogue of
// queries, whose field list is the whole table (every search window makes one).
void BM_CriaObjetoDoMapeamentoReal(benchmark::State& state, const char* classe) {
  qv::core::SetMapeamento(std::make_shared<qv::datamodel::TMapeamento>(qv::datamodel::CarregaMapeamento()));
  for (auto _ : state) {
    qv::core::TClasseBase obj(classe);
    benchmark::DoNotOptimize(obj.CamposCount());
  }
  state.counters["fields"] = static_cast<double>(qv::core::TClasseBase(classe).CamposCount());
}
BENCHMARK_CAPTURE(BM_CriaObjetoDoMapeamentoReal, ItemNFe, "TNFeItem")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CriaObjetoDoMapeamentoReal, Consulta, "TConsulta")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
