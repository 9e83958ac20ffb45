// Fuzz target of the Pix bills window's answers of the web API, one per input, the first byte picking which:
// a page of the bills' listing, the mailing's outcomes, the titles a creation rejected, and a refusal's body.
// Refusing an answer is the reader's right (its AppError); crashing, overflowing, reading out of bounds or
// leaking is not.
#include "core/net/Authorization.h"
#include "finance/janelas/pix/TovanelCobranca.h"
#include "tests/support/FuzzEscolha.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using qv::finance::pix::TServicePix;

using Leitura = void (*)(const std::string&);
constexpr Leitura kLeituras[] = {
    [](const std::string& t) {
      std::vector<qv::finance::pix::TPixModel> lista;
      std::string primeira;
      TServicePix::LePagina(t, lista, primeira);
    },
    [](const std::string& t) { TServicePix::LeEmails(t); },
    [](const std::string& t) { TServicePix::LeRejeitados(t); },
    [](const std::string& t) { qv::core::TError::De(t); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  return qvfuzz::LeComUm(kLeituras, dados, tamanho);
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
