/*
 * Converts a Variant's held value to the type a caller asks for, and compares Variants of
 * different types. The Try methods answer nullopt where no conversion exists; the As methods build
 * on them or on the target type's own parser and end in Falha, which throws VariantError. Equality
 * and Compare reuse these conversions, so a change in what one accepts also changes which values
 * match and how they sort.
 */
#include "platform/data/Variant.h"

#include "platform/data/ValorForaDoLimite.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace qv::data {

namespace detail_variant {

const char* NomeTipo(VarType t) {
  switch (t) {
    case VarType::Empty: return "Empty";
    case VarType::Null: return "Null";
    case VarType::Boolean: return "Boolean";
    case VarType::Int: return "Int64";
    case VarType::Double: return "Double";
    case VarType::Currency: return "Currency";
    case VarType::String: return "String";
    case VarType::Date: return "Date";
    case VarType::Time: return "Time";
    case VarType::DateTime: return "DateTime";
    case VarType::Bytes: return "Bytes";
    case VarType::Decimal: return "Decimal";
  }
  return "?";
}

// Only a text value is quoted in the message; any other value is named by its type. Being
// noreturn, it can close the As methods without a return after it.
[[noreturn]] void Falha(const Variant& v, const char* destino) {
  std::string msg = "Não foi possível converter o valor ";
  if (v.Type() == VarType::String) {
    msg += "'" + v.AsString() + "'";
  } else {
    msg += "do tipo ";
    msg += NomeTipo(v.Type());
  }
  msg += " em ";
  msg += destino;
  throw VariantError(msg);
}

bool IsTemporal(VarType t) { return t == VarType::Date || t == VarType::Time || t == VarType::DateTime; }

}  // namespace detail_variant

// Digits are accumulated with the sign already applied, since the lowest 64-bit value has no
// positive counterpart: "-12" goes 0, -1, -12. Empty text, a lone sign, a separator or an overflow
// gives nullopt.
std::optional<std::int64_t> ParseInteiro(std::string_view texto) {
  const std::string_view s = qv::text::Apara(texto);
  if (s.empty()) return std::nullopt;
  std::size_t i = 0;
  bool neg = false;
  if (s[0] == '-' || s[0] == '+') {
    neg = s[0] == '-';
    i = 1;
  }
  if (i == s.size()) return std::nullopt;
  std::int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    if (__builtin_mul_overflow(v, 10, &v) || __builtin_add_overflow(v, neg ? -(s[i] - '0') : (s[i] - '0'), &v))
      return std::nullopt;
  }
  return v;
}

std::optional<double> ParseNumero(std::string_view texto) {
  std::string s(qv::text::Apara(texto));
  if (s.empty()) return std::nullopt;
  const auto virgula = s.rfind(',');
  const auto ponto = s.rfind('.');
  // With both separators present, the later one marks the decimals and the other is removed:
  // "1.234,56" and "1,234.56" both become 1234.56. A lone separator is taken as decimal, so
  // "1.234" is a little over one.
  if (virgula != std::string::npos && ponto != std::string::npos) {
    const char milhar = virgula > ponto ? '.' : ',';
    std::string limpo;
    for (char c : s)
      if (c != milhar) limpo += c;
    s = limpo;
  }
  for (char& c : s)
    if (c == ',') c = '.';
  // This filter keeps out words such as "inf" and "nan" and hexadecimal forms before the number is
  // read.
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  return qv::text::LeNumero(s);
}

std::string FormataDouble(double v) { return qv::text::NumeroGeral(v); }

// Null differs from Empty under ==, though Compare ranks the two together.
Variant Variant::Null() {
  Variant v;
  v.v_ = NullTag{};
  return v;
}

bool Variant::IsNumeric() const {
  const auto t = Type();
  return t == VarType::Int || t == VarType::Double || t == VarType::Currency || t == VarType::Decimal;
}

// Empty and Null both give empty text, so the result cannot tell them from an empty string. Bytes
// come back raw, with no encoding applied.
std::string Variant::AsString() const {
  switch (Type()) {
    case VarType::Empty:
    case VarType::Null: return {};
    case VarType::Boolean: return std::get<bool>(v_) ? "True" : "False";
    case VarType::Int: return std::to_string(std::get<std::int64_t>(v_));
    case VarType::Double: return FormataDouble(std::get<double>(v_));
    case VarType::Currency: return std::get<Currency>(v_).ToString();
    case VarType::String: return std::get<std::string>(v_);
    case VarType::Date: return std::get<Date>(v_).ToString();
    case VarType::Time: return std::get<Time>(v_).ToString();
    case VarType::DateTime: return std::get<DateTime>(v_).ToString();
    case VarType::Bytes: return std::get<Bytes>(v_).dados;
    case VarType::Decimal: return std::get<Decimal>(v_).ToString();
  }
  return {};
}

// Fractions depend on the type held: the double 2.5 rounds to 3, while the text "2.5" gives
// nullopt because ParseInteiro takes digits only. Dates and times have no whole-number reading
// here, even though TryDouble reads a Date.
std::optional<std::int64_t> Variant::TryInt64() const {
  switch (Type()) {
    case VarType::Boolean: return std::get<bool>(v_) ? 1 : 0;
    case VarType::Int: return std::get<std::int64_t>(v_);
    case VarType::Double: {
      const double d = std::get<double>(v_);
      // The bound sits just under 2^63, about 9.223e18, so llround cannot overflow; NaN and
      // infinities are refused by the first test.
      if (!std::isfinite(d) || std::fabs(d) > 9.2e18) return std::nullopt;
      return std::llround(d);
    }
    // Rounding to whole units first leaves nothing for the integer division to cut off.
    case VarType::Currency: return std::get<Currency>(v_).Arredonda(0).Raw() / Currency::kEscala;
    case VarType::String: return ParseInteiro(std::get<std::string>(v_));
    case VarType::Decimal: return std::get<Decimal>(v_).ToInt64();
    default: return std::nullopt;
  }
}

// A Date counts as its serial day and a DateTime adds the fraction of the day: 06:00 is 21600000
// ms, or 0.25. A Time alone gives nullopt.
std::optional<double> Variant::TryDouble() const {
  switch (Type()) {
    case VarType::Boolean: return std::get<bool>(v_) ? 1.0 : 0.0;
    case VarType::Int: return static_cast<double>(std::get<std::int64_t>(v_));
    case VarType::Double: return std::get<double>(v_);
    case VarType::Currency: return std::get<Currency>(v_).ToDouble();
    case VarType::String: return ParseNumero(std::get<std::string>(v_));
    case VarType::Decimal: return std::get<Decimal>(v_).ToDouble();
    case VarType::Date: return static_cast<double>(std::get<Date>(v_).Serial());
    case VarType::DateTime: {
      const auto& dt = std::get<DateTime>(v_);
      return dt.GetDate().Serial() + dt.GetTime().Ms() / 86400000.0;
    }
    default: return std::nullopt;
  }
}

std::int64_t Variant::AsInt64() const {
  if (auto v = TryInt64()) return *v;
  detail_variant::Falha(*this, "inteiro");
}

int Variant::AsInteger() const {
  const std::int64_t v = AsInt64();
  // The range is tested before narrowing, so 3000000000 is refused instead of wrapping to another
  // number.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    detail_variant::Falha(*this, "inteiro");
  return static_cast<int>(v);
}

// Date and DateTime have no Decimal reading, although TryDouble gives them one.
std::optional<Decimal> Variant::TryDecimal() const {
  switch (Type()) {
    case VarType::Boolean: return Decimal::Escalado(std::get<bool>(v_) ? 1 : 0, 0);
    case VarType::Int: return Decimal::Escalado(std::get<std::int64_t>(v_), 0);
    case VarType::Double: return Decimal::FromDouble(std::get<double>(v_));
    case VarType::Currency: return Decimal::FromCurrency(std::get<Currency>(v_));
    case VarType::Decimal: return std::get<Decimal>(v_);
    case VarType::String: return Decimal::Parse(std::get<std::string>(v_));
    default: return std::nullopt;
  }
}

Decimal Variant::AsDecimal() const {
  if (auto v = TryDecimal()) return *v;
  detail_variant::Falha(*this, "número");
}

double Variant::AsDouble() const {
  if (auto v = TryDouble()) return *v;
  detail_variant::Falha(*this, "número");
}

// Int, text and Decimal each reach Currency without passing through a double, which could lose
// digits. Only the remaining types go by way of TryDouble, so a Boolean becomes 0 or 1, while
// Null, Empty, Time and Bytes fail.
Currency Variant::AsCurrency() const {
  switch (Type()) {
    case VarType::Currency: return std::get<Currency>(v_);
    case VarType::Int:
      try {
        return Currency::FromInt(std::get<std::int64_t>(v_));
      } catch (const EValorForaDoLimite&) {
        detail_variant::Falha(*this, "moeda");
      }
    case VarType::String:
      if (auto c = Currency::Parse(std::get<std::string>(v_))) return *c;
      break;
    case VarType::Decimal:
      // Places beyond the fourth round half away from zero, as Currency::Parse does.
      if (auto c = Currency::Parse(std::get<Decimal>(v_).Arredonda(4).ToString())) return *c;
      break;
    default:
      if (auto d = TryDouble()) {
        try {
          return Currency::FromDouble(*d);
        } catch (const EValorForaDoLimite&) {
        }
      }
  }
  detail_variant::Falha(*this, "moeda");
}

// Numbers are true when not zero, but text must be one of the listed spellings: the Int 2 is true
// and the text "2" throws. Empty and Null throw too, so callers that expect them must test first.
bool Variant::AsBool() const {
  switch (Type()) {
    case VarType::Boolean: return std::get<bool>(v_);
    case VarType::Int: return std::get<std::int64_t>(v_) != 0;
    case VarType::Double: return std::get<double>(v_) != 0.0;
    case VarType::Currency: return std::get<Currency>(v_).Raw() != 0;
    case VarType::Decimal: return !std::get<Decimal>(v_).Zero();
    case VarType::String: {
      const std::string_view s = qv::text::Apara(std::get<std::string>(v_));
      if (s == "True" || s == "true" || s == "TRUE" || s == "S" || s == "s" || s == "1") return true;
      if (s == "False" || s == "false" || s == "FALSE" || s == "N" || s == "n" || s == "0") return false;
      break;
    }
    default: break;
  }
  detail_variant::Falha(*this, "lógico");
}

// A time of day is dropped from DateTime, text and Double alike.
Date Variant::AsDate() const {
  switch (Type()) {
    case VarType::Date: return std::get<Date>(v_);
    case VarType::DateTime: return std::get<DateTime>(v_).GetDate();
    case VarType::String:
      if (auto dt = DateTime::Parse(std::get<std::string>(v_))) return dt->GetDate();
      break;
    // A day's serial past 32 bits is no day: refused below, never cut to another one.
    case VarType::Int:
      if (const auto n = std::get<std::int64_t>(v_); std::in_range<std::int32_t>(n))
        return Date::FromSerial(static_cast<std::int32_t>(n));
      break;
    case VarType::Double:
      // The floor picks the day containing the moment, also below zero: 45000.75 gives 45000 and
      // -0.25 gives -1.
      if (const auto n = qv::text::InteiroExato<std::int32_t>(std::floor(std::get<double>(v_))))
        return Date::FromSerial(*n);
      break;
    default: break;
  }
  detail_variant::Falha(*this, "data");
}

// Text is tried as a time first and as a full date and time second. A Date gives a default Time,
// and numbers are refused.
Time Variant::AsTime() const {
  switch (Type()) {
    case VarType::Time: return std::get<Time>(v_);
    case VarType::DateTime: return std::get<DateTime>(v_).GetTime();
    case VarType::Date: return Time();
    case VarType::String: {
      const auto& s = std::get<std::string>(v_);
      if (auto t = Time::Parse(s)) return *t;
      if (auto dt = DateTime::Parse(s)) return dt->GetTime();
      break;
    }
    default: break;
  }
  detail_variant::Falha(*this, "hora");
}

// A value with only one half gets a default Date or Time for the other. Text is tried as a full
// date and time before a bare time, the reverse of AsTime.
DateTime Variant::AsDateTime() const {
  switch (Type()) {
    case VarType::DateTime: return std::get<DateTime>(v_);
    case VarType::Date: return DateTime(std::get<Date>(v_), Time());
    case VarType::Time: return DateTime(Date(), std::get<Time>(v_));
    case VarType::String:
      if (auto dt = DateTime::Parse(std::get<std::string>(v_))) return *dt;
      if (auto t = Time::Parse(std::get<std::string>(v_))) return DateTime(Date(), *t);
      break;
    case VarType::Int:
    case VarType::Double: {
      const double d = *TryDouble();
      const double dia = std::floor(d);
      return DateTime(Date::FromSerial(static_cast<std::int32_t>(dia)),
                      Time::FromMs(static_cast<std::int32_t>(std::llround((d - dia) * 86400000.0))));
    }
    default: break;
  }
  detail_variant::Falha(*this, "data e hora");
}

// Anything other than Bytes, Empty or Null gives the bytes of its text form: the Int 12 becomes
// the two characters "12".
Bytes Variant::AsBytes() const {
  if (auto b = Get<Bytes>()) return *b;
  if (IsEmptyOrNull()) return {};
  return Bytes{AsString()};
}

// The order of the cases matters, as each one assumes the earlier ones were ruled out. Empty
// equals only Empty and Null only Null; then come equal types, Bytes, Boolean, dates and times,
// numbers, and text last. A side that cannot be converted makes the values unequal; its
// VariantError is caught here.
bool operator==(const Variant& a, const Variant& b) {
  const VarType ta = a.Type();
  const VarType tb = b.Type();
  if (ta == VarType::Empty || tb == VarType::Empty) return ta == tb;
  if (ta == VarType::Null || tb == VarType::Null) return ta == tb;
  // Two Doubles or two Currencies skip this shortcut and are compared in the numeric part below.
  if (ta == tb && ta != VarType::Double && ta != VarType::Currency) return a.v_ == b.v_;
  if (ta == VarType::Bytes || tb == VarType::Bytes) return a.AsBytes() == b.AsBytes();
  // The other side is read by AsBool, so true equals the text "S" and any nonzero number.
  if (ta == VarType::Boolean || tb == VarType::Boolean) {
    try {
      return a.AsBool() == b.AsBool();
    } catch (const VariantError&) {
      return false;
    }
  }
  if (detail_variant::IsTemporal(ta) || detail_variant::IsTemporal(tb)) {
    try {
      return a.AsDateTime() == b.AsDateTime();
    } catch (const VariantError&) {
      return false;
    }
  }
  if (a.IsNumeric() || b.IsNumeric()) {
    // An Int against whole-number text is compared exactly, as doubles merge neighbours past 2^53.
    // Text such as "1.0" is not whole and goes on to the comparison as doubles, where it equals 1.
    if (ta == VarType::Int && tb == VarType::String) {
      auto i = ParseInteiro(*b.Get<std::string>());
      if (i) return *i == *a.Get<std::int64_t>();
    }
    if (tb == VarType::Int && ta == VarType::String) {
      auto i = ParseInteiro(*a.Get<std::string>());
      if (i) return *i == *b.Get<std::int64_t>();
    }
    // Against a Double, money is compared as a double; against anything else the other side
    // becomes Currency first.
    if ((ta == VarType::Currency || tb == VarType::Currency) && ta != VarType::Double && tb != VarType::Double) {
      try {
        return a.AsCurrency() == b.AsCurrency();
      } catch (const VariantError&) {
        return false;
      }
    }
    const auto da = a.TryDouble();
    const auto db = b.TryDouble();
    return da && db && *da == *db;
  }
  return a.AsString() == b.AsString();
}

// Gives -1, 0 or 1. Empty and Null sort before every value and tie with each other, and equality
// is settled by == before any ordering is tried.
int Variant::Compare(const Variant& a, const Variant& b) {
  const bool va = a.IsEmptyOrNull();
  const bool vb = b.IsEmptyOrNull();
  if (va || vb) return va == vb ? 0 : (va ? -1 : 1);
  if (a == b) return 0;
  const VarType ta = a.Type();
  const VarType tb = b.Type();
  if (detail_variant::IsTemporal(ta) && detail_variant::IsTemporal(tb)) return a.AsDateTime() < b.AsDateTime() ? -1 : 1;
  // Whole numbers (a key above all, past 2^53 where a double's steps pass 1) by their exact value, the
  // text of one as the number it writes.
  if ((ta == VarType::Int || tb == VarType::Int) && (ta == VarType::Int || ta == VarType::String) &&
      (tb == VarType::Int || tb == VarType::String)) {
    const auto ia = a.TryInt64();
    const auto ib = b.TryInt64();
    if (ia && ib) return *ia < *ib ? -1 : (*ia > *ib ? 1 : 0);
  }
  // Two texts skip the numeric attempt and are ordered by their characters, so "10" comes before
  // "9"; the text "10" against the Int 9 was already ordered as a number above.
  if (ta != VarType::String || tb != VarType::String) {
    const auto da = a.TryDouble();
    const auto db = b.TryDouble();
    if (da && db) return *da < *db ? -1 : (*da > *db ? 1 : 0);
  }
  // Also reached when one side has no number to offer, such as an Int against "abc": both are then
  // ordered by their text forms.
  const std::string sa = a.AsString();
  const std::string sb = b.AsString();
  return sa < sb ? -1 : (sa > sb ? 1 : 0);
}

}  // namespace qv::data
