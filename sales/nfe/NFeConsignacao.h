#pragma once
// A consignment's remittance NF-e, built with no window into a TNFeEmMontagem through the NF-e
// builder; the consignment window ("Gerar NF-e") opens the NF-e window on it. The consignment is
// linked to the note only when the user saves it there.

#include <cstdint>
#include <functional>

#include "fiscal/nfe/modelo/RespostasMontagem.h"

namespace qv::nfe {
struct TNFeEmMontagem;
}

namespace qv::vendas {

class TConsignacao;

// The remittance NF-e of the consignment `c` (read with its items, key `codigo`), built into `nota`
// with no window: header defaults, recipient, one item per document item at CFOP 5.917 (6.917 for
// another state), taxes, totals and the no-payment line. `aoComecar` runs once the building starts
// (a note being typed was not kept). False when nothing was built or there is no recipient.
bool MontaNFeConsignacao(TConsignacao& c, std::int64_t codigo, qv::nfe::TNFeEmMontagem& nota,
                         const std::function<void()>& aoComecar = {},
                         qv::nfe::TRespostasMontagem& respostas = qv::nfe::RespostasInstaladas());

}  // namespace qv::vendas
