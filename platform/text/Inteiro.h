#pragma once
// Whole numbers read from outside bytes (files, answers of services) into the type that holds them, never
// past its range: a value the type cannot hold is no value, never a wrapped or undefined one. The one home of
// these conversions: a reader that takes digits, a signed whole number, a double or a JSON number into an
// integer comes here, and so does the arithmetic on such values (time limits, counts, cents), which is
// checked for overflow. The *Campo forms refuse with ENumeroCampo, a Portuguese text naming the field: the
// readers' own error (a std::runtime_error), never the standard library's out_of_range or invalid_argument.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

namespace qv::text {

// A run of decimal digits alone, at least one, with no sign or blank ("007" is 7), that fits in T.
template <class T>
std::optional<T> LeDigitos(std::string_view texto) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  if (texto.empty() || texto.front() < '0' || texto.front() > '9') return std::nullopt;
  T valor{};
  const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  if (r.ec != std::errc() || r.ptr != texto.data() + texto.size()) return std::nullopt;
  return valor;
}

// A run of hexadecimal digits alone (0-9, a-f, A-F), at least one, with no sign, "0x" or blank, that fits in T:
// a character code of an escape, a position written in hexadecimal halves.
template <class T>
std::optional<T> LeHexadecimal(std::string_view texto) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  const auto hexa = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
  if (texto.empty() || !hexa(texto.front())) return std::nullopt;
  T valor{};
  const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), valor, 16);
  if (r.ec != std::errc() || r.ptr != texto.data() + texto.size()) return std::nullopt;
  return valor;
}

// A double that is a whole number within T's range (1e19 is none for a 64-bit signed type, 2.5 none for any).
template <class T>
std::optional<T> InteiroExato(double valor) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  if (!std::isfinite(valor) || valor != std::trunc(valor)) return std::nullopt;
  // T's bounds as doubles, both exact: the lowest is 0 or minus a power of two, the highest plus one a power of two.
  const double menor = static_cast<double>(std::numeric_limits<T>::lowest());
  const double teto = std::ldexp(1.0, std::numeric_limits<T>::digits);
  if (valor < menor || valor >= teto) return std::nullopt;
  return static_cast<T>(valor);
}

// A JSON number (nlohmann's value, whichever of its kinds) that is a whole number within T's range, as
// InteiroExato; 1e2 is 100, 1.5, 1e19 into a 64-bit signed type, a string or null are no value.
template <class T, class Json>
std::optional<T> InteiroJson(const Json& v) {
  if (v.is_number_unsigned()) {
    const auto n = v.template get<unsigned long long>();
    if (!std::in_range<T>(n)) return std::nullopt;
    return static_cast<T>(n);
  }
  if (v.is_number_integer()) {
    const auto n = v.template get<long long>();
    if (!std::in_range<T>(n)) return std::nullopt;
    return static_cast<T>(n);
  }
  if (v.is_number_float()) return InteiroExato<T>(v.template get<double>());
  return std::nullopt;
}

// A whole number as machines write it: blanks at both ends, an optional sign ("+" or "-"), at least one digit
// and nothing else, that fits in T ("-1" is no value for an unsigned T). In place of std::stoi and strtol,
// which take trailing garbage and raise or wrap past the range.
template <class T>
std::optional<T> LeInteiro(std::string_view texto) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!texto.empty() && branco(texto.front())) texto.remove_prefix(1);
  while (!texto.empty() && branco(texto.back())) texto.remove_suffix(1);
  bool negativo = false;
  if (!texto.empty() && (texto.front() == '+' || texto.front() == '-')) {
    negativo = texto.front() == '-';
    texto.remove_prefix(1);
  }
  if (texto.empty() || texto.front() < '0' || texto.front() > '9') return std::nullopt;
  // The magnitude read unsigned, then signed into T: "-0" and the lowest value both read.
  unsigned long long magnitude = 0;
  const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), magnitude);
  if (r.ec != std::errc() || r.ptr != texto.data() + texto.size()) return std::nullopt;
  if (!negativo) {
    if (!std::in_range<T>(magnitude)) return std::nullopt;
    return static_cast<T>(magnitude);
  }
  if (magnitude == 0) return T{0};
  if constexpr (std::is_unsigned_v<T>) {
    return std::nullopt;
  } else {
    using Largo = long long;
    constexpr auto limite = static_cast<unsigned long long>(std::numeric_limits<Largo>::max()) + 1;
    if (magnitude > limite) return std::nullopt;
    const Largo valor = magnitude == limite ? std::numeric_limits<Largo>::lowest() : -static_cast<Largo>(magnitude);
    if (!std::in_range<T>(valor)) return std::nullopt;
    return static_cast<T>(valor);
  }
}

// The run of digits that opens the text, as LeDigitos ("404 Not Found" is 404): for a number a message
// only starts with.
template <class T>
std::optional<T> LeDigitosInicio(std::string_view texto) {
  std::size_t n = 0;
  while (n < texto.size() && texto[n] >= '0' && texto[n] <= '9') ++n;
  return LeDigitos<T>(texto.substr(0, n));
}

// a + b and a * b when the result fits in T, no value when it overflows: the checked arithmetic of outside
// values (a token's seconds into milliseconds, a count times a size, cents).
template <class T>
std::optional<T> SomaExata(T a, T b) {
  T r{};
  if (__builtin_add_overflow(a, b, &r)) return std::nullopt;
  return r;
}
template <class T>
std::optional<T> ProdutoExato(T a, T b) {
  T r{};
  if (__builtin_mul_overflow(a, b, &r)) return std::nullopt;
  return r;
}

// The refusal of a field's value that is no whole number or lies outside what the field holds, as the user
// reads it: "O campo expires_in tem o valor 9223372036854776, que não é um número inteiro entre 0 e 100."
class ENumeroCampo : public std::runtime_error {
 public:
  ENumeroCampo(std::string_view campo, std::string_view valor, std::string_view menor, std::string_view maior)
      : std::runtime_error(Texto(campo, valor, menor, maior)), campo_(campo) {}
  const std::string& Campo() const { return campo_; }

 private:
  static std::string Texto(std::string_view campo, std::string_view valor, std::string_view menor,
                           std::string_view maior) {
    // A value of a megabyte would fill the message; its start says enough.
    constexpr std::size_t kMostrado = 40;
    std::string v(valor.substr(0, kMostrado));
    if (valor.size() > kMostrado) v += "...";
    return "O campo " + std::string(campo) + " tem o valor \"" + v + "\", que não é um número inteiro entre " +
           std::string(menor) + " e " + std::string(maior) + ".";
  }
  std::string campo_;
};

template <class T>
[[noreturn]] void RecusaCampo(std::string_view campo, std::string_view valor) {
  throw ENumeroCampo(campo, valor, std::to_string(std::numeric_limits<T>::lowest()),
                     std::to_string(std::numeric_limits<T>::max()));
}

// LeInteiro, InteiroExato, InteiroJson, SomaExata and ProdutoExato that refuse with ENumeroCampo naming the field.
template <class T>
T InteiroCampo(std::string_view texto, std::string_view campo) {
  if (const auto v = LeInteiro<T>(texto)) return *v;
  RecusaCampo<T>(campo, texto);
}
// A field narrower than its type (a CEP is eight digits, not any int): the text read whole and within
// [menor, maior], or refused naming the field and its range.
template <class T>
T InteiroCampo(std::string_view texto, std::string_view campo, T menor, T maior) {
  if (const auto v = LeInteiro<T>(texto); v && *v >= menor && *v <= maior) return *v;
  throw ENumeroCampo(campo, texto, std::to_string(menor), std::to_string(maior));
}
template <class T>
T InteiroCampo(double valor, std::string_view campo) {
  if (const auto v = InteiroExato<T>(valor)) return *v;
  char texto[32];
  const auto r = std::to_chars(texto, texto + sizeof texto, valor);
  RecusaCampo<T>(campo, std::string_view(texto, static_cast<std::size_t>(r.ptr - texto)));
}
template <class T, class Json>
T InteiroCampoJson(const Json& v, std::string_view campo) {
  if (const auto n = InteiroJson<T>(v)) return *n;
  RecusaCampo<T>(campo, v.dump());
}
// A member of a JSON object as the type of its default: a whole number read whole within that type or refused
// naming the member (nlohmann's value() cuts 4294967297 to 1 in an int, and 1.9 to 1); anything else as
// nlohmann reads it. An absent or null member is the default.
template <class Json, class T>
T ValorJson(const Json& j, std::string_view chave, const T& padrao) {
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    const auto it = j.find(std::string(chave));
    if (it == j.end() || it->is_null()) return padrao;
    return InteiroCampoJson<T>(*it, chave);
  } else {
    return j.value(std::string(chave), padrao);
  }
}

template <class T>
T SomaCampo(T a, T b, std::string_view campo) {
  if (const auto r = SomaExata(a, b)) return *r;
  RecusaCampo<T>(campo, std::to_string(a) + " + " + std::to_string(b));
}
template <class T>
T ProdutoCampo(T a, T b, std::string_view campo) {
  if (const auto r = ProdutoExato(a, b)) return *r;
  RecusaCampo<T>(campo, std::to_string(a) + " × " + std::to_string(b));
}

// A field that may hold a number or a word (an address's "12" or "S/N", a registration or "ISENTO"): digits
// alone read whole into T, or are refused naming the field past its range; a number written another way
// ("1e+20", "1.000", "-5") is refused too, never read through a double; anything else (a word, "12A") is no
// number, and so is a text of blanks.
template <class T>
std::optional<T> InteiroOuPalavra(std::string_view texto, std::string_view campo) {
  auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!texto.empty() && branco(texto.front())) texto.remove_prefix(1);
  while (!texto.empty() && branco(texto.back())) texto.remove_suffix(1);
  bool digito = false, numerico = true;
  for (char c : texto) {
    digito = digito || (c >= '0' && c <= '9');
    numerico = numerico && ((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '+' || c == '-' || c == 'e' ||
                            c == 'E');
  }
  if (!digito || !numerico) return std::nullopt;
  if (const auto v = LeDigitos<T>(texto)) return *v;
  RecusaCampo<T>(campo, texto);
}

// The product of two 64-bit values held exactly (cents times an index in hundred-millionths), which GCC and
// Clang give as an extension of the language.
__extension__ typedef __int128 Inteiro128;

// A whole number the program holds wider (a record's or a dataset's value: a key, a code, a count) narrowed to
// T, which a CFOP, a day or an index fits: a value past T's range is refused naming the field, never cut to
// another one (a key the database drew is past 2^31: cut into an int it would name another row). A double
// goes toward zero first, as a cast takes it.
template <class T, class V>
T Estreito(V valor, std::string_view campo) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  if constexpr (std::is_floating_point_v<V>) {
    const double inteiro = std::trunc(static_cast<double>(valor));
    if (const auto v = InteiroExato<T>(inteiro)) return *v;
    return InteiroCampo<T>(static_cast<double>(valor), campo);
  } else if constexpr (std::is_integral_v<V>) {
    if (std::in_range<T>(valor)) return static_cast<T>(valor);
    RecusaCampo<T>(campo, std::to_string(valor));
  } else if constexpr (std::is_same_v<V, Inteiro128>) {
    if (valor >= static_cast<Inteiro128>(std::numeric_limits<T>::lowest()) &&
        valor <= static_cast<Inteiro128>(std::numeric_limits<T>::max()))
      return static_cast<T>(valor);
    std::string digitos;
    for (Inteiro128 r = valor < 0 ? -valor : valor; r > 0; r /= 10)
      digitos.insert(digitos.begin(), static_cast<char>('0' + static_cast<int>(r % 10)));
    RecusaCampo<T>(campo, (valor < 0 ? "-" : "") + digitos);
  } else {
    return Estreito<T>(static_cast<std::int64_t>(valor), campo);
  }
}

}  // namespace qv::text
