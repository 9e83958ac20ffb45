#pragma once
// The documents of sales an NF-e is built from (an order, a service order, a consignment), as the
// note's save marks them. Each registers itself with the note the first time it is asked for.

#include "fiscal/nfe/registro/OrigemNFe.h"

namespace qv::vendas {

qv::nfe::TipoOrigemNFe OrigemNFePedido();
qv::nfe::TipoOrigemNFe OrigemNFeOrdemServico();
qv::nfe::TipoOrigemNFe OrigemNFeConsignacao();

}  // namespace qv::vendas
