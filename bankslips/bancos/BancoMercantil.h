#pragma once
// Banco Mercantil (389): a 15-character nosso número of agency, modality, wallet, number and digit that the
// barcode and the CNAB 400 detail carry whole. CNAB 400 only; its returns are read by the engine's reader.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TBancoMercantil : public TBancoClass {
 public:
  explicit TBancoMercantil(TBancoBoleto& owner);

  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  // "NN-text"; "00-" for a kind without a code.
  std::string TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const override;
  TTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
  std::string TipoOcorrenciaToCod(TTipoOcorrencia tipo) const override;
  std::string MontarCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;

  // Agency, modality, wallet, number and digit.
  std::string MontarNossoNumeroCompleto(const TTitulo& titulo);

 private:
  // The beneficiary's two-character modality, else "22".
  std::string Modalidade() const;
};

}  // namespace qv::boleto
