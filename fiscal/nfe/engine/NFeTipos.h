#pragma once

// The engine's enumerations, code conversions and money type, seen from the NF-e model and writer.
#include "fiscal/engine/DFeConversao.h"
#include "fiscal/engine/DFeConversaoNFe.h"
#include "platform/data/Currency.h"

namespace nfe {
using namespace dfeConversao;
using namespace dfeConversaoNFe;
// Money, quantities and rates of four places: the tree's one fixed-point type.
using qv::data::Currency;
}  // namespace nfe
