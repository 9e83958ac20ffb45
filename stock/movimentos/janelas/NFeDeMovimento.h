#pragma once
// The NF-e of a loss, a return or a stock count: built with no window through the one NF-e builder,
// then opened on the NF-e window for the user's review.

#include <functional>
#include <vector>

#include "stock/movimentos/NFeMovimentoEstoque.h"

namespace qv::data {
class DataSet;
}
namespace qv::nfe {
class TConstrutorNFe;
struct TNFeEmMontagem;
}

namespace qv::estoque {

struct ItemNFeOrigem;
struct NFeOrigem;

// The note `origem` prepared, built into `nota` with no window: header defaults, recipient (the one
// named, or the person the user picks for a count's total exit), items with their taxes, referenced
// notes and totals. False when nothing was built (the user kept a note being typed) or the
// recipient was not found; a picked recipient that is not valid raises "Destinatário inválido".
bool MontaNFeDeMovimento(const NFeOrigem& origem, qv::nfe::TNFeEmMontagem& nota);

// Installs the NF-e window as the opener of the notes the loss and return windows prepare.
void InstalaNFeDeMovimento();

}  // namespace qv::estoque
