#pragma once
// Cresol SC/RS: slips under Bradesco's number 237 with the correspondent 133, built like Uniprime's: the same
// digit, free field, print fields, return occurrences and CNAB 400 return, with its own CNAB 400 remittance
// records and reason table. CNAB 240 remittances are not written.

#include "bankslips/BancoClass.h"
#include "bankslips/bancos/BancoBradesco.h"

namespace qv::boleto {

class TZIRoBancoCresolSCRS : public TZIRoBancoRegraBradesco {
 public:
  explicit TZIRoBancoCresolSCRS(TZIRoBanco& owner);

  // The agency read as a number in four digits: one written with its digit after a hyphen is no number, "0000".
  std::string DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) override;
  TNossoNumeroRemessa DefineNossoNumeroRemessa(const TZIRoTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TZIRoTitulo& titulo) override;
  std::string MontaInstrucoesCNAB400(const TZIRoTitulo& titulo, int nrRegistro) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  std::string CampoDetalhe400(int campo, const TZIRoTitulo& titulo) override;
  using TZIRoBancoClass::CodMotivoRejeicaoToDescricao;
  // Codes as the file gives them: letters match exactly, numbers as numbers ("5" is "05").
  std::string CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo, std::string_view codigo) const override;
  TZIRoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TZIRoTipoOcorrencia tipo) const override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TZIRoTitulo& titulo) override;
};

}  // namespace qv::boleto
