#pragma once
// The look-ups the ABRASF v2 readers share: a direct child by local name (any prefix), none under no node.
#include "fiscal/engine/comp/XmlBase.h"
#include "fiscal/engine/comp/XmlDocument.h"

#include <string>

namespace nfse::provider::abrasf {

inline dfe::TZIRoXmlNode* Filho(dfe::TZIRoXmlNode* n, const char* nome) {
  return n ? n->Childrens().FindAnyNs(nome) : nullptr;
}

// The trimmed text of the named child; empty when it is missing.
inline std::string TextoDe(dfe::TZIRoXmlNode* n, const char* nome) {
  return dfe::ParaTexto(ZIRoXmlBase::ObterConteudoTag(Filho(n, nome), ZIRoXmlBase::TZIRoTipoCampo::tcStr));
}

}  // namespace nfse::provider::abrasf
