#pragma once
// Athena through Bradesco: Bradesco's rules and settings, with its own CNAB 400 header ("000" and
// "ATHENABANCO") and one detail per title without the account: 400 columns, 444 with the title's NF-e key.

#include "bankslips/bancos/BancoBradesco.h"

namespace qv::boleto {

class TBancoAthenaBradesco : public TBancoBradesco {
 public:
  explicit TBancoAthenaBradesco(TBancoBoleto& owner);
  // Bradesco's choice by the title's NF-e key, of Athena's columns.
  std::span<const TColunaDetalhe400> ColunasDetalhe400DoTitulo(const TTitulo& titulo) const override;
  // Only the detail: no message or guarantor record follows it.
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
};

}  // namespace qv::boleto
