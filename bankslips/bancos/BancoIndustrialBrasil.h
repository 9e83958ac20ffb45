#pragma once
// Banco Industrial do Brasil (604), in CNAB 400: modulo-10 nosso-número digit over agency, wallet and number,
// the slip wallets 110 and 121 and their remittance codes 4 and 6, the barcode with the operation, the detail
// with its guarantor and NF-e records (Fibra's), its return reader, and Banco Original's tables.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TZIRoBancoIndustrialBrasil : public TZIRoBancoClass {
 public:
  explicit TZIRoBancoIndustrialBrasil(TZIRoBanco& owner);

  std::string GetLocalPagamento() const override;
  std::string DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) override;
  std::string CalcularDigitoVerificador(const TZIRoTitulo& titulo) override;
  std::string TipoOcorrenciaToDescricao(TZIRoTipoOcorrencia tipo) const override;
  TZIRoTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
  using TZIRoBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo, std::string_view codigo) const override;
  // Only wallets 110 and 121 print; another raises.
  std::string MontarCampoNossoNumero(const TZIRoTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TZIRoTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // The bank has no CNAB 240 detail of its own: a remittance of empty lines is refused.
  std::string GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) override;
  void LerRetorno400(const std::vector<std::string>& ARetorno) override;

  static std::string DefineCarteiraBoleto(const TZIRoTitulo& titulo);
};

}  // namespace qv::boleto
