#pragma once
// The church's windows in the window registry, and the church's classes in the class registry.
// The program calls it at start-up.

namespace qv::igreja {

void RegistraJanelasIgreja();

}  // namespace qv::igreja
