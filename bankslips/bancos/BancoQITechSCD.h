#pragma once
// QI SCD (329) and UY3 (457): Bradesco's rules under their own number and name; QI Tech also has its own
// local of payment and names itself where Bradesco's reasons name Bradesco.

#include "bankslips/bancos/BancoBradesco.h"

namespace qv::boleto {

class TBancoQITechSCD : public TBancoBradesco {
 public:
  explicit TBancoQITechSCD(TBancoBoleto& owner);
  std::string GetLocalPagamento() const override;
  using TBancoBradesco::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const override;
};

class TBancoUY3 : public TBancoBradesco {
 public:
  explicit TBancoUY3(TBancoBoleto& owner);
};

}  // namespace qv::boleto
