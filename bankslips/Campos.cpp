#include "bankslips/Campos.h"

#include "bankslips/CodigoBarras.h"

#include "platform/data/Currency.h"
#include "platform/text/Texto.h"

namespace qv::boleto {

std::string ZerosAEsquerda(std::string_view texto, int largura) {
  std::string s(texto);
  if (static_cast<int>(s.size()) < largura) s.insert(0, static_cast<std::size_t>(largura) - s.size(), '0');
  return s;
}

std::string ZerosNoCampo(std::string_view texto, int largura, std::string_view campo, std::string_view titulo) {
  const auto n = static_cast<std::size_t>(largura < 0 ? 0 : largura);
  while (texto.size() > n && texto.front() == '0') texto.remove_prefix(1);
  if (texto.size() > n)
    throw EBoletoException(std::string(campo) + " não cabe em " + std::to_string(n) + " dígitos" +
                               (titulo.empty() ? std::string() : " no título " + std::string(titulo)) + ": " +
                               std::string(texto));
  return ZerosAEsquerda(texto, largura);
}

std::string Ultimos(std::string_view texto, std::size_t n) {
  return std::string(texto.size() > n ? texto.substr(texto.size() - n) : texto);
}

std::string PrimeiroOuZero(std::string_view texto) { return texto.empty() ? "0" : std::string(texto.substr(0, 1)); }

qv::data::Currency ValorOuZero(qv::data::Currency valor) { return valor.Raw() > 0 ? valor : qv::data::Currency(); }

std::string DecimalVirgula(double valor) { return DecimalVirgula(qv::data::Currency::FromDouble(valor)); }

std::string DecimalVirgula(qv::data::Currency valor) {
  std::string s = valor.ToString();
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

std::optional<std::uint64_t> NumeroDoTexto(std::string_view texto) {
  const std::string_view t = qv::text::Apara(texto);
  if (t.empty() || !qv::text::TodosDigitos(t)) return std::nullopt;
  const std::size_t zeros = t.find_first_not_of('0');
  if (zeros == std::string_view::npos) return 0;
  if (t.size() - zeros > 18) return std::nullopt;
  std::uint64_t n = 0;
  for (char c : t.substr(zeros)) n = n * 10 + static_cast<std::uint64_t>(c - '0');
  return n;
}

std::int64_t NumeroOuZero(std::string_view texto) {
  const auto n = NumeroDoTexto(texto);
  return n ? static_cast<std::int64_t>(*n) : 0;
}

}  // namespace qv::boleto
