#pragma once
// The small house's stand-ins of the program's readers of numbers and of nlohmann's and Qt's types: only what
// the planted forms call, declared.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace qv::text {
std::optional<double> LeNumero(std::string_view texto);
template <class T> std::optional<T> LeInteiro(std::string_view texto);
template <class T> T InteiroCampo(std::string_view texto, std::string_view campo);
template <class T> T InteiroCampo(double valor, std::string_view campo);
template <class T> std::optional<T> InteiroExato(double valor);
template <class T, class V> T Estreito(V valor, std::string_view campo);
}  // namespace qv::text

namespace qv::data {
std::optional<double> ParseNumero(std::string_view texto);
std::optional<std::int64_t> ParseInteiro(std::string_view texto);
}  // namespace qv::data

namespace nlohmann {
struct json {
  json operator[](const char* chave) const;
  template <class T> T get() const;
  template <class T> T value(const char* chave, T padrao) const;
  template <class T> void get_to(T& destino) const;
};
}  // namespace nlohmann

struct QString {
  double toDouble(bool* ok = nullptr) const;
  long long toLongLong(bool* ok = nullptr) const;
};
