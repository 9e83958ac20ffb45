#pragma once
// The conversions every transport document's filler shares (the CT-e's, the CT-e OS's, the MDF-e's):
// a record's fields read as the engine's values, and the software maker each document names. Not for
// use outside the fillers.

#include <optional>
#include <string>
#include <string_view>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "engines/core/DFeVariant.h"
#include "platform/data/Currency.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

#include <cctype>

namespace qv::cte {

// The software maker named in every document (infRespTec).
struct TResponsavelTecnico {
  std::string CNPJ, xContato, email, fone;
};

}  // namespace qv::cte

namespace qv::cte::preenche_detail {

using qv::core::TClasseBase;
using qv::data::Currency;
using qv::data::Variant;

inline std::string Trim(std::string_view s) { return std::string(qv::text::Apara(s)); }

inline std::string S(const TClasseBase& r, std::string_view n) { return r.GetCampo(n).AsString(); }

// A code taken as an integer: 0 when its text is not a number.
inline std::int64_t I(const TClasseBase& r, std::string_view n) {
  const Variant v = r.GetCampo(n);
  if (v.IsEmptyOrNull()) return 0;
  if (auto i = v.TryInt64()) return *i;
  const std::string t = Trim(v.AsString());
  return qv::text::LeInteiro<std::int64_t>(t).value_or(0);
}
inline int Int(const TClasseBase& r, std::string_view n) { return static_cast<int>(I(r, n)); }
inline int IntTexto(const std::string& t) {
  const std::string d = Trim(t);
  return qv::text::LeDigitos<int>(d).value_or(0);
}

inline std::optional<Currency> Numero(const Variant& v) {
  if (v.IsEmptyOrNull()) return std::nullopt;
  if (const Currency* c = v.Get<Currency>()) return *c;
  if (v.IsNumeric()) return v.AsCurrency();
  std::string t = Trim(v.AsString());
  for (char& c : t)
    if (c == ',') c = '.';
  return Currency::Parse(t);
}
// The value as stored: 0 when it is no number.
inline Currency V(const TClasseBase& r, std::string_view n) { return Numero(r.GetCampo(n)).value_or(Currency()); }
// Two decimals, a half going to the even digit.
inline Currency Arredondado(Currency c) { return Currency::ArredondaAbnt(c.Raw(), Currency::kEscala, 2); }
inline Currency R(const TClasseBase& r, std::string_view n) { return Arredondado(V(r, n)); }
// A value the document cannot go without: what is not a number stops the filling naming the field.
inline Currency Estrito(const TClasseBase& r, std::string_view n) {
  const Variant v = r.GetCampo(n);
  if (auto c = Numero(v)) return *c;
  throw qv::core::AppError("Erro no preenchimento do CT-e",
                           "'" + v.AsString() + "' não é um valor numérico válido (" + std::string(n) + ").");
}
inline double D(const TClasseBase& r, std::string_view n) { return V(r, n).ToDouble(); }

inline dfe::TDateTime Data(const TClasseBase& r, std::string_view n) {
  const Variant v = r.GetCampo(n);
  if (v.IsEmptyOrNull()) return 0;
  try {
    return dfe::ParaDataHora(v);
  } catch (...) {
    return 0;
  }
}

inline std::string SemMascara(std::string_view s) {
  std::string r;
  for (char c : s)
    if (std::isalnum(static_cast<unsigned char>(c))) r += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}
inline int Cep(const std::string& s) { return IntTexto(qv::text::SoDigitos(s)); }

inline std::string StrZero(std::string s, std::size_t n) {
  s = Trim(s);
  if (s.size() < n) s.insert(0, n - s.size(), '0');
  return s.substr(s.size() - n);
}

}  // namespace qv::cte::preenche_detail
