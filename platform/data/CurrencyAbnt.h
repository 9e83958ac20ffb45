#pragma once
// Rounding of money to cents by ABNT NBR 5891 (the one rule is Currency::ArredondaAbnt: to the
// nearest, an exact half keeps an even cent), and truncation to cents, worked on the exact decimal
// value (never through a binary float). Negatives are rounded by magnitude and keep their sign.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/data/Currency.h"

namespace qv::data {

Currency ArredondaAbnt(Currency valor);
// The quotient dividendo / divisor rounded from its exact decimals (100 / 6 -> 16.67).
Currency ArredondaAbnt(Currency dividendo, std::int64_t divisor);
// A decimal text ("0.125001", "-2,345"), read to its sixth decimal; nullopt when it is not a number.
std::optional<Currency> ArredondaAbnt(std::string_view texto);

// Products of money by a plain number (a quantity, a rate) rounded once by ABNT from their exact
// value, the number taken as the decimal it was typed as (15 significant digits, so 0.65 is 0.65 and
// not its binary neighbour). Out of range or not finite: EValorForaDoLimite.
// fator x valor to `casas` places (0..4): a quantity times a unit value, a double's money reading.
Currency ProdutoAbnt(double fator, Currency valor, int casas = 4);
// percentual x base / 100 to `casas` places (0..4): a tax at its rate.
Currency PercentualAbnt(double percentual, Currency base, int casas = 2);

// Cut to cents (16.6666 -> 16.66).
Currency TruncaCentavos(Currency valor);
Currency TruncaCentavos(Currency dividendo, std::int64_t divisor);

}  // namespace qv::data
