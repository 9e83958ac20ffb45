/*
 * Turns amounts, dates, postal codes, phones and document numbers into the texts the layouts
 * print. FormatarFloat does the work for amounts: it reads a mask, scales and rounds the value to
 * an integer, then cuts and groups that integer's digits as text. FormatarValor and
 * FormatarNumeroNF are fixed masks on top of it. The functions keep no state, and several give an
 * empty text for a zero or empty input, so a caller can leave the line out.
 */
#include "engines/printouts/Formatacao.h"

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <cmath>
#include <cstdint>

namespace printouts {

std::string MascaraDecimais(int casas) {
  if (casas < 1) return "0";
  return ",0." + std::string(static_cast<std::size_t>(casas), '0');
}

// With ",0.00" and 1234.5 the mask yields one fixed integer digit, two fixed decimals and
// grouping; the value becomes 123450, is cut into "1234" and "50", and comes out as "1.234,50".
std::string FormatarFloat(std::string_view mascara, double valor) {
  std::string mask(mascara.empty() ? std::string_view(",0.00") : mascara);
  std::size_t first = mask.find_first_of("0#,.");
  // A mask with no digit marks is all prefix, and the number then follows the plain mask "0".
  const std::string prefixo = first == std::string::npos ? mask : mask.substr(0, first);
  const std::string corpo = first == std::string::npos ? "0" : mask.substr(first);
  const std::size_t ponto = corpo.find('.');
  const std::string inteira = corpo.substr(0, ponto);
  const std::string fracao = ponto == std::string::npos ? "" : corpo.substr(ponto + 1);
  const bool agrupar = inteira.find(',') != std::string::npos;
  int minInteiros = 0;
  for (char c : inteira)
    if (c == '0') ++minInteiros;
  int obrigatorias = 0, casas = 0;
  for (char c : fracao) {
    if (c == '0') ++obrigatorias, ++casas;
    else if (c == '#') ++casas;
  }
  const long double escala = std::pow(10.0L, casas);
  // The sign is dropped here and put back at the end, so both signs round alike: 1.005 gives
  // "1,01" and -1.005 gives "-1,01".
  const long double abs = std::fabs(static_cast<long double>(valor));
  // Half away from zero, like the layouts' float formatting; a tiny nudge absorbs binary noise.
  const std::int64_t inteiro = static_cast<std::int64_t>(std::floor(abs * escala + 0.5L + 1e-9L));
  std::string digitos = std::to_string(inteiro);
  // The cut below needs at least one integer digit: 0.05 with two decimals is "5", padded to "005"
  // and cut into "0" and "05".
  if (static_cast<int>(digitos.size()) <= casas)
    digitos.insert(0, static_cast<std::size_t>(casas + 1 - static_cast<int>(digitos.size())), '0');
  std::string parteInt = digitos.substr(0, digitos.size() - static_cast<std::size_t>(casas));
  std::string parteFrac = digitos.substr(digitos.size() - static_cast<std::size_t>(casas));
  // Zeros go only from the places marked "#": 1.5 with "0.00##" starts as "5000" and stops at
  // "50".
  while (static_cast<int>(parteFrac.size()) > obrigatorias && !parteFrac.empty() && parteFrac.back() == '0')
    parteFrac.pop_back();
  while (parteInt.size() > 1 && parteInt[0] == '0' && static_cast<int>(parteInt.size()) > minInteiros)
    parteInt.erase(0, 1);
  if (static_cast<int>(parteInt.size()) < minInteiros)
    parteInt.insert(0, static_cast<std::size_t>(minInteiros) - parteInt.size(), '0');
  // A mask without a "0" left of the point hides a zero integer part, so 0.5 with "#.00" prints
  // ",50".
  if (minInteiros == 0 && parteInt == "0") parteInt.clear();
  if (agrupar) {
    std::string g;
    int n = 0;
    for (auto it = parteInt.rbegin(); it != parteInt.rend(); ++it) {
      if (n > 0 && n % 3 == 0) g.insert(g.begin(), '.');
      g.insert(g.begin(), *it);
      ++n;
    }
    parteInt = g;
  }
  std::string out = parteInt;
  if (!parteFrac.empty()) out += "," + parteFrac;
  if (out.empty()) out = "0";
  // A value that rounds to zero loses its minus: -0.001 with two decimals prints "0,00".
  const bool negativo = valor < 0 && inteiro != 0;
  return prefixo + (negativo ? "-" : "") + out;
}

std::string FormatarValor(double valor) { return FormatarFloat(",0.00", valor); }

std::string FormatarData(dfe::TDateTime v) { return v == 0 ? "" : dfe::FormatDateTime("dd/mm/yyyy", v); }
std::string FormatarDataHora(dfe::TDateTime v) {
  return v == 0 ? "" : dfe::FormatDateTime("dd/mm/yyyy hh:nn:ss", v);
}
std::string FormatarHora(dfe::TDateTime v) {
  if (std::fabs(dfe::TimePart(v)) < 1e-9) return "";
  return dfe::FormatDateTime("hh:nn:ss", v);
}

// Pads only; a text already longer than tamanho comes back uncut.
std::string ZerosEsquerda(std::string_view s, int tamanho) {
  std::string r(s);
  if (static_cast<int>(r.size()) < tamanho) r.insert(0, static_cast<std::size_t>(tamanho) - r.size(), '0');
  return r;
}

std::string SubstituirTodos(std::string s, std::string_view de, std::string_view para) {
  qv::text::TrocaTodos(s, de, para);
  return s;
}

namespace detail_formatacao {
std::string Mascarar(const std::string& digitos, std::string_view padrao) {
  std::string r;
  std::size_t i = 0;
  for (char c : padrao) {
    if (c == '9') {
      if (i >= digitos.size()) break;
      r += digitos[i++];
    } else {
      r += c;
    }
  }
  return r;
}
}  // namespace detail_formatacao

std::string FormatarCNPJ(std::string_view s) { return qv::text::FormatarCNPJ(s); }
std::string FormatarCPF(std::string_view s) { return qv::text::FormatarCPF(s); }
std::string FormatarCNPJouCPF(std::string_view s) {
  const std::string d = qv::text::SemMascaraDocumento(s);
  if (d.empty()) return "";
  return d.size() == 14 ? FormatarCNPJ(d) : FormatarCPF(d);
}

std::string FormatarCEP(int cep) {
  if (cep <= 0) return "";
  std::string d = std::to_string(cep);
  // Up to five digits are taken as a code without its suffix: 1310 gives "01310-000", while
  // 1310100 has only lost its leading zero and gives "01310-100".
  if (d.size() <= 5) d = ZerosEsquerda(d, 5) + "000";
  else d = ZerosEsquerda(d, 8);
  return d.substr(0, 5) + "-" + d.substr(5, 3);
}

std::string FormatarFone(std::string_view fone) {
  std::string d = qv::text::SoDigitos(fone);
  // Must be read before the loop below strips the leading zeros; it selects the mask for ten
  // remaining digits.
  const bool comecaZero00 = d.size() >= 3 && d[0] == '0' && d[1] == '0' && d[2] == '0';
  while (!d.empty() && d[0] == '0') d.erase(0, 1);
  if (d.empty()) return "";
  std::string mask;
  switch (d.size()) {
    case 9: mask = "*****-****"; break;
    case 10: mask = comecaZero00 ? "****-***-****" : "(**)****-****"; break;
    case 11: mask = "(**)*****-****"; break;
    case 12: mask = "+**(**)****-****"; break;
    default: mask = d.size() <= 8 ? "****-****" : "+**(**)*****-****"; break;
  }
  // Fewer than eight digits stay unmasked, as a mask would leave its separators among missing
  // digits.
  if (d.size() < 8) return d;
  std::string r;
  std::size_t i = 0;
  for (char c : mask) {
    if (c == '*') {
      if (i < d.size()) r += d[i++];
    } else {
      r += c;
    }
  }
  return r;
}

std::string FormatarNumeroNF(int nNF, bool formatar) {
  if (!formatar) return std::to_string(nNF);
  return FormatarFloat("000,000,000", nNF);
}

std::string FormatarChave(std::string_view chave) { return DFeUtil::FormatarChaveAcesso(chave); }

}  // namespace printouts
