// Fuzz target of the NF-e reader. Built with clang and -fsanitize=fuzzer it is a libFuzzer
// target; otherwise QV_FUZZ_DRIVER adds a main that feeds it the seed files and a bounded,
// repeatable series of mutations of them, so CTest runs it with any compiler.
#include "fiscal/engine/Leitor.h"
#include "fiscal/nfe/engine/NFe.h"
#include "fiscal/nfe/engine/NFeR.h"
#include "fiscal/nfe/engine/RetEventoNFe.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
  try {
    nfe::TNFe documento;
    nfe::TNFeR leitor(documento);
    leitor.Leitor().Arquivo = texto;
    leitor.LerXml();
  } catch (const std::exception&) {
    // Refusing a malformed document is the reader's right; crashing or leaking is not.
  }
  nfe::TRetEventoNFe resposta;
  resposta.Leitor().Arquivo = texto;
  resposta.LerXml();
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
