#pragma once
// The service order as a document an NFS-e is issued from, as the note's save marks it. It registers
// itself with the note the first time it is asked for (the order's classes ask at start).

#include "fiscal/services/nfse/OrigemNFSe.h"

namespace qv::vendas {

qv::servicos::TipoOrigemNFSe OrigemNFSeOrdemServico();

}  // namespace qv::vendas
