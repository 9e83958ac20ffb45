// Fuzz target of the supplier-file import up to its item rows: reading, the checks for the company
// and the entry rules. Refusals are the reader's right; a crash, a hang or a leak is not.
#include "purchases/xml/NFeFornecedor.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
  try {
    auto nota = qv::compras::LeNFeFornecedor(texto, "12345678909");
    qv::compras::AplicaRegrasEntrada(nota, {"12345678909", 2, 0, "ES"});
  } catch (const std::exception&) {
  }
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
