#pragma once
// The preview goes on laying out a report after its first page shows, and the hub refuses another
// "Confirmar" meanwhile (the previous report is still generating): a benchmark that times
// "Confirmar" to the first page stops the rest of the layout outside its time before the next run.
// Its last run alone is laid out whole, outside the timed part, and written to PDF as "Salvar" does:
// the milliseconds that took after the first page are "pdf_ms" ("Confirmar" to the whole PDF is the
// time plus that), and what the case then checks is the whole report: its text (TextoDoRelatorio),
// taken from the pages as the PDF is written, so a report of tens of thousands of pages is laid out
// once per case, not once per run nor again for its check. QV_BENCH_SEM_PDF set stops the last run's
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
#include <string>

namespace qvreltest {

// The text of the report the last run wrote to PDF (report::LaidOutText's, a page at a time).
inline std::string& TextoDoRelatorio() {
  static std::string texto;
  return texto;
}

namespace detail {

// One page of a report as a source of its own, for its text.
class UmaPagina : public report::PageSource {
 public:
  UmaPagina(const report::Report& frame, const report::PageLayout& pagina) : frame_(frame), pagina_(pagina) {}
  const report::Report& Frame() const override { return frame_; }
  int Count() override { return 1; }
  const report::PageLayout& Page(int) override { return pagina_; }

 private:
  const report::Report& frame_;
  const report::PageLayout& pagina_;
};

// The pages of `de` as the PDF asks for them, each page's text kept the first time it is given.
class TextoAoPassar : public report::PageSource {
 public:
  explicit TextoAoPassar(report::PageSource& de) : de_(de) {}
  const report::Report& Frame() const override { return de_.Frame(); }
  int Count() override { return de_.Count(); }
  const report::PageLayout& Page(int index) override {
    const report::PageLayout& p = de_.Page(index);
    if (index == vistas_) {
      UmaPagina uma(de_.Frame(), p);
      texto += report::LaidOutText(uma);
      ++vistas_;
    }
    return p;
  }
  std::string texto;

 private:
  report::PageSource& de_;
  int vistas_ = 0;
};

}  // namespace detail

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
  if (ultima) TextoDoRelatorio().clear();
  auto* v = dynamic_cast<qv::reports::TVisualizadorRelatorio*>(hub.Report());
  if (v && (!ultima || qEnvironmentVariableIsSet("QV_BENCH_SEM_PDF"))) {
    v->CancelaGeracao();
  } else if (v) {
    const auto inicio = std::chrono::steady_clock::now();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    detail::TextoAoPassar paginas(*v->Relatorio().Fluxo());
    report::RenderPdf(paginas, b);
    TextoDoRelatorio() = std::move(paginas.texto);
    const std::chrono::duration<double, std::milli> pdf = std::chrono::steady_clock::now() - inicio;
    state.counters["pdf_ms"] = pdf.count();
    v->Viewer()->PageCount();
  }
  state.ResumeTiming();
}

}  // namespace qvreltest
