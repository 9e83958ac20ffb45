#pragma once
// The codes of the national tables (CFOP, CST, NCM, CEST, ...) carry the last day they were in force,
// FIMVIGENCIA (empty while they are): the server's loader sets it for a code that left its official
// table, or takes the day the table's file gives; some also carry their first day, INICIOVIGENCIA. A
// document keeps such a code and shows it; a picker offers it only while in force. The lists the pickers
// read hide those rows (DataSet::SetOcultas), so neither the list, a search over it, a code typed and
// looked up in it nor a copy of it offers them, and a look-up still shows a document's.

#include <string_view>

#include "platform/data/DataSet.h"

namespace qv::core {

inline constexpr std::string_view kCampoFimVigencia = "FIMVIGENCIA";
// The first day in force, where a table's official file dates each code's start (the reform's
// classifications): a picker offers the code from that day on.
inline constexpr std::string_view kCampoInicioVigencia = "INICIOVIGENCIA";

// Whether a code whose last day in force is `fim` is out of force today (Null: in force).
bool ForaDeVigencia(const qv::data::Variant& fim);
// Whether a code whose first day in force is `inicio` is not in force yet today (Null: it is).
bool AntesDaVigencia(const qv::data::Variant& inicio);
// Hides the rows of `lista` whose code is out of force, or not yet in force; a list without FIMVIGENCIA
// nor INICIOVIGENCIA is left as it is.
void OcultaForaDeVigencia(qv::data::DataSet& lista);

}  // namespace qv::core
