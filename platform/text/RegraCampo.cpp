/*
 * Fits one value to one field: a writer first passes it through Ajustado, has Confere judge the
 * result and, in a fixed-width line, appends it with Preenche, while SemEnchimento takes the
 * blanks off again for a reader. Widths count UTF-8 characters, not bytes. No state is kept, and
 * the views returned point into the caller's text, which must outlive them.
 */
#include "platform/text/RegraCampo.h"

#include "platform/text/Texto.h"

#include <algorithm>
#include <stdexcept>

namespace qv::text {

namespace {

// A delimited number: an optional minus, digits, and after a comma at most `decimais` digits.
bool NumeroDecimal(std::string_view v, int decimais) {
  if (!v.empty() && v.front() == '-') v.remove_prefix(1);
  const std::size_t virgula = v.find(',');
  if (virgula == std::string_view::npos) return TodosDigitos(v);
  const std::string_view fracao = v.substr(virgula + 1);
  return TodosDigitos(v.substr(0, virgula)) && TodosDigitos(fracao) && static_cast<int>(fracao.size()) <= decimais;
}

bool ZerosAEsquerda(const RegraCampo& r) {
  return r.enchimento == Enchimento::ZerosAEsquerda || (r.enchimento == Enchimento::DoTipo && r.tipo == TipoCampo::Numerico);
}

}  // namespace

std::size_t Caracteres(std::string_view texto) {
  std::size_t n = 0;
  for (const unsigned char c : texto)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string_view PrimeirosCaracteres(std::string_view texto, std::size_t n) {
  std::size_t vistos = 0;
  // Only a byte that starts a character is counted, and the cut falls before character n + 1:
  // "ação" with n 2 is cut at byte 3, giving "aç".
  for (std::size_t i = 0; i < texto.size(); ++i)
    if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80 && vistos++ == n) return texto.substr(0, i);
  return texto;
}

std::string_view Ajustado(const RegraCampo& r, std::string_view v, FormaLinha forma) {
  const auto n = static_cast<std::size_t>(r.tamanho);
  // A value whose bytes fit has no more characters than they.
  if (r.tamanho <= 0 || v.size() <= n) return v;
  if (r.abreviavel && r.tipo == TipoCampo::Texto) {
    std::string_view primeiros = PrimeirosCaracteres(v, n);
    if (primeiros.size() < v.size())
      while (!primeiros.empty() && primeiros.back() == ' ') primeiros.remove_suffix(1);
    return primeiros;
  }
  // In a width of 3, "00123" becomes "123", while "01234" stops at "1234", which Confere then
  // calls Largo.
  if (forma == FormaLinha::Posicional && ZerosAEsquerda(r) && TodosDigitos(v))
    while (v.size() > n && v.front() == '0') v.remove_prefix(1);
  return v;
}

Encaixe Confere(const RegraCampo& r, std::string_view v, FormaLinha forma) {
  if (v.empty()) return r.obrigatorio ? Encaixe::Vazio : Encaixe::Cabe;
  const bool fixa = forma == FormaLinha::Posicional;
  if (r.tamanho > 0) {
    const auto n = static_cast<std::size_t>(r.tamanho);
    if (r.exato && !fixa) {
      // Fewer bytes than n cannot hold n characters, so the count is spared.
      if (v.size() < n || Caracteres(v) != n) return Encaixe::ForaDoTamanho;
    } else if (v.size() > n && Caracteres(v) > n) {
      return Encaixe::Largo;
    }
  }
  if (r.tipo == TipoCampo::Numerico) {
    if (fixa ? !TodosDigitos(v) : !NumeroDecimal(v, r.decimais)) return Encaixe::NaoNumerico;
  } else if (fixa) {
    for (const unsigned char c : v)
      if (c < 0x20 || c > 0x7E) return Encaixe::ForaDoAscii;
  }
  // The comparison is of the whole text: "1" does not match a domain's "01".
  if (!r.dominio.empty() && std::find(r.dominio.begin(), r.dominio.end(), v) == r.dominio.end())
    return Encaixe::ForaDoDominio;
  return Encaixe::Cabe;
}

void Preenche(std::string& linha, const RegraCampo& r, std::string_view v) {
  const std::size_t n = Caracteres(v), largura = static_cast<std::size_t>(std::max(r.tamanho, 0));
  // This test also keeps the unsigned subtraction below from wrapping around.
  if (n > largura)
    throw std::logic_error("o valor \"" + std::string(v) + "\" não cabe num campo de " + std::to_string(largura) +
                           " colunas");
  const std::size_t falta = largura - n;
  if (ZerosAEsquerda(r)) linha.append(falta, '0').append(v);
  else if (r.enchimento == Enchimento::BrancosAEsquerda) linha.append(falta, ' ').append(v);
  else linha.append(v).append(falta, ' ');
}

std::string_view SemEnchimento(const RegraCampo& r, std::string_view colunas) {
  // A filling zero cannot be told from a digit of the value, so the columns stay whole.
  if (ZerosAEsquerda(r)) return colunas;
  if (r.enchimento == Enchimento::BrancosAEsquerda) {
    const std::size_t p = colunas.find_first_not_of(' ');
    return p == std::string_view::npos ? std::string_view() : colunas.substr(p);
  }
  const std::size_t p = colunas.find_last_not_of(' ');
  return p == std::string_view::npos ? std::string_view() : colunas.substr(0, p + 1);
}

}  // namespace qv::text
