#pragma once
// BOCOM BBM through Bradesco: slips under Bradesco's number and rules whose credit is assigned to BOCOM BBM,
// which sends the returns as correspondent 107. CNAB 400 only, with its own header, detail and code tables.

#include "bankslips/bancos/BancoBradesco.h"

namespace qv::boleto {

class TZIRoBancoBocomBBM : public TZIRoBancoBradesco {
 public:
  explicit TZIRoBancoBocomBBM(TZIRoBanco& owner);

  using TZIRoBancoBradesco::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo, std::string_view codigo) const override;
  // The company named is the first title's guarantor when it has a name.
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  void GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) override;
  // Read as bank 107 ("BoComBBM"); the bank is Bradesco again afterwards, also when the reading fails.
  void LerRetorno400(const std::vector<std::string>& ARetorno) override;

  // The fine in hundredths of a percent of the face value.
  std::int64_t DefinePercentualMulta(const TZIRoTitulo& titulo) const;
  std::string MontarRegistroTransacao400(const TZIRoTitulo& titulo, const std::vector<std::string>& aRemessa);
};

}  // namespace qv::boleto
