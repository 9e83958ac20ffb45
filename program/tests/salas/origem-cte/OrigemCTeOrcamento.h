#pragma once
// A room made for the test brings a new kind of document a CT-e is made from: its freight quotes.
// The CT-e's side is not touched: the room describes how its documents keep the CT-e and registers it.

#include "fiscal/cte/modelo/OrigemCTe.h"

namespace qv::amostra {

qv::cte::TipoOrigemCTe OrigemCTeOrcamento();

}  // namespace qv::amostra
