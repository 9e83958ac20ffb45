#pragma once
// Banese (047): nosso-número digit over agency and number, an ASBACE key of agency, account and printed nosso
// número, CNAB 400 and CNAB 240 remittances (the three segments of a title share its number in the lot), both
// return readers, its code tables and the liquidation channels of its CNAB 240 returns.

#include "bankslips/BancoClass.h"
#include "bankslips/bancos/ASBACE.h"
#include "platform/data/Currency.h"

namespace qv::boleto {

class TBancoBanese : public TBancoClass {
 public:
  explicit TBancoBanese(TBancoBoleto& owner);

  // The key of the last barcode built, in blocks of four: "0012 3456 7890 ..." (31 characters).
  std::string ASBACE() const;
  // Agency (two digits), account and digit (nine), printed nosso número (nine), "047" and the ASBACE digits.
  std::string CalcularCampoASBACE(const TTitulo& titulo);
  // The text of a CNAB 240 liquidation channel; empty for a code the bank does not name.
  static std::string CodigoLiquidacao_Descricao(int codigo);

  void EhObrigatorioAgenciaDV() const override;
  void EhObrigatorioContaDV() const override;
  // Modulo 11 (weights 2-9) over the agency in three digits and the last eight of the nosso número.
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCodigoBarras(const TTitulo& titulo) override;
  // The nosso número and its digit as one number of nine digits.
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;

  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // What the bank holds of its own for the title's detail: account, nosso número and digit, movement, interest.
  void PreparaDetalhe400(TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // Every segment of a title carries movement "01".
  std::string MovimentoSegmentos240(const TTitulo& titulo) const override;
  // The lot's records and total.
  void TituloEscrito240(const TTitulo& titulo, std::string_view letras) override;
  // The lot's totals and counts start again.
  void IniciaRemessa240(int NumeroRemessa) override;
  TContagem240 ContagemTrailer240(const std::vector<std::string>& ARemessa) override;
  // The beneficiary's document and account must be the component's unless the return gives the beneficiary.
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The settlement code, the credit date of a settled title, the species and the four reasons at 378-385.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
  void LerHeaderRetorno240(std::string_view header, std::string_view lote) override;
  void LerSegmentoT240(std::string_view linha, TTitulo& titulo) override;
  void LerOutroSegmento240(std::string_view linha, TTitulo& titulo) override;

 private:
  [[noreturn]] void ArquivoDeOutroBanco() const;

  qv::data::Currency fValorTotalDocs;
  std::string fASBACE;
  TRegistroASBACE400 fASBACE400;
};

}  // namespace qv::boleto
