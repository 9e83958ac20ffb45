#pragma once

#include <compare>
#include <cmath>
#include <cstdint>

namespace nfe {

// Fixed-point money, quantity and rate value with four decimal places (int64 scaled by 10^4).
// Built from a double by rounding half away from zero to the fourth place.
class Currency {
 public:
  constexpr Currency() = default;
  Currency(double value) : raw_(static_cast<std::int64_t>(std::llround(value * kScale))) {}  // NOLINT

  static constexpr Currency FromRaw(std::int64_t raw) {
    Currency c;
    c.raw_ = raw;
    return c;
  }

  constexpr std::int64_t Raw() const { return raw_; }
  constexpr double Value() const { return static_cast<double>(raw_) / kScale; }

  friend constexpr bool operator==(Currency a, Currency b) { return a.raw_ == b.raw_; }
  friend constexpr std::strong_ordering operator<=>(Currency a, Currency b) { return a.raw_ <=> b.raw_; }
  friend constexpr Currency operator+(Currency a, Currency b) { return FromRaw(a.raw_ + b.raw_); }
  friend constexpr Currency operator-(Currency a, Currency b) { return FromRaw(a.raw_ - b.raw_); }

 private:
  static constexpr double kScale = 10000.0;
  std::int64_t raw_ = 0;
};

}  // namespace nfe
