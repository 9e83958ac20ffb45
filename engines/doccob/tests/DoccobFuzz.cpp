// Fuzz target of the DOCCOB reader: any bytes read as a shipper's freight-billing file, by each
// layout version's reader (the first byte picks the version, the rest is the file), and what was read
// written out again in the same version, so that the writer meets every value the reader can give.
// Refusing a file is the reader's right; crashing, reading past a line or leaking is not.
#include "engines/doccob/EDICobranca.h"

#include "tests/support/FuzzPasta.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  if (tamanho == 0) return 0;
  // The reader takes a file: one of this process's own, as fuzzing processes run side by side.
  static const std::string arquivo =
      (qvfuzz::PastaDosArquivos() / ("doccob-fuzz-" + std::to_string(::getpid()) + ".txt")).string();
  std::ofstream(arquivo, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(dados) + 1, static_cast<std::streamsize>(tamanho - 1));
  constexpr ediCobranca::tveEdi kVersoes[] = {ediCobranca::tveEdi::ve30, ediCobranca::tveEdi::ve30a,
                                              ediCobranca::tveEdi::ve31, ediCobranca::tveEdi::ve50};
  static const std::string escrito = arquivo + ".escrito";
  ediCobranca::TEDICobranca edi;
  edi.Versao = kVersoes[dados[0] % 4];
  qvfuzz::SoErroDaCasa([&] {
    edi.LerArquivo(arquivo);
    edi.GravarArquivo(escrito);
  });
  // Nothing of a run is left behind, however many inputs it tried.
  std::error_code ignorado;
  std::filesystem::remove(arquivo, ignorado);
  std::filesystem::remove(escrito, ignorado);
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
