#pragma once
// Numbers as text for machines (SQL, XML, JSON, INI, files, protocol fields), one way for the whole tree:
// "." as the separator and no grouping whatever the process's locale, through std::to_chars and
// std::from_chars. Text shown to or typed by a person takes the Brazilian form through the display
// formats and masks instead, and never comes here.

#include <optional>
#include <string>
#include <string_view>

namespace qv::text {

// The general form with at most `digitos` significant digits (printf's "%.15g"): 10 as "10", 12.5 as "12.5",
// 1e-7 as "1e-07".
std::string NumeroGeral(double valor, int digitos = 15);
// Exactly `casas` places (printf's "%.2f"): 1.5 as "1.50"; a negative casas counts as 0.
std::string NumeroFixo(double valor, int casas);
// The shortest text that reads back as the same double: for files the program reads again.
std::string NumeroExato(double valor);
// A number as machines write it: an optional sign, digits with at most one ".", an optional exponent; blanks
// at both ends are dropped. nullopt when anything else stands in the text, when it is empty, or beyond double.
std::optional<double> LeNumero(std::string_view texto);
// As LeNumero, but reads the longest number at the start of the text (after blanks) and says where it ended,
// as strtod does: for texts a number only opens.
std::optional<double> LeNumeroInicio(std::string_view texto, std::size_t* fim = nullptr);

// Puts the C library's numeric conventions back to "C" (Qt sets every category from the environment when its
// application object is made): a conversion that bypassed the helpers above then still reads and writes ".".
// Each process calls it where it starts, after the application object; the rest of the locale (messages,
// character classes, collation) stays the user's.
void FixaLocaleNumerico();

}  // namespace qv::text
