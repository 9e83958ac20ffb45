// Fuzz target of the CT-e engine's readers of outside data: a CT-e, CT-e OS or GTV-e file, its INI form,
// and the authority's answers (receipt, situation, event). A document read is written to its INI form
// and read back from it, so the INI reader meets every field the XML reader can fill. Refusing a
// malformed input is the reader's right; crashing, reading out of bounds or leaking is not.
#include "engines/cte/CTe.h"
#include "engines/cte/CTeR.h"
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/RetConsSitCTe.h"
#include "engines/cte/RetEnvCTe.h"
#include "engines/cte/RetEventoCTe.h"
#include "engines/cte/ZIRoCTe.h"
#include "engines/core/Leitor.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

using qvfuzz::Tenta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
  Tenta([&] {
    cte::TCTe documento;
    cte::TCTeR leitor(documento);
    leitor.Arquivo = texto;
    leitor.LerXml();
  });
  cte::TZIRoCTe componente;
  Tenta([&] {
    if (!componente.Conhecimentos().LoadFromString(texto)) return;
    const std::string ini = componente.Conhecimentos()[0].GerarCTeIni();
    cte::TZIRoCTe outro;
    outro.Conhecimentos().LoadFromIni(ini);
  });
  Tenta([&] {
    componente.Conhecimentos().Clear();
    componente.Conhecimentos().LoadFromIni(texto);
  });
  Tenta([&] {
    cte::TretEnvCTe recibo;
    recibo.Leitor().Arquivo = texto;
    recibo.LerXml();
  });
  Tenta([&] {
    cte::TRetConsSitCTe situacao;
    situacao.Leitor().Arquivo = texto;
    situacao.LerXml();
  });
  Tenta([&] {
    cte::TRetEventoCTe evento;
    evento.Leitor().Arquivo = texto;
    evento.LerXml();
  });
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
