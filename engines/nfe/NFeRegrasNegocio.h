#pragma once

// The tax authority's business rules checked on a document before it is sent.
#include <string>

namespace nfe {
class TNFe;
class TZIRoNFe;

namespace regrasNFe {
// True when no rule is broken; otherwise Erros holds one line per broken rule, each
// "<code> - <message>".
bool Validar(const TNFe& NFe, TZIRoNFe& Componente, std::string& Erros);
}  // namespace regrasNFe
}  // namespace nfe
