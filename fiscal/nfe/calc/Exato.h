#pragma once
// Exato: an exact rational value used between a tax rule's inputs and its one rounding step. The rules
// multiply and divide four-decimal currencies (rate x base / 100, share x total / sum) and round the
// result once, with the ABNT rule of Currency::ArredondaAbnt; nothing is rounded on the way.

#include "platform/data/Currency.h"

#include <cstdint>
#include <stdexcept>

namespace qv::nfe::calc {

using qv::data::Currency;

class Exato {
 public:
  using Int128 = qv::data::Int128;

  constexpr Exato(std::int64_t inteiro = 0) : n_(inteiro), d_(1) {}    // NOLINT: integers mix freely
  constexpr Exato(Currency c) : n_(c.Raw()), d_(Currency::kEscala) {}  // NOLINT: so do currencies

  friend Exato operator+(Exato a, Exato b) {
    if (a.d_ == b.d_) return Normal(Soma(a.n_, b.n_), a.d_);
    // Denominators are mostly powers of ten: when one divides the other, scale only the smaller one,
    // which keeps the values within 64 bits for the rounding.
    constexpr Int128 k64 = Int128(1) << 63;
    if (a.d_ < k64 && b.d_ < k64) {
      const auto ad = static_cast<std::uint64_t>(a.d_), bd = static_cast<std::uint64_t>(b.d_);
      if (bd % ad == 0) return Normal(Soma(Mul(a.n_, bd / ad), b.n_), b.d_);
      if (ad % bd == 0) return Normal(Soma(a.n_, Mul(b.n_, ad / bd)), a.d_);
    }
    return Normal(Soma(Mul(a.n_, b.d_), Mul(b.n_, a.d_)), Mul(a.d_, b.d_));
  }
  friend Exato operator-(Exato a, Exato b) { return a + Exato(-b.n_, b.d_); }
  friend Exato operator*(Exato a, Exato b) { return Normal(Mul(a.n_, b.n_), Mul(a.d_, b.d_)); }
  friend Exato operator/(Exato a, Exato b) {
    if (b.n_ == 0) throw std::domain_error("divisão por zero");
    return b.n_ < 0 ? Normal(Mul(-a.n_, b.d_), Mul(a.d_, -b.n_)) : Normal(Mul(a.n_, b.d_), Mul(a.d_, b.n_));
  }
  Exato operator-() const { return Exato(-n_, d_); }
  friend bool operator==(Exato a, Exato b) { return Mul(a.n_, b.d_) == Mul(b.n_, a.d_); }
  friend bool operator<(Exato a, Exato b) { return Mul(a.n_, b.d_) < Mul(b.n_, a.d_); }
  friend bool operator>(Exato a, Exato b) { return b < a; }
  friend bool operator<=(Exato a, Exato b) { return !(b < a); }
  friend bool operator>=(Exato a, Exato b) { return !(a < b); }

  // The ABNT rounding to cents: what the rules call "rounded".
  Currency Arredonda() const { return Currency::ArredondaAbnt(n_, d_, 2); }
  // The same rule at the fourth decimal, for values the rules store "to four decimals" or "as computed".
  Currency Quatro() const { return Currency::ArredondaAbnt(n_, d_, 4); }

 private:
  constexpr Exato(Int128 n, Int128 d) : n_(n), d_(d) {}

  static Int128 Mul(Int128 a, Int128 b) {
    // Two factors within 64 bits cannot overflow 128; only longer chains need the checked product.
    constexpr Int128 k64 = Int128(1) << 63;
    if (a < k64 && a > -k64 && b < k64 && b > -k64) return a * b;
    Int128 r;
    if (__builtin_mul_overflow(a, b, &r)) throw std::out_of_range("valor fora do limite do cálculo exato");
    return r;
  }
  static Int128 Soma(Int128 a, Int128 b) {
    Int128 r;
    if (__builtin_add_overflow(a, b, &r)) throw std::out_of_range("valor fora do limite do cálculo exato");
    return r;
  }
  // Denominators are mostly powers of ten and stay small; only a long chain of quotients needs the gcd.
  static Exato Normal(Int128 n, Int128 d) {
    constexpr Int128 kLimite = Int128(1) << 80;
    if (d > kLimite || n > kLimite || n < -kLimite) {
      Int128 a = n < 0 ? -n : n, b = d;
      while (b != 0) {
        const Int128 t = a % b;
        a = b;
        b = t;
      }
      if (a > 1) {
        n /= a;
        d /= a;
      }
    }
    return Exato(n, d);
  }

  Int128 n_;
  Int128 d_;
};

inline constexpr Currency kZero{};
inline constexpr Exato kCem{100};

// A rate (in percent) of a base, rounded once: the step most tax values are.
inline Currency Percentual(Exato taxa, Exato base) { return (taxa * base / kCem).Arredonda(); }

}  // namespace qv::nfe::calc
