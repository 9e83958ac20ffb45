#pragma once
// The municipal units of the provider engine, for the program's start: a light header.

namespace nfse::provider::unidades {

// Hooks the units into the provider manager's rows (Futurize any version, SmarAPD 2.03 and 2.04 and the
// other units described here), so a municipality configured for one of them selects it.
void RegistrarUnidades();

}  // namespace nfse::provider::unidades
