#pragma once
// What the classic layout readers share: the completion of municipality codes, the nested street element,
// the municipality name, and the date forms the municipal systems write (the program's date settings are
// Brazil's: day/month/year and 24-hour time).

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/NFSe.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace nfse::classic::leitura {

// A text conversion whose flag the readers do not look at: an unknown code reads as the list's first value.
template <class F>
auto Converte(F f, std::string_view texto) {
  bool ok = false;
  return f(ok, texto);
}

// The value a code list pairs with the text, codes compared trimmed and without regard to case; a text the
// list lacks, the empty one included, gives the list's first value.
std::string CodigoComparavel(std::string_view texto);
template <class E>
E DaLista(std::string_view texto, std::initializer_list<std::pair<const char*, E>> lista) {
  const std::string t = CodigoComparavel(texto);
  for (const auto& [codigo, valor] : lista)
    if (CodigoComparavel(codigo) == t) return valor;
  return lista.begin()->second;
}

// The whole number of a text, 0 when it is none.
int InteiroOuZero(std::string_view texto);
// Rule A: a code shorter than 7 characters becomes its first two characters and the number in its
// characters 3 to 7 written with five digits ("43123" → "4300123", "" → "00000").
std::string CompletarMunicipio(std::string_view codigo);
// Rule A only for a code above "0" in text order (so "" and "0" stay).
std::string CompletarMunicipioSePositivo(std::string_view codigo);
// Rule B: an address read from its parent group holds the inner "<Endereco>" tag and then the street.
std::string EnderecoAninhado(std::string_view valor);
// Rule C: the address's name of municipality and state from its code.
void NomearMunicipio(TEndereco& endereco);
// Rule D: the taker's state falls back to the provider's.
void UfDoTomador(TNFSe& nfse);
// A service item's code from its digits: below 100 the sub-item 01 is added; then the first two of four
// digits, "." and the next two ("0701" and "7" -> "07.01", "140101" -> "14.01", nothing -> "00.01").
std::string CodigoDoItem(std::string_view codigo);
// The digits of the RPS number followed by its series.
std::string IdDoRps(const TIdentificacaoRps& rps);
// Value − discounts − federal withholdings − other withholdings − withheld ISS, when the note gives none;
// and value − deductions − unconditional discount for a missing base.
void DerivarLiquidoEBase(TValores& v);

// An amount the system's number format writes: digits with "," before the decimals, an optional sign;
// no thousands separator. Raises dfe::EConversao for any other text, the empty one included.
double NumeroDoSistema(std::string_view texto);

// The net value as the flat municipal notes leave it to be worked out: the service value less the five
// federal withholdings, the deductions, both discounts and the withheld ISS, as the note holds them.
void LiquidoSemRetencoes(TValores& v);

// A date in a day/month/year order the format names ("DD/MM/YYYY hh:nn:ss", "MM/DD/YYYY hh:nn:ss",
// "DD/MM/YYYY"): "/", "-" and "." separate the date, ":" the time; "" and "0" give 0. Raises
// dfe::EConversao for a text that does not fit.
dfe::TDateTime DataComFormato(std::string_view texto, std::string_view formato);
// The system's short date (with an optional time).
dfe::TDateTime DataDoSistema(std::string_view texto);
// The system's texts of a date, of a date and time (time left out at midnight), and "mmmm/yyyy".
std::string TextoData(dfe::TDateTime d);
std::string TextoDataHora(dfe::TDateTime d);
std::string TextoMesAno(dfe::TDateTime d);

}  // namespace nfse::classic::leitura
