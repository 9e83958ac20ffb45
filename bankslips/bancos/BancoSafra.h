#pragma once
// Banco Safra (422): a nosso-número digit modulo 11 printed apart from the number, a free field of agency,
// account and nosso número, CNAB 240 (P, Q and R for a registration, P alone for an instruction) with lot totals
// per characteristic of the beneficiary, CNAB 400 with count and total in the trailer, both return readers.

#include "bankslips/BancoClass.h"
#include "platform/data/Currency.h"

namespace qv::boleto {

class TRegistroCNAB;

class TBancoSafra : public TBancoClass {
 public:
  explicit TBancoSafra(TBancoBoleto& owner);

  // Modulo 11 of weights 2-9: remainder 0 is "1", remainder 1 "0".
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  TTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  // "01234 / 001234567".
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // The lot's sequence, counts and totals start again; the remittance's number is kept for the trailers.
  void IniciaRemessa240(int NumeroRemessa) override;
  // The agency's first five characters, zero-filled on the right.
  std::string CampoHeader240(int campo) const override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  // Sets the title's first instruction to the protest code the bank reads.
  std::string MovimentoSegmentos240(const TTitulo& titulo) const override;
  // The species checked and the protest's first instruction settled.
  void PreparaSegmentos240(TTitulo& titulo) override;
  // Segments Q and R only on a registration.
  bool SegmentoDoTitulo240(const TSegmento240& segmento, const TTitulo& titulo) const override;
  // The lot's counts and totals by the beneficiary's title characteristic.
  void TituloEscrito240(const TTitulo& titulo, std::string_view letras) override;
  void GerarRegistroTrailler400(std::vector<std::string>& ARemessa) override;
  // The lot's records, and its titles and face values per characteristic (FEBRABAN's four kinds of charge).
  TContagem240 ContagemTrailer240(const std::vector<std::string>& ARemessa) override;
  // The company's code at 27-40 and the agency and account of the first detail must be the beneficiary's
  // unless the return gives the beneficiary.
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // A refusal's reason at 105-107 and the species as the file gives it.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
  // FEBRABAN's segments T and U; the beneficiary of the header, the nosso número from 38.
  void LerHeaderRetorno240(std::string_view header, std::string_view lote) override;
  void LerSegmentoT240(std::string_view linha, TTitulo& titulo) override;

 private:
  // The agency's last five digits zero-filled (12340 in CNAB 240 is the bank's other form: filled on the right).
  std::string Agencia5() const;
  std::string Conta8() const;
  // The title's CNAB 240 species code, raising for a species the bank has none for.
  std::string EspecieSafra240(const TTitulo& titulo) const;
  // The fields of its CNAB 240 segments no column kind says.
  std::string CampoSegmento240(int campo, const TTitulo& titulo);

  int FNumeroRemessa = 0;
  int FQuantidade[4] = {};
  qv::data::Currency FValor[4];
  int QtdTitulosRemessa400 = 0;
  qv::data::Currency TotalRemessa400;
};

}  // namespace qv::boleto
