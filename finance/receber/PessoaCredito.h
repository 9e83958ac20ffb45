#pragma once
// TPessoaCredito: one line of a customer's credit ledger (credit in, operation 1; credit out, 2).
// Only a manual credit (origin 7) moves an account: inserting it credits the chosen account, and
// cancelling it reverses that movement. The customer's usable credit is kept by the server from the
// lines in force.

#include <cstdint>

#include "core/data/ClasseBase.h"

namespace qv::finance {

class TPessoaCredito : public qv::core::TClasseBase {
 public:
  enum Origem : int {
    kTitulo = 1,
    kPedido = 2,
    kOrdemServico = 3,
    kConsignacao = 4,
    kDevolucao = 5,
    kDevolucaoCancelada = 6,
    kManual = 7,
    kEstornoTitulo = 8,
  };

  TPessoaCredito();

  // Account, chart entry and cost centre of a manual credit's movement (not stored).
  std::int64_t vCodContaCreditoPessoalManual = 0;
  std::int64_t vCodPlanoContaCreditoPessoalManual = 0;
  std::int64_t vCodCentroCustoCreditoPessoalManual = 0;

  void DepoisDeInserir() override;
  void DepoisDeAtualizar() override;

  // Cancels the entry: marked cancelled (reversing a manual credit's movement) and a counter-entry
  // of the opposite sign and operation, itself out of force like the entry, so the customer's
  // credit drops by the entry's value once. Refused when the customer already spent that credit.
  // Joins the caller's batch, or runs in one of its own.
  void Cancela(int origemContraPartida);
};

}  // namespace qv::finance
