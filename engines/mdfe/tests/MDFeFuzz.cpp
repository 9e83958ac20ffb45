// Fuzz target of the MDF-e engine's readers of outside data, one reader per input: the first byte picks it, the
// rest is what it reads. A manifest file; the same file read, written to its INI form and read back from it,
// so the INI reader meets every field the XML reader can fill; the INI form itself; an event or event answer;
// and the authority's answers (situation, batch receipt, receipt query). Refusing a malformed input is the
// reader's right; crashing, reading out of bounds or leaking is not.
#include "engines/core/comp/ConsReciDFe.h"
#include "engines/mdfe/EventoMDFe.h"
#include "engines/mdfe/MDFe.h"
#include "engines/mdfe/MDFeR.h"
#include "engines/mdfe/MDFeWebServices.h"
#include "engines/mdfe/Manifestos.h"
#include "engines/mdfe/MotorMDFe.h"
#include "tests/support/FuzzEscolha.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using Leitura = void (*)(const std::string&);
constexpr Leitura kLeituras[] = {
    [](const std::string& t) {
      pmdfeMDFe::TMDFe documento;
      mdfe::TMDFeR leitor(documento);
      leitor.Arquivo = t;
      leitor.LerXml();
    },
    [](const std::string& t) {
      mdfe::TMotorMDFe componente;
      if (!componente.Manifestos().LoadFromString(t)) return;
      const std::string ini = componente.Manifestos()[0].GerarMDFeIni();
      mdfe::TMotorMDFe outro;
      outro.Manifestos().LoadFromIni(ini);
    },
    [](const std::string& t) {
      mdfe::TMotorMDFe componente;
      componente.Manifestos().LoadFromIni(t);
    },
    [](const std::string& t) {
      mdfe::TRetEventoMDFe evento;
      evento.LerXml(t);
    },
    [](const std::string& t) {
      mdfe::TRetConsSitMDFe situacao;
      situacao.LerXml(t);
    },
    [](const std::string& t) {
      mdfe::TretEnvMDFe recibo;
      recibo.LerXml(t);
    },
    [](const std::string& t) {
      dfe::TRetConsReciDFe recibo("MDFe");
      recibo.Leitor.Arquivo = t;
      recibo.LerXML();
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  return qvfuzz::LeComUm(kLeituras, dados, tamanho);
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
