#pragma once
// The check digits of the numbers that identify people, companies and fiscal documents: CPF, CNPJ
// (numeric, and the alphanumeric form issued since July 2026), the state registration and the
// 44-character access key.
// Every check answers true or false on any input and never raises.
//
// The alphanumeric CNPJ has 12 characters of [0-9A-Z] and two numeric check digits; each character
// is worth its ASCII code minus 48 ('0'-'9' are 0-9, 'A'-'Z' are 17-42) under the modulo-11 weights
// of the numeric CNPJ, so numeric CNPJs keep their digits. The access key carries the issuer's CNPJ
// as text in its characters 7 to 18 and takes its check digit under the same values. Lower case is
// no CNPJ: what the user types is upper-cased by the masks; what a file or a peer sends is refused.

#include <string>
#include <string_view>

namespace qv::text {

// A character that may stand in the first 12 positions of a CNPJ.
bool CaractereCNPJ(char c);
// Modulo 11 over `caracteres` (each worth its ASCII code minus 48), weights 2..pesoMaximo from the
// right, repeated; 11 - remainder, or 0 when the remainder is 0 or 1.
int DigitoModulo11(std::string_view caracteres, int pesoMaximo = 9);

// Blanks at the ends and the mask's ". - /" and spaces inside are ignored; anything else fails.
bool ValidarCPF(std::string_view texto);
bool ValidarCNPJ(std::string_view texto);
// The characters of a typed or stored CPF/CNPJ without its mask: letters and digits, nothing else.
std::string SemMascaraDocumento(std::string_view texto);

// A CNPJ as people read it and the registers keep it, "12.ABC.345/01DE-35": the characters of
// `texto` without its mask, letters upper-cased, zeros on the left up to 14; empty for no characters.
std::string FormatarCNPJ(std::string_view texto);
// A CPF as people read it, "999.999.999-99": its digits, zeros on the left up to 11; empty for no digits.
std::string FormatarCPF(std::string_view texto);
// The edit mask of a typed CNPJ (the old mask syntax the field editors translate): a letter or a
// digit in each of the first 12 places, upper-cased as typed, two digits, separators stored.
inline constexpr const char* kMascaraEdicaoCNPJ = ">AA\\.AAA\\.AAA\\/AAAA\\-99;1";

// One of the 27 states' abbreviations (upper case).
bool UfBrasileira(std::string_view uf);
// The state registration under the rule of its state (digits with their usual punctuation; "ISENTO"
// is accepted for any state).
bool ValidarIE(std::string_view IE, std::string_view UF);

// The characters of an access key in a text: an identifier's prefix ("NFe", "CTe", ...) is skipped,
// separators dropped; letters after it stay, so a key that holds lower case does not pass.
std::string CaracteresChave(std::string_view texto);
// Whether 43 or 44 characters have the form of a key: digits, with [0-9A-Z] allowed in the issuer's
// CNPJ base (characters 7 to 18).
bool FormaDeChave(std::string_view chave);
// The check digit of the first 43 characters of a key; false when they do not have its form.
bool DigitoChave(std::string_view chave43, int& digito);
// 44 characters of the form of a key whose last one is its check digit (an all-zero key fails).
bool ChaveConfere(std::string_view chave44);

}  // namespace qv::text
