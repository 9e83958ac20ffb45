/*
 * Translates field types to and from their enumerator names by scanning one constexpr table in
 * both directions. The two lookups miss differently: an unlisted type reads as "ftUnknown", while
 * an unlisted name gives nullopt, so the name "ftUnknown" itself remains a successful result.
 */
#include "platform/data/FieldType.h"

#include <array>
#include <utility>

namespace qv::data {

namespace detail_fieldtype {

constexpr std::array<std::pair<TFieldType, std::string_view>, 16> kNomes{{
    {ftUnknown, "ftUnknown"},   {ftString, "ftString"},     {ftSmallint, "ftSmallint"},
    {ftInteger, "ftInteger"},   {ftWord, "ftWord"},         {ftLargeint, "ftLargeint"},
    {ftBoolean, "ftBoolean"},   {ftFloat, "ftFloat"},       {ftCurrency, "ftCurrency"},
    {ftDate, "ftDate"},         {ftTime, "ftTime"},         {ftDateTime, "ftDateTime"},
    {ftTimeStamp, "ftTimeStamp"}, {ftMemo, "ftMemo"},       {ftWideMemo, "ftWideMemo"},
    {ftBlob, "ftBlob"},
}};

}  // namespace detail_fieldtype

std::string_view FieldTypeName(TFieldType t) {
  for (const auto& [tipo, nome] : detail_fieldtype::kNomes)
    if (tipo == t) return nome;
  return "ftUnknown";
}

// The match is exact and case-sensitive: "ftinteger" gives nullopt.
std::optional<TFieldType> FieldTypeFromName(std::string_view nome) {
  for (const auto& [tipo, n] : detail_fieldtype::kNomes)
    if (n == nome) return tipo;
  return std::nullopt;
}

}  // namespace qv::data
