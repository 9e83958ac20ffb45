// The scale files of 20,000 products, each layout from rows to the bytes written (no database:
// the query's time belongs to the server). Run by hand.
#include "registers/balanca/ArquivoBalanca.h"
#include "tests/support/BenchPrograma.h"

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using namespace qv::registers;

// Rows depend only on their index, so every run measures the same input. Codes stay at or below
// `n` and prices run from 12.5 to 111.5.
std::vector<TProdutoBalanca> Produtos(int n) {
  std::vector<TProdutoBalanca> r;
  r.reserve(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    TProdutoBalanca p;
    p.CODIGOSETOR = i % 7 + 1;
    p.NOMESETOR = "AÇOUGUE";
    p.UNIDADE = i % 3 ? "KG" : "UN";
    p.CODIGOPRODUTO = i;
    p.REFERENCIA = "R" + std::to_string(i);
    p.VALORVENDA = 12.5 + i % 100;
    p.NOMEPRODUTO = "PRODUTO DE BALANÇA NÚMERO " + std::to_string(i) + " COM NOME LONGO";
    p.OBSERVACAO = i % 2 ? "Conservar entre 0 e 5 °C" : "";
    // Lengths cycle from 0 to 399 characters, so layouts meet both absent and long ingredient
    // texts.
    p.INGREDIENTES = std::string(i % 400, 'x');
    p.DIASVALIDADE = i % 30;
    r.push_back(std::move(p));
  }
  return r;
}

void BM_ArquivosBalanca(benchmark::State& state) {
  // Built once, outside the timed loop; only the layout and the encoding are measured.
  const auto produtos = Produtos(20000);
  const auto tipo = static_cast<TTipoBalanca>(state.range(0));
  for (auto _ : state) {
    const auto e = GeraExportacaoBalanca(produtos, tipo, TExportarPor::CodigoProduto);
    std::size_t bytes = 0;
    for (const auto& a : e.arquivos) bytes += ConteudoArquivoBalanca(a).size();
    // Keeps the summed size observable, so the compiler cannot discard the encoding as unused
    // work.
    benchmark::DoNotOptimize(bytes);
  }
}
// The arguments 0 to 4 are cast straight to TTipoBalanca, so this range must follow that enum's
// values.
BENCHMARK(BM_ArquivosBalanca)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
