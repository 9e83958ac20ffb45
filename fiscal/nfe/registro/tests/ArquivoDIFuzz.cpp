// Fuzz target of the import declaration file a user picks (the customs' XML), one file per input. Refusing a
// file is the reader's right (its AppError); crashing, overflowing, reading out of bounds or leaking is not.
#include "fiscal/nfe/registro/ArquivoDI.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string_view xml(reinterpret_cast<const char*>(dados), tamanho);
  qvfuzz::SoErroDaCasa([&] { qv::nfe::LeArquivoDI(xml); });
  qvfuzz::SoErroDaCasa([&] { qv::nfe::TaxaDolarDI(xml); });
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
