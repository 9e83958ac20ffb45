/*
 * Rounds and truncates numbers, converts variants with a default, writes money amounts in
 * Portuguese words and completes EAN-13 codes. Rounding to decimals works on digits: Decompoe
 * splits the value's decimal text, Escalado turns the kept digits into a scaled integer, the
 * caller decides whether to add one, and Monta scales back and restores the sign. This avoids
 * binary surprises such as 1.005 being stored slightly below its written value. The amounts in
 * words are built from whole cents.
 */
#include "core/base/API.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/base/Erros.h"
#include "core/base/Textos.h"
#include "platform/text/Numero.h"

namespace qv::core {

namespace detail_apinumeros {

// A finite double as sign, integer digits and fraction digits of its 15-significant-digit text,
// the form the old float-to-text produced.
struct Decimal {
  // Kept apart because the digits are those of the absolute value; rounding therefore works on
  // magnitude. Negative zero counts as not negative.
  bool negativo = false;
  std::string inteira;
  std::string fracao;
};

bool Decompoe(double v, Decimal& d) {
  if (!std::isfinite(v)) return false;
  d.negativo = std::signbit(v) && v != 0;
  std::string s = qv::text::NumeroGeral(std::fabs(v));
  if (s.find('e') != std::string::npos) {
    if (std::fabs(v) >= 1) return false;  // 1e15 and beyond have no decimals to round
    // Small values come in exponent form, whose digits are not in their decimal places; fixed
    // notation puts them back.
    s = qv::text::NumeroFixo(std::fabs(v), 20);
  }
  const auto ponto = s.find('.');
  d.inteira = s.substr(0, ponto);
  d.fracao = ponto == std::string::npos ? std::string() : s.substr(ponto + 1);
  return true;
}

// Integer part and the first `casas` decimals as one integer (the value scaled by 10^casas, truncated).
long double Escalado(const Decimal& d, int casas) {
  // With two places, 2.5 gives "2" + "5" + one padding zero, that is 250, and 1.239 gives 123.
  std::string digitos = d.inteira + d.fracao.substr(0, static_cast<std::size_t>(casas));
  digitos.append(static_cast<std::size_t>(casas) - std::min<std::size_t>(d.fracao.size(), casas), '0');
  long double r = 0;
  // Digits the decimal gave: read whole, or nothing.
  const auto lido = std::from_chars(digitos.data(), digitos.data() + digitos.size(), r);
  return lido.ptr == digitos.data() + digitos.size() ? r : 0;
}

double Monta(const Decimal& d, long double escalado, int casas) {
  const double r = static_cast<double>(escalado / std::pow(10.0L, casas));
  return d.negativo ? -r : r;
}

// The index is the number itself; the empty entries keep the positions aligned and are skipped by
// junta.
const char* const kUnidades[] = {"",      "um",    "dois",    "três",     "quatro",    "cinco",     "seis",
                                 "sete",  "oito",  "nove",    "dez",      "onze",      "doze",      "treze",
                                 "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const kDezenas[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta",
                                "noventa"};
const char* const kCentenas[] = {"",           "cento",      "duzentos",  "trezentos",  "quatrocentos",
                                 "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1..999 in words.
std::string Grupo(int n) {
  // Exactly 100 has its own word; 101 to 199 start with "cento".
  if (n == 100) return "cem";
  std::string out;
  auto junta = [&out](const std::string& parte) {
    if (parte.empty()) return;
    if (!out.empty()) out += " e ";
    out += parte;
  };
  junta(kCentenas[n / 100]);
  const int resto = n % 100;
  // Numbers up to 19 are single words, so 115 is "cento e quinze" while 234 is "duzentos e trinta
  // e quatro".
  if (resto < 20) {
    junta(kUnidades[resto]);
  } else {
    junta(kDezenas[resto / 10]);
    junta(kUnidades[resto % 10]);
  }
  return out;
}

}  // namespace detail_apinumeros

double API::Arredonda(double pValor) {
  detail_apinumeros::Decimal d;
  // Values that are not finite, are 1e15 or larger, or already have at most two decimals return
  // unchanged.
  if (!detail_apinumeros::Decompoe(pValor, d) || d.fracao.size() <= 2) return pValor;
  // Only the first six decimals count.
  std::string f = d.fracao.substr(0, 6);
  f.append(6 - f.size(), '0');
  long double base = detail_apinumeros::Escalado(d, 2);
  const int terceiro = f[2] - '0';
  bool sobe;
  if (terceiro < 5) {
    // Third decimal 5 with zeros after it is a tie: 1.005 stays 1.00 and 1.015 becomes 1.02. Any
    // later nonzero digit among the six breaks the tie, so 1.005001 becomes 1.01, but 1.0050004
    // still counts as a tie.
    sobe = false;
  } else if (terceiro > 5 || f.find_first_not_of('0', 3) != std::string::npos) {
    sobe = true;
  } else {
    sobe = (f[1] - '0') % 2 == 1;  // exactly half: to an even second decimal
  }
  // Adding to the scaled integer carries by itself: 1.999 goes from 199 to 200, giving 2.00.
  if (sobe) base += 1;
  return detail_apinumeros::Monta(d, base, 2);
}

double API::Trunca(double v) {
  detail_apinumeros::Decimal d;
  if (!detail_apinumeros::Decompoe(v, d) || d.fracao.size() <= 2) return v;
  // The digits carry no sign, so the cut is toward zero: -1.239 gives -1.23.
  return detail_apinumeros::Monta(d, detail_apinumeros::Escalado(d, 2), 2);
}

double API::RoundTo5(double v, int digitos) {
  if (digitos >= 0) {
    const double passo = std::pow(10.0, digitos);
    // With digitos = 2, 1250 becomes 12.5, rounds to 13 and returns 1300.
    return std::round(v / passo) * passo;
  }
  const int casas = -digitos;
  detail_apinumeros::Decimal d;
  // Returning here also guarantees that the digit at index casas, read below, exists.
  if (!detail_apinumeros::Decompoe(v, d) || static_cast<int>(d.fracao.size()) <= casas) return v;
  long double base = detail_apinumeros::Escalado(d, casas);
  // Ties go up in magnitude: with digitos = -2, 1.005 gives 1.01 where Arredonda gives 1.00.
  if (d.fracao[static_cast<std::size_t>(casas)] >= '5') base += 1;
  return detail_apinumeros::Monta(d, base, casas);
}

double API::VarToFloatDef(const Variant& v, double padrao) {
  if (v.IsEmptyOrNull()) return padrao;
  const auto d = v.TryDouble();
  return d ? *d : padrao;
}

std::int64_t API::VarToIntDef(const Variant& v, std::int64_t padrao) {
  if (v.IsEmptyOrNull()) return padrao;
  const auto i = v.TryInt64();
  return i ? *i : padrao;
}

std::uint64_t API::VarToUInt64Def(const Variant& v, std::uint64_t padrao) {
  if (v.IsEmptyOrNull()) return padrao;
  // Text is read digit by digit because values above the signed 64-bit maximum would not fit
  // TryInt64. Outer blanks are allowed; a sign, an inner blank or any other character gives the
  // default.
  if (const auto* s = v.Get<std::string>()) {
    std::string t = *s;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    std::size_t i = t.find_first_not_of(' ');
    if (i == std::string::npos || t[i] < '0' || t[i] > '9') return padrao;
    std::uint64_t r = 0;
    for (; i < t.size(); ++i) {
      if (t[i] < '0' || t[i] > '9') return padrao;
      // A number past 64 bits gives the default instead of wrapping round.
      if (__builtin_mul_overflow(r, 10u, &r) || __builtin_add_overflow(r, static_cast<unsigned>(t[i] - '0'), &r))
        return padrao;
    }
    return r;
  }
  const auto i = v.TryInt64();
  return i && *i >= 0 ? static_cast<std::uint64_t>(*i) : padrao;
}

namespace detail_apinumeros {

// Callers cap the amount at 99999999 cents, which keeps milhares within the 999 that Grupo can
// index. For 123456 cents the parts are mil, 234 reais and 56 centavos.
std::string ExtensoCentavos(long long centavosTotal) {
  if (centavosTotal <= 0) return {};
  const int reais = static_cast<int>(centavosTotal / 100);
  const int centavos = static_cast<int>(centavosTotal % 100);
  const int milhares = reais / 1000;
  const int resto = reais % 1000;
  std::string out;
  if (milhares > 0) {
    out = milhares == 1 ? "mil" : detail_apinumeros::Grupo(milhares) + std::string(textos::kMil);
    if (resto == 0) {
      out = milhares == 1 ? "mil reais" : detail_apinumeros::Grupo(milhares) + std::string(textos::kMilReais);
    } else {
      // "mil e quinhentos", "mil e vinte", but "mil, duzentos e trinta".
      out += (resto < 100 || resto % 100 == 0) ? " e " : ", ";
      out += detail_apinumeros::Grupo(resto) + std::string(textos::kReais);
    }
  } else if (resto > 0) {
    out = detail_apinumeros::Grupo(resto) + std::string(resto == 1 ? textos::kReal : textos::kReais);
  }
  if (centavos > 0) {
    // Amounts below one real have no first part, so they start directly with the cents.
    if (!out.empty()) out += " e ";
    out += detail_apinumeros::Grupo(centavos) + std::string(centavos == 1 ? textos::kCentavo : textos::kCentavos);
  }
  return out;
}

}  // namespace detail_apinumeros

std::string API::ValorRealExtenso(double v) {
  if (!std::isfinite(v) || v <= 0 || v > 999999.99) return {};
  // llround removes the noise of the multiplication: 0.29 * 100 falls just short of 29. Amounts
  // that round to zero cents give empty text.
  return detail_apinumeros::ExtensoCentavos(std::llround(RoundTo5(v, -2) * 100));
}

std::string API::ValorRealExtenso(Currency v) {
  if (v <= Currency() || v > Currency::FromRaw(9999999900)) return {};
  // Raw counts units of 1/kEscala, so this division leaves whole cents.
  return detail_apinumeros::ExtensoCentavos(v.Arredonda(2).Raw() / (Currency::kEscala / 100));
}

std::string API::CalculaEAN13(std::string_view texto) {
  // Characters past the twelfth are ignored, so a full 13-digit code gets its check digit
  // recomputed; shorter text is filled with zeros on the left.
  std::string base(texto.substr(0, std::min<std::size_t>(12, texto.size())));
  if (base.size() < 12) base.insert(0, 12 - base.size(), '0');
  int soma = 0;
  for (std::size_t i = 0; i < 12; ++i) {
    if (base[i] < '0' || base[i] > '9') raiseException("Código EAN inválido: " + std::string(texto), "");
    soma += (base[i] - '0') * (i % 2 == 0 ? 1 : 3);
  }
  // "123" becomes 000000000123, whose weighted sum is 3 + 2 + 9 = 14, so the check digit is 6. The
  // outer remainder turns 10 into 0 when the sum is a multiple of ten.
  return base + static_cast<char>('0' + (10 - soma % 10) % 10);
}

}  // namespace qv::core
