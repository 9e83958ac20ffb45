// 100 notes of the provider engine printed into one PDF (one job, a page each) through the portrait layout:
// the time per page. Run by hand; the median goes in the work note.
#include "nfse/provider/printout/NFSeXDANFSeRL.h"
#include "nfse/provider/printout/tests/NotaDourada.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "tests/support/BenchPrograma.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

void CemNotasEmUmPdf(benchmark::State& state) {
  nfsex_base::ComponenteBase comp;
  comp.Selecionar();
  comp.Configuracoes().Geral().Provedor = nfse::provider::proNenhum;
  for (int i = 1; i <= 100; ++i) nfsex_dourada::NotaDourada(comp.NotasFiscais().New().NFSe(), std::to_string(i));
  nfse::provider::danfse::TNFSeXDANFSeRL danfse;
  danfse.SetComponenteNFSe(&comp);
  for (auto _ : state) {
    const std::string pdf = danfse.ImprimirDANFSePDFStream();
    if (pdf.size() < 1000) state.SkipWithError("PDF vazio");
    benchmark::DoNotOptimize(pdf.data());
  }
  // Seconds per page.
  state.counters["por_pagina"] =
      benchmark::Counter(100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(CemNotasEmUmPdf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return qvbench::Executa(argc, argv);
}
