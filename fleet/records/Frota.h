#pragma once
// The fleet's record classes by name, for lists read through the class registry.

namespace qv::frota {

void RegistraClassesFrota();

}  // namespace qv::frota
