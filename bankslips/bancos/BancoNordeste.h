#pragma once
// Banco do Nordeste (004): a nosso-número digit of weights 2-8, the bank's operation type (from the wallet) in
// the barcode and on the slip, CNAB 400 remittances, and returns whose rejections are a row of flag columns.
// Reasons by code are the shared CNAB 400 table. The bank has no CNAB 240: such a remittance is refused.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TBancoNordeste : public TBancoClass {
 public:
  explicit TBancoNordeste(TBancoBoleto& owner);

  // "01" and "04" are "21", "02" and "05" "41", "06" "31", "I" "51"; any other wallet stands for itself.
  static std::string CarteiraToTipoOperacao(std::string_view carteira);
  // The rejection a return detail flags with "1" in `coluna` (280-356), "NN-..." for reason coluna - 279.
  static std::string MotivoRejeicaoColuna(int coluna);

  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  TTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;
  // Agency, account and digit, nosso número and digit, operation type and "000".
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  std::string MontarCampoCarteira(const TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // The beneficiary's agency, account and digit of the header and the document of the first detail.
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The dates where their day is given, the credit date of a paid title and the reasons flagged at 280-356.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
};

}  // namespace qv::boleto
