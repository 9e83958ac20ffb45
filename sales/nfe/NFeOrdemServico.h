#pragma once
// A billed service order's NF-e of its products, built with no window into a TNFeEmMontagem through
// the NF-e builder; the service order window opens the NF-e window on it (sales/janelas/
// OrdemServicoNotas.cpp). The order is linked to the note only when the user saves it there.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/data/ClasseBase.h"
#include "platform/data/Currency.h"
#include "fiscal/nfe/modelo/RespostasMontagem.h"

namespace qv::nfe {
struct TNFeEmMontagem;
}

namespace qv::vendas {

// The order's lines by their ORDEMITEM, the ones of equal number in the order read.
void PorOrdem(qv::core::TListaObjetos& linhas);
// The lines' own discounts plus their shares of the order's, in cents adding up to their sum.
std::vector<qv::data::Currency> DescontosDasLinhas(const qv::core::TListaObjetos& linhas);

// The NF-e of the products of the billed service order `codigo`, built into `nota` with no window:
// header defaults, recipient, items with the order's tax choices and taxes, totals and the order's
// payments. `aoComecar` runs once the building starts. Refusals (not billed, already has a note, no
// products) are raised before; false when nothing was built or there is no recipient.
bool MontaNFeOrdemServico(std::int64_t codigo, qv::nfe::TNFeEmMontagem& nota, const std::function<void()>& aoComecar = {},
                          qv::nfe::TRespostasMontagem& respostas = qv::nfe::RespostasInstaladas());

}  // namespace qv::vendas
