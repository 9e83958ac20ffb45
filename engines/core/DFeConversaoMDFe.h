#pragma once
// dfeConversaoMDFe: the event codes an MDF-e carries, read into the shared event types. The
// MDF-e row of the kind table names this converter; the engine registers it under "MDFe".

#include "engines/core/DFeConversao.h"

#include <string_view>

namespace dfeConversaoMDFe {

// A code outside the MDF-e table gives teNaoMapeado with ok false.
dfeConversao::TpcnTpEvento StrToTpEventoMDFe(bool& ok, std::string_view s);
// Registers StrToTpEventoMDFe under "MDFe" (once per process).
void RegistrarConversorEventoMDFe();

}  // namespace dfeConversaoMDFe
