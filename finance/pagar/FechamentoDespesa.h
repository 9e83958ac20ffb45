#pragma once
// TFechamentoDespesa: the monthly expense closing of the logged company: the month's money
// received and paid, and the expense percentage (paid × 100 / received) that the product register
// reads to estimate net profit.

#include <utility>
#include <vector>

#include "core/data/ClasseBase.h"
#include "platform/data/DateTime.h"

namespace qv::finance {

class TFechamentoDespesa : public qv::core::TClasseBase {
 public:
  TFechamentoDespesa();
  void AntesDeInserir() override;
};

// A month generated and waiting to be saved.
struct FechamentoMes {
  qv::data::Date data;  // the month's last day
  qv::data::Currency recebido;
  qv::data::Currency pago;
  double percentual = 0;
};

// paid × 100 / received, not rounded; 0 when nothing was received.
double PercentualDespesa(qv::data::Currency recebido, qv::data::Currency pago);
// The month the window proposes on `hoje`: the one before (December of last year in January).
std::pair<int, int> MesPropostoFechamento(qv::data::Date hoje);
// The month's figures from the server. A month already closed for the company, or already among
// `pendentes`, is refused: "Mês já inserido anteriormente.Não é possível gerar novamente!".
FechamentoMes GeraFechamentoDespesa(int mes, int ano, const std::vector<FechamentoMes>& pendentes);
// Saves the generated months in one batch; a failure saves none of them.
void GravaFechamentosDespesa(const std::vector<FechamentoMes>& meses);

}  // namespace qv::finance
