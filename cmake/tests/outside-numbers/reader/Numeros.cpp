// The small house of the number check's own test: 24 forms of an outside number that becomes an integer through a
// double or is cut to a narrower one, each of which the check names; the house's checked forms after them pass.
#include "platform/text/Inteiro.h"

using nlohmann::json;

void UsaInteiro(int n);
struct Registro {
  double valor = 0;
  std::int64_t cidade = 0;
};

int Formas(const std::string& s, const char* t, const json& j, const QString& q, Registro& r) {
  int n = static_cast<int>(qv::text::LeNumero(s).value_or(0));           // 1 a cast of a parsed double
  n = (long)atof(t);                                                     // 2 C's cast
  n = int(std::stod(s));                                                 // 3 a functional cast
  int a = std::stod(s);                                                  // 4 an initialisation
  a = j["x"].get<double>();                                              // 5 an assignment
  UsaInteiro(qv::text::LeNumero(s).value());                             // 7 an argument
  double d = std::stod(s);
  n = static_cast<int>(d);                                               // 8 a cast through a variable
  auto o = qv::data::ParseNumero(s);
  n = static_cast<int>(*o);                                              // 9 through an optional held
  long long l = std::llround(std::stod(s));                              // 10 rounding a double
  n = static_cast<int>(std::floor(qv::data::ParseNumero(s).value()));    // 11 a floor, then the cast
  r.valor = qv::data::ParseNumero(s).value_or(0);
  const double e = strtod(t, nullptr);
  l = std::int64_t(e);                                                   // 13 a functional cast of a typedef
  l = static_cast<long long>(q.toDouble());                              // 14 Qt's double
  n = std::lround(j.value("taxa", 0.0));                                 // 15 rounding a JSON double
  unsigned u = static_cast<unsigned>(j["id"].get<double>());             // 16 a JSON double cast
  n = j["id"].get<int>();                                                // 17 a JSON integer cut
  n = j.value("id", 0);                                                  // 18 a JSON integer by its default
  j["id"].get_to(a);                                                     // 19 a JSON integer into an int
  n = static_cast<int>(qv::text::LeInteiro<long long>(s).value());       // 20 a wide integer narrowed
  r.cidade = qv::text::InteiroCampo<std::int64_t>(s, "cMun");
  int x = qv::text::InteiroCampo<std::int64_t>(s, "x");                  // 22 an initialisation narrowing
  int c = qv::data::ParseInteiro(s).value_or(0);                         // 23 an optional's value narrowing
  n += std::stod(s);                                                     // 24 a compound assignment
  return n + a + x + c + (l > 0) + (u > 0);
}

int Devolve(const std::string& s) { return qv::data::ParseNumero(s).value_or(0); }  // 6 a return

int Depois(const Registro& r) {
  const int v = static_cast<int>(r.valor);                               // 12 a member set elsewhere
  return v + static_cast<int>(r.cidade);                                 // 21 a wide member set elsewhere
}

// The house's forms: each number read whole or checked into its field, doubles kept as doubles, and casts of
// the program's own values.
int Casa(const std::string& s, const json& j, const Registro& r, double largura, std::int64_t chave) {
  int n = qv::text::InteiroCampo<int>(qv::text::LeNumero(s).value_or(0), "n");
  n += qv::text::InteiroExato<int>(qv::text::LeNumero(s).value_or(0)).value_or(0);
  n += qv::text::Estreito<int>(r.cidade, "cMun");
  n += qv::text::Estreito<int>(qv::text::LeInteiro<long long>(s).value_or(0), "x");
  n += qv::text::InteiroCampo<int>(s, "y");
  const double preco = qv::data::ParseNumero(s).value_or(0) * 2;
  const std::int64_t grande = qv::text::InteiroCampo<std::int64_t>(s, "z");
  n += static_cast<int>(largura * 0.5);
  n += static_cast<int>(chave % 7);
  const char* texto = "static_cast<int>(std::stod(s))";  // a text is no code
  return n + static_cast<int>(preco > 1) + static_cast<int>(grande > 0) + (texto != nullptr);
}
