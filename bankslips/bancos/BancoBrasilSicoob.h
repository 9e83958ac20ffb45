#pragma once
// A Sicoob cooperative registered through Banco do Brasil: the slip is Banco do Brasil's (001), its free field
// the ten-digit agreement and the seven-digit number; the CNAB 240 files are Sicoob's (756), one header line,
// segments P and Q per title and one trailer line.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TZIRoBancoBrasilSICOOB : public TZIRoBancoClass {
 public:
  explicit TZIRoBancoBrasilSICOOB(TZIRoBanco& owner);

  // Weights 9 down to 2, the remainder printed, "0" for 10.
  std::string CalcularDigitoVerificador(const TZIRoTitulo& titulo) override;
  using TZIRoBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo, int codigo) const override;
  TZIRoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  std::string MontarCodigoBarras(const TZIRoTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TZIRoTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TZIRoTitulo& titulo) override;
  std::string GerarRegistroHeader240(int NumeroRemessa) override;
  // Segments P and Q.
  std::string GerarRegistroTransacao240(TZIRoTitulo& titulo) override;
  std::string GerarRegistroTrailler240(std::vector<std::string>& ARemessa) override;
  void LerRetorno240(const std::vector<std::string>& ARetorno) override;

  // The agreement in ten digits and the number as stored.
  std::string MontarNossoNumeroConvenio(const TZIRoTitulo& titulo) const;
};

}  // namespace qv::boleto
