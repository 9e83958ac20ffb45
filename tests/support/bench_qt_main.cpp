// The main of the benchmarks that open windows: an offscreen application around Google Benchmark.
#include "platform/text/Numero.h"
#include "platform/ui/QtUiService.h"
#include "tests/support/BenchAoFim.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Message boxes and the wait screen are Qt's, as in the program, where a test installs no fake.
  qv::ui::useQtServiceByDefault();
  qv::text::FixaLocaleNumerico();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  qvbench::SoltaAoFim();
  benchmark::Shutdown();
  return 0;
}
