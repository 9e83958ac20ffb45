#pragma once
// Banco Fibra (224), in CNAB 400: modulo-10 nosso-número digit over agency, wallet and number, each wallet
// under its slip number and its one-character remittance code (110 and D, 121 and 6), the barcode with the
// operation, the detail with its NF-e and guarantor records, and its return reader.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

struct TDadosNFeBoleto;

namespace fibra {
// One invoice's 80 columns of an NF-e record: number, value, issue date and key; the empty slot without one.
std::string BlocoNFe(const TDadosNFeBoleto* nota);
// The title's NF-e records (type 4) of those slots, three invoices to a record, numbered from `sequencia` + 1,
// their errors naming the title `id`; Industrial do Brasil and ABC Brasil write them alike.
std::vector<std::string> RegistrosNFe(const TTitulo& titulo, std::string_view id, std::int64_t sequencia);
}  // namespace fibra

class TBancoFibra : public TBancoClass {
 public:
  explicit TBancoFibra(TBancoBoleto& owner);

  std::string GetLocalPagamento() const override;
  std::string ConverterDigitoModuloFinal() const override;
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  std::string DefineEspecieDoc(const TTitulo& titulo) const override;
  int DefinePosicaoNossoNumeroRetorno() const override;
  void EhObrigatorioAgenciaDV() const override;
  void EhObrigatorioContaDV() const override;
  // Modulo 10 over agency, slip wallet and number: the digit every Fibra field carries.
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // The invoices' records, then the guarantor's record (type 5) when there is a guarantor.
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  // The agreement at 27-46 must be the beneficiary's code unless the return gives the beneficiary.
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The species, the refusal's text at 241-380, and the beneficiary's agency and account when read from the file.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;

  std::string DefineTipoMulta(const TTitulo& titulo) const;
  static std::string DefineCarteiraBoleto(const TTitulo& titulo);
  static std::string DefineCarteiraRemessa(const TTitulo& titulo);
};

}  // namespace qv::boleto
