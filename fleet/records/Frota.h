#pragma once
// The fleet's record classes by name, for lists read through the class registry, and the reading
// of a record's number fields (null and text that is not a number read 0).

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::core {
class TClasseBase;
}

namespace qv::frota {

void RegistraClassesFrota();

std::int64_t Inteiro(const qv::core::TClasseBase& o, std::string_view campo);
double Numero(const qv::core::TClasseBase& o, std::string_view campo);
// The digits of a code typed or stored as text, as a number; 0 for anything else or past a billion.
std::int64_t NumeroDe(const std::string& s);

}  // namespace qv::frota
