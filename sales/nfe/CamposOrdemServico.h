#pragma once
// A service order's fields as its notes' builders read them: an empty amount as zero, a missing key as 0.

#include <cstdint>
#include <string>

#include "core/data/ClasseBase.h"
#include "platform/data/Currency.h"

namespace qv::vendas::campos_os {

inline qv::data::Currency Moeda(const qv::core::TClasseBase& c, const char* campo) {
  const auto& v = c.GetCampo(campo);
  return v.IsEmptyOrNull() ? qv::data::Currency() : v.AsCurrency();
}
inline std::int64_t Inteiro(const qv::core::TClasseBase& c, const char* campo) {
  return c.GetCampo(campo).TryInt64().value_or(0);
}
inline std::string Texto(const qv::core::TClasseBase& c, const char* campo) { return c.GetCampo(campo).AsString(); }

}  // namespace qv::vendas::campos_os
