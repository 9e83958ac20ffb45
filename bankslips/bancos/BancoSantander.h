#pragma once
// Santander (033). The nosso-número digit is modulo 11 with weights 2-9 over the last 7 digits under CNAB 400
// and the whole 12 under CNAB 240; the free field is "9" + beneficiary code + printed nosso número + "0" +
// modality. It writes CNAB 240 segments P, Q, R (fine), Y (Pix key) and S, the CNAB 400 detail with its message
// record and a trailer with the titles' total, and reads both returns with its own readers (reasons of CNAB 400
// returns come as 3-character codes behind a count).

#include "bankslips/BancoClass.h"

#include <cstdint>

namespace qv::boleto {

class TBancoSantander : public TBancoClass {
 public:
  explicit TBancoSantander(TBancoBoleto& owner);
  // Modality 101 where the account gives none.
  std::string ModalidadePadraoConta() const override { return "101"; }

  std::string DefineComposicaoNossoNumero(const TTitulo& titulo) const override;
  // Under CNAB 400 the bank registers a number of 7 digits and its digit: a longer one would print on the slip
  // a number the remittance does not register.
  int CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero = {},
                                   std::string_view convenio = {}) override;
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  // CNAB 240 refuses a species it does not know; CNAB 400 passes it through.
  std::string DefineEspecieDoc(const TTitulo& titulo) const override;
  // CNAB 240: protest code, days and write-off code; CNAB 400: the protest days. The writers store the
  // instructions this settles back in the title.
  std::string MontarInstrucoesProtestoBaixa(const TTitulo& titulo) const override;
  std::string DefineCaracTitulo(const TTitulo& titulo) const override;
  std::string DefineTipoDiasProtesto(const TTitulo& titulo) const override;
  // 12 characters, or 13 with LerNossoNumeroCompleto.
  std::string DefineNossoNumeroRetorno(std::string_view linha) const override;
  int DefinePosicaoNossoNumeroRetorno() const override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  TTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;
  // The nosso número, a blank and its digit ("V1" web service: without them); wallets 4, 5 and 6 of the
  // title become 102, 101 and 201.
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // Settles the title's instructions 1 and 2 as the bank reads them.
  void PreparaDetalhe400(TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // The message record, and the title's face value added to the trailer's total.
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  void PreparaSegmentos240(TTitulo& titulo) override;
  bool SegmentoDoTitulo240(const TSegmento240& segmento, const TTitulo& titulo) const override;
  void GerarRegistroTrailler400(std::vector<std::string>& ARemessa) override;
  TContagem240 ContagemTrailer240(const std::vector<std::string>& ARemessa) override;
  // Its returns carry 033 or 353.
  bool RetornoDoBanco400(std::string_view header) const override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The species, the interest of both its columns, the acceptance, the payer's name and the reasons.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
  [[noreturn]] void ArquivoDeOutroBanco240() const override;
  void LerHeaderRetorno240(std::string_view header, std::string_view lote) override;
  // The nosso número, wallet, payer and occurrence; the reasons of the occurrences that carry them.
  void LerSegmentoT240(std::string_view linha, TTitulo& titulo) override;
  // A segment Y of type 03 carries the title's dynamic Pix code.
  void LerOutroSegmento240(std::string_view linha, TTitulo& titulo) override;

  // The species letters of a CNAB 400 return's species code.
  static std::string CodEspecieDocToTipo(std::string_view codigo);

 private:
  std::string MontarMensagem400(const TTitulo& titulo, int sequencia) const;
  // The face values of the CNAB 400 remittance being written, in cents.
  std::int64_t FvTotalTitulos = 0;
  // The protest and write-off block of the title whose detail is being written.
  std::string FvBlocoInstrucoes400;
  // The same of the title whose CNAB 240 segments are being written.
  std::string FvBlocoInstrucoes240;
  // The fields of its CNAB 240 segments no column kind says.
  std::string CampoSegmento240(int campo, const TTitulo& titulo);
};

}  // namespace qv::boleto
