#include "platform/data/Decimal.h"

#include "platform/data/Currency.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace qv::data {

// `digitos` holds `inteiros` integer digits followed by the fraction; `inteiros` may be negative (leading
// zeros of the fraction left out) or beyond the digits (trailing zeros left out).
Decimal::Decimal(bool negativo, std::string digitos, long long inteiros) {
  if (digitos.empty()) digitos = "0";
  if (inteiros < 0) {
    // The digit "5" with inteiros -2 becomes "005" with three decimal places, which is 0.005.
    digitos.insert(0, static_cast<std::size_t>(-inteiros), '0');
    inteiros = 0;
  }
  // Restores left-out zeros: "15" with inteiros 4 becomes "1500".
  if (static_cast<long long>(digitos.size()) < inteiros)
    digitos.append(static_cast<std::size_t>(inteiros) - digitos.size(), '0');
  casas_ = static_cast<int>(static_cast<long long>(digitos.size()) - inteiros);
  // Drops leading zeros but spares one integer digit: "0075" with one decimal place becomes "75",
  // meaning 7.5.
  std::size_t zeros = 0;
  while (zeros + static_cast<std::size_t>(casas_) + 1 < digitos.size() && digitos[zeros] == '0') ++zeros;
  digitos.erase(0, zeros);
  // Guarantees a digit before the point, so ".5" is stored as "05"; ToString needs it to print
  // "0.5".
  if (static_cast<int>(digitos.size()) < casas_ + 1)
    digitos.insert(0, static_cast<std::size_t>(casas_ + 1) - digitos.size(), '0');
  digitos_ = std::move(digitos);
  // The minus is dropped when Zero() holds, because the comparisons decide on differing signs
  // before looking at digits.
  negativo_ = negativo && !Zero();
}

Decimal Decimal::Escalado(std::int64_t mantissa, int casas) {
  // Negating as unsigned also covers the lowest 64-bit value, whose magnitude does not fit the
  // signed type.
  const unsigned long long m = mantissa < 0 ? 0ULL - static_cast<unsigned long long>(mantissa)
                                            : static_cast<unsigned long long>(mantissa);
  std::string d = std::to_string(m);
  // Escalado(12345, 4) has five digits, so inteiros is 1 and the value is 1.2345. A negative casas
  // counts as 0.
  const long long inteiros = static_cast<long long>(d.size()) - (casas < 0 ? 0 : casas);
  return Decimal(mantissa < 0, std::move(d), inteiros);
}

Decimal Decimal::FromCurrency(Currency v) { return Escalado(v.Raw(), 4); }

std::optional<Decimal> Decimal::Parse(std::string_view s) {
  s = qv::text::Apara(s);
  if (s.empty()) return std::nullopt;
  bool negativo = false;
  if (s.front() == '-' || s.front() == '+') {
    negativo = s.front() == '-';
    s.remove_prefix(1);
  }
  std::string digitos;
  long long inteiros = 0;
  bool separador = false, algum = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      digitos += c;
      if (!separador) ++inteiros;
      algum = true;
    } else if ((c == '.' || c == ',') && !separador) {
      separador = true;
    } else {
      return std::nullopt;
    }
  }
  // Refuses a sign or separator without digits, while "5." and ",5" pass.
  if (!algum) return std::nullopt;
  return Decimal(negativo, std::move(digitos), inteiros);
}

std::optional<Decimal> Decimal::FromDouble(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  char buf[64];
  // One digit plus 14 gives 15 significant digits, which hides binary noise: 0.1 + 0.2 becomes
  // 0.300000000000000.
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  const std::string_view t(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t e = t.find('e');
  std::string digitos;
  for (char c : t.substr(0, e))
    if (c != '.') digitos += c;
  int exp = 0;
  std::string_view ex = t.substr(e + 1);
  // from_chars does not accept a leading plus sign.
  if (!ex.empty() && ex.front() == '+') ex.remove_prefix(1);
  std::from_chars(ex.data(), ex.data() + ex.size(), exp);
  // Scientific form has one digit before the point, hence exp + 1 integer digits.
  return Decimal(std::signbit(v) && v != 0, std::move(digitos), exp + 1);
}

// Rounds halves away from zero, working on the magnitude alone: 2.345 to two places gives 2.35,
// and -2.345 gives -2.35. Asking for more places than there are pads with zeros.
Decimal Decimal::Arredonda(int casas) const {
  if (casas < 0) casas = 0;
  const long long inteiros = static_cast<long long>(digitos_.size()) - casas_;
  std::string dig = digitos_;
  while (static_cast<long long>(dig.size()) < inteiros + casas + 1) dig += '0';
  std::string todos = dig.substr(0, static_cast<std::size_t>(inteiros + casas));
  if (dig[static_cast<std::size_t>(inteiros + casas)] >= '5') {
    long long i = static_cast<long long>(todos.size()) - 1;
    while (i >= 0 && todos[static_cast<std::size_t>(i)] == '9') todos[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++todos[static_cast<std::size_t>(i)];
    } else {
      // The carry ran through every digit: 9.99 to one place leaves "00", which becomes "100" with
      // two integer digits, or 10.0.
      todos.insert(todos.begin(), '1');
      return Decimal(negativo_, std::move(todos), inteiros + 1);
    }
  }
  return Decimal(negativo_, std::move(todos), inteiros);
}

std::string Decimal::ToString() const {
  std::string t = digitos_;
  if (casas_ > 0) t.insert(t.size() - static_cast<std::size_t>(casas_), 1, '.');
  return negativo_ ? "-" + t : t;
}

double Decimal::ToDouble() const { return qv::text::LeNumero(ToString()).value_or(0.0); }

std::optional<std::int64_t> Decimal::ToInt64() const {
  const Decimal r = Arredonda(0);
  std::int64_t v = 0;
  // Digits are added with their sign from the start, so the lowest 64-bit value is reachable;
  // beyond the range the result is nullopt.
  for (char c : r.digitos_)
    if (__builtin_mul_overflow(v, 10, &v) || __builtin_add_overflow(v, r.negativo_ ? -(c - '0') : (c - '0'), &v))
      return std::nullopt;
  return v;
}

// The magnitudes' digits at one scale, without leading zeros: whole numbers compared as their texts.
std::pair<std::string, std::string> Decimal::Magnitudes(const Decimal& a, const Decimal& b) {
  const int casas = a.casas_ > b.casas_ ? a.casas_ : b.casas_;
  std::string da = a.digitos_, db = b.digitos_;
  da.append(static_cast<std::size_t>(casas - a.casas_), '0');
  db.append(static_cast<std::size_t>(casas - b.casas_), '0');
  // An all-zero text becomes empty, shorter than that of any other magnitude.
  const auto semZeros = [](std::string& s) { s.erase(0, std::min(s.find_first_not_of('0'), s.size())); };
  semZeros(da);
  semZeros(db);
  return {std::move(da), std::move(db)};
}

bool operator==(const Decimal& a, const Decimal& b) {
  if (a.negativo_ != b.negativo_) return false;
  const auto [da, db] = Decimal::Magnitudes(a, b);
  return da == db;
}

bool operator<(const Decimal& a, const Decimal& b) {
  if (a.negativo_ != b.negativo_) return a.negativo_;
  // Both of one sign: the magnitudes, the longer the greater, then digit by digit.
  const auto [da, db] = Decimal::Magnitudes(a, b);
  // Equal values must leave here, or the negation below would call two equal negatives smaller.
  if (da == db) return false;
  const bool menor = da.size() != db.size() ? da.size() < db.size() : da < db;
  return a.negativo_ ? !menor : menor;
}

}  // namespace qv::data
