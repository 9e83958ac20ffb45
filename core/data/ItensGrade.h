#pragma once
// The item lists of a record: read in one request after the record, and rebuilt from the rows of
// a window's item grids before a save (the items as they were loaded for editing, and the items to
// write, each checked before it joins the record).

#include <string_view>
#include <utility>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::core {

// Every row of `cds` as an item of class `classe`, unchecked, appended to `destino`.
void ItensOldDaGrade(std::string_view classe, qv::data::DataSet& cds, TListaObjetos& destino);

// Every row of `cds` as an item of class `classe` added to `mestre`'s items, carrying `mestre`'s
// CODIGO in `ligacao` once it has one (above 0; otherwise as the row had it, an empty link being
// bound to the key the server draws when `mestre` is inserted with `ligacao` as its items' link). An
// item that fails its validation stops the walk with `erro` and the item's errors; the items before
// it stay added.
// The grid's display controls are off during the walk and on again after it, also on failure.
void ItensDaGrade(TClasseBase& mestre, std::string_view classe, qv::data::DataSet& cds, std::string_view ligacao,
                  std::string_view erro);

// Each list filled with the rows of its item class whose `ligacao` is `codigo`, all read in one
// request (a list's old content is dropped).
void LeListasEmUmPedido(const std::vector<std::pair<std::string_view, TListaObjetos*>>& listas,
                        std::string_view ligacao, const qv::data::Variant& codigo);

// Runs the item's validation; when it fails, raises `erro` with the item's errors as detail, but for
// an empty `ligacaoPendente` (its document's key, not drawn yet).
void ValidaItem(TClasseBase& item, std::string_view erro, std::string_view ligacaoPendente = {});

// The next key of the record's own sequence into CODIGO, when it has none yet, so that its items
// can carry it before anything is written.
void ChaveSeFalta(TClasseBase& o);

// The field values of `de` copied one by one into `para` (items and old values are not).
void CopiaCampos(const TClasseBase& de, TClasseBase& para);

}  // namespace qv::core
