/*
 * Converts doubles to and from text with std::to_chars and std::from_chars, which ignore the
 * process's locale. The writers format into a stack buffer and copy out the part that was filled.
 * Reading has one parser, LeNumeroInicio, which reports where the number ended; LeNumero calls it
 * and then accepts only blanks up to the end of the text.
 */
#include "platform/text/Numero.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <system_error>

namespace qv::text {

namespace {

bool Branco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

std::string NumeroGeral(double valor, int digitos) {
  char texto[64];
  const auto r = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::general, digitos);
  return std::string(texto, r.ptr);
}

std::string NumeroFixo(double valor, int casas) {
  if (casas < 0) casas = 0;
  // Fixed notation of a large double may hold hundreds of digits.
  char texto[400];
  const auto r = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed, casas);
  // The buffer is too small when 1e308 is asked for with 100 places (309 digits, the point and 100
  // more make 410), so the text turns to the general form, whose 17 digits still identify the
  // double.
  if (r.ec != std::errc()) return NumeroGeral(valor, 17);
  return std::string(texto, r.ptr);
}

std::string NumeroExato(double valor) {
  char texto[64];
  const auto r = std::to_chars(texto, texto + sizeof texto, valor);
  return std::string(texto, r.ptr);
}

std::optional<double> LeNumeroInicio(std::string_view texto, std::size_t* fim) {
  std::size_t i = 0;
  while (i < texto.size() && Branco(texto[i])) ++i;
  const std::size_t inicio = i;
  bool negativo = false;
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
    negativo = texto[i] == '-';
    ++i;
  }
  // from_chars takes neither a "+" nor a second sign, nor the letters of "inf" and "nan" as numbers here.
  if (i >= texto.size() || !((texto[i] >= '0' && texto[i] <= '9') || texto[i] == '.')) {
    if (fim) *fim = inicio;
    return std::nullopt;
  }
  double valor = 0;
  const auto r = std::from_chars(texto.data() + i, texto.data() + texto.size(), valor, std::chars_format::general);
  // A lone "." fails here as no number and "1e999" as out of range; both put fim back before the
  // sign.
  if (r.ec != std::errc() || !std::isfinite(valor)) {
    if (fim) *fim = inicio;
    return std::nullopt;
  }
  // Counted from the start of the text, blanks and sign included: " -12.5kg" gives 6.
  if (fim) *fim = static_cast<std::size_t>(r.ptr - texto.data());
  return negativo ? -valor : valor;
}

std::optional<double> LeNumero(std::string_view texto) {
  std::size_t fim = 0;
  const auto valor = LeNumeroInicio(texto, &fim);
  if (!valor) return std::nullopt;
  while (fim < texto.size() && Branco(texto[fim])) ++fim;
  if (fim != texto.size()) return std::nullopt;
  return valor;
}

void FixaLocaleNumerico() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace qv::text
