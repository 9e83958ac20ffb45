// Fuzz target of the Pix BR Code reader: any bytes read as a static or dynamic code's payload, then
// written again. Refusing a payload is the reader's right; crashing, reading past a field or leaking
// is not.
#include "bankslips/PIXBRCode.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string_view texto(reinterpret_cast<const char*>(dados), tamanho);
  try {
    qv::boleto::TBRCode estatico;
    estatico.SetAsString(texto);
    (void)estatico.AsString();
  } catch (const std::exception&) {
  }
  try {
    qv::boleto::TPIXQRCodeDinamico dinamico;
    dinamico.SetAsString(texto);
    (void)dinamico.AsString();
  } catch (const std::exception&) {
  }
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
