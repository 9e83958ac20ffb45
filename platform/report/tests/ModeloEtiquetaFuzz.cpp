// Fuzz target of the label templates a user picks, one file per input: read into the label's report, and a
// template that reads written back and read again. Refusing a file is the reader's right (its exception);
// crashing, overflowing, reading out of bounds or leaking is not.
#include "platform/report/ModeloEtiqueta.h"
#include "platform/text/Arquivo.h"
#include "tests/support/FuzzPasta.h"
#include "tests/support/FuzzTenta.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  static const std::string arquivo =
      (qvfuzz::PastaDosArquivos() / ("qv_etiqueta_fuzz_" + std::to_string(::getpid()) + ".json")).string();
  qv::text::GravaArquivo(arquivo, std::string_view(reinterpret_cast<const char*>(dados), tamanho));
  qvfuzz::SoErroDaCasa([&] {
    const report::DataReport etiqueta = report::LeModeloEtiqueta(arquivo);
    report::GravaModeloEtiqueta(etiqueta, arquivo);
    report::LeModeloEtiqueta(arquivo);
  });
  // Nothing of a run is left behind, however many inputs it tried.
  std::error_code ignorado;
  std::filesystem::remove(arquivo, ignorado);
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
