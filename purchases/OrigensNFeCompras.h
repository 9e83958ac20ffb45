#pragma once
// The products transferred by an inbound invoice an NF-e is built from, as the note's save marks
// them; it registers itself with the note the first time it is asked for.

#include "fiscal/nfe/registro/OrigemNFe.h"

namespace qv::compras {

qv::nfe::TipoOrigemNFe OrigemNFeProdutoTransfNotaEntrada();

}  // namespace qv::compras
