#include "platform/text/Numero.h"
#include "platform/ui/QtUiService.h"
#include "tests/support/DialogoSemResposta.h"
#include "tests/support/LogAoFalhar.h"
#include "tests/support/RaizDeTeste.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  const qvtest::RaizDeTeste raiz;
  // Test discovery runs this binary during the build, where there is no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  qvtest::MostraLogAoFalhar();
  QApplication app(argc, argv);
  // Message boxes and the wait screen are Qt's, as in the program, where a test installs no fake.
  qv::ui::useQtServiceByDefault();
  qv::text::FixaLocaleNumerico();
  // A modal window no test answers fails its test instead of holding the run.
  qvtest::VigiaDialogoSemResposta vigia;
  return RUN_ALL_TESTS();
}
