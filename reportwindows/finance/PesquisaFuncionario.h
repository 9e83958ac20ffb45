#pragma once
// The employee look-up of the cash and people reports: a person flagged as employee, by the
// external code typed or through the search window; a code that matches none is refused.
#include "reports/framework/RelatorioDeclarativo.h"

namespace qv::reports {

FiltroDef PesquisaFuncionario(std::string caixa, std::string legenda, std::string codigo, std::string nome);

}  // namespace qv::reports
