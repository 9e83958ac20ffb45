#pragma once
// C6 Bank (336): Bradesco's nosso-número digit under its own number, a free field keyed by the beneficiary
// code, CNAB 400 only: a header of its own, a detail of 710 characters (the beneficiary, the payer's e-mail,
// the second and third discounts and the rules for a divergent amount after the usual 400), a message record of
// the message text past its first 30 characters, its own return reader and reasons of four digits.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TZIRoBancoC6 : public TZIRoBancoClass {
 public:
  explicit TZIRoBancoC6(TZIRoBanco& owner);

  std::string ConverterDigitoModuloFinal() const override;
  std::string DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) override;
  // The message text past the 30 characters the detail carries, in four fields of 80; empty when none is left.
  std::string MontaInstrucoesCNAB400(const TZIRoTitulo& titulo, int nrRegistro) override;
  std::string TipoOcorrenciaToDescricao(TZIRoTipoOcorrencia tipo) const override;
  TZIRoTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
  std::string TipoOcorrenciaToCod(TZIRoTipoOcorrencia tipo) const override;
  using TZIRoBancoClass::CodMotivoRejeicaoToDescricao;
  // The occurrence's own reasons, then those the bank shares among occurrences, else "NNNN - Outros Motivos".
  std::string CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo, int codigo) const override;
  TZIRoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TZIRoTipoOcorrencia tipo) const override;
  std::string MontarCampoNossoNumero(const TZIRoTitulo& titulo) override;
  // "1234 / 4567890".
  std::string MontarCampoCodigoCedente(const TZIRoTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  std::string GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) override;
  void LerRetorno400(const std::vector<std::string>& ARetorno) override;
  void LerRetorno240(const std::vector<std::string>& ARetorno) override;
  // The one-character code of the title's rule for a divergent amount.
  std::string CodigoTipoPagamento(TTipo_Pagamento tipo) const;
};

}  // namespace qv::boleto
