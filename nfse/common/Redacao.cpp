#include "nfse/common/Redacao.h"

#include "platform/text/Texto.h"

#include <algorithm>

namespace nfse::common {

namespace {

std::string EscapadoXml(const std::string& s) {
  std::string r;
  for (char c : s) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      case '\'': r += "&#39;"; break;
      default: r += c;
    }
  }
  return r;
}

}  // namespace

std::string Redigido(std::string texto, const std::vector<std::string>& segredos) {
  std::vector<std::string> formas;
  for (const std::string& s : segredos) {
    if (s.empty()) continue;
    formas.push_back(s);
    const std::string escapado = EscapadoXml(s);
    formas.push_back(escapado);
    // An escaped envelope (a header or message sent as text) escapes the entities once more.
    formas.push_back(EscapadoXml(escapado));
    std::string apostrofo = escapado;
    qv::text::TrocaTodos(apostrofo, "&#39;", "&apos;");
    formas.push_back(apostrofo);
  }
  // The longest first, so that a secret inside another is not masked in pieces.
  std::sort(formas.begin(), formas.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& f : formas) qv::text::TrocaTodos(texto, f, kSegredoMascarado);
  return texto;
}

}  // namespace nfse::common
