#pragma once
// TChequeReceber: a cheque the company received. Its status letter is its state: open "A",
// deposited "D", in custody "C", passed to a supplier "F", discounted "T", returned "V", written
// off or reversed "B"; RECEBIDO says whether its money counts as received. Each change of state
// posts its "Q" movements in the caller's batch; errors reach the caller, who owns the batch.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/ClasseBase.h"
#include "platform/data/DateTime.h"

namespace qv::finance {

std::string TextoStatusChequeReceber(std::string_view status);
// The same text as SQL over the status column `coluna`.
std::string SqlTextoStatusChequeReceber(std::string_view coluna);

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

// One operation on a selection of open received cheques: deposit "D", custody "C", payment to a
// supplier "F" or discount "T", with what its panel asks.
struct OperacaoCheques {
  char tipo = 'D';
  qv::data::Date data;
  std::int64_t conta = 0;
  std::int64_t centroCusto = 0;
  std::int64_t planoConta = 0;
  std::int64_t fornecedor = 0;           // "F"
  std::int64_t planoContaPagFor = 0;     // "F"
  qv::data::Currency taxa;               // "T", percent
  std::int64_t planoContaJuros = 0;      // "T" with a rate
};

// The lines of what the operation lacks (" - Centro de Custo. \r\n" ...), in the panel's order;
// empty when it can be applied.
std::string FaltasOperacaoCheques(const OperacaoCheques& op);
// Applies the operation to the open cheques in one batch (each cheque's movements with it); a
// cheque no longer open, or an incomplete operation, fails it whole.
void AplicaOperacaoCheques(const std::vector<std::int64_t>& codigos, const OperacaoCheques& op);
// The money of custodied cheques, all in one batch.
void RecebeChequesCustodiados(const std::vector<std::int64_t>& codigos);
// Writes an open cheque off: RECEBIDO "S", nothing posted.
void BaixaChequeReceber(std::int64_t codigo, const std::string& motivo);
// What a discount leaves of `total` at `taxa` percent: the interest rounded to cents (ABNT).
qv::data::Currency LiquidoDescontoCheques(qv::data::Currency total, qv::data::Currency taxa);

}  // namespace qv::finance
