#pragma once
// What the conditions of every document's table share: the reception time with its tolerance, the
// authority's state, the fields read as the layouts write them.

#include "engines/regras/RegrasDFe.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <initializer_list>
#include <string>

namespace dfe::regras::apoio {

using D = const Documento&;
using C = const Contexto&;

inline constexpr long long kMinuto = 60, kDia = 24 * 3600;
// The reception time with the five minutes the authorities allow for the clocks.
inline long long R(C c) { return c.recebimento + 5 * kMinuto; }

inline bool Um(const std::string& v, std::initializer_list<const char*> valores) {
  for (const char* x : valores)
    if (v == x) return true;
  return false;
}
inline std::string Digitos(const std::string& s) { return qv::text::SoDigitos(s); }
inline std::string Apara(const std::string& s) { return std::string(qv::text::Apara(s)); }
inline std::string Zeros(std::string s, std::size_t n) {
  while (s.size() < n) s.insert(0, "0");
  return s;
}
inline std::string Ide(D d, const char* campo) { return d.Texto((std::string("n:ide/n:") + campo).c_str()); }

// The state the authority serves: its own, or the one the document is addressed to.
inline int UFAutorizadora(D d, C c) { return c.uf ? c.uf : static_cast<int>(d.Inteiro("n:ide/n:cUF")); }
inline int UFDoMunicipio(long long cMun) { return static_cast<int>(cMun / 100000); }

// The CNPJ, or else the CPF, of a party's group.
inline std::string DocumentoDe(D d, const std::string& grupo, No em = nullptr) {
  const std::string cnpj = d.Texto((grupo + "/n:CNPJ").c_str(), em);
  return cnpj.empty() ? d.Texto((grupo + "/n:CPF").c_str(), em) : cnpj;
}
// The key's characters of the document's Id ("NFe", "CTe", "MDFe" and 44).
inline std::string ChaveDoId(D d) { return qv::text::CaracteresChave(d.Texto("@Id")); }

}  // namespace dfe::regras::apoio
