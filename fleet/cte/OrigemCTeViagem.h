#pragma once
// A trip as the origin of a CT-e: the trip keeps the key of the CT-e made from it.

#include "fiscal/cte/modelo/OrigemCTe.h"

namespace qv::frota {

// The trip's origin kind, registered with the CT-e on first use.
qv::cte::TipoOrigemCTe OrigemCTeViagem();

}  // namespace qv::frota
