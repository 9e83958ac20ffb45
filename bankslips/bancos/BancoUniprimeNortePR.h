#pragma once
// Sisprime (084), Uniprime's arrangement in the north of Paraná: its digit, free field, occurrence and
// remittance-code tables and its CNAB 400 return reader, under its own number, with a detail of its own whose
// protest or negativation instruction must give 5 to 55 days, a message record of the first four lines, and
// its own wording of some reasons.

#include "bankslips/BancoClass.h"
#include "bankslips/bancos/BancoBradesco.h"

namespace qv::boleto {

namespace sisprime {
// The reasons as Sisprime and MoneyPlus word them: their own rows, then the shared CNAB 400 table.
std::string MotivoRejeicao(TTipoOcorrencia tipo, int codigo);
}  // namespace sisprime

class TUniprimeNortePR : public TBancoRegraBradesco {
 public:
  explicit TUniprimeNortePR(TBancoBoleto& owner);

  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  // An unnumbered title the bank numbers goes as eleven zeros and "0"; an empty nosso número has digit "0".
  TNossoNumeroRemessa DefineNossoNumeroRemessa(const TTitulo& titulo) override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  TTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  // Columns 157-160: the instruction code and its days; a protest or negativation of fewer than 5 or more
  // than 55 days is refused.
  std::string InstrucaoProtestoNegativacao(const TTitulo& titulo) const;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // The message record of messages 1 to 4, when there is any.
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  void ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const override;
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
};

}  // namespace qv::boleto
