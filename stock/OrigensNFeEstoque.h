#pragma once
// The documents of the stock an NF-e is built from (product losses, product returns, a stock
// count), as the note's save marks them. Each registers itself with the note the first time it is
// asked for.

#include "fiscal/nfe/registro/OrigemNFe.h"

namespace qv::estoque {

qv::nfe::TipoOrigemNFe OrigemNFeProdutoPerda();
qv::nfe::TipoOrigemNFe OrigemNFeProdutoDevolucao();
qv::nfe::TipoOrigemNFe OrigemNFeContagemEstoque();

}  // namespace qv::estoque
