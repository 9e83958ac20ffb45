#pragma once
// A snapshot of a provider's settings against its reviewed file, for the classes that are not described units.
#include "nfse/provider/core/NFSeXProviderBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace nfsex_teste {

// The text against its reviewed file; QV_UPDATE_GOLDEN=1 writes the file instead, for review.
inline void ConferirRetrato(const std::string& texto, const std::string& arquivo) {
  if (std::getenv("QV_UPDATE_GOLDEN")) {
    std::ofstream(arquivo, std::ios::binary) << texto;
    return;
  }
  std::ifstream f(arquivo, std::ios::binary);
  ASSERT_TRUE(f) << arquivo << " missing; run with QV_UPDATE_GOLDEN=1 and review";
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_EQ(texto, ss.str()) << arquivo;
}

}  // namespace nfsex_teste
