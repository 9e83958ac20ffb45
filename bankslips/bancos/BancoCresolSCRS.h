#pragma once
// Cresol SC/RS: slips under Bradesco's number 237 with the correspondent 133, built like Uniprime's: the same
// digit, free field, print fields, return occurrences and CNAB 400 return, with its own CNAB 400 remittance
// records and reason table. CNAB 240 remittances are not written.

#include "bankslips/BancoClass.h"
#include "bankslips/bancos/BancoBradesco.h"

namespace qv::boleto {

class TBancoCresolSCRS : public TBancoRegraBradesco {
 public:
  explicit TBancoCresolSCRS(TBancoBoleto& owner);

  // The agency read as a number in four digits: one written with its digit after a hyphen is no number, "0000".
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  TNossoNumeroRemessa DefineNossoNumeroRemessa(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  std::string MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  // Codes as the file gives them: letters match exactly, numbers as numbers ("5" is "05").
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const override;
  TTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
};

}  // namespace qv::boleto
