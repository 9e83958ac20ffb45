#pragma once
// Pefisa (174): C6's files under its own number. Bradesco's nosso-número digit, a free field keyed by the
// beneficiary code, CNAB 400 only: a header of its own, a 400-character detail whose records are upper-cased
// without accents, a message record of lines 2 to 5, its own return reader and C6's four-digit reasons.

#include "bankslips/BancoClass.h"
#include "bankslips/bancos/BancoBradesco.h"

namespace qv::boleto {

class TBancoPefisa : public TBancoRegraBradesco {
 public:
  explicit TBancoPefisa(TBancoBoleto& owner);

  std::string GetLocalPagamento() const override;
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  std::string MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) override;
  std::string DefineEspecieDoc(const TTitulo& titulo) const override;
  // The agency digit may be empty.
  void EhObrigatorioAgenciaDV() const override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  // C6's reasons; a code neither list has has no text.
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  TTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;
  // "0" + wallet + nosso número, a blank and the digit.
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // Refuses what the detail has no field for, as C6 does.
  void PreparaDetalhe400(TTitulo& titulo) override;
  // C6's detail with Pefisa's own fields.
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // A detail's reasons must be numbers, a blank one reading as "00".
  void ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const override;
  // The nosso número, the wallet and the reasons.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
};

}  // namespace qv::boleto
