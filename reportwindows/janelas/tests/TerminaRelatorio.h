#pragma once
// The preview goes on laying out a report after its first page shows, and the hub refuses another
// "Confirmar" meanwhile (the previous report is still generating): a benchmark that times
// "Confirmar" to the first page lets the rest be laid out outside its time before the next run.
// Outside the timed part it also writes the whole report to PDF, as "Salvar" does, and counts the
// milliseconds that took after the first page ("pdf_ms", per run): "Confirmar" to the whole PDF is
// the time plus that. QV_BENCH_SEM_PDF set stops the layout at the first pages instead and writes
// nothing, so a profile of the run is the timed part's.
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportStream.h"
#include "platform/report/ReportViewer.h"
#include "reports/framework/VisualizadorRelatorio.h"
#include "reports/hub/Form_Base_Relatorio.h"

#include <QBuffer>
#include <QByteArray>

#include <benchmark/benchmark.h>

#include <chrono>

namespace qvreltest {

inline void TerminaRelatorio(benchmark::State& state, qv::reports::TForm_Base_Relatorio& hub) {
  state.PauseTiming();
  auto* v = dynamic_cast<qv::reports::TVisualizadorRelatorio*>(hub.Report());
  if (v && qEnvironmentVariableIsSet("QV_BENCH_SEM_PDF")) {
    v->CancelaGeracao();
  } else if (v) {
    const auto inicio = std::chrono::steady_clock::now();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    report::RenderPdf(*v->Relatorio().Fluxo(), b);
    const std::chrono::duration<double, std::milli> pdf = std::chrono::steady_clock::now() - inicio;
    benchmark::Counter& c = state.counters["pdf_ms"];
    c = benchmark::Counter(c.value + pdf.count(), benchmark::Counter::kAvgIterations);
    v->Viewer()->PageCount();
  }
  state.ResumeTiming();
}

}  // namespace qvreltest
