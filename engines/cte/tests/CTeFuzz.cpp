// Fuzz target of the CT-e engine's readers of outside data, one reader per input: the first byte picks it, the
// rest is what it reads. A CT-e, CT-e OS or GTV-e file; the same file read, written to its INI form and read
// back from it, so the INI reader meets every field the XML reader can fill; the INI form itself; and the
// authority's answers (batch receipt, situation, event, voiding, receipt query). Refusing a malformed input
// is the reader's right; crashing, reading out of bounds or leaking is not.
#include "engines/core/Leitor.h"
#include "engines/core/comp/ConsReciDFe.h"
#include "engines/cte/CTe.h"
#include "engines/cte/CTeR.h"
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/InutCTe.h"
#include "engines/cte/MotorCTe.h"
#include "engines/cte/RetConsSitCTe.h"
#include "engines/cte/RetEnvCTe.h"
#include "engines/cte/RetEventoCTe.h"
#include "tests/support/FuzzEscolha.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using Leitura = void (*)(const std::string&);
constexpr Leitura kLeituras[] = {
    [](const std::string& t) {
      cte::TCTe documento;
      cte::TCTeR leitor(documento);
      leitor.Arquivo = t;
      leitor.LerXml();
    },
    [](const std::string& t) {
      cte::TMotorCTe componente;
      if (!componente.Conhecimentos().LoadFromString(t)) return;
      const std::string ini = componente.Conhecimentos()[0].GerarCTeIni();
      cte::TMotorCTe outro;
      outro.Conhecimentos().LoadFromIni(ini);
    },
    [](const std::string& t) {
      cte::TMotorCTe componente;
      componente.Conhecimentos().LoadFromIni(t);
    },
    [](const std::string& t) {
      cte::TretEnvCTe recibo;
      recibo.Leitor().Arquivo = t;
      recibo.LerXml();
    },
    [](const std::string& t) {
      cte::TRetConsSitCTe situacao;
      situacao.Leitor().Arquivo = t;
      situacao.LerXml();
    },
    [](const std::string& t) {
      cte::TRetEventoCTe evento;
      evento.Leitor().Arquivo = t;
      evento.LerXml();
    },
    [](const std::string& t) {
      cte::TRetInutCTe inutilizacao;
      inutilizacao.Leitor().Arquivo = t;
      inutilizacao.LerXml();
    },
    [](const std::string& t) {
      dfe::TRetConsReciDFe recibo("CTe");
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
