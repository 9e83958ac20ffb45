#pragma once
// A built document's list handed to the window that shows it: the rows go over, they are not copied
// field by field.

#include "platform/data/DataSet.h"

namespace qv::data {

// The rows of `origem` appended to `destino` and gone from `origem`: in one step when both lists were
// made from the same record (the same fields in the same order), else field by field by name (a
// field `destino` lacks is left behind). An inactive `origem` has no rows to give.
void MoveLinhas(DataSet& origem, DataSet& destino);

}  // namespace qv::data
