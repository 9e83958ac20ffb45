#pragma once
// Banco Industrial do Brasil (604), in CNAB 400: modulo-10 nosso-número digit over agency, wallet and number,
// the slip wallets 110 and 121 and their remittance codes 4 and 6, the barcode with the operation, the detail
// with its guarantor and NF-e records (Fibra's), its return reader, and Banco Original's tables.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TZIRoCedente;

namespace industrial {
// What a bank writes of its own in the CNAB 400 detail it shares with Industrial do Brasil (ABC Brasil).
struct TDetalhe400 {
  std::string_view empresa;  // columns 18-37
  std::string_view numero;   // the bank's number at 140-142
  std::string_view movimento, especie, digito;
};
// The detail of `titulo`, upper-cased: the guarantor's document in place of the beneficiary's when it has one,
// the fine, the wallet code 4 (110) or 6 (121), the protest days and the payer.
std::string Detalhe400(const TZIRoCedente& c, const TZIRoTitulo& titulo, const TDetalhe400& banco,
                       std::string_view id, std::int64_t sequencia);
// The final-beneficiary record "5" of a guarantor with a CNPJ or CPF, upper-cased; empty otherwise.
std::string BeneficiarioFinal400(const TZIRoTitulo& titulo, std::string_view id, std::int64_t sequencia);
}  // namespace industrial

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
  void GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // Column 108 must be a digit: the title's characteristic.
  void ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const override;
  // The characteristic, the reasons of a refusal and the species.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TZIRoTitulo& titulo) override;

  static std::string DefineCarteiraBoleto(const TZIRoTitulo& titulo);
};

}  // namespace qv::boleto
