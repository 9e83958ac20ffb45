#pragma once
// Bradesco (237): the bank whose rules its correspondents share. Nosso-número digit modulo 11 with weights 2-7
// ("P" for remainder 1), the free field agency + wallet + nosso número + account, CNAB 400 records of types
// 1, 2 and 7 (444 columns with an NF-e key), the type 4 Pix line of its returns, and its code tables.

#include <span>

#include "bankslips/BancoClass.h"

namespace qv::boleto {

struct TLinhaMotivo;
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
}  // namespace bradesco

class TZIRoBancoBradesco : public TZIRoBancoClass {
 public:
  explicit TZIRoBancoBradesco(TZIRoBanco& owner);

  std::string ConverterDigitoModuloFinal() const override;
  std::string DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) override;
  // A bank-issued title that already has its number goes with it.
  TNossoNumeroRemessa DefineNossoNumeroRemessa(const TZIRoTitulo& titulo) override;
  std::string MontaInstrucoesCNAB400(const TZIRoTitulo& titulo, int nrRegistro) override;
  std::string TipoOcorrenciaToDescricao(TZIRoTipoOcorrencia tipo) const override;
  TZIRoTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
  std::string TipoOcorrenciaToCod(TZIRoTipoOcorrencia tipo) const override;
  using TZIRoBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo, std::string_view codigo) const override;
  TZIRoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TZIRoTipoOcorrencia tipo) const override;
  // "09/00000000002-P".
  std::string MontarCampoNossoNumero(const TZIRoTitulo& titulo) override;
  void GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) override;
  // Segments P and Q, and R for a second or third discount or a fine; each counts in the batch.
  std::string GerarRegistroTransacao240(TZIRoTitulo& titulo) override;
  void LerRetorno400Transacao4(TZIRoTitulo* titulo, std::string_view linha) override;

  // The type 1 record; the list gives its sequence number.
  std::string MontarRegistroTransacao400(const TZIRoTitulo& titulo, const std::vector<std::string>& aRemessa);
  // The fine as a percentage of the face value, also when given as an amount.
  double ConverterMultaPercentual(const TZIRoTitulo& titulo) const;

 protected:
  // Columns 121-334 of the type 1 record, from the due date to the payer's CEP.
  void MontarColunasTitulo400(TRegistroCNAB& r, const TZIRoTitulo& titulo);
  // The title's detail followed by its message record and its guarantor's record, when it has them.
  void AcrescentaRegistros400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa, const std::string& detalhe);
  // The guarantor's address record (type 7).
  std::string MontarRegistroTipo7(const TZIRoTitulo& titulo, int sequencia);

 private:
  // The return occurrences of the component's layout, read before the common ones.
  std::span<const TLinhaOcorrencia> OcorrenciasDoLayout() const;
};

}  // namespace qv::boleto
