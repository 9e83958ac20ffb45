#pragma once

// The engine's enumerations and code conversions, seen from the NF-e model and writer.
#include "fiscal/engine/DFeConversao.h"
#include "fiscal/engine/DFeConversaoNFe.h"

namespace nfe {
using namespace dfeConversao;
using namespace dfeConversaoNFe;
}  // namespace nfe
