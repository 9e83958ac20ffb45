#pragma once
// Banco Mercantil (389): a 15-character nosso número of agency, modality, wallet, number and digit that the
// barcode and the CNAB 400 detail carry whole. CNAB 400 only; its returns are read by the engine's reader.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TZIRoBancoMercantil : public TZIRoBancoClass {
 public:
  explicit TZIRoBancoMercantil(TZIRoBanco& owner);

  std::string CalcularDigitoVerificador(const TZIRoTitulo& titulo) override;
  // "NN-text"; "00-" for a kind without a code.
  std::string TipoOcorrenciaToDescricao(TZIRoTipoOcorrencia tipo) const override;
  TZIRoTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
  std::string TipoOcorrenciaToCod(TZIRoTipoOcorrencia tipo) const override;
  std::string MontarCodigoBarras(const TZIRoTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TZIRoTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TZIRoTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TZIRoTitulo& titulo) override;

  // Agency, modality, wallet, number and digit.
  std::string MontarNossoNumeroCompleto(const TZIRoTitulo& titulo);

 private:
  // The beneficiary's two-character modality, else "22".
  std::string Modalidade() const;
};

}  // namespace qv::boleto
