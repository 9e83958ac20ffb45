/*
 * Checks a state registration by recomputing its check digits under the rule of the given state.
 * ValidarIE, at the end, strips punctuation, settles the exempt and empty cases and hands the
 * remaining digits to one function per state, or to Nove82 where states share a formula. Those
 * functions test length and prefix first, then compare a weighted sum from Soma, reduced by a
 * modulus, with the digit at a fixed position. Soma and Digito index without bounds checks, so the
 * length test has to come before them.
 */
#include "platform/text/Documentos.h"

#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

#include <initializer_list>
#include <string>

// State registrations: each state has its own length and check-digit rule (the public SINTEGRA
// tables of the state tax authorities).
namespace qv::text {

namespace detail_ie {

// The number of weights decides how many leading digits are read, and d must hold at least that
// many. "123" with weights 3 and 2 gives 1*3 + 2*2 = 7; the last digit is ignored.
int Soma(std::string_view d, std::initializer_list<int> pesos) {
  int s = 0;
  std::size_t i = 0;
  for (int p : pesos) s += (d[i++] - '0') * p;
  return s;
}

// 11 - (sum mod 11), 0 when the result is 10 or 11.
int Mod11Zero(int soma) {
  const int d = 11 - soma % 11;
  return d >= 10 ? 0 : d;
}

// 0 when the remainder is 0 or 1, else 11 - remainder.
int Mod11Resto(int soma) {
  const int r = soma % 11;
  return r <= 1 ? 0 : 11 - r;
}

bool Digito(std::string_view d, std::size_t pos, int esperado) { return d[pos] - '0' == esperado; }

// Nine digits, the last one checking the first eight. For 12345678 the sum is 156, which leaves 2
// modulo 11, so the check digit is 9.
bool Nove82(std::string_view d, int (*regra)(int)) {
  return d.size() == 9 && Digito(d, 8, regra(Soma(d, {9, 8, 7, 6, 5, 4, 3, 2})));
}

// The second check digit is computed over twelve digits, the first check digit among them.
bool AC_DF(std::string_view d, std::string_view prefixo) {
  if (d.size() != 13 || d.substr(0, 2) != prefixo) return false;
  return Digito(d, 11, Mod11Zero(Soma(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}))) &&
         Digito(d, 12, Mod11Zero(Soma(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool AL(std::string_view d) {
  if (d.size() != 9 || d.substr(0, 2) != "24") return false;
  // Multiplying by 10 before the modulus gives the same digit as 11 minus the remainder: a sum of
  // 50 gives 500 % 11 = 5, and 11 - 6 = 5.
  int dv = Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}) * 10 % 11;
  if (dv == 10) dv = 0;
  return Digito(d, 8, dv);
}

bool AP(std::string_view d) {
  if (d.size() != 9 || d.substr(0, 2) != "03") return false;
  const long n = InteiroCampo<long>(d.substr(0, 8), "Inscrição estadual");
  // The number's range chooses p, added to the sum, and dd, the digit used when the result is 11.
  // For 03012345 the sum is 74, p is 5, and 79 leaves 2, so the digit is 9.
  int p = 0, dd = 0;
  if (n >= 3000001 && n <= 3017000) {
    p = 5;
    dd = 0;
  } else if (n >= 3017001 && n <= 3019022) {
    p = 9;
    dd = 1;
  }
  int dv = 11 - (p + Soma(d, {9, 8, 7, 6, 5, 4, 3, 2})) % 11;
  if (dv == 10) dv = 0;
  else if (dv == 11) dv = dd;
  return Digito(d, 8, dv);
}

bool AM(std::string_view d) {
  if (d.size() != 9) return false;
  const int soma = Soma(d, {9, 8, 7, 6, 5, 4, 3, 2});
  // A sum of zero gives 11, which no digit equals, so eight leading zeros are refused here;
  // Mod11Resto would have given 0.
  return Digito(d, 8, soma < 11 ? 11 - soma : Mod11Resto(soma));
}

bool BA(std::string_view d) {
  if (d.size() != 8 && d.size() != 9) return false;
  // The first digit of the short form, or the second of the long one, selects modulus 11 for 6, 7
  // and 9 and modulus 10 for the rest.
  const char teste = d.size() == 8 ? d[0] : d[1];
  const bool modulo10 = !(teste == '6' || teste == '7' || teste == '9');
  auto regra = [&](int soma) {
    if (modulo10) return soma % 10 == 0 ? 0 : 10 - soma % 10;
    return Mod11Resto(soma);
  };
  if (d.size() == 8) {
    // The last digit is computed first, because the one before it is checked over the base with
    // that last digit appended. For 123456 the sums are 77 and then 104, giving 3 and 6: 12345663.
    const int dv2 = regra(Soma(d, {7, 6, 5, 4, 3, 2}));
    std::string base(d.substr(0, 6));
    base += static_cast<char>('0' + dv2);
    const int dv1 = regra(Soma(base, {8, 7, 6, 5, 4, 3, 2}));
    return Digito(d, 7, dv2) && Digito(d, 6, dv1);
  }
  const int dv2 = regra(Soma(d, {8, 7, 6, 5, 4, 3, 2}));
  std::string base(d.substr(0, 7));
  base += static_cast<char>('0' + dv2);
  const int dv1 = regra(Soma(base, {9, 8, 7, 6, 5, 4, 3, 2}));
  return Digito(d, 8, dv2) && Digito(d, 7, dv1);
}

bool GO(std::string_view d) {
  if (d.size() != 9) return false;
  const std::string_view p = d.substr(0, 2);
  if (!(p == "10" || p == "11" || p == "15" || (p >= "20" && p <= "29"))) return false;
  const long n = InteiroCampo<long>(d.substr(0, 8), "Inscrição estadual");
  // This one number is accepted with either of two check digits, before the general rule is
  // applied.
  if (n == 11094402) return d[8] == '0' || d[8] == '1';
  const int r = Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
  int dv;
  if (r == 0) dv = 0;
  else if (r == 1) dv = (n >= 10103105 && n <= 10119997) ? 1 : 0;
  else dv = 11 - r;
  return Digito(d, 8, dv);
}

bool MT(std::string d) {
  if (d.size() > 11) return false;
  // Shorter numbers are padded on the left so that the weights line up: 130000019 becomes
  // 00130000019, with sum 35 and digit 9. The length test above keeps the subtraction from
  // wrapping.
  d.insert(0, 11 - d.size(), '0');
  return Digito(d, 10, Mod11Resto(Soma(d, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool MS(std::string_view d) {
  if (d.size() != 9 || !(d.substr(0, 2) == "28" || d.substr(0, 2) == "50")) return false;
  const int r = Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
  int dv = r == 0 ? 0 : 11 - r;
  if (dv > 9) dv = 0;
  return Digito(d, 8, dv);
}

bool MG(std::string_view d) {
  if (d.size() != 13) return false;
  // The first digit comes from the first eleven with a zero after the municipality code.
  const std::string base = std::string(d.substr(0, 3)) + "0" + std::string(d.substr(3, 8));
  int soma = 0;
  for (std::size_t i = 0; i < base.size(); ++i) {
    const int p = (base[i] - '0') * (i % 2 == 0 ? 1 : 2);
    // Adds the digits of each product, not the product itself: 8 doubled is 16 and counts as 7.
    // The total is then completed to the next multiple of ten, so 32 gives 8.
    soma += p / 10 + p % 10;
  }
  const int dv1 = soma % 10 == 0 ? 0 : 10 - soma % 10;
  if (!Digito(d, 11, dv1)) return false;
  return Digito(d, 12, Mod11Resto(Soma(d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool PR(std::string_view d) {
  if (d.size() != 10) return false;
  return Digito(d, 8, Mod11Resto(Soma(d, {3, 2, 7, 6, 5, 4, 3, 2}))) &&
         Digito(d, 9, Mod11Resto(Soma(d, {4, 3, 2, 7, 6, 5, 4, 3, 2})));
}

bool PE(std::string_view d) {
  if (d.size() == 9)
    return Digito(d, 7, Mod11Resto(Soma(d, {8, 7, 6, 5, 4, 3, 2}))) &&
           Digito(d, 8, Mod11Resto(Soma(d, {9, 8, 7, 6, 5, 4, 3, 2})));
  if (d.size() == 14) {
    int dv = 11 - Soma(d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    // Here 10 becomes 0 and 11 becomes 1, unlike Mod11Resto, which gives 0 for both.
    if (dv > 9) dv -= 10;
    return Digito(d, 13, dv);
  }
  return false;
}

bool RJ(std::string_view d) {
  return d.size() == 8 && Digito(d, 7, Mod11Resto(Soma(d, {2, 7, 6, 5, 4, 3, 2})));
}

bool RN(std::string_view d) {
  if (d.substr(0, 2) != "20") return false;
  int soma;
  if (d.size() == 9) soma = Soma(d, {9, 8, 7, 6, 5, 4, 3, 2});
  else if (d.size() == 10) soma = Soma(d, {10, 9, 8, 7, 6, 5, 4, 3, 2});
  else return false;
  // Both lengths end in the same reduction; the ten-digit form only adds a leading weight of 10.
  int dv = soma * 10 % 11;
  if (dv == 10) dv = 0;
  return Digito(d, d.size() - 1, dv);
}

bool RS(std::string_view d) {
  return d.size() == 10 && Digito(d, 9, Mod11Zero(Soma(d, {2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool RO(std::string_view d) {
  int dv;
  if (d.size() == 14) {
    dv = 11 - Soma(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
  } else if (d.size() == 9) {
    // In the nine-digit form the first three digits take no part in the sum.
    dv = 11 - Soma(d.substr(3), {6, 5, 4, 3, 2}) % 11;
  } else {
    return false;
  }
  if (dv >= 10) dv -= 10;
  return Digito(d, d.size() - 1, dv);
}

bool RR(std::string_view d) {
  // The remainder modulo 9 is itself the digit, so a final 9 never passes. 24000000 sums to 10 and
  // takes 1.
  return d.size() == 9 && d.substr(0, 2) == "24" && Digito(d, 8, Soma(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9);
}

bool SP(std::string_view ie) {
  // A remainder of 10 becomes 0: a sum of 164 leaves 10, so the digit is 0.
  auto resto = [](int soma) { return soma % 11 % 10; };
  if (!ie.empty() && (ie[0] == 'P' || ie[0] == 'p')) {
    const std::string_view d = ie.substr(1);
    // After the "P" only the ninth digit is checked; the three that follow it may be any digits.
    return d.size() == 12 && Digito(d, 8, resto(Soma(d, {1, 3, 4, 5, 6, 7, 8, 10})));
  }
  return ie.size() == 12 && Digito(ie, 8, resto(Soma(ie, {1, 3, 4, 5, 6, 7, 8, 10}))) &&
         Digito(ie, 11, resto(Soma(ie, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool TO(std::string_view d) {
  std::string base(d);
  // The eleven-digit form carries a type in its third and fourth digits, which must be one of four
  // values and is left out of the sum. Other lengths go on to Nove82, which takes only nine.
  if (d.size() == 11) {
    const std::string_view tipo = d.substr(2, 2);
    if (!(tipo == "01" || tipo == "02" || tipo == "03" || tipo == "99")) return false;
    base = std::string(d.substr(0, 2)) + std::string(d.substr(4));
  }
  return Nove82(base, Mod11Resto);
}

}  // namespace detail_ie

bool UfBrasileira(std::string_view uf) {
  static constexpr std::string_view kUfs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                              "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
  for (std::string_view u : kUfs)
    if (u == uf) return true;
  return false;
}

// UF is compared exactly as given, in upper case; an unknown state yields false, even for an
// exempt registration.
bool ValidarIE(std::string_view IE, std::string_view UF) {
  using namespace detail_ie;
  const std::string texto = qv::text::Maiusculas(std::string(qv::text::Apara(IE)));
  if (texto.empty()) return false;
  if (texto == "ISENTO") return UfBrasileira(UF);
  // Digits with their usual punctuation; a rural producer of SP starts with "P".
  std::string d;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (c >= '0' && c <= '9') d += c;
    else if (c == 'P' && i == 0 && UF == "SP") d += c;
    else if (c != '.' && c != '-' && c != '/' && c != ' ') return false;
  }
  if (d.empty() || d == "P") return false;
  if (UF == "SP") return SP(d);
  // All zeros would satisfy several of the rules below, since a sum of 0 gives check digit 0, as
  // in RJ.
  if (d.find_first_not_of('0') == std::string::npos) return false;
  if (UF == "AC") return AC_DF(d, "01");
  if (UF == "DF") return AC_DF(d, "07");
  if (UF == "AL") return AL(d);
  if (UF == "AP") return AP(d);
  if (UF == "AM") return AM(d);
  if (UF == "BA") return BA(d);
  if (UF == "CE" || UF == "PB" || UF == "PI" || UF == "SE") return Nove82(d, Mod11Zero);
  if (UF == "ES" || UF == "MA" || UF == "PA" || UF == "SC") {
    // These two states share the common formula but also require a fixed prefix.
    if (UF == "MA" && d.substr(0, 2) != "12") return false;
    if (UF == "PA" && d.substr(0, 2) != "15") return false;
    return Nove82(d, Mod11Resto);
  }
  if (UF == "GO") return GO(d);
  if (UF == "MT") return MT(d);
  if (UF == "MS") return MS(d);
  if (UF == "MG") return MG(d);
  if (UF == "PR") return PR(d);
  if (UF == "PE") return PE(d);
  if (UF == "RJ") return RJ(d);
  if (UF == "RN") return RN(d);
  if (UF == "RS") return RS(d);
  if (UF == "RO") return RO(d);
  if (UF == "RR") return RR(d);
  if (UF == "TO") return TO(d);
  return false;
}

}  // namespace qv::text
