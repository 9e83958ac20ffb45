#pragma once
// The codes of the national tables (CFOP, CST, NCM, CEST, ...) carry the last day they were in force,
// FIMVIGENCIA (empty while they are): the server's loader sets it for a code that left its official
// table. A document keeps such a code and shows it; a picker no longer offers it. The lists the pickers
// read hide those rows (DataSet::SetOcultas), so neither the list, a search over it, a code typed and
// looked up in it nor a copy of it offers them, and a look-up still shows a document's.

#include <string_view>

#include "platform/data/DataSet.h"

namespace qv::core {

inline constexpr std::string_view kCampoFimVigencia = "FIMVIGENCIA";

// Whether a code whose last day in force is `fim` is out of force today (Null: in force).
bool ForaDeVigencia(const qv::data::Variant& fim);
// Hides the rows of `lista` whose code is out of force; a list without FIMVIGENCIA is left as it is.
void OcultaForaDeVigencia(qv::data::DataSet& lista);

}  // namespace qv::core
