#pragma once
// QI SCD (329) and UY3 (457): Bradesco's rules under their own number and name; QI Tech also has its own
// local of payment and names itself where Bradesco's reasons name Bradesco.

#include "bankslips/bancos/BancoBradesco.h"

namespace qv::boleto {

class TZIRoBancoQITechSCD : public TZIRoBancoBradesco {
 public:
  explicit TZIRoBancoQITechSCD(TZIRoBanco& owner);
  std::string GetLocalPagamento() const override;
  using TZIRoBancoBradesco::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo, std::string_view codigo) const override;
};

class TZIRoBancoUY3 : public TZIRoBancoBradesco {
 public:
  explicit TZIRoBancoUY3(TZIRoBanco& owner);
};

}  // namespace qv::boleto
