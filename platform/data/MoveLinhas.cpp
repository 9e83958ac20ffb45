/*
 * Moves rows between datasets, choosing between a whole-list append and a copy by field name.
 */
#include "platform/data/MoveLinhas.h"

namespace qv::data {

void MoveLinhas(DataSet& origem, DataSet& destino) {
  if (!origem.Active()) return;
  bool mesmos = origem.FieldCount() == destino.FieldCount();
  for (int i = 0; mesmos && i < origem.FieldCount(); ++i)
    mesmos = origem.Fields(i).FieldName() == destino.Fields(i).FieldName();
  if (mesmos) {
    destino.AppendRecordsFrom(origem);
    return;
  }
  // A pending edit or insert is posted first, so that its values are among the rows copied.
  if (origem.State() != DataSetState::dsBrowse) origem.Post();
  for (origem.First(); !origem.Eof(); origem.Next()) {
    destino.Append();
    for (int i = 0; i < origem.FieldCount(); ++i)
      if (auto* f = destino.FindField(origem.Fields(i).FieldName())) f->SetValue(origem.Fields(i).Value());
    // Each row is posted before the next Append.
    destino.Post();
  }
  origem.EmptyDataSet();
}

}  // namespace qv::data
