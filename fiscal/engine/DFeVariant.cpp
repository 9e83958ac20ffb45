/*
 * Converts a tagged value to text, integers, doubles, dates and rounded decimal digits. Integer,
 * Boolean and Decimal share int_, while Float and DateTime share float_, so each conversion must
 * look at the kind first. For exact rounding, every number becomes a digit string with a point
 * position, and Arredondar rounds that text without binary arithmetic. The Try forms report
 * failure by false, and the As forms build on them and throw EConversao.
 */
#include "fiscal/engine/DFeVariant.h"

#include "fiscal/engine/DFeDateTime.h"
#include "fiscal/engine/DFeException.h"
#include "platform/text/Texto.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace dfe {

namespace detail_variant {

// A decimal number as sign, digit string and the count of digits before the point.
struct Decimal {
  bool negativo = false;
  std::string digitos;
  // May be negative when zeros follow the point: 0.005 can be held as "5" with -2 here.
  long long inteiros = 0;
};

// Optional sign, digits, at most one separator ("." or ","), digits; nothing else.
bool LerDecimalTexto(std::string_view s, Decimal& d) {
  // "1,5" gives digits "15" with one before the point. "1.234,56" is refused for its second
  // separator, so thousands marks are not accepted.
  s = qv::text::Apara(s);
  if (s.empty()) return false;
  d = {};
  if (s.front() == '-' || s.front() == '+') {
    d.negativo = s.front() == '-';
    s.remove_prefix(1);
  }
  bool separador = false, algum = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      d.digitos += c;
      if (!separador) ++d.inteiros;
      algum = true;
    } else if ((c == '.' || c == ',') && !separador) {
      separador = true;
    } else {
      return false;
    }
  }
  // A lone sign or separator has no digit and is refused; ",5" passes with no digits before the
  // point.
  return algum;
}

Decimal DeDouble(double v) {
  Decimal d;
  // Negative zero counts as positive.
  d.negativo = std::signbit(v) && v != 0;
  // 15 significant digits: what a user typed as 1.005 rounds as 1.005, not as its binary neighbour.
  char buf[64];
  // One digit before the point plus 14 after it makes the 15.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  std::string_view t(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t e = t.find('e');
  for (char c : t.substr(0, e))
    if (c != '.') d.digitos += c;
  int exp = 0;
  std::string_view ex = t.substr(e + 1);
  // from_chars does not accept a leading plus sign, which to_chars writes in the exponent.
  if (!ex.empty() && ex.front() == '+') ex.remove_prefix(1);
  std::from_chars(ex.data(), ex.data() + ex.size(), exp);
  // Scientific form has one digit before the point, so 0.05, with exponent -2, gives -1.
  d.inteiros = exp + 1;
  return d;
}

Decimal DeEscalado(std::int64_t mantissa, int casas) {
  Decimal d;
  d.negativo = mantissa < 0;
  // Negating as unsigned also works for the smallest int64, whose positive value does not fit the
  // signed type.
  unsigned long long m = mantissa < 0 ? 0ULL - static_cast<unsigned long long>(mantissa)
                                      : static_cast<unsigned long long>(mantissa);
  d.digitos = std::to_string(m);
  // Mantissa 12345 with 4 places has 5 - 4 = 1 digit before the point: 1.2345.
  d.inteiros = static_cast<long long>(d.digitos.size()) - casas;
  return d;
}

// Rounds half away from zero to `casas` places; the result has no leading zeros beyond one
// integer digit and exactly `casas` fraction digits, without a separator.
std::string Arredondar(const Decimal& d, int casas, bool& negativo) {
  // casas must not be negative here; Escalado and TryDecimal raise a negative count to 0
  // beforehand.
  std::string todos;
  long long inteiros = d.inteiros;
  std::string dig = d.digitos;
  // Turns a negative point position into real leading zeros, so the cuts below can index from the
  // start.
  if (inteiros < 0) {
    dig.insert(0, static_cast<std::size_t>(-inteiros), '0');
    inteiros = 0;
  }
  while (static_cast<long long>(dig.size()) < inteiros + casas + 1) dig += '0';
  todos = dig.substr(0, static_cast<std::size_t>(inteiros + casas));
  // The first dropped digit is enough, because the sign is kept apart: 1.005 to 2 places keeps
  // "100", sees '5' and becomes "101".
  const bool sobe = dig[static_cast<std::size_t>(inteiros + casas)] >= '5';
  if (sobe) {
    // Carries through the nines: 9.99 to one place goes from "99" to "00" and then "100", meaning
    // 10.0. With nothing kept, as for 0.5 to 0 places, the inserted '1' is the whole result.
    int i = static_cast<int>(todos.size()) - 1;
    while (i >= 0 && todos[static_cast<std::size_t>(i)] == '9') todos[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) ++todos[static_cast<std::size_t>(i)];
    else todos.insert(todos.begin(), '1');
  }
  std::size_t zeros = 0;
  while (zeros + casas + 1 < todos.size() && todos[zeros] == '0') ++zeros;
  todos.erase(0, zeros);
  // Guarantees an integer digit, so callers can place a point casas digits from the end.
  if (static_cast<int>(todos.size()) < casas + 1) todos.insert(0, static_cast<std::size_t>(casas + 1) - todos.size(), '0');
  // A value rounded to zero loses its sign: -0.004 to 2 places is "000" and not negative.
  negativo = d.negativo && todos.find_first_not_of('0') != std::string::npos;
  return todos;
}

bool LerInteiroTexto(std::string_view s, std::int64_t& out) {
  s = qv::text::Apara(s);
  // from_chars refuses a plus sign, so it is dropped first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be consumed: "12abc" and "1.0" fail, as does a number beyond int64. After
  // a false answer, out may already hold the leading digits.
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

}  // namespace detail_variant

Variant Variant::Escalado(std::int64_t mantissa, int casas) {
  Variant v;
  v.kind_ = Kind::Decimal;
  v.int_ = mantissa;
  v.casas_ = casas < 0 ? 0 : casas;
  return v;
}

Variant Variant::Data(TDateTime d) {
  Variant v;
  v.kind_ = Kind::DateTime;
  v.float_ = d;
  return v;
}

std::string Variant::AsString() const {
  using namespace detail_variant;
  switch (kind_) {
    case Kind::Null: return {};
    case Kind::Text: return text_;
    case Kind::Integer: return std::to_string(int_);
    case Kind::Boolean: return int_ ? "True" : "False";
    case Kind::Float: {
      char buf[64];
      // Shortest text that reads back as the same double, with a point whatever the locale.
      auto res = std::to_chars(buf, buf + sizeof buf, float_);
      return std::string(buf, res.ptr);
    }
    case Kind::Decimal: {
      bool neg = false;
      // Rounding to its own places changes no digit and only supplies the zeros: mantissa 5 with 4
      // places gives "00005", then "0.0005".
      std::string t = Arredondar(DeEscalado(int_, casas_), casas_, neg);
      if (casas_ > 0) t.insert(t.size() - static_cast<std::size_t>(casas_), 1, '.');
      return neg ? "-" + t : t;
    }
    // Milliseconds are left out of the text.
    case Kind::DateTime: return FormatDateTime("yyyy-mm-dd hh:nn:ss", float_);
  }
  return {};
}

bool Variant::TryInt64(std::int64_t& out) const {
  using namespace detail_variant;
  switch (kind_) {
    case Kind::Null: out = 0; return true;
    case Kind::Integer:
    case Kind::Boolean: out = int_; return true;
    // Text must be a whole number, so "1.5" fails here although a Float of 1.5 rounds to 2.
    case Kind::Text: return LerInteiroTexto(text_, out);
    case Kind::Float:
    case Kind::DateTime: {
      const double r = std::round(float_);
      // The limit lies just under 2^63; casting a double beyond the int64 range is undefined
      // behaviour.
      if (!std::isfinite(r) || std::fabs(r) >= 9.2e18) return false;
      out = static_cast<std::int64_t>(r);
      return true;
    }
    case Kind::Decimal: {
      bool neg = false;
      const std::string t = Arredondar(DeEscalado(int_, casas_), 0, neg);
      LerInteiroTexto(t, out);
      if (neg) out = -out;
      return true;
    }
  }
  return false;
}

bool Variant::TryDouble(double& out) const {
  using namespace detail_variant;
  switch (kind_) {
    case Kind::Null: out = 0; return true;
    case Kind::Integer:
    case Kind::Boolean: out = static_cast<double>(int_); return true;
    case Kind::Float:
    case Kind::DateTime: out = float_; return std::isfinite(float_);
    case Kind::Decimal: out = static_cast<double>(int_) / std::pow(10.0, casas_); return true;
    case Kind::Text: {
      Decimal d;
      if (!LerDecimalTexto(text_, d)) return false;
      std::string t = d.digitos;
      // Puts the point back for from_chars, which reads only '.', so a comma in the text also
      // works. Digits read from text never have a negative point position.
      t.insert(static_cast<std::size_t>(d.inteiros), 1, '.');
      auto res = std::from_chars(t.data(), t.data() + t.size(), out);
      if (res.ec != std::errc()) return false;
      if (d.negativo) out = -out;
      return true;
    }
  }
  return false;
}

bool Variant::TryDecimal(int casas, bool& negativo, std::string& digitos) const {
  using namespace detail_variant;
  Decimal d;
  switch (kind_) {
    // Null counts as zero, as it does in TryInt64 and TryDouble.
    case Kind::Null: d.digitos = "0"; d.inteiros = 1; break;
    case Kind::Integer:
    case Kind::Boolean: d = DeEscalado(int_, 0); break;
    case Kind::Decimal: d = DeEscalado(int_, casas_); break;
    case Kind::Float:
    case Kind::DateTime:
      if (!std::isfinite(float_)) return false;
      d = DeDouble(float_);
      break;
    case Kind::Text:
      if (!LerDecimalTexto(text_, d)) return false;
      break;
  }
  // Text "1,005" with 2 places gives "101"; the caller places the point.
  digitos = Arredondar(d, casas < 0 ? 0 : casas, negativo);
  return true;
}

std::int64_t Variant::AsInt64() const {
  std::int64_t r = 0;
  if (!TryInt64(r)) throw EConversao("'" + AsString() + "' não é um número inteiro válido");
  return r;
}

int Variant::AsInteger() const {
  const std::int64_t r = AsInt64();
  // Checked before narrowing, since the cast would silently change a value that does not fit an
  // int.
  if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
    throw EConversao("'" + AsString() + "' não é um número inteiro válido");
  return static_cast<int>(r);
}

double Variant::AsDouble() const {
  double r = 0;
  if (!TryDouble(r)) throw EConversao("'" + AsString() + "' não é um número válido");
  return r;
}

bool Variant::AsBoolean() const {
  if (kind_ == Kind::Text) {
    // Only these spellings are accepted, and blank text is false. Text "2" throws, while an
    // Integer 2 is true.
    std::string_view t = qv::text::Apara(text_);
    if (t == "true" || t == "True" || t == "TRUE" || t == "1") return true;
    if (t == "false" || t == "False" || t == "FALSE" || t == "0" || t.empty()) return false;
    throw EConversao("'" + text_ + "' não é um valor lógico válido");
  }
  return AsDouble() != 0;
}

TDateTime Variant::AsDateTime() const {
  // Other kinds are taken as a day count, so Null gives 0, the "not set" date.
  if (kind_ != Kind::Text) return AsDouble();
  // ISO text: "YYYY-MM-DD", optionally followed by "T" or a blank and "hh:nn:ss".
  std::string_view t = qv::text::Apara(text_);
  if (t.empty()) return 0;
  // Reads exactly n characters as a number, failing if the text is too short or one of them is not
  // part of it.
  auto num = [&](std::size_t pos, std::size_t n, int& out) {
    if (pos + n > t.size()) return false;
    auto res = std::from_chars(t.data() + pos, t.data() + pos + n, out);
    return res.ec == std::errc() && res.ptr == t.data() + pos + n;
  };
  int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0;
  TDateTime data = 0, hora = 0;
  if (t.size() >= 10 && t[4] == '-' && t[7] == '-' && num(0, 4, y) && num(5, 2, m) && num(8, 2, d) &&
      TryEncodeDate(y, m, d, data)) {
    if (t.size() == 10) return data;
    // Characters after the seconds are ignored: "2026-12-01T10:30:00-03:00" gives 10:30 with no
    // shift. A good date with a malformed time falls through to the throw.
    if (t.size() >= 19 && (t[10] == 'T' || t[10] == ' ') && t[13] == ':' && t[16] == ':' && num(11, 2, h) &&
        num(14, 2, n) && num(17, 2, s) && TryEncodeTime(h, n, s, 0, hora))
      return data + hora;
  }
  // A time alone gives just the fraction, on day 0.
  if (t.size() == 8 && t[2] == ':' && t[5] == ':' && num(0, 2, h) && num(3, 2, n) && num(6, 2, s) &&
      TryEncodeTime(h, n, s, 0, hora))
    return hora;
  throw EConversao("'" + text_ + "' não é uma data e hora válida");
}

bool operator==(const Variant& a, const Variant& b) {
  // Kinds are not converted, so Integer 1 differs from Text "1". Within a kind the text decides:
  // decimals 1.5 and 1.50 differ, and date-times within the same second are equal.
  if (a.kind() != b.kind()) return false;
  return a.AsString() == b.AsString();
}

}  // namespace dfe
