#pragma once
// What a field of a file's layout takes, and a value fitted to it: one conferral and one filling for every
// layout the program writes, the tax files' (platform/text/Leiaute.h, from the guides' static tables) and the
// banks' remittances (bankslips/Registro.h, from the columns recorded as each record is written), each side
// keeping its own description of its fields around this rule and its own words for a refusal.
//
// A field is a number (digits; in a delimited file with a decimal comma) or a text (in a fixed-width line of
// printable ASCII), of a size (the most characters, or exactly so many), required or not, of a domain or of
// any value. A fixed-width field is filled to its width: a number's zeros on the left, a text's blanks on its
// right (or, where a layout aligns a text to the right, blanks or zeros on its left). A descriptive text (a
// name, an address, a complement, a district, a city, a contact, a description, a free observation), which
// the layouts' manuals let be abbreviated, keeps its first characters when it is longer than its field, cut
// between two characters of its UTF-8; every other value that does not fit is refused by its writer, naming
// the field: a part of a code, a number, a key, a date or an amount is another one.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qv::text {

enum class TipoCampo : std::uint8_t { Numerico, Texto };

// A delimited line ("|"-separated, each field as it is) or a fixed-width one (each field filled to its width).
enum class FormaLinha : std::uint8_t { Delimitada, Posicional };

// How a fixed-width field fills the columns its value leaves: by its kind (a number's zeros on the left, a
// text's blanks on the right), or a text aligned to the right, with blanks or zeros on its left.
enum class Enchimento : std::uint8_t { DoTipo, BrancosAEsquerda, ZerosAEsquerda };

struct RegraCampo {
  TipoCampo tipo = TipoCampo::Texto;
  int tamanho = 0;    // the most characters (0: no limit); a fixed-width field's width
  int decimais = 0;   // a delimited number's most places after its comma
  bool obrigatorio = false;
  bool exato = false;  // a delimited field of exactly `tamanho` characters
  bool abreviavel = false;
  Enchimento enchimento = Enchimento::DoTipo;
  std::span<const std::string_view> dominio;  // the values the field admits; any when empty
};

// Why a value does not fit its field.
enum class Encaixe : std::uint8_t {
  Cabe,
  Vazio,          // empty, and the field is required
  Largo,          // more characters than the field takes
  ForaDoTamanho,  // not the exact count of characters the field takes
  NaoNumerico,    // a number's field: in a fixed-width line digits alone, in a delimited one a decimal-comma number
  ForaDoAscii,    // a fixed-width text with a character outside printable ASCII
  ForaDoDominio,
};

// The characters of a UTF-8 text (a byte that continues a character counts for none).
std::size_t Caracteres(std::string_view texto);
// The first `n` characters of a UTF-8 text, never the part of one.
std::string_view PrimeirosCaracteres(std::string_view texto, std::size_t n);

// The value as the field takes it: a descriptive text longer than its field by its first characters (without
// the blanks the cut leaves at its end); in a fixed-width line, a number (or a text filled with zeros on the
// left) of digits alone without the zeros on its left that pass the width, as they are its filling; any other
// value as it is, for Confere to judge.
std::string_view Ajustado(const RegraCampo& regra, std::string_view valor, FormaLinha forma);

// Whether the value, as it is written, fits the field, and if not why; an empty value fits a field that is
// not required. Lean: no text is made.
Encaixe Confere(const RegraCampo& regra, std::string_view valor, FormaLinha forma);

// Appends the value filled to the field's width; std::logic_error for one wider than it (Confere first).
void Preenche(std::string& linha, const RegraCampo& regra, std::string_view valor);
// A fixed-width field's columns without the blanks that fill a text (a number's zeros are its digits).
std::string_view SemEnchimento(const RegraCampo& regra, std::string_view colunas);

}  // namespace qv::text
