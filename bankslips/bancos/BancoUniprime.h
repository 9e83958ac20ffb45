#pragma once
// Uniprime (099): Bradesco's arrangement under its own number. An 11-digit nosso número whose modulo-11 digit
// can be "P", the free field agency + wallet + nosso número + account + "0", CNAB 400 remittances with a
// message record, and CNAB 400 returns whose reasons are the shared CNAB 400 table.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TZIRoUniprime : public TZIRoBancoClass {
 public:
  explicit TZIRoUniprime(TZIRoBanco& owner);

  std::string ConverterDigitoModuloFinal() const override;
  std::string DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) override;
  // An unnumbered title the bank numbers goes as eleven zeros and "0"; an empty nosso número has digit "0".
  TNossoNumeroRemessa DefineNossoNumeroRemessa(const TZIRoTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TZIRoTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TZIRoTitulo& titulo) override;
  std::string MontaInstrucoesCNAB400(const TZIRoTitulo& titulo, int nrRegistro) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // CNAB 400 only: a CNAB 240 remittance is refused rather than written with empty details.
  std::string GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) override;
  std::string TipoOcorrenciaToDescricao(TZIRoTipoOcorrencia tipo) const override;
  TZIRoTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
  std::string TipoOcorrenciaToCod(TZIRoTipoOcorrencia tipo) const override;
  using TZIRoBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo, int codigo) const override;
  TZIRoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TZIRoTipoOcorrencia tipo) const override;
  void LerRetorno400(const std::vector<std::string>& ARetorno) override;
  // Segments T and U; a segment before the first T is skipped.
  void LerRetorno240(const std::vector<std::string>& ARetorno) override;
};

}  // namespace qv::boleto
