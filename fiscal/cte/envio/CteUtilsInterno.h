#pragma once
// Helpers the CT-e driver's source files share (not for use outside the driver).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/UiService.h"

namespace qv::data {
class Variant;
}
namespace qv::core {
class TClasseBase;
}

namespace qv::cte::utils_detail {

void Mostra(qv::ui::MessageKind k, const std::string& t);
// A field of the logged company's row.
std::string CampoEmpresa(std::string_view campo);
// The date part of a date-time field in the local form; empty for none.
std::string DataDe(const qv::data::Variant& v);
// A record's key (its CODIGO), 64-bit; 0 for none.
std::int64_t Codigo(const qv::core::TClasseBase& c);

}  // namespace qv::cte::utils_detail
