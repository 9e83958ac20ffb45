/*
 * Rounds or cuts money to cents with integer ratios, so no binary fraction enters the result. The
 * rounding functions build one numerator and one denominator and hand both to
 * Currency::ArredondaAbnt, so the value is rounded a single time. Truncation takes magnitude and
 * sign apart, drops the tail and joins them again in Centavos.
 */
#include "platform/data/CurrencyAbnt.h"

#include "platform/data/Decimal.h"
#include "platform/data/ValorForaDoLimite.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace qv::data {

namespace {

// Millionths of a unit: the decimals that count.
using Milionesimos = Int128;

Currency Centavos(bool negativo, std::int64_t centavos) {
  return Currency::FromRaw((negativo ? -centavos : centavos) * (Currency::kEscala / 100));
}

// Works in 128 bits because the raw amount times 100 may not fit in 64. A raw 1000000 divided by 6
// gives 16666666, which TruncaCentavos cuts to 1666 cents.
Milionesimos Magnitude(Currency dividendo, std::int64_t divisor) {
  if (divisor == 0) throw std::domain_error("divisão por zero");
  Milionesimos n = static_cast<Milionesimos>(dividendo.Raw()) * 100;
  Milionesimos d = divisor;
  if (n < 0) n = -n;
  if (d < 0) d = -d;
  return n / d;
}

// A zero amount has no sign whatever the divisor; otherwise the quotient is negative when exactly
// one side is.
bool Negativo(Currency dividendo, std::int64_t divisor) {
  return dividendo.Raw() != 0 && (dividendo.Raw() < 0) != (divisor < 0);
}

// A double as the decimal it stands for at 15 significant digits: mantissa / escala.
struct Fracao {
  Int128 mantissa = 0;
  Int128 escala = 1;
};

// Turns 0.65 into the exact ratio 65 / 100; the sign goes on the mantissa, so escala stays
// positive.
Fracao FracaoDe(double v) {
  const auto d = Decimal::FromDouble(v);
  // Beyond 24 digits the products below would not fit; no amount or rate is that long.
  if (!d || d->Digitos().size() > 24 || d->Casas() > 20) throw EValorForaDoLimite("número fora do limite");
  Fracao f;
  for (char c : d->Digitos()) f.mantissa = f.mantissa * 10 + (c - '0');
  for (int i = 0; i < d->Casas(); ++i) f.escala *= 10;
  if (d->Negativo()) f.mantissa = -f.mantissa;
  return f;
}

}  // namespace

Currency ProdutoAbnt(double fator, Currency valor, int casas) {
  const Fracao f = FracaoDe(fator);
  return Currency::ArredondaAbnt(f.mantissa * valor.Raw(), f.escala * Currency::kEscala, casas);
}

Currency PercentualAbnt(double percentual, Currency base, int casas) {
  const Fracao f = FracaoDe(percentual);
  // The percent's 100 joins the denominator instead of being divided out first, so nothing is lost
  // before the rounding.
  return Currency::ArredondaAbnt(f.mantissa * base.Raw(), f.escala * 100 * Currency::kEscala, casas);
}

Currency ArredondaAbnt(Currency valor) { return ArredondaAbnt(valor, 1); }

Currency ArredondaAbnt(Currency dividendo, std::int64_t divisor) {
  if (divisor == 0) throw std::domain_error("divisão por zero");
  return Currency::ArredondaAbnt(dividendo.Raw(), static_cast<Milionesimos>(divisor) * Currency::kEscala);
}

// "-2,345" collects inteiro 2 and fracao 345, padded to 345000, and passes -2345000 over 1000000.
std::optional<Currency> ArredondaAbnt(std::string_view texto) {
  std::size_t i = 0;
  while (i < texto.size() && std::isspace(static_cast<unsigned char>(texto[i]))) ++i;
  bool negativo = false;
  if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) negativo = texto[i++] == '-';
  Milionesimos inteiro = 0, fracao = 0;
  int casas = 0;
  bool digitos = false, virgula = false;
  for (; i < texto.size(); ++i) {
    const char c = texto[i];
    if (c == '.' || c == ',') {
      // A second separator refuses the text, so grouped thousands such as "1.234,56" give nullopt.
      if (virgula) return std::nullopt;
      virgula = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      digitos = true;
      if (!virgula) {
        inteiro = inteiro * 10 + (c - '0');
        // Tested after each digit, so a long run is refused before the 128-bit value can overflow.
        if (inteiro > Milionesimos(1000000000000000LL)) return std::nullopt;
      } else if (casas < 6) {
        fracao = fracao * 10 + (c - '0');
        ++casas;
      }
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      break;
    } else {
      return std::nullopt;
    }
  }
  if (!digitos) return std::nullopt;
  for (; casas < 6; ++casas) fracao *= 10;
  const Milionesimos m = inteiro * 1000000 + fracao;
  return Currency::ArredondaAbnt(negativo ? -m : m, 1000000);
}

Currency TruncaCentavos(Currency valor) { return TruncaCentavos(valor, 1); }

Currency TruncaCentavos(Currency dividendo, std::int64_t divisor) {
  return Centavos(Negativo(dividendo, divisor), static_cast<std::int64_t>(Magnitude(dividendo, divisor) / 10000));
}

}  // namespace qv::data
