/*
 * Turns record fields and typed codes into numbers, with 0 for whatever cannot be read, so callers
 * cannot tell a stored 0 from a missing value.
 */
#include "fleet/records/Frota.h"

#include "core/data/ClasseBase.h"

namespace qv::frota {

using qv::core::TClasseBase;

std::int64_t Inteiro(const TClasseBase& o, std::string_view campo) { return o.GetCampo(campo).TryInt64().value_or(0); }
double Numero(const TClasseBase& o, std::string_view campo) { return o.GetCampo(campo).TryDouble().value_or(0); }

std::int64_t NumeroDe(const std::string& s) {
  std::int64_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
    // Tested at each digit, so n cannot overflow however long the text.
    if (n > 1000000000) return 0;
  }
  return n;
}

}  // namespace qv::frota
