#pragma once
// The national standard's hook into the provider manager, light enough for the program's start.

namespace nfse::provider::nacional {

// Gives the manager's national row its factory.
void RegistrarPadraoNacional();

}  // namespace nfse::provider::nacional
