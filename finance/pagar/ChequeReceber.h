#pragma once
// TChequeReceber: a cheque the company received. Its status letter is its state: open "A",
// deposited "D", in custody "C", passed to a supplier "F", discounted "T", returned "V", written
// off or reversed "B"; RECEBIDO says whether its money counts as received. Each change of state
// posts its "Q" movements in the caller's batch; errors reach the caller, who owns the batch.

#include "core/data/ClasseBase.h"

namespace qv::finance {

std::string TextoStatusChequeReceber(std::string_view status);

class TChequeReceber : public qv::core::TClasseBase {
 public:
  TChequeReceber();

  void AntesDeInserir() override;
  void DepoisDeAtualizar() override;

  // Writes the cheque off as "Estorno" and reverses every live movement of it. Not the base's
  // delete-time hook: a deletion does not reverse.
  struct Registro {};
  void Estornar(Registro);
  // The money of a custodied cheque: RECEBIDO "S" and one credit dated with the custody date. A
  // cheque already received is refused and nothing is posted.
  void RecebeCustodiado();
  // The discount interest: rate % of the value, rounded to cents by the ABNT rule.
  qv::data::Currency JurosDesconto() const;
};

}  // namespace qv::finance
