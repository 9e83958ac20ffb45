#pragma once
// HSBC (399): two wallets, "CSB" (registered: an agreement-built nosso número of 11 digits) and "CNR" (without
// registration: 13 digits and three check characters over the due date and the beneficiary code, with the due
// date in Julian form in the barcode). CNAB 400 remittances of "CSB" titles, CNAB 400 and 240 returns; reasons
// are the shared CNAB 400 table.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TBancoHSBC : public TBancoClass {
 public:
  explicit TBancoHSBC(TBancoBoleto& owner);

  // Day of the year in three digits and the year's last digit ("0614" for 1 March 2024); "0000" without a date.
  static std::string CalcularDataJuliana(qv::data::Date data);

  // The three check characters of a "CNR" nosso número: D1, "4", D2.
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  // 5 for "CSB" (and "1"), 13 for any other wallet; the wallet must come first.
  int CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero = {},
                                   std::string_view convenio = {}) override;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;
  // Refuses a wallet other than "CSB", "CNR", "1" and "2".
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  // A title of a wallet without registration is refused: the bank registers "CSB" titles only.
  void PreparaDetalhe400(TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // The beneficiary of the header and the first detail; the layout, CNR or not, by the header.
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // An occurrence or a reason that is no number stops the reading at its line.
  void ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const override;
  // The layout's seu número, nosso número and credit date, and the reasons.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
  void LerHeaderRetorno240(std::string_view header, std::string_view lote) override;
  void LerSegmentoT240(std::string_view linha, TTitulo& titulo) override;

 private:
  // Whether the return being read is of the CNR layout.
  bool fCnr = false;
  static bool CarteiraCSB(std::string_view carteira);
};

}  // namespace qv::boleto
