/*
 * Wraps typed text as CEP, description, CPF/CNPJ and e-mail values. Constructors accept anything,
 * at most trimming or filtering it, so a value must be checked before use: Valido answers with a
 * bool, while Valida, where there is one, raises an error with the fixed texts through
 * API::raiseException.
 */
#include "core/base/ValueObjects.h"

#include <cstdio>

#include "core/base/API.h"
#include "core/base/Textos.h"
#include "platform/data/Utf8.h"
#include "platform/text/Documentos.h"
#include "platform/text/Regex.h"
#include "platform/text/Texto.h"

namespace qv::core::vo {

using qv::text::Regex;

namespace detail_vo {

// Goes through the template once, so a marker inside campo is not expanded again. "%s deve ter no
// mínimo %d" with "Nome" and 3 gives "Nome deve ter no mínimo 3"; any other % is copied as it
// stands.
std::string Formata(std::string_view padrao, std::string_view campo, int n) {
  std::string out;
  for (std::size_t i = 0; i < padrao.size(); ++i) {
    if (padrao[i] == '%' && i + 1 < padrao.size() && padrao[i + 1] == 's') {
      out += campo;
      ++i;
    } else if (padrao[i] == '%' && i + 1 < padrao.size() && padrao[i + 1] == 'd') {
      out += std::to_string(n);
      ++i;
    } else {
      out += padrao[i];
    }
  }
  return out;
}

}  // namespace detail_vo

// Keeps only the digits, so "12.345-678" becomes "12345678" and the error message shows those
// digits, not the typed text.
TCep::TCep(std::string_view texto) {
  for (char c : texto)
    if (c >= '0' && c <= '9') valor_ += c;
}

void TCep::Valida() const {
  if (!Valido())
    API::raiseException(std::string(textos::kCepInvalidoInicio) + valor_ + std::string(textos::kCepInvalidoFim), "");
}

TDescricao::TDescricao(std::string_view texto) : valor_(qv::text::Apara(texto)) {}

bool TDescricao::Valido() const {
  const auto n = qv::data::utf8::Length(valor_);
  return n >= kMinimo && n <= kMaximo;
}

// Applies the same limits as Valido, on the trimmed text and with utf8::Length rather than bytes,
// so that accented letters do not count twice; the two must change together.
void TDescricao::Valida(std::string_view campo) const {
  const auto n = qv::data::utf8::Length(valor_);
  if (n < kMinimo) API::raiseException(detail_vo::Formata(textos::kDescricaoMinimo, campo, kMinimo), "");
  if (n > kMaximo) API::raiseException(detail_vo::Formata(textos::kDescricaoMaximo, campo, kMaximo), "");
}

// Kept untrimmed, unlike the description and e-mail; the \s* at both ends of the format admits
// surrounding blanks.
TCpfCnpj::TCpfCnpj(std::string_view texto) : texto_(texto) {}

std::string TCpfCnpj::ApenasDigitos() const { return qv::text::SemMascaraDocumento(texto_); }

bool TCpfCnpj::Valido() const {
  // The CNPJ base may hold upper-case letters; its check digits and the CPF are digits.
  static const Regex formato(
      R"(\s*(\d{3}\.?\d{3}\.?\d{3}-?\d{2}|[0-9A-Z]{2}\.?[0-9A-Z]{3}\.?[0-9A-Z]{3}/?[0-9A-Z]{4}-?\d{2})\s*)");
  if (!formato.Casa(texto_)) return false;
  const std::string d = ApenasDigitos();
  // The format leaves two shapes, 11 characters for a CPF or 14 for a CNPJ, so the length alone
  // picks the check-digit routine.
  return d.size() == 11 ? API::validaCPF(d) : API::validaCNPJ(d);
}

void TCpfCnpj::Valida() const {
  if (!Valido()) API::raiseException(textos::kCpfCnpjInvalido, "");
}

TEmail::TEmail(std::string_view texto) : texto_(qv::text::Apara(texto)) {}

bool TEmail::Valido() const {
  // Local part of permitted characters (dot-separated) or a quoted string; then a bracketed IPv4
  // address or dotted labels ending in a label of at least two letters.
  static const Regex padrao(
      R"((?:[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*|"(?:[^"\\\r\n]|\\.)+")@)"
      R"((?:\[(?:(?:25[0-5]|2[0-4]\d|1?\d?\d)\.){3}(?:25[0-5]|2[0-4]\d|1?\d?\d)\]|)"
      R"((?:[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?\.)+[A-Za-z]{2,}))");
  return padrao.Casa(texto_);
}

// Lowers case only on the way out; Valido tests the text as typed, and its pattern takes both
// cases.
std::string TEmail::Value() const { return qv::text::Minusculas(texto_); }

}  // namespace qv::core::vo
