#pragma once
// The receivable title as a document an NFS-e is issued from, as the note's save marks it. It
// registers itself with the note the first time it is asked for (the title's classes ask at start).

#include "fiscal/services/nfse/OrigemNFSe.h"

namespace qv::finance {

qv::servicos::TipoOrigemNFSe OrigemNFSeTituloReceber();

}  // namespace qv::finance
