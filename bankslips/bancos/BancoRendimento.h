#pragma once
// Banco Rendimento (633): Bradesco's nosso-número digit and free field under its own number, CNAB 400
// remittances whose detail carries a seven-digit sequence and the fine with four decimals, an optional message
// record, and its own CNAB 400 return reader with eight-character reasons.

#include "bankslips/BancoClass.h"
#include "bankslips/bancos/BancoBradesco.h"

namespace qv::boleto {

class TBancoRendimento : public TBancoRegraBradesco {
 public:
  explicit TBancoRendimento(TBancoBoleto& owner);
  // Only the collections the remittance codes: simple and linked.
  const TRegrasConta& RegrasConta(bool layout240) const override;

  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  // Reasons of a refused entry, a refused write-off and a refused instruction; none for other occurrences.
  TTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  // Refuses a title neither simple nor bound: the bank has no code for the others.
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // The message record of messages 2 to 5, of type "20".
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The reason at 378-385; the document number without its blanks.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
};

}  // namespace qv::boleto
