// 1,000 labels of the built-in layout laid out and written to PDF. Run by hand.
#include "registers/janelas/ImpressaoEtiqueta.h"

#include <QBuffer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include "platform/data/DataSet.h"
#include "platform/report/ReportRenderer.h"
#include "registers/janelas/ControleEtiqueta.h"
#include "tests/support/BenchPrograma.h"

namespace {

using qv::data::Variant;

// The list and the company source are built once, outside the timed loop. Each iteration measures
// the layout and the PDF writing together.
void BM_EtiquetasPdf(benchmark::State& state) {
  qv::data::DataSet lista;
  qv::registers::TControleEtiqueta::CriaListaEtiqueta(lista);
  // 100 products at 10 labels each give the 1,000 labels. Odd rows carry a 13-digit code and even
  // ones a code with letters, so both kinds of barcode are drawn.
  for (int i = 0; i < 100; ++i) {
    lista.Append();
    lista.FieldByName("CODIGOEXTERNO").SetValue(Variant(std::int64_t{i + 1}));
    lista.FieldByName("DESCRICAO").SetAsString("PRODUTO DE PRATELEIRA " + std::to_string(i + 1));
    lista.FieldByName("PRECO").SetValue(Variant(9.9 + i));
    lista.FieldByName("CODIGOBARRAS").SetAsString(i % 2 ? "7891000100103" : "LOTE-" + std::to_string(i));
    lista.FieldByName("QUANTIDADETIQUETA").SetValue(Variant(10.0));
    lista.Post();
  }
  report::TableSource empresa({"RAZAO"});
  empresa.Add({report::Value::Text("MERCADO EXEMPLO LTDA")});
  for (auto _ : state) {
    const report::Report r = qv::registers::MontaEtiquetas(lista, &empresa);
    // The PDF goes to memory, so disk speed stays out of the measurement.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    report::RenderPdf({&r}, pdf);
    benchmark::DoNotOptimize(pdf.size());
  }
}
BENCHMARK(BM_EtiquetasPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must come before the application object, which picks its platform plugin while it is
  // constructed. Offscreen lets the benchmark run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return qvbench::Executa(argc, argv);
}
