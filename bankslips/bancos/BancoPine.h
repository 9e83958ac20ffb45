#pragma once
// Banco Pine (643), and its slips registered through Bradesco: nosso-número digit modulo 10 over agency,
// wallet and number, the barcode with its operation, the CNAB 400 detail, message, guarantor and NF-e records,
// and its return reader. Through Bradesco the slip is Bradesco's (237, its digit and free field) while the
// files stay Pine's: only the nosso-número block, the issue letter and the return's numbers differ.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TBancoPine : public TBancoClass {
 public:
  explicit TBancoPine(TBancoBoleto& owner);

  std::string GetLocalPagamento() const override;
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  // Its returns carry Pine's number, also when Bradesco is its correspondent.
  bool RetornoDoBanco400(std::string_view header) const override;
  [[noreturn]] void ArquivoDeOutroBanco() const override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The species, the nosso número, the title's kind, what was received, the credit date and the reasons.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;

  // Columns 63-89 of the detail: the nosso número and its digit when the beneficiary issues, else zeros.
  virtual std::string DefineCampoNossoNumeroRemessa(const TTitulo& titulo);
  // Column 108: "D" when the beneficiary issues, else "1".
  virtual std::string DefineTipoEmissaoRemessa(const TTitulo& titulo) const;
  virtual void LerNossoNumeroRetorno(std::string_view linha, TTitulo& titulo);

 protected:
  bool fCorrespondente = false;
};

class TBancoPineBradesco : public TBancoPine {
 public:
  explicit TBancoPineBradesco(TBancoBoleto& owner);

  // Bradesco's: modulo 11 with weights 2 to 7 over wallet and number, "P" for remainder 1.
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  std::string DefineCampoNossoNumeroRemessa(const TTitulo& titulo) override;
  std::string DefineTipoEmissaoRemessa(const TTitulo& titulo) const override;
  void LerNossoNumeroRetorno(std::string_view linha, TTitulo& titulo) override;
};

}  // namespace qv::boleto
