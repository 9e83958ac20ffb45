#pragma once
// The fleet's register windows in the window registry, and the fleet's classes in the class
// registry. The program calls it at start-up.

namespace qv::frota {

void RegistraJanelasFrota();

}  // namespace qv::frota
