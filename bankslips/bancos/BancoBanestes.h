#pragma once
// Banestes (021): a nosso número of two check digits (weights 2-13), an ASBACE key of nosso número, account and
// charge type, CNAB 240 P, Q, R and S segments totalled per wallet group in the lot trailer, CNAB 400, both
// return readers, and the code tables Banese shares.

#include <span>

#include "bankslips/BancoClass.h"
#include "bankslips/bancos/ASBACE.h"
#include "platform/data/Currency.h"

namespace qv::boleto {

struct TLinhaMotivo;
struct TLinhaOcorrencia;

// The occurrence and reason tables of Banestes, which Banese reads word for word.
namespace banestes {
// The codes both layouts read.
extern const std::span<const TLinhaOcorrencia> kOcorrencias;
// Codes 29, 33, 34 and 35, which Banese reads in CNAB 240 only.
extern const std::span<const TLinhaOcorrencia> kOcorrenciasDebito;
// Refused entries and instructions, 1-98; liquidation 1-8 and write-off 9-15; tariffs 1-20.
extern const std::span<const TLinhaMotivo> kMotivosRecusa;
extern const std::span<const TLinhaMotivo> kMotivosLiquidacaoBaixa;
extern const std::span<const TLinhaMotivo> kMotivosTarifas;
}  // namespace banestes

class TBancoBanestes : public TBancoClass {
 public:
  explicit TBancoBanestes(TBancoBoleto& owner);

  // The last key built, in blocks of four.
  std::string ASBACE() const;
  // Nosso número (8), account (11), charge type ("4" without a modality), "021" and the ASBACE digits.
  std::string CalcularCampoASBACE(const TTitulo& titulo) const;

  void EhObrigatorioAgenciaDV() const override;
  void EhObrigatorioContaDV() const override;
  // Two digits, modulo 11 with weights 2-13: over the nosso número, then over it and the first digit.
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;

  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // What the bank holds of its own for the title's detail: account, nosso número and digit, movement, interest.
  void PreparaDetalhe400(TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // Starts the lot: its counters and wallet totals go back to zero.
  void IniciaRemessa240(int NumeroRemessa) override;
  // The lot's counts and totals by wallet: discounted (01), pledged (13 or 3) or simple.
  void TituloEscrito240(const TTitulo& titulo, std::string_view letras) override;
  // The lot's records and its titles and sums by kind of charge.
  TContagem240 ContagemTrailer240(const std::vector<std::string>& ARemessa) override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The reasons, the species, what was received net of the charge, and the settlement's code and dates.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
  [[noreturn]] void ArquivoDeOutroBanco240() const override;
  // The beneficiary checked or taken; a lot of another kind than charging (T) is refused.
  void LerHeaderRetorno240(std::string_view header, std::string_view lote) override;
  // The nosso número, due date, payer, reasons and species.
  void LerSegmentoT240(std::string_view linha, TTitulo& titulo) override;
  // The occurrence's date, the file's when none.
  void LerSegmentoU240(std::string_view linha, TTitulo& titulo) override;
  // Each layout's interest codes and movements; its own species, fines and wallets; a movement outside its
  // table refused; the title's own nosso número sent at the bank's width; CNAB 400 takes the account's wallet
  // kind as the wallet.
  const TRegrasConta& RegrasConta(bool layout240) const override;
  // Interest from the due date by the layout's codes (400: 0 a day's amount, 1 a monthly rate; 240: 1 and 2), no
  // protest date nor instalment; CNAB 240 grants a discount by its code only.
  void PreencherTituloConta(TTitulo& titulo, const TContaTitulo& conta) const override;

 private:
  // Columns 18-28 of the CNAB 400 records: the account from its second character and its digit.
  std::string Conta400() const;

  TRegistroASBACE400 fASBACE400;
  int fQuantidadeDesconto = 0;
  int fQuantidadeSimples = 0;
  int fQuantidadeCaucionada = 0;
  qv::data::Currency fTotalCobrancaDesconto;
  qv::data::Currency fTotalCobrancaSimples;
  qv::data::Currency fTotalCobrancaCaucionada;
  std::string fASBACE;
};

}  // namespace qv::boleto
