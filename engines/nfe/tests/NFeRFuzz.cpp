// Fuzz target of the NF-e reader and the NF-e INI form, one reader per input: the first byte picks it, the
// rest is what it reads. A note; an event or event answer; the note read, written to its INI form and read
// back from it, so the INI reader meets every field the XML reader can fill; the INI form itself. Refusing a
// malformed document is the reader's right; crashing, reading out of bounds or leaking is not.
#include "engines/core/Leitor.h"
#include "engines/nfe/MotorNFe.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeR.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/nfe/RetEventoNFe.h"
#include "tests/support/FuzzEscolha.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using Leitura = void (*)(const std::string&);
constexpr Leitura kLeituras[] = {
    [](const std::string& t) {
      nfe::TNFe documento;
      nfe::TNFeR leitor(documento);
      leitor.Leitor().Arquivo = t;
      leitor.LerXml();
    },
    [](const std::string& t) {
      nfe::TRetEventoNFe resposta;
      resposta.Leitor().Arquivo = t;
      resposta.LerXml();
    },
    [](const std::string& t) {
      nfe::TMotorNFe componente;
      if (!componente.NotasFiscais().LoadFromString(t)) return;
      const std::string ini = componente.NotasFiscais()[0].GerarNFeIni();
      nfe::TMotorNFe outro;
      outro.NotasFiscais().LoadFromIni(ini);
    },
    [](const std::string& t) {
      nfe::TMotorNFe componente;
      componente.NotasFiscais().LoadFromIni(t);
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  return qvfuzz::LeComUm(kLeituras, dados, tamanho);
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
