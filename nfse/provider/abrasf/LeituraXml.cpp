/*
 * Cleans up text taken from XML and turns a municipality code into an int, with 0 for whatever
 * cannot be used as one.
 */
#include "nfse/provider/abrasf/LeituraXml.h"

#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

namespace nfse::provider::abrasf {

// Every occurrence of `de`, in any case, becomes `para`.
std::string TrocarSemCaixa(const std::string& texto, const std::string& de, const std::string& para) {
  // An empty `de` would match at every position without moving `i`, and the loop would not end.
  if (de.empty()) return texto;
  const std::string baixo = qv::text::Minusculas(texto);
  const std::string alvo = qv::text::Minusculas(de);
  std::string r;
  std::size_t i = 0;
  for (auto p = baixo.find(alvo); p != std::string::npos; p = baixo.find(alvo, i)) {
    r.append(texto, i, p - i);
    r += para;
    i = p + alvo.size();
  }
  r.append(texto, i, std::string::npos);
  return r;
}

// "&amp;" read from an escaped text becomes "&".
std::string SemAmp(std::string s) {
  qv::text::TrocaTodos(s, "&amp;", "&");
  return s;
}

int CodigoNumerico(const std::string& s) {
  const std::string d = qv::text::SoDigitos(s);
  // Comparing sizes rejects signs and letters: "12-3" leaves three digits out of four characters,
  // so 0.
  if (d.empty() || d.size() != qv::text::Apara(s).size() || d.size() > 9) return 0;
  return qv::text::LeInteiro<int>(d).value_or(0);
}


}  // namespace nfse::provider::abrasf
