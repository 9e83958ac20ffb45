/*
 * Hands tests a data file's bytes unchanged, or an empty string when it cannot be opened.
 */
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace nfe::teste {

inline std::string Fixture(const std::string& nome) {
  std::ifstream in(std::string(QV_NFE_TEST_DATA) + "/" + nome, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace nfe::teste
