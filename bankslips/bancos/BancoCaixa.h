#pragma once
// Caixa Econômica Federal (104) in its SIGCB charging: wallets "RG" (registered) and "SR", each with a modality
// that says who issues the slip. The nosso número weighs 9 down to 2 and prints the remainder ("0" for 10); the
// free field interleaves the beneficiary code with the modality's digits and the number, and closes with a digit
// of its own. Both layouts are written and read record by record.

#include "bankslips/BancoClass.h"
#include "platform/data/Currency.h"

namespace qv::boleto {

class TCaixaEconomica : public TBancoClass {
 public:
  explicit TCaixaEconomica(TBancoBoleto& owner);

  std::string GetLocalPagamento() const override;
  std::string DefineAceiteSN(const TTitulo& titulo) const override;
  void EhObrigatorioAgenciaDV() const override;
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  // The return tables of the current layout.
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  TTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;
  std::string MontarCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // Every counter of the remittance starts again here, also after one that failed midway.
  void IniciaRemessa240(int NumeroRemessa) override;
  // The beneficiary code (1: seven characters zero-filled on the right; 2: the code, none for a
  // seven-digit one).
  std::string CampoHeader240(int campo) const override;
  // The detail and, when the title has messages, its message record.
  // Instruction 1 is protest ("01") or write-off ("02"); instruction 2 none.
  void PreparaDetalhe400(TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // The message record.
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  // Segment S of its type, when the title has messages.
  bool SegmentoDoTitulo240(const TSegmento240& segmento, const TTitulo& titulo) const override;
  // The lot's total.
  void TituloEscrito240(const TTitulo& titulo, std::string_view letras) override;
  TContagem240 ContagemTrailer240(const std::vector<std::string>& ARemessa) override;
  // Segments T, U and W; a modality or a reason the bank cannot have sent stops the reading at its line, the
  // titles read before it kept.
  void LerHeaderRetorno240(std::string_view header, std::string_view lote) override;
  void ConfereSegmentoT240(std::string_view linha, std::size_t numeroLinha) const override;
  void LerSegmentoT240(std::string_view linha, TTitulo& titulo) override;
  void LerOutroSegmento240(std::string_view linha, TTitulo& titulo) override;
  // Detail records of type 1 or 7.
  bool DetalheRetorno400(std::string_view linha) const override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // A modality the bank cannot have sent stops the reading at its line.
  void ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const override;
  // The wallet of the modality, the nosso número and a refusal's reason.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
  // Its species, interest and fine codes, kinds of charge and movements (read as numbers, a code outside them
  // registering the title); the base's discounts and hints.
  const TRegrasConta& RegrasConta(bool layout240) const override;
  // Interest (1 a day's amount, 2 a rate, 3 none) and fine from the day after the due date, no protest date.
  void PreencherTituloConta(TTitulo& titulo, const TContaTitulo& conta) const override;

  // The digit of the beneficiary code.
  std::string CalcularDVCedente(const TTitulo& titulo);
  // The liquidation channel's words, empty for a channel the bank does not list.
  static std::string CodigoLiquidacao_Descricao(int codigo);

  // "14", "11", "24" or "21"; raises for a wallet other than "RG" or "SR".
  std::string DefineModalidade(const TTitulo& titulo) const;
  // The modality and the nosso número of 15 digits.
  std::string FormatarNossoNumero(const TTitulo& titulo) const;
  // Six characters, or seven in the layouts of the seven-digit code.
  std::string FormatarCodigoCedente() const;
  std::string NossoNumeroRemessaCx(const TTitulo& titulo) const;

 protected:
  bool CodigoSeteDigitos() const;

 private:
  // The wallet a return's modality number stands for; raises for a number no wallet has.
  static std::string CarteiraDaModalidade(int modalidade);
  // The wallet of the modality a return line gives at `de`-`de`+1 (40 in a segment T, 57 in a CNAB 400
  // detail); none for modality 0 or none. ConfereModalidade raises for one the bank cannot have sent, naming the
  // line.
  static std::string CarteiraDaLinha(std::string_view linha, int de);
  static void ConfereModalidade(std::string_view linha, int de, std::size_t numeroLinha);
  // The fields of its CNAB 240 segments no column kind says.
  std::string CampoSegmento240(int campo, const TTitulo& titulo);

  // Face values written since the batch began.
  qv::data::Currency fValorTotalDocs;
};

// Caixa in its older SICOB charging: beneficiary codes of eleven characters, wallets "CS", "CR", "SR" and "DE",
// nosso números of ten digits (fifteen for agreements 870 in "SR") and a free field without a digit of its own.
class TCaixaEconomicaSICOB : public TBancoClass {
 public:
  explicit TCaixaEconomicaSICOB(TBancoBoleto& owner);

  std::string GetLocalPagamento() const override;
  void EhObrigatorioAgenciaDV() const override;
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  int CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero = {},
                                   std::string_view convenio = {}) override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  TTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  std::string MontarCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  std::string CampoHeader240(int campo) const override;
  void PreparaDetalhe400(TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  std::string MovimentoSegmentos240(const TTitulo& titulo) const override;
  TContagem240 ContagemTrailer240(const std::vector<std::string>& ARemessa) override;
  // Segments T and U.
  // A return of the SICOB layout is known by the "2" at 143 of its header.
  bool RetornoDoBanco240(std::string_view header) const override;
  void LerHeaderRetorno240(std::string_view header, std::string_view lote) override;
  void LerSegmentoT240(std::string_view linha, TTitulo& titulo) override;
  // Detail records of type 1 or 7; the beneficiary always takes the file's data.
  bool DetalheRetorno400(std::string_view linha) const override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // A reason that is no number stops the reading at its line.
  void ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const override;
  // The nosso número at the wallet's length, the credit date and the reason.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;

  // The beneficiary code's digit: over agency and the eleven-character code, or over the code's last eight.
  std::string CalcularDVCedente(const TTitulo* titulo, bool UsaAgencia);
  // The nosso número as the wallet composes it: ten characters, or fifteen.
  std::string FormatarNossoNumero(const TTitulo& titulo) const;
  // 11 "CS", 12 "CR", 14 "SR", 41 "DE"; 11 for any other wallet.
  static int DefineCodigoCarteira(std::string_view carteira);

 private:
  // The digit of agency and code, the code zero-filled to 8 (short form) or 12.
  std::string CalcularDVAgenciaCodigo(bool longo) const;
  int PrefixoConvenio() const;
  std::string Codigo8() const;
  // The fields of its CNAB 240 segments no column kind says.
  std::string CampoSegmento240(int campo, const TTitulo& titulo);
};

}  // namespace qv::boleto
