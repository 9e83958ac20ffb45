#pragma once
// Bic: slips under Bradesco's identity (237) whose nosso número carries the arrangement's modality and code,
// and CNAB 400 remittances addressed to BICBANCO (320) with two records per title. Returns are read by the
// engine's CNAB 400 reader with Bradesco's code tables.

#include "bankslips/BancoClass.h"
#include "bankslips/bancos/BancoBradesco.h"

namespace qv::boleto {

class TBancoBic : public TBancoRegraBradesco {
 public:
  explicit TBancoBic(TBancoBoleto& owner);

  // Wallet, modality characters 2-3, the arrangement's code and the nosso número.
  std::string DefineComposicaoNossoNumero(const TTitulo& titulo) const override;
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  // The digit of the nosso número as the remittance writes it: weights 2-9 over the modality and the number,
  // remainder 0 is "1" and 1 is "0".
  std::string CalcularDigitoVerificadorArquivo(const TTitulo& titulo);
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // Refuses a wallet other than "09": the bank's one-character codes of the others are not known.
  void PreparaDetalhe400(TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // Every detail is followed by its second record, of the payer's name and the guarantor.
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  std::string TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const override;
  TTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
  std::string TipoOcorrenciaToCod(TTipoOcorrencia tipo) const override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  // The engine's reader words a numeric reason by its number; a code of letters has no text.
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;

 private:
  // Modality characters 2-3 and the arrangement's code in three.
  std::string PrefixoNossoNumero() const;
};

}  // namespace qv::boleto
