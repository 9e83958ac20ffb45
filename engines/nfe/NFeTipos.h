#pragma once

// The engine's enumerations, code conversions and money type, seen from the NF-e model and writer.
#include "engines/core/DFeConversao.h"
#include "engines/core/DFeConversaoNFe.h"
#include "platform/data/Currency.h"

namespace nfe {
using namespace dfeConversao;
using namespace dfeConversaoNFe;
// Money, quantities and rates of four places: the tree's one fixed-point type.
using qv::data::Currency;
}  // namespace nfe
