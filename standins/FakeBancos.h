#pragma once
// What the banks' slip stand-ins share: the barcode and digitable line of a registered title (FEBRABAN's
// rules: due-date factor with its 2025 reset, modulo-11 digit of the barcode, modulo-10 digits of the
// line's fields) and the dynamic Pix payload of a hybrid slip, worked out with no engine code.

#include <string>

namespace qvfakes::bancos {

// The 44 digits: bank (3), currency 9, the digit, the factor of `vencimentoIso` ("YYYY-MM-DD"), ten digits of
// cents and the bank's 25-digit free field.
std::string codigoBarras(const std::string& banco, const std::string& vencimentoIso, long long centavos,
                         const std::string& campoLivre);
std::string linhaDigitavel(const std::string& codigoBarras);
// Modulo 10 with weights 2 and 1 from the right, products' digits summed.
int modulo10(const std::string& digitos);
// Modulo 11 with weights 2 to 9 from the right; 10 and 11 give 0.
int modulo11(const std::string& digitos);
// A dynamic Pix payload (EMV, CRC-16/CCITT-FALSE) whose location is `url`.
std::string brCode(const std::string& url, long long centavos);
// "150.50", "150.5" or "150" as cents; -1 when it is no amount.
long long centavos(const std::string& valor);
// The local time now in a strftime format ("%Y-%m-%dT%H:%M:%S").
std::string agora(const char* formato);

}  // namespace qvfakes::bancos
