/*
 * Runs the registered tests without creating a QApplication.
 */
#include "platform/text/Numero.h"
#include "tests/support/LogAoFalhar.h"
#include "tests/support/RaizDeTeste.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // A named local, so it lives until RUN_ALL_TESTS has returned.
  const qvtest::RaizDeTeste raiz;
  qv::text::FixaLocaleNumerico();
  ::testing::InitGoogleTest(&argc, argv);
  qvtest::MostraLogAoFalhar();
  return RUN_ALL_TESTS();
}
