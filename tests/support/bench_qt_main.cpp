// The main of the benchmarks that open windows: an offscreen application around the benchmarks' run.
#include "platform/ui/QtUiService.h"
#include "tests/support/BenchPrograma.h"

#include <QApplication>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Message boxes and the wait screen are Qt's, as in the program, where a test installs no fake.
  qv::ui::useQtServiceByDefault();
  return qvbench::Executa(argc, argv);
}
