// 10,000 rows in two group levels on the house frame: laying them out, and writing the PDF; the
// same rows with a wrapped description that grows its line; and what the preview does before it
// shows page 1 (laying out, the first page painted at the preview's zoom).
// Run by hand: QT_QPA_PLATFORM=offscreen build/reports/framework/quorvane_reports_framework_bench
#include "platform/report/Paginator.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportStream.h"
#include "reports/framework/RelatorioPadrao.h"
#include "tests/support/BenchPrograma.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>

namespace {

using report::Value;

// `n` sales in regions of 2,500 and shops of 250.
report::TableSource Vendas(int n) {
  report::TableSource linhas({"REGIAO", "LOJA", "DOCUMENTO", "EMISSAO", "VALOR"});
  for (int i = 0; i < n; ++i)
    linhas.Add({Value::Text("Região " + std::to_string(i / 2500)), Value::Text("Loja " + std::to_string(i / 250)),
                Value::Text(std::to_string(100000 + i)), Value::Date("2026-12-" + std::to_string(10 + i % 18)),
                Value::Number(i * 1.25)});
  return linhas;
}

struct Dez {
  report::TableSource linhas = Vendas(10000);
  report::DataReport def;
  Dez() {
    def = qv::reports::ppRelatorio("Vendas", {false, "18/12/2026 10:30:00", ""});
    qv::reports::Colunas(def, {{"Documento", "DOCUMENTO"},
                               {"Emissão", "EMISSAO"},
                               {"Valor", "VALOR", 1, "$#,0.00;-$#,0.00", report::Align::Right}});
    qv::reports::AdicionaGrupo(def, "REGIAO", "Região:");
    qv::reports::AdicionaGrupo(def, "LOJA", "Loja:").keepTogether = true;
    report::Element& soma = def.pageSummary->Label("soma", 300, 0, 200, 12, "");
    soma.field = "VALOR";
    soma.aggregate = report::Element::Aggregate::Sum;
    soma.scope = report::Element::Scope::Running;
    def.pageSummary->height = 16;
    qv::reports::AlteraCorShape(def);
  }
};

const Dez& Dados() {
  static const Dez d;
  return d;
}

// The same rows, each with a description of some forty words wrapped in a growing memo.
struct Descritos {
  report::TableSource linhas{{"DOCUMENTO", "DESCRICAO"}};
  report::DataReport def;
  Descritos() {
    std::string texto;
    for (int w = 0; w < 40; ++w) texto += (w ? " " : "") + std::string(w % 3 ? "mercadoria" : "entregue");
    for (int i = 0; i < 10000; ++i)
      linhas.Add({Value::Text(std::to_string(100000 + i)), Value::Text(texto + " " + std::to_string(i))});
    def = qv::reports::ppRelatorio("Vendas", {false, "18/12/2026 10:30:00", ""});
    qv::reports::Colunas(def, {{"Documento", "DOCUMENTO"}});
    report::Element& m = def.detail.Memo("descricao", 120, 0, 380, 14, "");
    m.field = "DESCRICAO";
    m.autoGrow = true;
    qv::reports::AlteraCorShape(def);
  }
};

const Descritos& Textos() {
  static const Descritos d;
  return d;
}

void BM_LayoutDezMilLinhas(benchmark::State& state) {
  for (auto _ : state) {
    const report::Report r = report::Expand(Dados().def, Dados().linhas);
    benchmark::DoNotOptimize(report::Paginate(r).size());
  }
}
BENCHMARK(BM_LayoutDezMilLinhas)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LayoutDezMilDescricoes(benchmark::State& state) {
  for (auto _ : state) {
    const report::Report r = report::Expand(Textos().def, Textos().linhas);
    benchmark::DoNotOptimize(report::Paginate(r).size());
  }
}
BENCHMARK(BM_LayoutDezMilDescricoes)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// What the preview does from the rows to its first page on screen (110 %): the stream lays pages
// out until the first is whole, and that page is painted.
void BM_PrimeiraPaginaDezMilDescricoes(benchmark::State& state) {
  for (auto _ : state) {
    report::ReportStream stream(Textos().def, Textos().linhas);
    stream.Advance();
    benchmark::DoNotOptimize(report::RenderPage(stream.Frame(), stream.Page(0), 1, 0, 96 * 1.1).width());
  }
}
BENCHMARK(BM_PrimeiraPaginaDezMilDescricoes)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_PdfDezMilDescricoes(benchmark::State& state) {
  const report::Report r = report::Expand(Textos().def, Textos().linhas);
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    report::RenderPdf({&r}, b);
    benchmark::DoNotOptimize(bytes.size());
  }
}
BENCHMARK(BM_PdfDezMilDescricoes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_PdfDezMilLinhas(benchmark::State& state) {
  const report::Report r = report::Expand(Dados().def, Dados().linhas);
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    report::RenderPdf({&r}, b);
    benchmark::DoNotOptimize(bytes.size());
  }
}
BENCHMARK(BM_PdfDezMilLinhas)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// The same PDF as "Salvar" writes it from the preview's stream: laid out to the end for the count,
// then each page laid out again from the kept states as it is painted.
void BM_PdfDoFluxoDezMilLinhas(benchmark::State& state) {
  for (auto _ : state) {
    report::ReportStream stream(Dados().def, Dados().linhas);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    report::RenderPdf(stream, b);
    benchmark::DoNotOptimize(bytes.size());
  }
}
BENCHMARK(BM_PdfDoFluxoDezMilLinhas)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// Resident memory of the process, in kB.
long RssKb() {
  long total = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &total, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What the renderer holds once a report is laid out to its end a page at a time, as the preview
// does, and every page asked for again, at 10,000, 100,000 and 1,000,000 rows (the rows themselves
// apart): "renderer_mb" would grow with the pages if laid-out pages kept their bands.
void BM_MemoriaDoFluxo(benchmark::State& state) {
  const report::TableSource linhas = Vendas(static_cast<int>(state.range(0)));
  {
    // Qt's fonts and the word widths made before the measure, which the first size would carry alone.
    const report::TableSource poucas = Vendas(200);
    report::ReportStream aquece(Dados().def, poucas);
    aquece.Finish();
  }
  for (auto _ : state) {
    malloc_trim(0);
    const long antes = RssKb();
    report::ReportStream stream(Dados().def, linhas);
    stream.Finish();
    // Every page asked for again, as an export after the preview asks for them.
    std::size_t bands = 0;
    for (int i = 0; i < stream.Pages(); ++i) bands += stream.Page(i).bands.size();
    benchmark::DoNotOptimize(bands);
    state.counters["renderer_mb"] = static_cast<double>(RssKb() - antes) / 1024.0;
    state.counters["pages"] = stream.Pages();
  }
}
BENCHMARK(BM_MemoriaDoFluxo)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  return qvbench::Executa(argc, argv);
}
