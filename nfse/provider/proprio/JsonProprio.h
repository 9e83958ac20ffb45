#pragma once
// The JSON helpers of the systems whose layouts are JSON, on nlohmann's ordered object (members stay in the
// order the layout gives): whole numbers from the note's texts as the systems take them, and members read
// whatever JSON type a service sends them as.

#include "engines/core/comp/XmlBase.h"
#include "platform/data/Variant.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

namespace nfse::provider::proprio {

using Json = nlohmann::ordered_json;

// A text that is not a whole number is 0, as these systems take it.
inline long long InteiroJson(const std::string& s) {
  const std::string t(qv::text::Apara(s));
  return qv::text::LeDigitos<long long>(t).value_or(0);
}

// A member as text: a string as it is, any other value as JSON writes it, a missing or null one empty.
inline std::string TextoJson(const Json& o, const char* k) {
  if (!o.is_object() || !o.contains(k)) return {};
  const auto& v = o[k];
  return v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump();
}

inline double NumeroJson(const Json& o, const char* k) {
  if (!o.is_object() || !o.contains(k)) return 0;
  const auto& v = o[k];
  if (v.is_number()) return v.get<double>();
  return v.is_string() ? qv::data::ParseNumero(v.get<std::string>()).value_or(0) : 0;
}

// An ISO date or date and time; no date when missing or unreadable.
inline dfe::TDateTime DataJson(const Json& o, const char* k) {
  const std::string s = TextoJson(o, k);
  if (s.empty()) return 0;
  try {
    return XmlBase::LerDataHora(s);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace nfse::provider::proprio
