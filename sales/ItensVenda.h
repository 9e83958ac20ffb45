#pragma once
// The item lists of the sales documents (order, quotation) and of the commission tables as their
// windows hand them over: rows of an item dataset turned into item objects of the header's lists.

#include <string_view>

namespace qv::core {
class TClasseBase;
}
namespace qv::data {
class DataSet;
}

namespace qv::vendas {

// The items to write, in place of the header's items of `classeItem` (items of other classes stay). A header without a key takes one now, so its items carry it in
// `campoLigacao`. Rows without a key get keys reserved in one server call, handed out in ORDEMITEM
// order (the rows' order when there is none), and written back into the rows. An item that fails validation stops with `erro` and the
// captions it misses.
void PreencheItensVenda(qv::core::TClasseBase& mestre, std::string_view classeItem, qv::data::DataSet& cds,
                        std::string_view campoLigacao, std::string_view erro);
// The items as loaded, in place of those of `classeItem`: rows missing from the items to write are deleted by the save.
void PreencheItensOldVenda(qv::core::TClasseBase& mestre, std::string_view classeItem, qv::data::DataSet& cds);

}  // namespace qv::vendas
