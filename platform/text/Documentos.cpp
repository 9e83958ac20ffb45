/*
 * Checks and formats CPF, CNPJ and access keys on one modulo-11 routine. Validators first reduce
 * the typed text to its characters, then test length and form, and only then compute digits, since
 * the arithmetic takes for granted that its characters were filtered. The key functions build on
 * one another: form, then check digit, then comparison with the last character.
 */
#include "platform/text/Documentos.h"

#include "platform/text/Texto.h"

#include <algorithm>

namespace qv::text {

namespace detail_documentos {

bool Digito(char c) { return c >= '0' && c <= '9'; }
bool Mascara(char c) { return c == '.' || c == '-' || c == '/' || c == ' '; }

// The characters of a document typed with its mask; false when anything but the mask's
// punctuation, digits and (where allowed) upper-case letters is present.
bool Caracteres(std::string_view texto, bool letras, std::string& saida) {
  // On a false return `saida` holds what was gathered up to the refused character, so callers use
  // it only after true.
  saida.clear();
  for (char c : Apara(texto)) {
    if (Digito(c) || (letras && c >= 'A' && c <= 'Z')) saida += c;
    else if (!Mascara(c)) return false;
  }
  return true;
}

// Reads front(), so `s` must not be empty; the validators test the length first. The test is
// needed because repeated digits can satisfy the sums: nine 1s under weights 2 to 10 give 54,
// remainder 10, digit 1.
bool TodosIguais(std::string_view s) { return s.find_first_not_of(s.front()) == std::string_view::npos; }

}  // namespace detail_documentos

namespace dd = detail_documentos;

bool CaractereCNPJ(char c) { return dd::Digito(c) || (c >= 'A' && c <= 'Z'); }

int DigitoModulo11(std::string_view caracteres, int pesoMaximo) {
  int soma = 0;
  int peso = 2;
  // For "12" the sum is 2*2 + 1*3 = 7, and the digit is 11 - 7 = 4.
  for (auto it = caracteres.rbegin(); it != caracteres.rend(); ++it) {
    soma += (*it - '0') * peso;
    peso = peso == pesoMaximo ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

bool ValidarCPF(std::string_view texto) {
  std::string d;
  if (!dd::Caracteres(texto, false, d) || d.size() != 11 || dd::TodosIguais(d)) return false;
  const std::string_view v = d;
  // The second digit also covers the first. With 11 as the top weight, ten digits take 2 to 11 and
  // the weights never start over, unlike the CNPJ's, which return to 2 after 9.
  return d[9] - '0' == DigitoModulo11(v.substr(0, 9), 11) && d[10] - '0' == DigitoModulo11(v.substr(0, 10), 11);
}

bool ValidarCNPJ(std::string_view texto) {
  std::string d;
  if (!dd::Caracteres(texto, true, d) || d.size() != 14 || dd::TodosIguais(d)) return false;
  // Letters were let through in every position, so the two check digits need this test of their
  // own.
  if (!dd::Digito(d[12]) || !dd::Digito(d[13])) return false;
  const std::string_view v = d;
  return d[12] - '0' == DigitoModulo11(v.substr(0, 12)) && d[13] - '0' == DigitoModulo11(v.substr(0, 13));
}

std::string SemMascaraDocumento(std::string_view texto) {
  std::string r(texto.size(), '\0');
  std::size_t n = 0;
  for (char c : texto)
    if (dd::Digito(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) r[n++] = c;
  r.resize(n);
  return r;
}

std::string FormatarCNPJ(std::string_view texto) {
  std::string d = SemMascaraDocumento(texto);
  if (d.empty()) return d;
  for (char& c : d)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // "1234" becomes "00000000001234" and reads 00.000.000/0012-34. More than 14 characters are not
  // cut: the surplus stays after the dash.
  if (d.size() < 14) d.insert(0, 14 - d.size(), '0');
  return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12);
}

std::string CaracteresChave(std::string_view texto) {
  // Without a digit the search stops at the end and the result is empty.
  const auto inicio = std::find_if(texto.begin(), texto.end(), dd::Digito);
  return SemMascaraDocumento(texto.substr(static_cast<std::size_t>(inicio - texto.begin())));
}

bool FormaDeChave(std::string_view chave) {
  if (chave.size() != 43 && chave.size() != 44) return false;
  for (std::size_t i = 0; i < chave.size(); ++i) {
    // Zero-based 6 to 17 are the key's characters 7 to 18.
    const bool baseCNPJ = i >= 6 && i < 18;
    if (!(baseCNPJ ? CaractereCNPJ(chave[i]) : dd::Digito(chave[i]))) return false;
  }
  return true;
}

bool DigitoChave(std::string_view chave43, int& digito) {
  digito = 0;
  if (chave43.size() != 43 || !FormaDeChave(chave43)) return false;
  digito = DigitoModulo11(chave43);
  return true;
}

bool ChaveConfere(std::string_view chave44) {
  int digito = 0;
  if (chave44.size() != 44 || !DigitoChave(chave44.substr(0, 43), digito)) return false;
  // A sum of zero gives check digit 0, so 44 zeros would agree with themselves without this test.
  if (chave44.substr(0, 43).find_first_not_of('0') == std::string_view::npos) return false;
  return chave44[43] - '0' == digito;
}

}  // namespace qv::text
