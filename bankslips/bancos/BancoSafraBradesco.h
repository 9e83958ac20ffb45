#pragma once
// Banco Safra collecting through Bradesco: slips of bank 237 whose nosso número carries the year of the
// document, and CNAB 400 files of the correspondent Safra (422): a remittance with count and total in its
// trailer and the file number in every record, and Safra's return with its own occurrence and reason tables.

#include "bankslips/BancoClass.h"
#include "platform/data/Currency.h"
#include "bankslips/bancos/BancoBradesco.h"

namespace qv::boleto {

class TBancoSafraBradesco : public TBancoRegraBradesco {
 public:
  explicit TBancoSafraBradesco(TBancoBoleto& owner);
  // Only the collections the remittance codes: simple and linked.
  const TRegrasConta& RegrasConta(bool layout240) const override;

  // Wallet, the document's year in two digits and the nosso número.
  std::string DefineComposicaoNossoNumero(const TTitulo& titulo) const override;
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  // "09/24 000000001-2".
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  // One table for every occurrence; a reason it does not word is "NNN - Outros Motivos".
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  TTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // Refuses a title neither simple nor bound: the bank has no wallet code for the others.
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // No record follows the detail; the trailer's count and total take the title.
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  void GerarRegistroTrailler400(std::vector<std::string>& ARemessa) override;
  // Its return's header carries Safra's number.
  bool RetornoDoBanco400(std::string_view header) const override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The reason at 105-107.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;

 private:
  // The file number in the three columns every record gives it: a number of 1000 or more goes by its last
  // three digits, the count rolling over as the bank's does.
  int NumeroRemessa3() const { return FNumeroRemessa % 1000; }

  int FNumeroRemessa = 0;
  int QtdTitulosRemessa400 = 0;
  qv::data::Currency TotalRemessa400;
};

}  // namespace qv::boleto
