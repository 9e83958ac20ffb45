#pragma once
// Small field rules the engine's classes share: zero-filling, and the number a typed code stands for.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::data {
class Currency;
}

namespace qv::boleto {

// `texto` with zeros on the left up to `largura` characters; a longer text stays whole.
std::string ZerosAEsquerda(std::string_view texto, int largura);
// `texto` zero-filled on the left to `largura`, as the banks' fixed fields take codes and numbers; a longer
// text loses its zeros on the left, and one still longer is refused naming `campo`: a part of an agreement, an
// account or a nosso número is another one, and the slip or the record would name another title (`titulo`, in
// the error, when given).
std::string ZerosNoCampo(std::string_view texto, int largura, std::string_view campo, std::string_view titulo = {});
// The last `n` characters of a text, the whole text when it is shorter.
std::string Ultimos(std::string_view texto, std::size_t n);
// The first character of a text, "0" for an empty one: a check digit the layouts never leave blank.
std::string PrimeiroOuZero(std::string_view texto);
// The amount when above zero, else zero: what the records write for an unset discount or fine.
qv::data::Currency ValorOuZero(qv::data::Currency valor);

// The shortest decimal form with the decimal comma ("1,5", "12"): how the engine's texts and INI write rates
// and amounts.
std::string DecimalVirgula(double valor);
std::string DecimalVirgula(qv::data::Currency valor);

// The number of a trimmed text of digits only ("  0042 " is 42); nothing for anything else or past 18 digits.
std::optional<std::uint64_t> NumeroDoTexto(std::string_view texto);
// That number, 0 for anything else.
std::int64_t NumeroOuZero(std::string_view texto);

}  // namespace qv::boleto
