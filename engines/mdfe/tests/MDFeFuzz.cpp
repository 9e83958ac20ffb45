// Fuzz target of the MDF-e engine's readers of outside data: a manifest file, its INI form and an event
// or event answer. A manifest read is written to its INI form and read back from it, so the INI reader
// meets every field the XML reader can fill. Refusing a malformed input is the reader's right;
// crashing, reading out of bounds or leaking is not.
#include "engines/mdfe/EventoMDFe.h"
#include "engines/mdfe/MDFe.h"
#include "engines/mdfe/MDFeR.h"
#include "engines/mdfe/Manifestos.h"
#include "engines/mdfe/ZIRoMDFe.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

using qvfuzz::Tenta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
  Tenta([&] {
    pmdfeMDFe::TMDFe documento;
    mdfe::TMDFeR leitor(documento);
    leitor.Arquivo = texto;
    leitor.LerXml();
  });
  mdfe::TZIRoMDFe componente;
  Tenta([&] {
    if (!componente.Manifestos().LoadFromString(texto)) return;
    const std::string ini = componente.Manifestos()[0].GerarMDFeIni();
    mdfe::TZIRoMDFe outro;
    outro.Manifestos().LoadFromIni(ini);
  });
  Tenta([&] {
    componente.Manifestos().Clear();
    componente.Manifestos().LoadFromIni(texto);
  });
  Tenta([&] {
    mdfe::TRetEventoMDFe evento;
    evento.LerXml(texto);
  });
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
