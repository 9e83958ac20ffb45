#include "tests/support/RaizDeTeste.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  const qvtest::RaizDeTeste raiz;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
