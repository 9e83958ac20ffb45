// Fuzz target of the spreadsheet reader, structure-aware: an .xlsx is a zip of XML parts, and mutating the
// zip's bytes would mostly break its checksums. The first byte picks the form of the rest:
// - even: the parts of a one-sheet workbook, the sheet, then its shared texts and its styles, each after a
//   NUL byte (a missing one as the minimal workbook has it), wrapped into the package;
// - odd: the file's bytes as they are (an .xls compound file, or a package itself).
// The bounds of the import are the reader's own, the cells lowered so that a run costs the reading and not
// the laying out of a block of millions of cells. Refusing a file is the reader's right (its exception);
// crashing, overflowing, reading out of bounds or leaking is not.
#include "platform/report/Planilha.h"
#include "platform/report/tests/LivroMinimo.h"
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

namespace {

std::string Arquivo() {
  const auto pasta = qvfuzz::PastaDosArquivos();
  return (pasta / ("qv_planilha_fuzz_" + std::to_string(::getpid()))).string();
}

std::string Livro(std::string_view resto) {
  std::string partes[3];
  std::size_t i = 0;
  for (char c : resto) {
    if (c == '\0' && i < 2) {
      ++i;
      continue;
    }
    partes[i] += c;
  }
  return qvtest::LivroXlsx(partes[0], partes[1], i >= 2 ? partes[2] : std::string(qvtest::kEstilosComData));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  if (tamanho == 0) return 0;
  static const std::string arquivo = Arquivo();
  const std::string_view resto(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
  qv::text::GravaArquivo(arquivo, dados[0] % 2 == 0 ? Livro(resto) : std::string(resto));
  const report::LimitesPlanilha limites{1048576, 16384, 20000};
  // The sheet by its name (the workbook's names compared), then the names and the sheet it opens on.
  qvfuzz::SoErroDaCasa([&] { report::LePlanilha(arquivo, "planos", limites); });
  qvfuzz::SoErroDaCasa([&] {
    report::FolhasPlanilha(arquivo);
    report::FolhaAtivaPlanilha(arquivo);
  });
  // Nothing of a run is left behind, however many inputs it tried.
  std::error_code ignorado;
  std::filesystem::remove(arquivo, ignorado);
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
