#pragma once
// Unicred (091) and the Unicred kinds built on it. The nosso número weighs the wallet's last two digits and
// the number with weights 2-7; the free field is agency, account and number. It writes its own CNAB 240
// segments P, Q and R (numbered three to a title) and CNAB 400 detail; headers, trailers and readers are the
// engine's, shaped by its hooks and code tables.

#include "bankslips/BancoClass.h"

#include <cstdint>

namespace qv::boleto {

class TBancoUnicredRS : public TBancoClass {
 public:
  explicit TBancoUnicredRS(TBancoBoleto& owner);

  std::string DefineComposicaoNossoNumero(const TTitulo& titulo) const override;
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  std::string DefineCodigoMoraJuros(const TTitulo& titulo) const override;
  std::string DefineCodigoDesconto(const TTitulo& titulo) const override;
  std::string DefineCodigoMulta(const TTitulo& titulo) const override;
  int DefineTamanhoContaRemessa() const override;
  std::string DefineCodigoBeneficiario() const override;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  // The engine's CNAB 400 reader gives reasons as text: numbers go to the table above.
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;
  // "09/0000000001-3".
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;

 protected:
  // The last two of the wallet's three digits.
  static std::string CodigoCarteira(const TTitulo& titulo);
};

}  // namespace qv::boleto
