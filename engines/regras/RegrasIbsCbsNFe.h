#pragma once
// The rules of the IBS, the CBS and the IS (Nota Técnica 2025.002-RTC), the NF-e's table's rows of the
// reform (RegrasNFe holds them after the layout's).

#include "engines/regras/RegrasDFe.h"

#include <vector>

namespace dfe::regras {

const std::vector<Regra>& RegrasIbsCbsNFe();

}  // namespace dfe::regras
