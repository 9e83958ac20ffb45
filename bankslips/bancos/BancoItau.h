#pragma once
// Itaú (341) and the banks that number their titles as it does. Nosso-número digit modulo 10 with weights 2, 1
// over agency, account, wallet and nosso número (wallet and nosso número alone for the wallets of its list),
// the free field wallet + nosso número + digit + agency/account/digit + "000", two CNAB 400 detail layouts
// chosen by the wallet (records 1, 2, 5, or the direct 61/62, and the Pix record 3), CNAB 240 segments P, Q
// and R, its return readers with the liquidation channel and the four-digit reasons, and its code tables.

#include <string>
#include <string_view>

#include "bankslips/BancoClass.h"

namespace qv::boleto {

// The rules of Itaú's numbering other banks follow word for word.
namespace itau {
// The seventeen wallets whose nosso-número digit weighs the wallet and the nosso número alone.
bool CarteiraSemAgencia(std::string_view carteira);
// What Itaú's digit weighs: wallet and the eight digits of the nosso número, led by the agency and the account
// outside the seventeen wallets and Itaú's wallet 112.
std::string ComposicaoNossoNumero(std::string_view agencia, std::string_view conta, std::string_view carteira,
                                  std::string_view nossoNumero);
// The family F digit of `documento`, weighed by `calculadora`.
std::string DigitoModulo10(TCalcDigito& calculadora, std::string documento);
}  // namespace itau

class TBancoItau : public TBancoClass {
 public:
  explicit TBancoItau(TBancoBoleto& owner);
  // Itaú takes the remittance named by its number alone, six digits: "000012.txt".
  std::string NomeArquivoRemessaNumerado(int numeroRemessa) const override;

  // The movement code of the title being written, and its protest or negativation, set per title.
  std::string TipoOcorrenciaRemessa = "01";
  qv::data::Date DataProtestoNegativacao;
  std::string DiasProtestoNegativacao = "0";

  std::string DefineComposicaoNossoNumero(const TTitulo& titulo) const override;
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  // Raises when agency, account and digit are not 4, 5 and 1 digits: the slip could not be paid.
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  // The direct layout's message record "62".
  std::string MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) override;
  std::string DefineEspecieDoc(const TTitulo& titulo) const override;
  std::string DefineTipoInscricaoSacado(const TTitulo& titulo) const override;
  // "81" or "82" for a protest after the due date in calendar or business days, "66" for a negativation,
  // else empty. The CNAB 400 writer puts the code in a title's empty first instruction.
  std::string MontarInstrucoesProtestoBaixa(const TTitulo& titulo) const override;
  int DefinePosicaoNossoNumeroRetorno() const override;
  std::span<const TTotalTrailer400> TotaisTrailer400() const override;
  int DefinePosicaoCarteiraRetorno() const override;
  std::string DefineConvenio(int largura) const override;
  std::string DefineDigitoAgencia() const override;
  std::string DefineDigitoConta() const override;
  std::string DefineDigitoAgenciaConta() const override;
  std::string DefineReservadoEmpresaHeader240() const override;
  void EhObrigatorioAgenciaDV() const override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  TTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;
  // "109/00000123-8".
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  // The protest's terms of the title; the protest code in an empty first instruction, but in a direct wallet.
  void PreparaDetalhe400(TTitulo& titulo) override;
  // A title in a direct wallet is written as the direct layout's record, any other by the ordinary detail.
  std::span<const TColunaDetalhe400> ColunasDetalhe400DoTitulo(const TTitulo& titulo) const override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // The direct layout's message record; else the fine (2) and e-mail and guarantor (5) records; then Pix (3).
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  // The movement code and the protest's terms of the title.
  void PreparaSegmentos240(TTitulo& titulo) override;
  // Segment R only for a registration or a change of the title's data (01, 49, 31) with a second or third
  // discount or a fine.
  bool SegmentoDoTitulo240(const TSegmento240& segmento, const TTitulo& titulo) const override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The payer's name, the species, the settlement's code and date and the reasons.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
  // A record of type 3 gives the title before it its Pix code.
  void LerRegistroAposDetalhe400(TTitulo* titulo, std::string_view linha) override;

  // The text of a liquidation channel ("BL" and " bl " alike), empty for a code without one.
  static std::string CodigoLiquidacao_Descricao(std::string_view codigo);

 protected:
  // Sets DataProtestoNegativacao and DiasProtestoNegativacao of the title about to be written.
  void DefineDataDiasProtestoNegativacao(const TTitulo& titulo);
  // The protest or negativation days of the title, or zero when neither falls after its due date.
  int DiasProtestoNegativacaoRemessa(const TTitulo& titulo) const;

 private:
  // The company inscription code of a CNAB 400 detail and the document it stands for.
  struct Inscricao {
    std::string codigo;
    std::string documento;
  };
  Inscricao DefineCodigoInscricaoEmpresa(const TTitulo& titulo) const;
  static std::string CodEspecieToEspecieDoc(int codigo);
  // The records that follow a title's detail: fine (2), e-mail and guarantor (5), Pix (3).
  std::string MontarRegistroMulta400(const TTitulo& titulo, int sequencia) const;
  std::string MontarRegistroEmail400(const TTitulo& titulo, int sequencia) const;
  std::string MontarRegistroPix400(TTitulo& titulo, int sequencia);
};

}  // namespace qv::boleto
