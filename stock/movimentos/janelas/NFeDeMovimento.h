#pragma once
// The NF-e of a loss, a return or a stock count opened on the NF-e window for the user's review,
// once built with no window (MontaNFeDeMovimento, stock/movimentos/NFeMovimentoEstoque.h).

namespace qv::estoque {

// Installs the NF-e window as the opener of the notes the loss, return and count windows prepare.
void InstalaNFeDeMovimento();

}  // namespace qv::estoque
