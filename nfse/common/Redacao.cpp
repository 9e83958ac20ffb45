#include "nfse/common/Redacao.h"

#include <algorithm>

#include "fiscal/engine/DFeAuxiliar.h"
#include "platform/text/Texto.h"

namespace nfse::common {

std::string Redigido(std::string texto, const std::vector<std::string>& segredos) {
  std::vector<std::string> formas;
  for (const std::string& s : segredos) {
    if (s.empty()) continue;
    formas.push_back(s);
    const std::string escapado = dfeAuxiliar::EscaparXML(s);
    formas.push_back(escapado);
    // An escaped envelope (a header or message sent as text) escapes the entities once more.
    formas.push_back(dfeAuxiliar::EscaparXML(escapado));
    std::string apostrofo = escapado;
    qv::text::TrocaTodos(apostrofo, "&#39;", "&apos;");
    formas.push_back(apostrofo);
  }
  // The longest first, so that a secret inside another is not masked in pieces.
  std::sort(formas.begin(), formas.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& f : formas) qv::text::TrocaTodos(texto, f, kSegredoMascarado);
  return texto;
}

}  // namespace nfse::common
