/*
 * Calls four definition functions in turn and registers each resulting report with
 * TRegistroRelatorios.
 */
#include "reports/janelas/RelatoriosJanelas.h"

namespace qv::reports {

void RegistraRelatorios() {
  for (auto def : {DefRelFechamentoCaixa, DefRelGrupoPorPedido, DefRelEstoqueReserva, DefRelEstoqueReservaPorPedido})
    TRegistroRelatorios::Registra(def());
}

}  // namespace qv::reports
