// The file's amounts as text: the merge of block M and the reader's sums both read and write them.
#include "taxfiles/unifier/UnificadorSpedContribuicoes.h"

#include "platform/text/Texto.h"

#include <optional>

namespace qv::taxfiles::unifier {

using data::Currency;

std::optional<Currency> LeNumero(std::string_view campo) {
  const std::string_view t = text::Apara(campo);
  std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  bool virgula = false, digito = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digito = true;
    } else if (t[i] == ',' && !virgula) {
      virgula = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digito) return std::nullopt;
  return Currency::Parse(t);
}

Currency LeValor(std::string_view campo) { return LeNumero(campo).value_or(Currency()); }

std::string EscreveValor(Currency valor) {
  std::string s = valor.ToString();
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

}  // namespace qv::taxfiles::unifier
