#pragma once
// Citibank (745): nosso número of 11 digits with a modulo-11 digit, the free field "3" + wallet + account +
// number, and a CNAB 240 remittance of segments P and Q per title. CNAB 240 only.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TBancoCitiBank : public TBancoClass {
 public:
  explicit TBancoCitiBank(TBancoBoleto& owner);

  // The digits of agency and account are not asked for.
  void EhObrigatorioAgenciaDV() const override;
  void EhObrigatorioContaDV() const override;
  std::string DefineComposicaoNossoNumero(const TTitulo& titulo) const override;
  std::string MontarCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  // Citibank's own codes of the remittance's instructions.
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;
  // The fields of its segments P and Q no column kind says.
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
};

}  // namespace qv::boleto
