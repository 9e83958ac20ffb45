/*
 * Does money arithmetic on a 64-bit count of ten-thousandths, so 12.5 is held as 125000. Sums and
 * products go through checked helpers that throw EValorForaDoLimite when the result does not fit,
 * and quotients are worked out in 128 bits before being narrowed. Parse reports bad text as
 * nullopt instead, and FromDouble relies on it by converting through text first. Two rounding
 * rules live side by side: half away from zero in DivRound and Arredonda, and half to even in
 * ArredondaAbnt.
 */
#include "platform/data/Currency.h"

#include "platform/data/ValorForaDoLimite.h"
#include "platform/text/Numero.h"
#include "platform/text/Inteiro.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace qv::data {

namespace detail_currency {

// The builtin reports overflow instead of running into the undefined behaviour of a signed sum.
std::int64_t CheckedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_add_overflow(a, b, &r)) throw EValorForaDoLimite("valor monetário fora do limite");
  return r;
}

std::int64_t CheckedMul(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) throw EValorForaDoLimite("valor monetário fora do limite");
  return r;
}

// a / b rounded half away from zero, computed in 128 bits so products of two currencies fit.
std::int64_t DivRound(Int128 a, Int128 b) {
  if (b == 0) throw std::domain_error("divisão por zero");
  // The sign is set aside and the division done on magnitudes, so halves move away from zero on
  // both sides: -5 / 2 becomes 5 / 2 = 2 with remainder 1, is raised to 3 and returned as -3.
  const bool negativo = (a < 0) != (b < 0);
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  Int128 q = a / b;
  if ((a % b) * 2 >= b) ++q;
  if (negativo) q = -q;
  if (q > std::numeric_limits<std::int64_t>::max() || q < std::numeric_limits<std::int64_t>::min())
    throw EValorForaDoLimite("valor monetário fora do limite");
  return static_cast<std::int64_t>(q);
}

}  // namespace detail_currency

Currency Currency::FromInt(std::int64_t valor) {
  return FromRaw(detail_currency::CheckedMul(valor, kEscala));
}

Currency Currency::FromDouble(double valor) {
  // NaN and the infinities have no money value and are refused before any text is made from them.
  if (!std::isfinite(valor)) throw EValorForaDoLimite("valor monetário inválido");
  // The text round trip keeps 15 significant digits, so 1.005 stays 1.005 instead of 1.00499...
  if (auto c = Parse(qv::text::NumeroGeral(valor))) return *c;
  // Reached only when Parse refused the text. The bound 9.2e18 lies just under the int64 maximum,
  // so the cast below it is well defined.
  const double escalado = std::round(valor * kEscala);
  if (std::fabs(escalado) >= 9.2e18) throw EValorForaDoLimite("valor monetário fora do limite");
  return FromRaw(static_cast<std::int64_t>(escalado));
}

Currency ValorDoCampo(double valor, std::string_view campo) {
  try {
    return Currency::FromDouble(valor);
  } catch (const EValorForaDoLimite&) {
    throw EValorForaDoLimite("O campo " + std::string(campo) + " tem o valor " + qv::text::NumeroGeral(valor) +
                             ", que está fora do limite de um valor monetário.");
  }
}

// The sign is taken off first and put back at the end, so all rounding works on the magnitude. At
// least one digit is required, but either side of the separator may be empty: ",5" is 0.5 and "5,"
// is 5.
std::optional<Currency> Currency::Parse(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  if (t.empty()) return std::nullopt;
  bool negativo = false;
  if (t.front() == '-' || t.front() == '+') {
    negativo = t.front() == '-';
    t.remove_prefix(1);
  }
  // Exponent forms come from double-to-text; hand them to strtod.
  if (t.find_first_of("eE") != std::string_view::npos) {
    const auto d = qv::text::LeNumero(t);
    // The limit is in whole units; multiplied by kEscala it becomes 9.2e18, which still fits in 64
    // bits.
    if (!d || std::fabs(*d) >= 9.2e14) return std::nullopt;
    const auto raw = qv::text::InteiroExato<std::int64_t>(std::round(*d * kEscala)).value_or(0);
    return FromRaw(negativo ? -raw : raw);
  }
  const auto virgula = t.rfind(',');
  const auto ponto = t.rfind('.');
  std::size_t sep = std::string_view::npos;
  char milhar = 0;
  // With both marks present the last one is the decimal separator and the other groups thousands,
  // so "1.234,56" and "1,234.56" give the same value. A single kind of mark is always decimal:
  // "1.234" is 1.234, and "1.234.567" is refused because the first point is then an invalid digit.
  if (virgula != std::string_view::npos && ponto != std::string_view::npos) {
    sep = std::max(virgula, ponto);
    milhar = sep == virgula ? '.' : ',';
  } else if (virgula != std::string_view::npos) {
    sep = virgula;
  } else {
    sep = ponto;
  }
  std::string_view inteira = sep == std::string_view::npos ? t : t.substr(0, sep);
  std::string_view fracao = sep == std::string_view::npos ? std::string_view{} : t.substr(sep + 1);
  if (inteira.empty() && fracao.empty()) return std::nullopt;
  try {
    std::int64_t raw = 0;
    bool digito = false;
    for (char c : inteira) {
      if (milhar && c == milhar) continue;
      if (c < '0' || c > '9') return std::nullopt;
      raw = detail_currency::CheckedAdd(detail_currency::CheckedMul(raw, 10), c - '0');
      digito = true;
    }
    raw = detail_currency::CheckedMul(raw, kEscala);
    // `peso` runs 1000, 100, 10, 1 and then 0 over the first four decimals. The fifth digit alone
    // decides the rounding, and later ones are only checked to be digits: "1.00499" gives 10049,
    // and its fifth digit 9 raises it to 10050.
    std::int64_t peso = kEscala / 10;
    bool arredonda = false;
    for (std::size_t i = 0; i < fracao.size(); ++i) {
      const char c = fracao[i];
      if (c < '0' || c > '9') return std::nullopt;
      digito = true;
      if (peso > 0) {
        raw += (c - '0') * peso;
        peso /= 10;
      } else if (i == 4) {
        arredonda = c >= '5';
      }
    }
    if (!digito) return std::nullopt;
    if (arredonda) raw = detail_currency::CheckedAdd(raw, 1);
    return FromRaw(negativo ? -raw : raw);
  } catch (const EValorForaDoLimite&) {
    // Too many digits is treated as unreadable text, so callers of Parse do not see the range
    // exception.
    return std::nullopt;
  }
}

double Currency::ToDouble() const { return static_cast<double>(raw_) / kEscala; }

std::string Currency::ToString() const {
  const bool negativo = raw_ < 0;
  // Negating in unsigned arithmetic also works for the lowest int64, whose positive counterpart
  // does not exist as a signed value.
  const unsigned long long a = negativo ? 0ULL - static_cast<unsigned long long>(raw_) : raw_;
  std::string s = std::to_string(a / kEscala);
  unsigned long long f = a % kEscala;
  if (f != 0) {
    // Adding 10000 keeps the leading zeros: a fraction of 5 becomes "10005", then "0005". As f is
    // not zero, the loop that strips trailing zeros stops at a digit.
    std::string fr = std::to_string(f + kEscala).substr(1);
    while (fr.back() == '0') fr.pop_back();
    s += '.' + fr;
  }
  return negativo ? '-' + s : s;
}

Currency Currency::Arredonda(int casas) const {
  if (casas >= 4) return *this;
  if (casas < 0) casas = 0;
  // `passo` is the raw size of one unit in the last kept decimal. With two decimals it is 100, so
  // 1.2345 (raw 12345) divides to 123 and comes back as 12300.
  std::int64_t passo = 1;
  for (int i = casas; i < 4; ++i) passo *= 10;
  return FromRaw(detail_currency::CheckedMul(detail_currency::DivRound(raw_, passo), passo));
}

// The numerator is scaled by 10^casas, so the quotient counts units of the last kept decimal. For
// 5555 / 1000 at two decimals, 555500 / 1000 gives 555 with remainder 500, exactly half; 555 is
// odd, so it becomes 556, and times a `passo` of 100 that is raw 55600, or 5.56.
Currency Currency::ArredondaAbnt(Int128 numerador, Int128 denominador, int casas) {
  if (denominador == 0) throw std::domain_error("divisão por zero");
  if (casas < 0) casas = 0;
  if (casas > 4) casas = 4;
  // Moves the sign to the numerator, since the remainder is later compared with a positive
  // denominator.
  if (denominador < 0) {
    numerador = -numerador;
    denominador = -denominador;
  }
  const bool negativo = numerador < 0;
  Int128 a = negativo ? -numerador : numerador;
  std::int64_t passo = 1;
  for (int i = 0; i < casas; ++i) {
    // Tested before multiplying, because a signed 128-bit overflow could not be detected
    // afterwards.
    if (a > std::numeric_limits<Int128>::max() / 10) throw EValorForaDoLimite("valor monetário fora do limite");
    a *= 10;
  }
  for (int i = casas; i < 4; ++i) passo *= 10;
  Int128 q;
  Int128 resto;
  // Most quotients fit in 64 bits, where the division is a single instruction.
  if (a <= std::numeric_limits<std::int64_t>::max() && denominador <= std::numeric_limits<std::int64_t>::max()) {
    const auto a64 = static_cast<std::uint64_t>(a), d64 = static_cast<std::uint64_t>(denominador);
    q = a64 / d64;
    resto = a64 % d64;
  } else {
    q = a / denominador;
    resto = a % denominador;
  }
  const Int128 resto2 = resto * 2;
  if (resto2 > denominador || (resto2 == denominador && (q & 1) != 0)) ++q;
  // Dividing the limit by `passo` checks the product on the next line before it is computed.
  if (q > std::numeric_limits<std::int64_t>::max() / passo) throw EValorForaDoLimite("valor monetário fora do limite");
  const auto raw = static_cast<std::int64_t>(q) * passo;
  return FromRaw(negativo ? -raw : raw);
}

std::string Currency::Formata(int casas) const {
  if (casas < 0) casas = 0;
  if (casas > 4) casas = 4;
  // Rounding comes before the split so that a carry reaches the whole part: 0.999 prints as
  // "1,00". The sign is read from the rounded value, so -0.001 prints as "0,00" with no minus.
  const Currency r = Arredonda(casas);
  const bool negativo = r.raw_ < 0;
  const unsigned long long a = negativo ? 0ULL - static_cast<unsigned long long>(r.raw_) : r.raw_;
  const std::string inteira = std::to_string(a / kEscala);
  std::string agrupada;
  for (std::size_t i = 0; i < inteira.size(); ++i) {
    // A point goes in wherever the digits still to come are a multiple of three: in "1234" that is
    // before the 2.
    if (i > 0 && (inteira.size() - i) % 3 == 0) agrupada += '.';
    agrupada += inteira[i];
  }
  if (casas > 0) {
    agrupada += ',';
    agrupada += std::to_string(a % kEscala + kEscala).substr(1, casas);
  }
  return negativo ? '-' + agrupada : agrupada;
}

Currency Currency::operator+(Currency o) const { return FromRaw(detail_currency::CheckedAdd(raw_, o.raw_)); }
Currency Currency::operator-(Currency o) const { return FromRaw(detail_currency::CheckedAdd(raw_, -o.raw_)); }
Currency Currency::operator*(std::int64_t n) const { return FromRaw(detail_currency::CheckedMul(raw_, n)); }
Currency Currency::operator*(Currency o) const {
  // Each raw value carries the factor 10000, so their product carries it twice and one is divided
  // out: 2.5 x 1.5 is 25000 x 15000 / 10000 = 37500, or 3.75.
  return FromRaw(detail_currency::DivRound(static_cast<Int128>(raw_) * o.raw_, kEscala));
}
Currency Currency::operator/(Currency o) const {
  // Dividing raw by raw would cancel the scale, so it is multiplied in first: 1 / 3 gives 3333, or
  // 0.3333. A zero divisor throws std::domain_error.
  return FromRaw(detail_currency::DivRound(static_cast<Int128>(raw_) * kEscala, o.raw_));
}
// `n` is a plain count with no scale of its own, so the raw value is divided directly.
Currency Currency::operator/(std::int64_t n) const { return FromRaw(detail_currency::DivRound(raw_, n)); }

}  // namespace qv::data
