#pragma once
// Rounding of money to cents by ABNT NBR 5891, and truncation to cents, worked on the decimal
// digits (never through a binary float). Only the first six decimals count:
//   third decimal below 5: cut; above 5, or 5 followed by a non-zero digit: up;
//   exactly 5 (zeros after it): up only when the second decimal is odd.
// Negatives are rounded by magnitude and keep their sign.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/data/Currency.h"

namespace qv::data {

Currency ArredondaAbnt(Currency valor);
// The quotient dividendo / divisor rounded from its exact decimals (100 / 6 -> 16.67).
Currency ArredondaAbnt(Currency dividendo, std::int64_t divisor);
// A decimal text ("0.125001", "-2,345"); nullopt when it is not a number.
std::optional<Currency> ArredondaAbnt(std::string_view texto);

// Cut to cents (16.6666 -> 16.66).
Currency TruncaCentavos(Currency valor);
Currency TruncaCentavos(Currency dividendo, std::int64_t divisor);

}  // namespace qv::data
