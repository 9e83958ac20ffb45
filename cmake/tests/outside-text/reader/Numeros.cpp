#include <cstdint>
#include <string>

// A parsed number cast into an integer type is cut, or undefined past the type: each cast below is named,
// however it is written; a cast of a number already whole, or a static_cast<double>, passes.
int Numero(const std::string& nCT) { return static_cast<int>(qv::text::LeNumero(nCT).value_or(0)); }
std::int64_t Suframa(const std::string& isuf) {
  return static_cast<std::int64_t>(
      qv::data::ParseNumero(isuf).value_or(0));
}
long Cep(const char* t) { return (long)atof(t); }
unsigned Id(const Json& j) { return static_cast<unsigned>(j["id"].get<double>()); }
int Inteiro(long long n) { return static_cast<int>(n); }
double Taxa(const std::string& t) { return static_cast<double>(qv::text::LeNumero(t).value_or(0)); }
