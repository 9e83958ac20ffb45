// The official tables' reader (tabelas::Le, the file read and checked whole before anything is written) at
// 64 KiB, 1 MiB, 8 MiB and its bound of 16 MiB: a file of CBS rates for one place, each a day of its own (each
// period checked against the others of its place, which took the file's square), its time and peak memory
// (taken in a child process); and a file one byte past the bound, refused before it is parsed.
#include "server/tabelas/TabelasOficiais.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/PicoDeMemoria.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

namespace tabelas = qvserver::tabelas;

// Days from 2027-01-01 on, one a line, until the text holds `tamanho` bytes.
std::string Aliquotas(std::size_t tamanho) {
  std::string t = "tributo;uf;municipio;inicio;fim;aliquota;ato\n";
  t.reserve(tamanho + 128);
  for (int n = 0;; ++n) {
    const int ano = 2027 + n / 336, mes = 1 + (n / 28) % 12, dia = 1 + n % 28;
    char linha[96];
    std::snprintf(linha, sizeof linha, "CBS;;;%04d-%02d-%02d;%04d-%02d-%02d;8.50;Lei complementar 214\n", ano, mes, dia,
                  ano, mes, dia);
    if (t.size() + std::char_traits<char>::length(linha) > tamanho) break;
    t += linha;
  }
  return t;
}

void Medir(benchmark::State& state, const std::string& texto, bool recusado) {
  std::size_t registros = 0;
  const auto ler = [&] {
    try {
      registros = tabelas::Le("ALIQUOTAIBSCBS", "aliquotas-ibscbs.csv", texto).registros;
      if (recusado) state.SkipWithError("the reader read a file past its bound");
    } catch (const tabelas::ArquivoRecusado& e) {
      if (!recusado) state.SkipWithError(e.what());
    }
  };
  for (auto _ : state) ler();
  state.counters["registros"] = static_cast<double>(registros);
  qvbench::ContaPicoETamanho(state, ler, texto.size(), "arquivo_MiB");
}

void TabelaPorTamanho(benchmark::State& state) {
  Medir(state, Aliquotas(std::min<std::size_t>(qvbench::Tamanho(static_cast<std::size_t>(state.range(0)) << 10),
                                               tabelas::kTabelaMaxima)),
        false);
}
void TabelaAlemDoLimite(benchmark::State& state) { Medir(state, std::string(tabelas::kTabelaMaxima + 1, 'x'), true); }

}  // namespace

BENCHMARK(TabelaPorTamanho)->Arg(64)->Arg(1024)->Arg(8192)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK(TabelaAlemDoLimite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
