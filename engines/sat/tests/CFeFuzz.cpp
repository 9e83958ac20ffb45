// Fuzz target of the CF-e readers: the sale and the cancellation through SetXMLString, and the sale's
// INI import. Built with clang and -fsanitize=fuzzer it is a libFuzzer target; otherwise
// QV_FUZZ_DRIVER adds the plain driver, so CTest runs it with any compiler.
#include "engines/sat/CFe.h"
#include "engines/sat/CFeCanc.h"
#include "engines/sat/Rede.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
  // Refusing a malformed document is the reader's right; crashing or leaking is not. What is read
  // must also write out again.
  try {
    sat::TCFe cfe;
    cfe.SetXMLString(texto);
    cfe.GerarXML(false);
    cfe.GerarXML(true);
  } catch (const std::exception&) {
  }
  try {
    sat::TCFeCanc canc;
    canc.SetXMLString(texto);
    canc.GerarXML(false);
  } catch (const std::exception&) {
  }
  try {
    sat::TRede rede;
    rede.SetXMLString(texto);
    rede.AsXMLString();
  } catch (const std::exception&) {
  }
  // Always an INI text, never a file name: the import must not be sent to read what the input names.
  const std::string ini = texto.find('[') != std::string::npos && texto.find(']') != std::string::npos &&
                                  texto.find('=') != std::string::npos
                              ? texto
                              : "[Identificacao]\nnCFe=1\n" + texto;
  try {
    sat::TCFe cfe;
    if (cfe.LoadFromIni(ini)) cfe.GerarXML(false);
  } catch (const std::exception&) {
  }
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
