// Fuzz target of the NF-e reader and the NF-e INI form. Built with clang and -fsanitize=fuzzer it is a libFuzzer
// target; otherwise QV_FUZZ_DRIVER adds a main that feeds it the seed files and a bounded,
// repeatable series of mutations of them, so CTest runs it with any compiler.
#include "engines/core/Leitor.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeR.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/nfe/RetEventoNFe.h"
#include "engines/nfe/ZIRoNFe.h"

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
  // The INI form: the note read from the file written to it and read back, so the INI reader meets
  // every field the XML reader can fill; then the bytes themselves as an INI form.
  nfe::TZIRoNFe componente;
  try {
    if (componente.NotasFiscais().LoadFromString(texto)) {
      const std::string ini = componente.NotasFiscais()[0].GerarNFeIni();
      nfe::TZIRoNFe outro;
      outro.NotasFiscais().LoadFromIni(ini);
    }
  } catch (const std::exception&) {
  }
  try {
    componente.NotasFiscais().Clear();
    componente.NotasFiscais().LoadFromIni(texto);
  } catch (const std::exception&) {
  }
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
