// Fuzz target of the reconciliation answers' readers: any bytes read as the card answer or as the bank
// answer (the first byte picks which), and a statement read from them totalled and walked. Refusing an answer is the
// reader's right; crashing, hanging or leaking is not.
#include "finance/consolidacao/ModelosConsolidacao.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "core/base/Erros.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  // The first byte picks the reader: the card statement or the bank movements; the rest is what it reads.
  if (tamanho == 0) return 0;
  const std::string texto(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
  try {
    if (dados[0] % 2 == 0) {
      for (const auto& e : qv::finance::LeConsolidacoesCartao(texto))
        if (e.card && e.payment) (void)(e.card->value - e.payment->paymentValue);
      return 0;
    }
    qv::finance::TConsolidacao c(qv::finance::LeMovimentosConsolidacao(texto));
    (void)c.Total();
    (void)c.Consolidado();
    c.ForIn([](qv::finance::TConsolidationMovement& m) {
      if (!m.movement.empty()) m.VinculaMovimento(m.movement.back().id);
      m.DesvinculaMovimento();
    });
    (void)c.Combinado();
  } catch (const qv::core::AppError&) {
  }
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
