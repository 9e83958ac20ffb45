#pragma once
// C6 Bank (336): Bradesco's nosso-número digit under its own number, a free field keyed by the beneficiary
// code, CNAB 400 only: a header of its own, a detail of 400 characters (a title asking for what it has no field
// for refused), a message record of the message text past its first 30 characters, its own return reader and
// reasons of four digits.

#include <optional>
#include <span>

#include "bankslips/BancoClass.h"
#include "bankslips/bancos/BancoBradesco.h"

namespace qv::data {
class Currency;
}

namespace qv::boleto {

class TCedente;
struct TLinhaOcorrencia;

// What Pefisa's and ABC Brasil's files share with C6's.
namespace c6 {
// A return detail whose title kind at 108 is no digit is refused, naming line `numeroLinha`.
void ConfereCaracteristica400(std::string_view linha, std::size_t numeroLinha);
// The species at 174-175 and the title's kind at 108 of a return detail ConfereCaracteristica400 has passed.
void EspecieECaracteristica400(TTitulo& titulo, std::string_view linha);
// The return occurrences both banks give alike.
extern const std::span<const TLinhaOcorrencia> kOcorrencias;
// The four-digit reasons: the occurrence's own, then those of any occurrence; nothing when neither has it.
std::optional<std::string> Motivo(TTipoOcorrencia tipo, int codigo);
// The interest of one day in money, by the kind of rate the title gives.
qv::data::Currency JurosDia(const TTitulo& titulo);
// The one-character code of the title's rule for a divergent amount.
std::string CodigoTipoPagamento(TTipo_Pagamento tipo);
// The CNAB 400 header of bank `numeroBanco`, in the case it is given; columns 109-120 hold `conta` zero-filled, or blanks
// when none is given.
std::string Header400(const TCedente& c, qv::data::Date data, std::string_view numeroBanco, int NumeroRemessa,
                      std::optional<std::string_view> conta);
// Columns 366-400 of the message record: the document, due date and value, and the sequence `registro`.
void FimMensagem(TRegistroCNAB& r, const TTitulo& titulo, int registro);
}  // namespace c6

class TBancoC6 : public TBancoRegraBradesco {
 public:
  explicit TBancoC6(TBancoBoleto& owner);

  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  // The message text past the 30 characters the detail carries, in four fields of 80; empty when none is left.
  std::string MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  // The occurrence's own reasons, then those the bank shares among occurrences, else "NNNN - Outros Motivos".
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  // "1234 / 4567890".
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // Its detail of 400 columns, followed by the message record of the text past its first 30 characters; a title
  // with a second or third discount, partial payments or a range for a divergent amount is refused.
  void PreparaDetalhe400(TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // Column 108 must be a digit: the title's characteristic.
  void ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const override;
  // The characteristic, the reasons of a refusal and the species.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
  std::string CodigoTipoPagamento(TTipo_Pagamento tipo) const;
};

}  // namespace qv::boleto
