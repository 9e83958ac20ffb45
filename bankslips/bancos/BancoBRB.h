#pragma once
// BRB (070): an ASBACE key of its own composition (agency, account, modality, nosso número), the bank's own
// remittance of a 39-character "DCB001" header and 400-column details, and its 400-column return. The bank has
// no CNAB 240 detail: a CNAB 240 remittance is refused rather than written with empty titles.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TBancoBRB : public TBancoClass {
 public:
  explicit TBancoBRB(TBancoBoleto& owner);

  // The 25 characters: "000", agency, account and digit, modality, six digits of the nosso número, "070" and
  // the two ASBACE digits. A nosso número of more than six significant digits is refused: cut, it would name
  // another title.
  std::string MontarChaveASBACE(const TTitulo& titulo) const;
  // The ASBACE digits of the first 23 characters.
  static std::string CalculaDigitosChaveASBACE(std::string_view ChaveASBACESemDigito);

  TTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  // Characters 14-25 of the key: modality, number, "070" and the digits.
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  // "000-058.123.456-7".
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // Sets the title's instructions 1 and 2 as the bank reads them, and their terms.
  void PreparaDetalhe400(TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // Its return's header says "RETORNO" at 003-009 and carries no bank number.
  bool RetornoDoBanco400(std::string_view header) const override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The write-off date.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;

 private:
  // The terms of instructions 1 and 2 of the title whose detail is being written.
  std::string fPrazo1, fPrazo2;
};

}  // namespace qv::boleto
