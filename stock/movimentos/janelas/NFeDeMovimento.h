#pragma once
// The NF-e of a loss or of a return goes to the NF-e window through its one building protocol.

#include <functional>
#include <vector>

namespace qv::data {
class DataSet;
}
namespace qv::nfe {
class TConstrutorNFe;
}

namespace qv::estoque {

struct ItemNFeOrigem;

// Writes the prepared items on the NF-e window being built, each closed by the window's item steps;
// `extra` writes what an origin adds to the item row before it is closed.
void PreencheItensNFe(qv::nfe::TConstrutorNFe& c, const std::vector<ItemNFeOrigem>& itens,
                      const std::function<void(qv::data::DataSet& item, const ItemNFeOrigem& origem)>& extra = {});

// Installs the NF-e window as the opener of the notes the loss and return windows prepare.
void InstalaNFeDeMovimento();

}  // namespace qv::estoque
