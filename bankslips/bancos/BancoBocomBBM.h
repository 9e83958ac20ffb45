#pragma once
// BOCOM BBM through Bradesco: slips under Bradesco's number and rules whose credit is assigned to BOCOM BBM,
// which sends the returns as correspondent 107. CNAB 400 only, with its own header, detail and code tables.

#include "bankslips/bancos/BancoBradesco.h"

namespace qv::boleto {

class TBancoBocomBBM : public TBancoBradesco {
 public:
  explicit TBancoBocomBBM(TBancoBoleto& owner);

  using TBancoBradesco::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const override;
  // The company named is the first title's guarantor when it has a name.
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // Bradesco's records, its detail with the guarantor at 335-394.
  std::span<const TColunaDetalhe400> ColunasDetalhe400DoTitulo(const TTitulo& titulo) const override;
};

}  // namespace qv::boleto
