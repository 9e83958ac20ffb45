#pragma once
// Currency: the fixed-point money type (four decimal places) for every value typed as currency.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::data {

// The exact products and quotients that money is rounded from once.
__extension__ using Int128 = __int128;

class Currency {
 public:
  static constexpr std::int64_t kEscala = 10000;

  constexpr Currency() = default;
  static constexpr Currency FromRaw(std::int64_t raw) {
    Currency c;
    c.raw_ = raw;
    return c;
  }
  static Currency FromInt(std::int64_t valor);
  // Rounds half away from zero at the fourth decimal; throws EValorForaDoLimite (ValorForaDoLimite.h) beyond the range.
  static Currency FromDouble(double valor);
  // Accepts "1234.56", "1234,56" and "1.234,56"; digits beyond the fourth decimal round half away
  // from zero. Empty or malformed text gives nullopt.
  static std::optional<Currency> Parse(std::string_view texto);

  constexpr std::int64_t Raw() const { return raw_; }
  double ToDouble() const;
  // Shortest C-locale text: "12.5", "-0.0001", "3".
  std::string ToString() const;
  // pt-BR text with thousands separators and a fixed number of decimals: "1.234,50".
  std::string Formata(int casas = 2) const;
  // Half away from zero to `casas` decimals (0..4).
  Currency Arredonda(int casas) const;
  // The ABNT rounding (NBR 5891) of the exact value numerador / denominador, in currency units, to `casas`
  // decimals (0..4): to the nearest, and a value exactly halfway keeps an even last digit (5.555 -> 5.56,
  // 50.005 -> 50.00, 1.24549 -> 1.25). Taking the exact quotient lets callers round a product such as
  // rate x base / 100 once, without a first rounding at the fourth decimal.
  static Currency ArredondaAbnt(Int128 numerador, Int128 denominador, int casas = 2);

  Currency operator-() const { return FromRaw(-raw_); }
  Currency operator+(Currency o) const;
  Currency operator-(Currency o) const;
  Currency operator*(std::int64_t n) const;
  // Products and quotients round half away from zero at the fourth decimal.
  Currency operator*(Currency o) const;
  Currency operator/(Currency o) const;
  Currency operator/(std::int64_t n) const;
  Currency& operator+=(Currency o) { return *this = *this + o; }
  Currency& operator-=(Currency o) { return *this = *this - o; }

  constexpr bool operator==(const Currency&) const = default;
  constexpr auto operator<=>(const Currency&) const = default;
  // Against a whole number ("vNF > 0"): exact, nothing is rounded.
  friend constexpr bool operator==(Currency a, int n) { return a.raw_ == n * kEscala; }
  friend constexpr std::strong_ordering operator<=>(Currency a, int n) { return a.raw_ <=> n * kEscala; }

 private:
  std::int64_t raw_ = 0;
};

// A field's amount read from outside (a document's, an answer's) as money: past what money holds, or no
// finite number, it is refused with EValorForaDoLimite naming the field and its value, as the user reads it
// ("O campo vTPrest tem o valor 1e+30, que está fora do limite de um valor monetário.").
Currency ValorDoCampo(double valor, std::string_view campo);

}  // namespace qv::data
