#include "core/base/API.h"

#include "core/base/Erros.h"
#include "core/base/Regex.h"
#include "core/base/Textos.h"

namespace qv::core {

namespace detail_apivalida {

std::string Digitos(std::string_view texto) {
  std::string d;
  for (char c : texto)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// Modulo-11 check digit over `digitos` with weights 2..`pesoMaximo` from the right.
int Modulo11(std::string_view digitos, int pesoMaximo) {
  int soma = 0;
  int peso = 2;
  for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
    soma += (*it - '0') * peso;
    peso = peso == pesoMaximo ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

bool TodosIguais(std::string_view d) { return d.find_first_not_of(d[0]) == std::string_view::npos; }

// Digits with the usual punctuation only: a letter or stray symbol makes the number invalid.
bool SoPontuacao(std::string_view texto) {
  for (char c : texto)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '/' || c == ' ')) return false;
  return true;
}

}  // namespace detail_apivalida

bool API::validaCPF(std::string_view texto) {
  if (!detail_apivalida::SoPontuacao(texto)) return false;
  const std::string d = detail_apivalida::Digitos(texto);
  if (d.size() != 11 || detail_apivalida::TodosIguais(d)) return false;
  const int d1 = detail_apivalida::Modulo11(std::string_view(d).substr(0, 9), 11);
  const int d2 = detail_apivalida::Modulo11(std::string_view(d).substr(0, 10), 11);
  return d[9] - '0' == d1 && d[10] - '0' == d2;
}

bool API::validaCNPJ(std::string_view texto) {
  if (!detail_apivalida::SoPontuacao(texto)) return false;
  const std::string d = detail_apivalida::Digitos(texto);
  if (d.size() != 14 || detail_apivalida::TodosIguais(d)) return false;
  const int d1 = detail_apivalida::Modulo11(std::string_view(d).substr(0, 12), 9);
  const int d2 = detail_apivalida::Modulo11(std::string_view(d).substr(0, 13), 9);
  return d[12] - '0' == d1 && d[13] - '0' == d2;
}

bool API::validaEmail(std::string_view texto) {
  // Exactly one "@", a "." after it, and none of: blanks, control characters, ( ) < > , ; : \ " [ ].
  static const Regex padrao(R"([^@\s\x00-\x1f()<>,;:\\"\[\]]+@[^@\s\x00-\x1f()<>,;:\\"\[\]]+\.[^@\s\x00-\x1f()<>,;:\\"\[\]]+)");
  return padrao.Casa(texto);
}

bool API::ValidaChaveNFE(std::string_view chave) {
  std::string k;
  for (char c : chave)
    if (c != ' ') k += c;
  if (k.empty()) return true;
  if (k.size() != 44) return false;
  for (char c : k)
    if (c < '0' || c > '9') return false;
  int soma = 0;
  int peso = 2;
  for (int i = 42; i >= 0; --i) {
    soma += (k[static_cast<std::size_t>(i)] - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  if (soma == 0) return false;
  const int resto = soma % 11;
  const int dv = resto < 2 ? 0 : 11 - resto;
  return k[43] - '0' == dv;
}

bool API::ValidaChaveNFE(std::string_view chave, bool lanca) {
  const bool ok = ValidaChaveNFE(chave);
  if (ok || !lanca) return ok;
  std::size_t tamanho = 0;
  for (char c : chave)
    if (c != ' ') ++tamanho;
  if (tamanho < 44) raiseException(textos::kChaveCurta, textos::kVerifiqueChave);
  raiseException(textos::kChaveInvalida, textos::kVerifiqueChave);
}

bool API::validaDatas(const Date& dtInicial, const Date& dtFinal) { return !(dtFinal < dtInicial); }

}  // namespace qv::core
