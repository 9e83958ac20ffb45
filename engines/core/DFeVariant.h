#pragma once
// The value the field writer takes and the tag reader gives back is the platform's Variant (money as
// Currency, layout decimals as Decimal, dates as DateTime). This header adds the engine's own reading
// rules: an unset value reads as zero, dates are day counts, and what does not convert raises
// dfe::EConversao.

#include "engines/core/DFeDateTime.h"
#include "platform/data/Variant.h"

#include <cstdint>
#include <optional>
#include <string>

namespace dfe {

using Variant = qv::data::Variant;
using qv::data::Decimal;
using qv::data::VarType;

// An exact decimal mantissa × 10^-casas.
Variant Escalado(std::int64_t mantissa, int casas);
// A day count as the platform's date and time (to the millisecond).
Variant Data(TDateTime v);

// Empty and null read as zero, false and day 0; text is read as the layouts write it (an optional sign,
// digits and one separator; ISO dates "yyyy-mm-dd", with "T" or a blank and "hh:nn:ss"; a bare
// "hh:nn:ss"); a date-time gives its day count. Raise dfe::EConversao when the value does not convert.
std::int64_t ParaInt64(const Variant& v);
int ParaInteiro(const Variant& v);
double ParaDouble(const Variant& v);
bool ParaBooleano(const Variant& v);
TDateTime ParaDataHora(const Variant& v);
// The text of a text field: money and decimals at their own places ("12.3400"), floats in their shortest
// C-locale form, date-times as "yyyy-mm-dd hh:nn:ss".
std::string ParaTexto(const Variant& v);
// The exact value of a decimal field; nullopt when the value is no number.
std::optional<Decimal> ParaDecimal(const Variant& v);

}  // namespace dfe
