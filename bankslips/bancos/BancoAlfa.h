#pragma once
// Banco Alfa (025): a nosso-número digit modulo 11 of weights 2-7 whose remainders 0 and 1 are "0", the
// wallets 11, 21, 31 and 41 weighed as "00", the engine's CNAB 400 header and trailer around its own detail
// and message record, and the engine's CNAB 400 reader on a four-digit agency.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TZIRoBancoAlfa : public TZIRoBancoClass {
 public:
  explicit TZIRoBancoAlfa(TZIRoBanco& owner);

  std::string GetLocalPagamento() const override;
  std::string DefineComposicaoNossoNumero(const TZIRoTitulo& titulo) const override;
  std::string ConverterDigitoModuloFinal() const override;
  std::string DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) override;
  // Eleven zeros and "0" when the bank numbers its titles, else the number in eleven and its digit.
  TNossoNumeroRemessa DefineNossoNumeroRemessa(const TZIRoTitulo& titulo) override;
  std::string MontaInstrucoesCNAB400(const TZIRoTitulo& titulo, int nrRegistro) override;
  std::string DefineEspecieDoc(const TZIRoTitulo& titulo) const override;
  int DefineTamanhoAgenciaRemessa() const override;
  using TZIRoBancoClass::CodMotivoRejeicaoToDescricao;
  // The engine's reader words a numeric reason by its number; a code of letters has no text.
  std::string CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo, std::string_view codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TZIRoTipoOcorrencia tipo) const override;
  // The number in ten digits, "-" and its digit.
  std::string MontarCampoNossoNumero(const TZIRoTitulo& titulo) override;
  // "1234/0012345" followed by the account's digit.
  std::string MontarCampoCodigoCedente(const TZIRoTitulo& titulo) override;
};

}  // namespace qv::boleto
