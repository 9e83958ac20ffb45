#pragma once
// BTG Pactual (208): Bradesco's nosso-número digit and free field under its own number, CNAB 240 only:
// remittances of segments P and Q, R for a fine or messages and S for more than two message lines, with the
// batch's count and total, and the engine's CNAB 240 reader with the nosso número from column 47.

#include "bankslips/BancoClass.h"
#include "platform/data/Currency.h"
#include "bankslips/bancos/BancoBradesco.h"

namespace qv::boleto {

class TBancoBTGPactual : public TBancoRegraBradesco {
 public:
  explicit TBancoBTGPactual(TBancoBoleto& owner);

  // Raises, naming the title, when the wallet is not a number.
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  int DefinePosicaoNossoNumeroRetorno() const override;
  qv::data::Date DefineDataOcorrenciaRetorno(std::string_view linha) const override;
  // Segment T's fifteen columns from 59: a document number of the bank's twenty would take in the due date.
  std::string DefineNumeroDocumentoRetorno(std::string_view linha) const override;
  // The agency and account digits may be empty.
  void EhObrigatorioAgenciaDV() const override;
  void EhObrigatorioContaDV() const override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  // "001/00000000008-P".
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  // The agency's last four characters and the beneficiary code.
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  // CNAB 240 only (CNAB 400 files are refused both ways): its own movement codes; segment R for a fine or
  // messages, S for messages past the second; the lot's total; the fields no column kind says.
  std::string MovimentoSegmentos240(const TTitulo& titulo) const override;
  bool SegmentoDoTitulo240(const TSegmento240& segmento, const TTitulo& titulo) const override;
  void TituloEscrito240(const TTitulo& titulo, std::string_view letras) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // Writes the batch's count and total and sets both back to zero, also when it fails.
  TContagem240 ContagemTrailer240(const std::vector<std::string>& ARemessa) override;

 private:
  // The wallet as a number, for the free field and the printed nosso número.
  int CarteiraNumero(const TTitulo& titulo) const;
  // Position 18 of the headers: the beneficiary's kind, or its document's length for another kind.

  qv::data::Currency fValorTotalDocs;
};

}  // namespace qv::boleto
