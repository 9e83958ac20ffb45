#pragma once
// The look-ups the ABRASF readers share: a direct child by local name (any prefix), none under no node; and
// the text fixes both versions apply to what they read.
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"

#include <string>
#include <string_view>

namespace nfse::provider::abrasf {

inline dfe::TXmlNode* Filho(dfe::TXmlNode* n, const char* nome) {
  return n ? n->Childrens().FindAnyNs(nome) : nullptr;
}

// The trimmed text of the named child; empty when it is missing.
inline std::string TextoDe(dfe::TXmlNode* n, const char* nome) {
  return dfe::ParaTexto(XmlBase::ObterConteudoTag(Filho(n, nome), XmlBase::TTipoCampo::tcStr));
}

// Every occurrence of `de`, in any case, becomes `para`.
std::string TrocarSemCaixa(const std::string& texto, const std::string& de, const std::string& para);
// "&amp;" read from an escaped text becomes "&".
std::string SemAmp(std::string s);
// A municipality code read as a number; 0 when it is not all digits.
int CodigoNumerico(const std::string& s);

}  // namespace nfse::provider::abrasf
