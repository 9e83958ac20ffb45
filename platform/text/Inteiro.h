#pragma once
// Whole numbers read from outside bytes (files, answers of services) into the type that holds them, never
// past its range: a value the type cannot hold is no value, never a wrapped or undefined one. The one home of
// these conversions: a reader that takes digits or a JSON number into an integer comes here.

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

namespace qv::text {

// A run of decimal digits alone, at least one, with no sign or blank ("007" is 7), that fits in T.
template <class T>
std::optional<T> LeDigitos(std::string_view texto) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  if (texto.empty() || texto.front() < '0' || texto.front() > '9') return std::nullopt;
  T valor{};
  const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  if (r.ec != std::errc() || r.ptr != texto.data() + texto.size()) return std::nullopt;
  return valor;
}

// A double that is a whole number within T's range (1e19 is none for a 64-bit signed type, 2.5 none for any).
template <class T>
std::optional<T> InteiroExato(double valor) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  if (!std::isfinite(valor) || valor != std::trunc(valor)) return std::nullopt;
  // T's bounds as doubles, both exact: the lowest is 0 or minus a power of two, the highest plus one a power of two.
  const double menor = static_cast<double>(std::numeric_limits<T>::lowest());
  const double teto = std::ldexp(1.0, std::numeric_limits<T>::digits);
  if (valor < menor || valor >= teto) return std::nullopt;
  return static_cast<T>(valor);
}

// A JSON number (nlohmann's value, whichever of its kinds) that is a whole number within T's range, as
// InteiroExato; 1e2 is 100, 1.5, 1e19 into a 64-bit signed type, a string or null are no value.
template <class T, class Json>
std::optional<T> InteiroJson(const Json& v) {
  if (v.is_number_unsigned()) {
    const auto n = v.template get<unsigned long long>();
    if (!std::in_range<T>(n)) return std::nullopt;
    return static_cast<T>(n);
  }
  if (v.is_number_integer()) {
    const auto n = v.template get<long long>();
    if (!std::in_range<T>(n)) return std::nullopt;
    return static_cast<T>(n);
  }
  if (v.is_number_float()) return InteiroExato<T>(v.template get<double>());
  return std::nullopt;
}

}  // namespace qv::text
