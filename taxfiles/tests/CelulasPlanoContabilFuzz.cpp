// Fuzz target of the accounting chart's workbook import, cell by cell: the first byte picks the reader of a
// cell's text (the account code, the number, a choice among the allowed codes, the date), the rest is the
// cell as the workbook holds it, as long as a cell may be. Refusing a cell is the reader's right, with the
// house's error naming it; crashing, overflowing, recursing past the stack or leaking is not.
#include "taxfiles/accounting/PlanoContaContabilService.h"
#include "tests/support/FuzzEscolha.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using Leitura = void (*)(const std::string&);
constexpr Leitura kLeituras[] = {
    [](const std::string& t) { qv::arquivosfiscais::LeCodigoPlanoContabil(t); },
    [](const std::string& t) { qv::arquivosfiscais::LeNumeroPlanoContabil(t); },
    [](const std::string& t) { qv::arquivosfiscais::LeOpcaoPlanoContabil(t, "1,2,3,10"); },
    [](const std::string& t) { qv::arquivosfiscais::LeDataPlanoContabil(t); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  qvfuzz::Escolha e;
  if (!qvfuzz::Escolhe(dados, tamanho, std::size(kLeituras), e)) return 0;
  qvfuzz::SoErroDaCasa([&] { kLeituras[e.leitor](e.texto); });
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
