#pragma once
// Sicredi (748), a network of credit cooperatives. The nosso número is year, generation byte and a 5-digit
// sequence with a modulo-11 digit over cooperative, post and code; the free field has a digit of its own.
// Remittances are named "<code><month><day>.crm" (ten a day at most); CNAB 400 writes records 1, 2, 5E, 6, 7
// and 8 per title in the forms of charge kinds A and C, CNAB 240 segments P, Q, R and Y (Pix key); both
// returns are read.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class DAZUvEvariZidarar : public TBancoClass {
 public:
  explicit DAZUvEvariZidarar(TBancoBoleto& owner);

  std::string GetLocalPagamento() const override;
  // Only discounts up to a date carry one.
  std::string DefineDataDesconto(const TTitulo& titulo, std::string_view formato) const override;
  std::string DefineNossoNumeroRetorno(std::string_view linha) const override;
  int DefinePosicaoNossoNumeroRetorno() const override;
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  // "A" or "B" (a percentage) under CNAB 400.
  std::string TipoDescontoToString(TTipoDesconto tipo) const override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const override;
  std::string CompOcorrenciaOutrosDadosToDescricao(TComplementoOcorrenciaOutrosDados comp) const override;
  std::string CompOcorrenciaOutrosDadosToCodigo(TComplementoOcorrenciaOutrosDados comp) const override;
  // Refused for a bank-issued title the bank has not numbered yet: its barcode would be 9 digits short.
  std::string MontarCodigoBarras(const TTitulo& titulo) override;
  // "24/200123-7"; empty while the bank has not numbered a title it issues.
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // The nosso número and the protest and negativation instructions of the title, refused when their days do not
  // fit; its species as its letter and its interest as "A" or "B", kept in the title.
  void PreparaDetalhe400(TTitulo& titulo) override;
  // Register "A" for modality 1, "C" for another.
  std::span<const TColunaDetalhe400> ColunasDetalhe400DoTitulo(const TTitulo& titulo) const override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // The message, informative, guarantor, second discount and Pix records the title asks for.
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  std::string MovimentoSegmentos240(const TTitulo& titulo) const override;
  // Segment Y only with the beneficiary's Pix key.
  bool SegmentoDoTitulo240(const TSegmento240& segmento, const TTitulo& titulo) const override;
  void GerarRegistroTrailler400(std::vector<std::string>& ARemessa) override;
  TContagem240 ContagemTrailer240(const std::vector<std::string>& ARemessa) override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // What a simple title's detail gives besides another wallet's, the credit date and the reasons.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
  // A record of type 8 gives the title before it its Pix code.
  void LerRegistroAposDetalhe400(TTitulo* titulo, std::string_view linha) override;
  [[noreturn]] void ArquivoDeOutroBanco240() const override;
  void LerHeaderRetorno240(std::string_view header, std::string_view lote) override;
  void LerSegmentoT240(std::string_view linha, TTitulo& titulo) override;
  // A credit date left blank is the occurrence's.
  void LerSegmentoU240(std::string_view linha, TTitulo& titulo) override;
  // A segment Y carries the title's dynamic Pix code.
  void LerOutroSegmento240(std::string_view linha, TTitulo& titulo) override;
  std::string CalcularNomeArquivoRemessa() const override;

  // The remittance name of a day without its extension: code, month ("O", "N", "D" for the last three) and day.
  static std::string NomeArquivoDoDia(std::string_view codigo, qv::data::Date dia);
  // The free field of the barcode, with its own digit.
  std::string CampoLivre(const TTitulo& titulo);

 private:
  // The fields of its CNAB 240 segments no column kind says.
  std::string CampoSegmento240(int campo, const TTitulo& titulo);
  // The nosso número's year, byte and sequence.
  std::string ComposicaoNossoNumero(const TTitulo& titulo) const;
  // The nosso número and the protest and negativation instructions of the title being written.
  std::string fNossoNumero400, fProtesto400, fNegativacao400;
};

}  // namespace qv::boleto
