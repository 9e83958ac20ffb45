/*
 * Lists the field types and sorts some of them into whole-number, numeric and text groups. The
 * using enum lets code in the namespace write ftString unqualified.
 */
#pragma once
// TFieldType: the field types of dataset fields and mapped properties.

#include <optional>
#include <string_view>

namespace qv::data {

enum class TFieldType {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftWord,
  ftLargeint,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftDate,
  ftTime,
  ftDateTime,
  ftTimeStamp,
  ftMemo,
  ftWideMemo,
  ftBlob,
};

using enum TFieldType;

std::string_view FieldTypeName(TFieldType t);  // "ftInteger"
std::optional<TFieldType> FieldTypeFromName(std::string_view nome);

// ftBoolean is outside this group, and so outside IsNumerico, which builds on it.
inline bool IsInteiro(TFieldType t) {
  return t == ftSmallint || t == ftInteger || t == ftWord || t == ftLargeint;
}
inline bool IsNumerico(TFieldType t) { return IsInteiro(t) || t == ftFloat || t == ftCurrency; }
inline bool IsTexto(TFieldType t) { return t == ftString || t == ftMemo || t == ftWideMemo; }

}  // namespace qv::data
