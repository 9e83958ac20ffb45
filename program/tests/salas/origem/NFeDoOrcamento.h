#pragma once
// The builder of an NF-e from a quote, with no window: its questions go to the caller's answers.

#include <cstdint>
#include <vector>

#include "fiscal/nfe/modelo/NFeEmMontagem.h"
#include "fiscal/nfe/modelo/RespostasMontagem.h"
#include "platform/data/Currency.h"

namespace qv::amostra {

struct ItemOrcamento {
  std::int64_t produto;
  qv::data::Currency quantidade;
  qv::data::Currency unitario;
};

// The note of quote `codigo` for the person of external code `cliente`, with its items; false when
// the caller's answers kept a note being typed or there is no such person.
bool MontaNFeDoOrcamento(std::int64_t codigo, std::int64_t cliente, const std::vector<ItemOrcamento>& itens,
                         qv::nfe::TNFeEmMontagem& nota, qv::nfe::TRespostasMontagem& respostas);

}  // namespace qv::amostra
