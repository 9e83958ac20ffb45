#pragma once
// Decimal: an exact decimal number of any length and scale, for values whose places a file layout sets
// (ten decimals of a unit price, a rate typed with six) and for numbers read from text before they are
// given a type. Rounding is the named step Arredonda (half away from zero); nothing rounds on the way in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace qv::data {

class Currency;

class Decimal {
 public:
  Decimal() = default;  // zero, no decimal places
  // mantissa × 10^-casas; a negative casas counts as 0.
  static Decimal Escalado(std::int64_t mantissa, int casas);
  static Decimal FromCurrency(Currency v);
  // An optional sign, digits and at most one separator ("." or ","); blanks at the ends are dropped.
  static std::optional<Decimal> Parse(std::string_view texto);
  // The value at 15 significant digits, so that what was typed as 1.005 stays 1.005 and does not become
  // its binary neighbour; nullopt for infinities and NaN.
  static std::optional<Decimal> FromDouble(double v);

  // Half away from zero to `casas` places (negative counts as 0).
  Decimal Arredonda(int casas) const;

  bool Negativo() const { return negativo_; }
  bool Zero() const { return digitos_.find_first_not_of('0') == std::string::npos; }
  int Casas() const { return casas_; }
  // Every digit without the separator: at least one integer digit, then exactly Casas() places.
  const std::string& Digitos() const { return digitos_; }

  // C-locale text at the number's own scale: "12.3400", "-0.5", "7".
  std::string ToString() const;
  double ToDouble() const;
  // The whole number nearest (half away from zero); nullopt beyond 64 bits.
  std::optional<std::int64_t> ToInt64() const;

  // Equal in value whatever the scale: 1.50 == 1.5.
  friend bool operator==(const Decimal& a, const Decimal& b);
  // By value, whatever the scale: -2 < -1.5 < 0 < 0.5 == 0.50 < 1.
  friend bool operator<(const Decimal& a, const Decimal& b);

 private:
  Decimal(bool negativo, std::string digitos, long long inteiros);
  static std::pair<std::string, std::string> Magnitudes(const Decimal& a, const Decimal& b);

  bool negativo_ = false;
  std::string digitos_ = "0";
  int casas_ = 0;
};

}  // namespace qv::data
