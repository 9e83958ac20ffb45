#pragma once
// The rows of a window's item grid turned into the items of the record it saves: the items as they
// were loaded for editing, and the items to write, each checked before it joins the record.

#include <string_view>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::core {

// Every row of `cds` as an item of class `classe`, unchecked, appended to `destino`.
void ItensOldDaGrade(std::string_view classe, qv::data::DataSet& cds, TListaObjetos& destino);

// Every row of `cds` as an item of class `classe` added to `mestre`'s items, carrying `mestre`'s
// CODIGO in `ligacao` once it has one (above 0; otherwise as the row had it). An item that fails
// its validation stops the walk with `erro` and the item's errors; the items before it stay added.
// The grid's display controls are off during the walk and on again after it, also on failure.
void ItensDaGrade(TClasseBase& mestre, std::string_view classe, qv::data::DataSet& cds, std::string_view ligacao,
                  std::string_view erro);

// Runs the item's validation; when it fails, raises `erro` with the item's errors as detail.
void ValidaItem(TClasseBase& item, std::string_view erro);

}  // namespace qv::core
