#include "core/data/ConverteDataSet.h"

#include "core/base/Erros.h"
#include "platform/text/JsonExterno.h"

#include <nlohmann/json.hpp>

namespace qv::core {

nlohmann::ordered_json TConverteDataSet::Converte(qv::data::DataSet& cds) {
  nlohmann::ordered_json ultimo;  // null
  if (!cds.Active()) return ultimo;
  for (cds.First(); !cds.Eof(); cds.Next()) {
    nlohmann::ordered_json obj = nlohmann::ordered_json::object();
    for (int i = 0; i < cds.FieldCount(); ++i) {
      const auto& f = cds.Fields(i);
      const Variant v = f.Value();
      auto& membro = obj[f.FieldName()];
      switch (f.DataType()) {
        case ftString:
        case ftMemo:
        case ftWideMemo:
          if (!v.IsEmptyOrNull()) membro = v.AsString();
          break;
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftLargeint:
          if (!v.IsEmptyOrNull()) membro = v.AsInt64();
          break;
        case ftBoolean:
          if (!v.IsEmptyOrNull()) membro = v.AsBool();
          break;
        case ftFloat:
        case ftCurrency:
          if (!v.IsEmptyOrNull()) membro = v.AsDouble();
          break;
        case ftDate:
        case ftTime:
        case ftDateTime:
          if (!v.IsEmptyOrNull()) membro = v.AsString();
          break;
        default:
          throw AppError("Tipo de dado não suportado: " + std::string(qv::data::FieldTypeName(f.DataType())));
      }
    }
    ultimo = std::move(obj);
  }
  return ultimo;
}

std::vector<std::int64_t> TConverteDataSet::Inteiros(std::string_view json, std::size_t n) {
  std::vector<std::int64_t> r(n, 0);
  const auto lido = qv::text::JsonExternoOuDescartado<nlohmann::json>(json);
  if (!lido.is_array()) return r;
  for (std::size_t i = 0; i < r.size() && i < lido.size(); ++i) {
    if (lido[i].is_number_integer()) r[i] = lido[i].get<std::int64_t>();
    else if (lido[i].is_string()) r[i] = qv::data::ParseInteiro(lido[i].get<std::string>()).value_or(0);
  }
  return r;
}

}  // namespace qv::core
