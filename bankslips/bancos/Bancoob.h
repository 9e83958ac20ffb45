#pragma once
// Sicoob (756). The nosso-número digit weighs agency, beneficiary code and number with the positional weights
// 3197..., modulo 11; the free field carries wallet, agency, modality, code, number with its digit and the
// instalment. It writes CNAB 400 and CNAB 240 (segments P, Q, R and S for every title) and reads both returns,
// CNAB 240 with its reason segment W. A return is checked against the beneficiary in both layouts.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TBancoob : public TBancoClass {
 public:
  explicit TBancoob(TBancoBoleto& owner);
  // Modality 01 where the account gives none.
  std::string ModalidadePadraoConta() const override { return "01"; }

  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  std::string TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const override;
  TTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
  std::string TipoOcorrenciaToCod(TTipoOcorrencia tipo) const override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  // Wallets 1 and 3 only.
  std::string MontarCodigoBarras(const TTitulo& titulo) override;
  // "3069/12345-6".
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // Starts the batch: its sequence, count and total go back to zero.
  // A title without a wallet is refused before its detail is written.
  void PreparaDetalhe400(TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  std::string MovimentoSegmentos240(const TTitulo& titulo) const override;
  void PreparaSegmentos240(TTitulo& titulo) override;
  // Its return's header begins "02RETORNO" and carries no bank number.
  bool RetornoDoBanco400(std::string_view header) const override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // What a detail gives its title is all in its columns.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
  void LerHeaderRetorno240(std::string_view header, std::string_view lote) override;
  void LerSegmentoT240(std::string_view linha, TTitulo& titulo) override;
  void LerOutroSegmento240(std::string_view linha, TTitulo& titulo) override;

 private:
  // The fields of its CNAB 240 segments no column kind says.
  std::string CampoSegmento240(int campo, const TTitulo& titulo);
  // Raises unless the file's document, agency and account are the beneficiary's.
  void ConfereBeneficiario(std::string_view documento, std::string_view agencia, std::string_view conta) const;
};

}  // namespace qv::boleto
