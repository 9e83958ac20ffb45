#include "bankslips/Registro.h"

#include "bankslips/Campos.h"
#include "bankslips/CodigoBarras.h"
#include "platform/data/Utf8.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace qv::boleto {

using qv::data::Currency;
using qv::data::Date;

namespace {

namespace utf8 = qv::data::utf8;

// `valor` cut to `largura` characters (its first ones) and filled with `c` on the left up to it.
std::string ADireita(std::string_view valor, int largura, char c) {
  std::string s = utf8::Truncate(valor, static_cast<std::size_t>(largura));
  const std::size_t n = utf8::Length(s);
  if (n < static_cast<std::size_t>(largura)) s.insert(0, static_cast<std::size_t>(largura) - n, c);
  return s;
}

thread_local const TValoresDigitados* tValores = nullptr;

// `texto` as values are compared: no accents, upper case, one blank between words, none around them.
std::string Comparavel(std::string_view texto) {
  const std::string maiusculas = qv::text::Maiusculas(qv::text::RetirarAcentos(texto, true));
  std::string r;
  r.reserve(maiusculas.size());
  for (const char c : maiusculas) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!r.empty() && r.back() != ' ') r += ' ';
    } else {
      r += c;
    }
  }
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

bool Alfanumerico(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether `texto` holds `valor` with no letter or digit joined to either end.
bool ContemPalavras(std::string_view texto, std::string_view valor) {
  for (std::size_t p = texto.find(valor); p != std::string_view::npos; p = texto.find(valor, p + 1)) {
    const std::size_t fim = p + valor.size();
    if ((p == 0 || !Alfanumerico(texto[p - 1]) || !Alfanumerico(valor.front())) &&
        (fim == texto.size() || !Alfanumerico(texto[fim]) || !Alfanumerico(valor.back())))
      return true;
  }
  return false;
}

}  // namespace

TValoresDigitados::TValoresDigitados(std::vector<Valor> valores) : fAnterior(tValores) {
  for (Valor& v : valores) {
    v.texto = Comparavel(v.texto);
    // Two characters (a state, a house number alone) would be found in any text; the longer values
    // around them name such a text.
    if (v.texto.size() >= 3) fValores.push_back(std::move(v));
  }
  tValores = this;
}

TValoresDigitados::~TValoresDigitados() { tValores = fAnterior; }

std::string_view TValoresDigitados::NomeDe(std::string_view texto) {
  if (tValores == nullptr) return {};
  const std::string t = Comparavel(texto);
  const Valor* achado = nullptr;
  for (const TValoresDigitados* e = tValores; e != nullptr; e = e->fAnterior)
    for (const Valor& v : e->fValores)
      if ((achado == nullptr || v.texto.size() > achado->texto.size()) && ContemPalavras(t, v.texto)) achado = &v;
  return achado == nullptr ? std::string_view() : std::string_view(achado->nome);
}

TRegistroCNAB::TRegistroCNAB(int largura, std::string_view titulo)
    : fLargura(largura), fTitulo(titulo), fUsos(static_cast<std::size_t>(largura), 0) {
  fCampos.reserve(64);
}

TRegistroCNAB& TRegistroCNAB::Coloca(int de, int ate, std::string valor) {
  if (de < 1 || ate > fLargura || ate < de)
    throw std::logic_error("campo " + std::to_string(de) + "-" + std::to_string(ate) + " fora do registro de " +
                           std::to_string(fLargura) + " colunas");
  const std::size_t n = utf8::Length(valor);
  valor.append(static_cast<std::size_t>(ate - de + 1) - n, ' ');
  fCampos.push_back({de, std::move(valor)});
  for (int c = de; c <= ate; ++c) ++fUsos[static_cast<std::size_t>(c - 1)];
  return *this;
}

void TRegistroCNAB::NaoCabe(std::string_view campo, int largura, std::string_view valor, bool digitos) const {
  throw EZIRoBoletoException(std::string(campo) + " não cabe em " + std::to_string(largura) +
                             (digitos ? " dígitos" : " caracteres") +
                             (fTitulo.empty() ? std::string() : " no título " + fTitulo) + ": " + std::string(valor));
}

void TRegistroCNAB::ExigeCabe(int de, int ate, std::string_view valor, std::string_view campo) const {
  if (static_cast<int>(utf8::Length(valor)) > ate - de + 1) NaoCabe(campo, ate - de + 1, valor);
}

std::string_view TRegistroCNAB::Cabe(int de, int ate, std::string_view valor, std::string_view campo,
                                     bool zerosAEsquerda) const {
  const std::size_t largura = static_cast<std::size_t>(ate - de + 1);
  if (utf8::Length(valor) <= largura) return valor;
  std::string_view aparado = qv::text::Apara(valor);
  if (aparado.empty()) return valor;
  const bool digitos = qv::text::TodosDigitos(aparado);
  if (digitos && zerosAEsquerda)
    while (aparado.size() > largura && aparado.front() == '0') aparado.remove_prefix(1);
  if (utf8::Length(aparado) <= largura) return digitos && !campo.empty() ? aparado : valor;
  if (campo.empty()) campo = TValoresDigitados::NomeDe(aparado);
  if (!campo.empty()) NaoCabe(campo, static_cast<int>(largura), aparado, digitos);
  return valor;
}

TRegistroCNAB& TRegistroCNAB::Texto(int de, int ate, std::string_view valor, std::string_view campo) {
  return Coloca(de, ate, utf8::Truncate(Cabe(de, ate, valor, campo, false), static_cast<std::size_t>(ate - de + 1)));
}

TRegistroCNAB& TRegistroCNAB::TextoDireita(int de, int ate, std::string_view valor, std::string_view campo) {
  return Coloca(de, ate, ADireita(Cabe(de, ate, valor, campo, false), ate - de + 1, ' '));
}

TRegistroCNAB& TRegistroCNAB::Zeros(int de, int ate, std::string_view valor, std::string_view campo) {
  return Coloca(de, ate, ADireita(Cabe(de, ate, valor, campo, true), ate - de + 1, '0'));
}

TRegistroCNAB& TRegistroCNAB::Numero(int de, int ate, std::int64_t valor, std::string_view campo) {
  const std::string digitos = std::to_string(valor);
  if (valor < 0 || static_cast<int>(digitos.size()) > ate - de + 1) NaoCabe(campo, ate - de + 1, digitos);
  return Coloca(de, ate, ZerosAEsquerda(digitos, ate - de + 1));
}

TRegistroCNAB& TRegistroCNAB::Valor(int de, int ate, Currency valor, std::string_view campo) {
  const std::int64_t centavos = Centavos(valor);
  if (centavos < 0 || static_cast<int>(std::to_string(centavos).size()) > ate - de + 1)
    NaoCabe(campo, ate - de + 1, valor.Formata(2));
  return Numero(de, ate, centavos, campo);
}

TRegistroCNAB& TRegistroCNAB::Data(int de, int ate, Date data, std::string_view padrao) {
  if (static_cast<int>(padrao.size()) != ate - de + 1)
    throw std::logic_error("data de padrão \"" + std::string(padrao) + "\" no campo " + std::to_string(de) + "-" +
                           std::to_string(ate));
  return Coloca(de, ate, data.IsZero() ? std::string(padrao.size(), '0') : data.Formata(padrao));
}

TRegistroCNAB& TRegistroCNAB::Constante(int de, int ate, std::string_view valor) {
  if (static_cast<int>(utf8::Length(valor)) != ate - de + 1)
    throw std::logic_error("constante \"" + std::string(valor) + "\" no campo " + std::to_string(de) + "-" +
                           std::to_string(ate));
  return Coloca(de, ate, std::string(valor));
}

std::string TRegistroCNAB::Linha() const {
  for (int c = 1; c <= fLargura; ++c) {
    const std::uint8_t usos = fUsos[static_cast<std::size_t>(c - 1)];
    if (usos != 1)
      throw std::logic_error("registro de " + std::to_string(fLargura) + " colunas com a coluna " + std::to_string(c) +
                             (usos == 0 ? " sem campo" : " em dois campos"));
  }
  // Layouts are mostly written in column order; only the others are sorted.
  std::vector<const Campo*> ordem;
  ordem.reserve(fCampos.size());
  for (const auto& c : fCampos) ordem.push_back(&c);
  const auto antes = [](const Campo* a, const Campo* b) { return a->de < b->de; };
  if (!std::is_sorted(ordem.begin(), ordem.end(), antes)) std::sort(ordem.begin(), ordem.end(), antes);
  std::string linha;
  linha.reserve(static_cast<std::size_t>(fLargura) + 8);
  for (const Campo* c : ordem) linha += c->valor;
  return linha;
}

std::int64_t Centavos(Currency valor) { return Currency::ArredondaAbnt(valor.Raw(), Currency::kEscala, 2).Raw() / 100; }

std::string_view Coluna(std::string_view linha, int de, int ate) {
  if (de < 1 || ate < de || static_cast<std::size_t>(de) > linha.size()) return {};
  return linha.substr(static_cast<std::size_t>(de - 1), static_cast<std::size_t>(ate - de + 1));
}

std::string TextoColuna(std::string_view linha, int de, int ate) {
  return qv::text::Windows1252ParaUtf8(Coluna(linha, de, ate));
}

EColunaNaoCabe::EColunaNaoCabe(std::string_view linha, int de, int ate, std::string_view digitos)
    : EZIRoBoletoException("colunas " + std::to_string(de) + "-" + std::to_string(ate) + ": o número " +
                           std::string(digitos) + " não cabe num valor"),
      fOnde(linha.data()) {}

std::int64_t NumeroColuna(std::string_view linha, int de, int ate, std::int64_t padrao) {
  const std::string_view coluna = Coluna(linha, de, ate);
  if (const auto n = NumeroDoTexto(coluna)) return static_cast<std::int64_t>(*n);
  const std::string_view t = qv::text::Apara(coluna);
  if (!t.empty() && qv::text::TodosDigitos(t)) throw EColunaNaoCabe(linha, de, ate, t);
  return padrao;
}

Currency ValorColuna(std::string_view linha, int de, int ate) {
  // Cents in an amount of four decimal places: the largest that fits is the int64 range over 100.
  constexpr std::int64_t kMaiorCentavos = std::numeric_limits<std::int64_t>::max() / 100;
  const std::int64_t centavos = NumeroColuna(linha, de, ate);
  if (centavos > kMaiorCentavos) throw EColunaNaoCabe(linha, de, ate, qv::text::Apara(Coluna(linha, de, ate)));
  return Currency::FromRaw(centavos * 100);
}

Date DataColuna(std::string_view linha, int de, int ate) {
  const auto d = Date::DeDigitos(Coluna(linha, de, ate));
  return d ? *d : Date();
}

std::string InscricaoLote240(std::string_view lote, bool fisica) {
  return fisica ? Ultimos(qv::text::Apara(Coluna(lote, 23, 33)), 11)
                : Ultimos(qv::text::Apara(Coluna(lote, 19, 33)), 14);
}

}  // namespace qv::boleto
