/*
 * Reads a named file under QV_NFE_TEST_DATA, giving empty text when LeArquivo has no value.
 */
#pragma once

#include "platform/text/Arquivo.h"

#include <string>

namespace nfe::teste {

inline std::string Fixture(const std::string& nome) {
  return qv::text::LeArquivo(std::string(QV_NFE_TEST_DATA) + "/" + nome).value_or("");
}

}  // namespace nfe::teste
