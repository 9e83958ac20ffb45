#pragma once
// Bradesco (237): the bank whose rules its correspondents share. Nosso-número digit modulo 11 with weights 2-7
// ("P" for remainder 1), the free field agency + wallet + nosso número + account, CNAB 400 records of types
// 1, 2 and 7 (444 columns with an NF-e key), the type 4 Pix line of its returns, and its code tables.

#include <span>

#include "bankslips/BancoClass.h"

namespace qv::boleto {

struct TLinhaMotivo;
struct TLinhaMovimento;
struct TLinhaOcorrencia;

// Reason tables of Bradesco that the banks issuing through it share word for word.
namespace bradesco {
extern const std::span<const TLinhaMotivo> kMotivosOutrosDados;
extern const std::span<const TLinhaMotivo> kMotivosBaixadoAgencia;
extern const std::span<const TLinhaMotivo> kMotivosComandoRecusado;
extern const std::span<const TLinhaMotivo> kMotivosDesagendamento;
extern const std::span<const TLinhaMotivo> kMotivosCEP;
extern const std::span<const TLinhaMotivo> kMotivosLiquidadoCartorio;
extern const std::span<const TLinhaMotivo> kMotivosPagador;
extern const std::span<const TLinhaMotivo> kMotivosRecusado;
extern const std::span<const TLinhaMotivo> kMotivosTarifas;
extern const std::span<const TLinhaMotivo> kMotivosConfirmado;

extern const std::span<const TLinhaMotivo> kMotivosBaixadoArquivo;
extern const std::span<const TLinhaMotivo> kMotivosBaixaRejeitada;
extern const std::span<const TLinhaMotivo> kMotivosLiquidado;
// Its return occurrences: those of both layouts, and each layout's own, read before them.
extern const std::span<const TLinhaOcorrencia> kOcorrenciasComuns;
extern const std::span<const TLinhaOcorrencia> kOcorrencias400;
extern const std::span<const TLinhaOcorrencia> kOcorrencias240;

// Its remittance codes: of a kind in the layout (registration, "01", for a kind it has no code for), and the
// kind a code reads back as.
std::string CodigoRemessa(TTipoOcorrencia tipo, bool c240);
extern const std::span<const TLinhaMovimento> kMovimentosRemessa;
// The free field of the banks on Bradesco's rules: agency in 4, wallet, nosso número, the account's last 7
// digits and "0".
std::string CampoLivre(std::string_view agencia, std::string_view conta, std::string_view carteira,
                       std::string_view nossoNumero, int tamanhoAgencia);
// Their modulo-11 digit: remainder 1 is "P".
std::string DigitoNossoNumero(int resto, int digito);
// Columns 157-160 of their CNAB 400 detail: "06" and the protest days when the protest date follows the due
// date, else the two instructions, and "9999" for occurrence "31".
std::string InstrucoesCNAB400(const TTitulo& titulo, std::string_view movimento);
// The fine as a percentage of the face value, also when given as an amount (0 on a title of no value).
double MultaPercentual(const TTitulo& titulo);
// What their CNAB 400 return details carry at the same columns: seu número, document number, occurrence date,
// due date (when 147-148 is not "00"), the amounts and the credit date (when not zero). Nosso número, wallet,
// occurrence and reasons are each bank's.
void LerValoresRetorno400(TTitulo& titulo, std::string_view linha);
// The one-character code of a simple ("1") or bound ("2") title; a title of another characteristic is refused,
// named `id`, with `nomeBanco`, since these banks have no code for it.
std::string CaracteristicaSimplesOuVinculada(const TTitulo& titulo, std::string_view id,
                                             std::string_view nomeBanco);
// The CNAB 400 return detail of the banks that give those values, the nosso número at 063-071 and the wallet
// at 108.
std::span<const TColunaRetorno400> ColunasRetorno400();
// Their one reason at `motivoDe`-`motivoAte`, worded by `banco`'s tables; kept as read when it reads as a number
// above zero.
void LerMotivoRetorno400(const TBancoClass& banco, TTitulo& titulo, std::string_view linha, int motivoDe,
                         int motivoAte);
// The detail upper-cased and, when the title has one, its message record of `banco`: both are built before
// either is appended, so that a title that fails adds nothing.
void AcrescentaComMensagem400(TBancoClass& banco, const TTitulo& titulo, std::vector<std::string>& aRemessa,
                              const std::string& detalhe);
}  // namespace bradesco

// The banks and cooperatives that weigh their nosso número on Bradesco's rules: the digit "P" for remainder 1,
// "0" for 0. Each keeps its own class for the rest.
class TBancoRegraBradesco : public TBancoClass {
 public:
  using TBancoClass::TBancoClass;
  std::string ConverterDigitoModuloFinal() const override;
};

class TBancoBradesco : public TBancoRegraBradesco {
 public:
  explicit TBancoBradesco(TBancoBoleto& owner);

  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  // A bank-issued title that already has its number goes with it.
  TNossoNumeroRemessa DefineNossoNumeroRemessa(const TTitulo& titulo) override;
  std::string MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;
  // 444 columns for a title with an NF-e key.
  std::span<const TColunaDetalhe400> ColunasDetalhe400DoTitulo(const TTitulo& titulo) const override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // The message record and, for a title with a guarantor, the guarantor's address record.
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  void LerRetorno400Transacao4(TTitulo* titulo, std::string_view linha) override;
  // Its return trailer counts the details of each occurrence it reports, and sums the confirmed entries.
  std::span<const TTotalTrailer400> TotaisTrailer400() const override;

  // The type 1 record in capitals; the list gives its sequence number.
  std::string MontarRegistroTransacao400(const TTitulo& titulo, const std::vector<std::string>& aRemessa);
  // The fine as a percentage of the face value, also when given as an amount.
  double ConverterMultaPercentual(const TTitulo& titulo) const;

 protected:
  // The guarantor's address record (type 7).
  std::string MontarRegistroTipo7(const TTitulo& titulo, int sequencia);
};

}  // namespace qv::boleto
