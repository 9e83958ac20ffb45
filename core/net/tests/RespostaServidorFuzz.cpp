// Fuzz target of the desktop's reading of the application server's answers: a statement call's answer read
// whole, and the same body read as it arrives in pieces (as each read is, while the server still writes the
// rest), with and without a chain's affected rows; and the refusal a failed answer stands for. The first
// three bytes are the statements the answer is for (1 to 4), the size of the pieces (1 to 256 bytes) and the
// answer's status; the rest is the body. The two readings must agree, row by row and value by value, or fail
// alike: a difference is a fault like a crash. Refusing an answer is the reader's right (ErroServidor);
// crashing, overflowing, reading out of bounds or leaking is not.
#include "core/net/ControleServidorAntigo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace {

using qv::core::RespostaSQL;
using qv::core::TControleServidorAntigo;

constexpr long kStatus[] = {200, 201, 204, 400, 401, 403, 404, 409, 413, 422, 429, 500, 502, 503};

template <class F>
std::optional<std::vector<RespostaSQL>> Le(F&& f) {
  try {
    return f();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool Iguais(const std::vector<RespostaSQL>& a, const std::vector<RespostaSQL>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].colunas.size() != b[i].colunas.size() || a[i].linhas != b[i].linhas) return false;
    for (std::size_t c = 0; c < a[i].colunas.size(); ++c)
      if (a[i].colunas[c].nome != b[i].colunas[c].nome || a[i].colunas[c].tipo != b[i].colunas[c].tipo) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  if (tamanho < 3) return 0;
  const std::size_t esperadas = 1 + dados[0] % 4;
  const std::size_t parte = 1 + dados[1];
  const long status = kStatus[dados[2] % (sizeof kStatus / sizeof kStatus[0])];
  const std::string corpo(reinterpret_cast<const char*>(dados) + 3, tamanho - 3);

  const auto inteira = Le([&] { return TControleServidorAntigo::LeResposta(corpo, esperadas); });
  const auto emPartes = Le([&] { return TControleServidorAntigo::LeRespostaEmPartes(corpo, esperadas, parte); });
  if (inteira.has_value() != emPartes.has_value() || (inteira && !Iguais(*inteira, *emPartes))) {
    std::fprintf(stderr, "the whole and the piecewise readings differ (%s whole, %s in pieces of %zu)\n",
                 inteira ? "read" : "refused", emPartes ? "read" : "refused", parte);
    std::abort();
  }
  std::vector<std::int64_t> afetadas;
  Le([&] { return TControleServidorAntigo::LeResposta(corpo, esperadas, &afetadas); });

  qv::core::TRESTResponse r;
  r.ResponseCode = status;
  r.BodyAsString = corpo;
  try {
    TControleServidorAntigo::VerificaResposta(r);
  } catch (const std::exception&) {
  }
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
