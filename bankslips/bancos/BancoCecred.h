#pragma once
// AILOS (085), the cooperative system, under its older name Cecred. The nosso número is the beneficiary's account
// and digit (8) followed by the title's number (9); its digit weighs 9 down to 2 and prints the remainder ("1"
// for 10). CNAB 240 writes P and Q, and R for a title with a fine; CNAB 400 writes detail records of type 7 with
// an optional fine record of type 5.

#include "bankslips/BancoClass.h"
#include "platform/data/Currency.h"

namespace qv::boleto {

class TBancoCecred : public TBancoClass {
 public:
  explicit TBancoCecred(TBancoBoleto& owner);

  std::string GetLocalPagamento() const override;
  std::string DefineCodigoProtesto(const TTitulo& titulo) const override;
  void EhObrigatorioContaDV() const override;
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  int CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero = {},
                                   std::string_view convenio = {}) override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  std::string MontarCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // Every counter of the remittance starts again here.
  void PreparaDetalhe400(TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  // Its CNAB 240 species: "02" for a DM, "04" for any other.
  void PreparaSegmentos240(TTitulo& titulo) override;
  std::string MovimentoSegmentos240(const TTitulo& titulo) const override;
  // The batch's total, and its count of segments R.
  void TituloEscrito240(const TTitulo& titulo, std::string_view letras) override;
  // The batch's count of segments R and its total start again: one remittance must not carry the last one's.
  void IniciaRemessa240(int NumeroRemessa) override;
  TContagem240 ContagemTrailer240(const std::vector<std::string>& ARemessa) override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // A detail's reason of occurrences 02-10 must be a number, and the nosso número wants the beneficiary's account.
  void ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const override;
  // The settlement code and the reason.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
  // FEBRABAN's segment T with the nosso número of 20 at 38-57, and its own segment U.
  void LerHeaderRetorno240(std::string_view header, std::string_view lote) override;
  void LerSegmentoT240(std::string_view linha, TTitulo& titulo) override;

  // Account and digit in 8 digits, then the title's sequence in 9 (its nosso número, or the last 9 of one that
  // holds all 17); raises for an account or number that is not one, and for a number the 17 cannot hold.
  std::string MontarNossoNumeroCompleto(const TTitulo& titulo) const;

 protected:

 private:
  qv::data::Currency fValorTotalDocs;
};

}  // namespace qv::boleto
