#include "fleet/records/Frota.h"

#include "core/data/ClasseBase.h"

namespace qv::frota {

using qv::core::TClasseBase;

std::int64_t Inteiro(const TClasseBase& o, std::string_view campo) { return o.GetCampo(campo).TryInt64().value_or(0); }
double Numero(const TClasseBase& o, std::string_view campo) { return o.GetCampo(campo).TryDouble().value_or(0); }

}  // namespace qv::frota
