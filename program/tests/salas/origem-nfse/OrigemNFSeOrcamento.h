#pragma once
// A room made for the test brings a new kind of document an NFS-e is issued from: its quotes of
// services. The note's side is not touched: the room describes how its documents are marked and
// registers it.

#include "fiscal/services/nfse/OrigemNFSe.h"

namespace qv::amostra {

qv::servicos::TipoOrigemNFSe OrigemNFSeOrcamento();

}  // namespace qv::amostra
