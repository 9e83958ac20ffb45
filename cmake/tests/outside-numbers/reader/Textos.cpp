// The small house's planted forms of an outside decimal read past its end and of an enumeration whose text
// was not one of its values: each the check names; the house's forms after them pass.
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

enum class Ambiente { producao, homologacao };
Ambiente StrToAmbiente(bool& ok, const std::string& texto);
// The one reader of outside documents' groups.
namespace dfe {
class DfeGroup {
 public:
  std::string s(const char* nome) const;
};
}  // namespace dfe
std::string S(const dfe::DfeGroup& g, const char* nome);

double Decimais(const std::string& s, const char* t) {
  double d = 0;
  std::from_chars(s.data(), s.data() + s.size(), d);                     // 1 the result dropped
  auto r = std::from_chars(s.data(), s.data() + s.size(), d);            // 2 its error asked, not its end
  if (r.ec != std::errc()) return 0;
  const auto [fim, erro] = std::from_chars(s.data(), s.data() + s.size(), d);  // 3 a binding of no end
  if (erro != std::errc()) return 0;
  d += std::strtod(t, nullptr);                                          // 4 a lax parse
  return d + std::atof(t);                                               // 5 another
}

Ambiente Enumeracoes(const dfe::DfeGroup& g, Ambiente (*conv)(bool&, const std::string&)) {
  bool ok = false;
  Ambiente a = StrToAmbiente(ok, g.s("tpAmb"));                          // 6 its answer never looked at
  bool outro = false;
  const std::string texto = S(g, "tpAmb");
  return a == Ambiente::producao ? conv(outro, texto) : a;               // 7 through a pointer, a helper, a variable
}

template <class F>
auto Conv(F f, const dfe::DfeGroup& g, const char* nome) {
  bool ok = false;
  return f(ok, g.s(nome));                                               // 8 in a template
}
Ambiente Usa(const dfe::DfeGroup& g) { return Conv(StrToAmbiente, g, "tpAmb"); }

// The house's forms: a decimal read to its end, an enumeration's answer asked (or the program's own text).
double CasaDecimal(const std::string& s) {
  double d = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), d);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return 0;
  const auto [fim, erro] = std::from_chars(s.data(), s.data() + s.size(), d);
  return fim == s.data() + s.size() && erro == std::errc() ? d : 0;
}
Ambiente CasaEnumeracao(const dfe::DfeGroup& g, const std::string& doPrograma) {
  bool ok = false;
  const Ambiente a = StrToAmbiente(ok, g.s("tpAmb"));
  if (!ok) throw std::errc::invalid_argument;
  bool proprio = false;
  return a == Ambiente::producao ? StrToAmbiente(proprio, doPrograma) : a;
}
