/*
 * Defines the note's constructor and destructor out of line, both defaulted.
 */
#include "fiscal/services/nfse/NotaNFSe.h"

namespace qv::servicos {

TNotaNFSe::TNotaNFSe() = default;
TNotaNFSe::~TNotaNFSe() = default;

}  // namespace qv::servicos
