#pragma once
// Banco Alfa (025): a nosso-número digit modulo 11 of weights 2-7 whose remainders 0 and 1 are "0", the
// wallets 11, 21, 31 and 41 weighed as "00", the engine's CNAB 400 header and trailer around its own detail
// and message record, and the engine's CNAB 400 reader on a four-digit agency.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TBancoAlfa : public TBancoClass {
 public:
  explicit TBancoAlfa(TBancoBoleto& owner);

  std::string GetLocalPagamento() const override;
  std::string DefineComposicaoNossoNumero(const TTitulo& titulo) const override;
  std::string ConverterDigitoModuloFinal() const override;
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  // Eleven zeros and "0" when the bank numbers its titles, else the number in eleven and its digit.
  TNossoNumeroRemessa DefineNossoNumeroRemessa(const TTitulo& titulo) override;
  std::string MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) override;
  std::string DefineEspecieDoc(const TTitulo& titulo) const override;
  int DefineTamanhoAgenciaRemessa() const override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  // The engine's reader words a numeric reason by its number; a code of letters has no text.
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;
  // The number in ten digits, "-" and its digit.
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  // "1234/0012345" followed by the account's digit.
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
};

}  // namespace qv::boleto
