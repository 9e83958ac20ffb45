#pragma once
// Banco Pine (643), and its slips registered through Bradesco: nosso-número digit modulo 10 over agency,
// wallet and number, the barcode with its operation, the CNAB 400 detail, message, guarantor and NF-e records,
// and its return reader. Through Bradesco the slip is Bradesco's (237, its digit and free field) while the
// files stay Pine's: only the nosso-número block, the issue letter and the return's numbers differ.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TZIRoBancoPine : public TZIRoBancoClass {
 public:
  explicit TZIRoBancoPine(TZIRoBanco& owner);

  std::string GetLocalPagamento() const override;
  std::string CalcularDigitoVerificador(const TZIRoTitulo& titulo) override;
  std::string DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TZIRoTitulo& titulo) override;
  void GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) override;
  // Its returns carry Pine's number, also when Bradesco is its correspondent.
  bool RetornoDoBanco400(std::string_view header) const override;
  [[noreturn]] void ArquivoDeOutroBanco() const override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The species, the nosso número, the title's kind, what was received, the credit date and the reasons.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TZIRoTitulo& titulo) override;

  // Columns 63-89 of the detail: the nosso número and its digit when the beneficiary issues, else zeros.
  virtual std::string DefineCampoNossoNumeroRemessa(const TZIRoTitulo& titulo);
  // Column 108: "D" when the beneficiary issues, else "1".
  virtual std::string DefineTipoEmissaoRemessa(const TZIRoTitulo& titulo) const;
  virtual void LerNossoNumeroRetorno(std::string_view linha, TZIRoTitulo& titulo);

 protected:
  bool fCorrespondente = false;
};

class TZIRoBancoPineBradesco : public TZIRoBancoPine {
 public:
  explicit TZIRoBancoPineBradesco(TZIRoBanco& owner);

  // Bradesco's: modulo 11 with weights 2 to 7 over wallet and number, "P" for remainder 1.
  std::string CalcularDigitoVerificador(const TZIRoTitulo& titulo) override;
  std::string DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TZIRoTitulo& titulo) override;
  std::string DefineCampoNossoNumeroRemessa(const TZIRoTitulo& titulo) override;
  std::string DefineTipoEmissaoRemessa(const TZIRoTitulo& titulo) const override;
  void LerNossoNumeroRetorno(std::string_view linha, TZIRoTitulo& titulo) override;
};

}  // namespace qv::boleto
