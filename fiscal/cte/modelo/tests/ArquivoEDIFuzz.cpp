// Fuzz target of the shippers' text files of NF-e to carry (the CT-e import), one file per input: every line
// split into its columns and converted by its fields' types. Refusing a file is the reader's right (its
// AppError naming the line); crashing, overflowing, reading out of bounds or leaking is not.
#include "fiscal/cte/modelo/ImportaEDI.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string_view texto(reinterpret_cast<const char*>(dados), tamanho);
  qvfuzz::SoErroDaCasa([&] { qv::cte::LeArquivoEDI(texto); });
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
