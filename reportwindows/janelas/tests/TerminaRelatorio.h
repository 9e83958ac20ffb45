#pragma once
// The preview goes on laying out a report after its first page shows, and the hub refuses another
// "Confirmar" meanwhile (the previous report is still generating): a benchmark that times
// "Confirmar" to the first page stops the rest of the layout outside its time before the next run.
// Its last run alone is laid out whole, outside the timed part, and written to PDF as "Salvar" does:
// the milliseconds that took after the first page are "pdf_ms" ("Confirmar" to the whole PDF is the
// time plus that), and what the case then checks is the whole report. A report of tens of thousands
// of pages is laid out once per case, not once per run. QV_BENCH_SEM_PDF set stops the last run's
// layout at its first pages too and writes nothing, so a profile of the run is the timed part's.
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
  // The runs of this case so far (a case's runs are its fixed count of iterations: state.max_iterations).
  static const benchmark::State* caso = nullptr;
  static benchmark::IterationCount feitas = 0;
  if (caso != &state || feitas >= state.max_iterations) {
    caso = &state;
    feitas = 0;
  }
  const bool ultima = ++feitas >= state.max_iterations;
  auto* v = dynamic_cast<qv::reports::TVisualizadorRelatorio*>(hub.Report());
  if (v && (!ultima || qEnvironmentVariableIsSet("QV_BENCH_SEM_PDF"))) {
    v->CancelaGeracao();
  } else if (v) {
    const auto inicio = std::chrono::steady_clock::now();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    report::RenderPdf(*v->Relatorio().Fluxo(), b);
    const std::chrono::duration<double, std::milli> pdf = std::chrono::steady_clock::now() - inicio;
    state.counters["pdf_ms"] = pdf.count();
    v->Viewer()->PageCount();
  }
  state.ResumeTiming();
}

}  // namespace qvreltest
