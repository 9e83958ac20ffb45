#pragma once
// The units of the municipal systems whose documents are their own, for the program's start: a light header.

namespace nfse::provider::proprias {

// Hooks the units into the provider manager's rows, so a municipality configured for one of them selects it.
void RegistrarUnidadesProprias();

}  // namespace nfse::provider::proprias
