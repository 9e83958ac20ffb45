#pragma once
// Caption pieces the sales reports share.
#include "reports/framework/RelatorioDeclarativo.h"

namespace qv::reports {

// "Movimento d1 à d2", then "- PDV: ", "- Turno: ", "- Grupo: " and "- Produto: " for each ticked
// filter (the names cut to 20 characters, a look-up only when something was picked).
std::vector<PecaLegenda> PecasMovimentoPdvTurnoGrupoProduto(const char* periodo, const char* pdv, const char* turno,
                                                            const char* grupo, const char* produto);

}  // namespace qv::reports
