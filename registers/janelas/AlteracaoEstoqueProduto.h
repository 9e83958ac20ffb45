#pragma once
// The fiscal stock adjustment the product window opens ("Estoque Fiscal"): the stock module's dialog,
// which sits above the registers, installs itself here at start. Until it does, the button tells the
// user the window is not available.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace qv::registers {

// One active stock location of the product and its fiscal stock there now.
struct LocalAlteracaoEstoque {
  std::int64_t produto = 0;
  std::int64_t local = 0;
  std::string descricao;
  double atual = 0;
};

// Shows the adjustment over `pai` with those locations; true when the user saved it.
using AlteraEstoqueFiscal = std::function<bool(QWidget* pai, const std::vector<LocalAlteracaoEstoque>& locais)>;
void SetAlteraEstoqueFiscal(AlteraEstoqueFiscal altera);
const AlteraEstoqueFiscal& AlteracaoEstoqueFiscal();

}  // namespace qv::registers
