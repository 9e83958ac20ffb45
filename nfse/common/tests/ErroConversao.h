#pragma once
// The conversion error of a text that is no whole number, as the callers of the code conversions see it.

#include "engines/core/DFeException.h"

#include <gtest/gtest.h>

#include <string>

namespace nfse_test {

// converte(texto) raises dfe::EConversao quoting the text exactly as passed.
template <typename F>
void EsperaErroDeConversao(F&& converte, const std::string& texto) {
  try {
    converte(texto);
    ADD_FAILURE() << '"' << texto << "\" converted";
  } catch (const dfe::EConversao& e) {
    EXPECT_EQ(std::string(e.what()), "'" + texto + "' não é um número inteiro válido");
  }
}

}  // namespace nfse_test
