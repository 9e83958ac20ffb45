#pragma once
// Athena through Bradesco: Bradesco's rules and settings, with its own CNAB 400 header ("000" and
// "ATHENABANCO") and one 444-column detail per title that carries the NF-e key and no account.

#include "bankslips/bancos/BancoBradesco.h"

namespace qv::boleto {

class TZIRoBancoAthenaBradesco : public TZIRoBancoBradesco {
 public:
  explicit TZIRoBancoAthenaBradesco(TZIRoBanco& owner);
  // One table for every title, 444 columns.
  std::span<const TColunaDetalhe400> ColunasDetalhe400DoTitulo(const TZIRoTitulo& titulo) const override;
  // Only the detail: no message or guarantor record follows it.
  void RegistrosAposDetalhe400(TZIRoTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
};

}  // namespace qv::boleto
