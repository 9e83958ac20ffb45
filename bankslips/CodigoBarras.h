#pragma once
// The FEBRABAN rules every bank shares for the slip's numbers, on plain values: the due-date factor, the
// 44-digit barcode and its check digit, and the 47-digit digitable line, both ways. A barcode or a line that a
// bank could not pay (a value past the field, a free field of another length) is refused here, never printed.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engines/core/DFeException.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::boleto {

// The engine's errors.
class EBoletoException : public dfe::EException {
 public:
  using dfe::EException::EException;
};

// Four digits: "0000" without a due date or on and before 7 October 1997, then 1000 from 3 July 2000 on,
// starting again at 1000 every 9000 days.
std::string CalcularFatorVencimento(qv::data::Date vencimento);
// The check digit of the 43 characters a barcode is made of: modulo 11, remainders 0 and 1 print "1".
std::string CalcularDigitoCodigoBarras(std::string_view codigo43);
// The 44 digits of a slip: bank, currency 9, check digit, factor, value in cents (half to even), free field.
// `titulo` names the title in the error of a value past 99,999,999.99 or a free field that is not 25 digits.
std::string MontarCodigoBarras(int banco, qv::data::Date vencimento, qv::data::Currency valor,
                               std::string_view campoLivre, std::string_view titulo = {});
// The line as printed: "BBBMF.FFFFD FFFFF.FFFFFD FFFFF.FFFFFD D FFFFVVVVVVVVVV" (54 characters, 47 digits).
// `banco` and `titulo` name the slip in the error of a barcode that is not 44 digits.
std::string MontarLinhaDigitavel(std::string_view codigoBarras, std::string_view titulo = {},
                                 std::string_view banco = {});
// The 47 digits of the line, without its blanks and points.
std::string ConverterCodigoBarrasITF25ParaLinhaDigitavel(std::string_view codigoBarras);
// The barcode a line stands for (printed or digits only); each field's check digit is verified.
std::string LinhaDigitavelParaCodigoBarras(std::string_view linha);

}  // namespace qv::boleto
