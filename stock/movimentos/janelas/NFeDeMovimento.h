#pragma once
// The NF-e of a loss, a return or a stock count: built with no window through the one NF-e builder,
// then opened on the NF-e window for the user's review.

#include <functional>
#include <vector>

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

// Writes the prepared items on the note being built, each closed by the builder's item steps;
// `extra` writes what an origin adds to the item row before it is closed.
void PreencheItensNFe(qv::nfe::TConstrutorNFe& c, const std::vector<ItemNFeOrigem>& itens,
                      const std::function<void(qv::data::DataSet& item, const ItemNFeOrigem& origem)>& extra = {});

// Installs the NF-e window as the opener of the notes the loss and return windows prepare.
void InstalaNFeDeMovimento();

}  // namespace qv::estoque
