#pragma once
// BRB (070): an ASBACE key of its own composition (agency, account, modality, nosso número), the bank's own
// remittance of a 39-character "DCB001" header and 400-column details, and its 400-column return. The bank has
// no CNAB 240 detail: a CNAB 240 remittance is refused rather than written with empty titles.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TZIRoBancoBRB : public TZIRoBancoClass {
 public:
  explicit TZIRoBancoBRB(TZIRoBanco& owner);

  // The 25 characters: "000", agency, account and digit, modality, six digits of the nosso número, "070" and
  // the two ASBACE digits. A nosso número of more than six significant digits is refused: cut, it would name
  // another title.
  std::string MontarChaveASBACE(const TZIRoTitulo& titulo) const;
  // The ASBACE digits of the first 23 characters.
  static std::string CalculaDigitosChaveASBACE(std::string_view ChaveASBACESemDigito);

  TZIRoTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
  std::string DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) override;
  // Characters 14-25 of the key: modality, number, "070" and the digits.
  std::string MontarCampoNossoNumero(const TZIRoTitulo& titulo) override;
  // "000-058.123.456-7".
  std::string MontarCampoCodigoCedente(const TZIRoTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // Sets the title's instructions 1 and 2 as the bank reads them.
  void GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) override;
  // Its return's header says "RETORNO" at 003-009 and carries no bank number.
  bool RetornoDoBanco400(std::string_view header) const override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The write-off date.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TZIRoTitulo& titulo) override;
};

}  // namespace qv::boleto
