#pragma once

// Display masks of the report layouts, always in pt-BR ("." thousands, "," decimals, "R$"):
// numbers as "pos;neg;zero" sections of "0", "#", ",", "." and literal text, where "$" is the
// currency symbol and "%" a literal (the values are already percentages); dates and times with
// "dd", "mm", "yyyy", "yy", "hh", "nn" (or "mm" after an hour) and "ss".
#include "platform/report/RowSource.h"

#include <string>

namespace report {

std::string FormatNumber(double value, const std::string& mask);
// `iso` as "yyyy-mm-dd" or "yyyy-mm-ddThh:mm:ss".
std::string FormatDate(const std::string& iso, const std::string& mask);
// Null prints blank; without a mask dates print "dd/mm/yyyy" and numbers their shortest text. A whole
// number of a record's key's range (qv::text::ChaveDeRede) printed with no decimals prints blank.
std::string FormatValue(const Value& value, const std::string& mask);

}  // namespace report
