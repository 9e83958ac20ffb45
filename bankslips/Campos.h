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
// The shortest decimal form with the decimal comma ("1,5", "12"): how the engine's texts and INI write rates
// and amounts.
std::string DecimalVirgula(double valor);
std::string DecimalVirgula(qv::data::Currency valor);

// The number of a trimmed text of digits only ("  0042 " is 42); nothing for anything else or past 18 digits.
std::optional<std::uint64_t> NumeroDoTexto(std::string_view texto);

}  // namespace qv::boleto
