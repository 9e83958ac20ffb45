#pragma once
// Banco do Brasil (001) and the banks that issue under its number. The nosso número is composed from the
// beneficiary's agreement (4, 6 or 7 digits) and the title's wallet, its digit weighs 9 down to 2 and prints the
// remainder ("X" for 10), and the free field follows the agreement's length. The registration API's kind prefixes
// the composed number with "000" and relaxes the agency and account digits.

#include "bankslips/BancoClass.h"
#include "bankslips/bancos/ColunasBB400.h"
#include "bankslips/Tabelas.h"

#include <span>

namespace qv::boleto {


class TBancoBrasil : public TBancoRetorno400BB {
 public:
  explicit TBancoBrasil(TBancoBoleto& owner);
  // Wallet variation 35 where the account gives none.
  std::string ModalidadePadraoConta() const override { return "35"; }

  void EhObrigatorioAgenciaDV() const override;
  void EhObrigatorioContaDV() const override;
  // "0" to "9" or "X".
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  int CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero = {},
                                   std::string_view convenio = {}) override;
  std::string MontarCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  std::string MontarCampoCarteira(const TTitulo& titulo) override;
  // The first title's wallet and the variation, the layout's versions and what the version 030 adds, the
  // homologation mark, the bank's name in capitals.
  std::string CampoHeader240(int campo) const override;
  std::string MovimentoSegmentos240(const TTitulo& titulo) const override;
  void PreparaSegmentos240(TTitulo& titulo) override;
  // Segment S with the payer's e-mail when the bank sends the slip by e-mail.
  bool SegmentoDoTitulo240(const TSegmento240& segmento, const TTitulo& titulo) const override;
  // The occurrence and reason tables of the current layout.
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  // Segments T and U; a nosso número the agreement cannot hold stops the reading at its line.
  void LerHeaderRetorno240(std::string_view header, std::string_view lote) override;
  void LerSegmentoT240(std::string_view linha, TTitulo& titulo) override;
  void LerSegmentoU240(std::string_view linha, TTitulo& titulo) override;
  // The layout of the agreement's length: up to six characters, or seven (taken from the header's end when
  // its agreement columns are zeros and the file's beneficiary is read).
  // The agreement of seven characters moves to the header's end and gives detail records of type 7.
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // The detail and, for a registration, its fine record; nothing is added for a title that fails.
  // The title's fields of the detail, its instructions fitted to its protest; a wallet that is no number is
  // refused.
  void PreparaDetalhe400(TTitulo& titulo) override;
  // Type 1, or type 7 for an agreement of seven characters.
  std::span<const TColunaDetalhe400> ColunasDetalhe400DoTitulo(const TTitulo& titulo) const override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // A registration's fine and write-off record (type 5).
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;

  // The nosso número as the barcode, the printed field and the files carry it.
  std::string MontarNossoNumeroConvenio(const TTitulo& titulo);

 protected:
  bool ModoAPI() const;
  // Where a segment T carries the nosso número, by the agreement's length.
  std::string ExtrairNossoNumeroSegmentoT(std::string_view linha) const;
  // Agency "/" account without leading zeros: the API's form of the printed beneficiary code.
  std::string CodigoCedenteSemDigitos() const;

 private:
  // The two instruction codes of a CNAB 400 detail and its protest days ("  " or a number of days).
  struct TInstrucoes400 {
    std::string campo;
    std::string dias;
  };
  // Normalises the title's instructions ("00" is none) and fits the protest date into them.
  TInstrucoes400 DefineInstrucoes400(TTitulo& titulo, const std::string& movimento) const;

  // Segment S records written since the batch began.
  // The fields of the title whose detail is being written, and its days to the write-off.
  TDetalhe400BB fDetalhe400;
  std::string fDiasBaixa400;
};


// The CNAB 240 movement code Banco do Brasil writes for a remittance kind, "01" for a registration.
std::string MovimentoRemessa240BB(TTipoOcorrencia tipo);

// Banco do Brasil's CNAB 240 return occurrences; the banks of its layouts read the same codes.
std::span<const TLinhaOcorrencia> Ocorrencias240BB();

// The CNAB 400 movement code the cooperatives on Banco do Brasil's layout (AILOS, CrediSIS, Caixa's SICOB)
// write for a remittance kind, "01" for a registration.
std::string MovimentoRemessa400Cooperativas(TTipoOcorrencia tipo);

// The reason lists of Banco do Brasil that banks of its layouts read too.
enum class TListaMotivosBB { Baixa240, ConfirmacaoEntrada240, Liquidacao400, ComandoRecusado400 };
// The text of a reason in a list; empty for a code the list does not have.
std::string MotivoDaListaBB(TListaMotivosBB lista, int codigo);

// Pense Bank: Banco do Brasil's rules under its own name, registered through its web service; its printed
// beneficiary code never carries the digits.
class TBancoPenseBank : public TBancoBrasil {
 public:
  explicit TBancoPenseBank(TBancoBoleto& owner);
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
};

}  // namespace qv::boleto
