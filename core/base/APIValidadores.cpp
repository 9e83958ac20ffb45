#include "core/base/API.h"

#include "core/base/Erros.h"
#include "core/base/Textos.h"
#include "platform/text/Documentos.h"
#include "platform/text/Regex.h"

namespace qv::core {

using qv::text::Regex;

bool API::validaCPF(std::string_view texto) { return qv::text::ValidarCPF(texto); }

bool API::validaCNPJ(std::string_view texto) { return qv::text::ValidarCNPJ(texto); }

bool API::validaEmail(std::string_view texto) {
  // Exactly one "@", a "." after it, and none of: blanks, control characters, ( ) < > , ; : \ " [ ].
  static const Regex padrao(R"([^@\s\x00-\x1f()<>,;:\\"\[\]]+@[^@\s\x00-\x1f()<>,;:\\"\[\]]+\.[^@\s\x00-\x1f()<>,;:\\"\[\]]+)");
  return padrao.Casa(texto);
}

// Blanks between the groups are ignored; an empty key is no key (callers whose field is optional
// test for emptiness first). The "NFe" prefix and dotted groups are refused, as the engine does.
bool API::ValidaChaveNFE(std::string_view chave) {
  std::string k;
  for (char c : chave)
    if (c != ' ') k += c;
  return qv::text::ChaveConfere(k);
}

bool API::ValidaChaveNFE(std::string_view chave, bool lanca) {
  const bool ok = ValidaChaveNFE(chave);
  if (ok || !lanca) return ok;
  std::size_t tamanho = 0;
  for (char c : chave)
    if (c != ' ') ++tamanho;
  if (tamanho < 44) raiseException(textos::kChaveCurta, textos::kVerifiqueChave);
  raiseException(textos::kChaveInvalida, textos::kVerifiqueChave);
}

bool API::validaDatas(const Date& dtInicial, const Date& dtFinal) { return !(dtFinal < dtInicial); }

}  // namespace qv::core
