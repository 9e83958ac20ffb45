#pragma once
// Athena through Bradesco: Bradesco's rules and settings, with its own CNAB 400 header ("000" and
// "ATHENABANCO") and one 444-column detail per title that carries the NF-e key and no account.

#include "bankslips/bancos/BancoBradesco.h"

namespace qv::boleto {

class TZIRoBancoAthenaBradesco : public TZIRoBancoBradesco {
 public:
  explicit TZIRoBancoAthenaBradesco(TZIRoBanco& owner);
  // Only the detail: no message or guarantor record follows it.
  void GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) override;
};

}  // namespace qv::boleto
