#pragma once
// The preview goes on laying out a report after its first page shows, and the hub refuses another
// "Confirmar" meanwhile (the previous report is still generating): a benchmark that times
// "Confirmar" to the first page lets the rest be laid out outside its time before the next run.
#include "platform/report/ReportViewer.h"
#include "reports/framework/VisualizadorRelatorio.h"
#include "reports/hub/Form_Base_Relatorio.h"

#include <benchmark/benchmark.h>

namespace qvreltest {

inline void TerminaRelatorio(benchmark::State& state, qv::reports::TForm_Base_Relatorio& hub) {
  state.PauseTiming();
  if (auto* v = dynamic_cast<qv::reports::TVisualizadorRelatorio*>(hub.Report())) {
    v->Relatorio().Montado();
    v->Viewer()->PageCount();
  }
  state.ResumeTiming();
}

}  // namespace qvreltest
