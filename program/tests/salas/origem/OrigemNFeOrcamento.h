#pragma once
// A room made for the test brings a new kind of document an NF-e is built from: its quotes. The
// note's side is not touched: the room describes how its documents are marked and registers it.

#include "fiscal/nfe/registro/OrigemNFe.h"

namespace qv::amostra {

qv::nfe::TipoOrigemNFe OrigemNFeOrcamento();

}  // namespace qv::amostra
