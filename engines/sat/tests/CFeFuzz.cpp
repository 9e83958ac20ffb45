// Fuzz target of the CF-e readers, one reader per input: the first byte picks it, the rest is what it reads.
// The sale, the cancellation and the network settings through SetXMLString, each written out again (what is
// read must also write), and the sale's INI import. Refusing a malformed document is the reader's right;
// crashing or leaking is not.
#include "engines/sat/CFe.h"
#include "engines/sat/CFeCanc.h"
#include "engines/sat/Rede.h"
#include "tests/support/FuzzEscolha.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using Leitura = void (*)(const std::string&);
constexpr Leitura kLeituras[] = {
    [](const std::string& t) {
      sat::TCFe cfe;
      cfe.SetXMLString(t);
      cfe.GerarXML(false);
      cfe.GerarXML(true);
    },
    [](const std::string& t) {
      sat::TCFeCanc canc;
      canc.SetXMLString(t);
      canc.GerarXML(false);
    },
    [](const std::string& t) {
      sat::TRede rede;
      rede.SetXMLString(t);
      rede.AsXMLString();
    },
    [](const std::string& t) {
      // Always an INI text, never a file name: the import must not be sent to read what the input names.
      const std::string ini = t.find('[') != std::string::npos && t.find(']') != std::string::npos &&
                                      t.find('=') != std::string::npos
                                  ? t
                                  : "[Identificacao]\nnCFe=1\n" + t;
      sat::TCFe cfe;
      if (cfe.LoadFromIni(ini)) cfe.GerarXML(false);
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  return qvfuzz::LeComUm(kLeituras, dados, tamanho);
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
