/*
 * Writes the fixed-column records of a remittance, checks the finished file against them and reads
 * columns out of lines. The field calls of a record end in Coloca, which fills the value and
 * counts the columns it takes; Linha then demands one field for each column and joins the values
 * in column order. While a TRegistrosEscritos lives on the thread, Linha also leaves it the line
 * and its field descriptions, the form in which ConfereRemessa expects the written records.
 * TValoresDigitados names typed values, for refusing cuts and for messages. Wrong column
 * descriptions raise std::logic_error, values that do not fit EBoletoException.
 */
#include "bankslips/Registro.h"

#include "bankslips/Campos.h"
#include "bankslips/CodigoBarras.h"
#include "platform/data/Utf8.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace qv::boleto {

using qv::data::Currency;
using qv::data::Date;

namespace {

namespace utf8 = qv::data::utf8;

// Innermost set of typed values on this thread, the head of a chain through fAnterior. The sets
// must be destroyed in the reverse order of their creation, on the same thread.
thread_local const TValoresDigitados* tValores = nullptr;

// `texto` as values are compared: no accents, upper case, one blank between words, none around them.
std::string Comparavel(std::string_view texto) {
  const std::string maiusculas = qv::text::Maiusculas(qv::text::RetirarAcentos(texto, true));
  std::string r;
  r.reserve(maiusculas.size());
  for (const char c : maiusculas) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      // A blank is added only after a word, which drops leading ones and joins runs: " Rua
      // São\tJoão " ends as "RUA SAO JOAO".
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
  // `valor` must not be empty, as its front and back are read; the constructor's minimum length
  // sees to that. The search goes on one position after a failed hit, so overlapping hits are
  // tried too.
  for (std::size_t p = texto.find(valor); p != std::string_view::npos; p = texto.find(valor, p + 1)) {
    const std::size_t fim = p + valor.size();
    // An end counts as joined only when both neighbours are letters or digits: "ANA" is not found
    // in "BANANA" but is in "ANA-MARIA".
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

// Looks through the whole chain, from the innermost set outwards, and returns the name of the
// longest value found. With "JOAO" and "JOAO SILVA" both in the text the second wins; between
// equal lengths the first one met stays. Empty when nothing matches or no set is alive.
std::string_view TValoresDigitados::NomeDe(std::string_view texto) {
  if (tValores == nullptr) return {};
  const std::string t = Comparavel(texto);
  const Valor* achado = nullptr;
  for (const TValoresDigitados* e = tValores; e != nullptr; e = e->fAnterior)
    for (const Valor& v : e->fValores)
      if ((achado == nullptr || v.texto.size() > achado->texto.size()) && ContemPalavras(t, v.texto)) achado = &v;
  return achado == nullptr ? std::string_view() : std::string_view(achado->nome);
}

TCampoCNAB::TCampoCNAB(int de_, int ate_, qv::text::TipoCampo tipo_, std::string_view nome_)
    : de(de_), ate(ate_), nome(nome_) {
  tipo = tipo_;
  // Both columns belong to the field, so 1 to 3 is three wide. A reversed range gets width 0 and
  // is left for ExigeColunas to refuse.
  tamanho = ate_ < de_ ? 0 : ate_ - de_ + 1;
}

// Name for messages; a field without one is called by its columns, as in "Campo 005-012".
std::string TCampoCNAB::Nome() const {
  if (!nome.empty()) return nome;
  char colunas[32];
  std::snprintf(colunas, sizeof colunas, "Campo %03d-%03d", de, ate);
  return colunas;
}

namespace {

// `valor` in the character set of the CNAB layouts: accents and cedilla off their letters, what printable
// ASCII lacks (a line break among it) one blank, capitals unless the case is kept. One character stays one.
std::string NoConjunto(std::string_view valor, bool mantemCaixa) {
  // Most texts are printable ASCII already: only their case may change.
  const bool ascii = std::all_of(valor.begin(), valor.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
  });
  std::string s = ascii ? std::string(valor) : qv::text::RetirarAcentos(valor, true);
  for (char& c : s) {
    // Each byte is replaced by one byte, so the width ColocaTexto measures afterwards is the one
    // that will be written. Text that took the ASCII path has no such control characters and only
    // changes case.
    if (c == '\b' || c == '\n' || c == '\r')
      c = ' ';
    else if (!mantemCaixa && c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// The thread's innermost collector of written records; while it is null, Linha keeps no copy.
thread_local TRegistrosEscritos* tEscritos = nullptr;

}  // namespace

// fUsos has one counter for each column, all starting at zero. The title serves only to say in an
// error which one failed.
TRegistroCNAB::TRegistroCNAB(int largura, std::string_view titulo)
    : fLargura(largura), fTitulo(titulo), fUsos(static_cast<std::size_t>(largura), 0) {
  fCampos.reserve(64);
}

// A bad range is a mistake in the layout's description and not in the data, hence std::logic_error
// and not the exception users get.
void TRegistroCNAB::ExigeColunas(int de, int ate) const {
  if (de < 1 || ate > fLargura || ate < de)
    throw std::logic_error("campo " + std::to_string(de) + "-" + std::to_string(ate) + " fora do registro de " +
                           std::to_string(fLargura) + " colunas");
}

// The one place that adds a field. Overlaps are not refused here but counted, so fields may come
// in any column order and Linha judges the finished record.
TRegistroCNAB& TRegistroCNAB::Coloca(TCampoCNAB campo, std::string_view valor) {
  const int de = campo.de, ate = campo.ate;
  ExigeColunas(de, ate);
  std::string preenchido;
  preenchido.reserve(static_cast<std::size_t>(campo.tamanho));
  qv::text::Preenche(preenchido, campo, valor);
  fCampos.push_back({std::move(campo), std::move(preenchido)});
  for (int c = de; c <= ate; ++c) ++fUsos[static_cast<std::size_t>(c - 1)];
  return *this;
}

void TRegistroCNAB::NaoCabe(std::string_view campo, int largura, std::string_view valor, bool digitos) const {
  throw EBoletoException(std::string(campo) + " não cabe em " + std::to_string(largura) +
                             (digitos ? " dígitos" : " caracteres") +
                             (fTitulo.empty() ? std::string() : " no título " + fTitulo) + ": " + std::string(valor));
}

// Checks a value without placing it; both ends count, so columns 10 to 12 take three characters.
void TRegistroCNAB::ExigeCabe(int de, int ate, std::string_view valor, std::string_view campo) const {
  if (qv::text::Caracteres(valor) > static_cast<std::size_t>(ate - de + 1)) NaoCabe(campo, ate - de + 1, valor);
}

// Text that fits goes straight to Coloca with its blanks. Longer text is trimmed and adjusted
// first; then an abbreviable field may lose its end, unless a typed value would be broken, and a
// field that is still too wide is refused.
TRegistroCNAB& TRegistroCNAB::ColocaTexto(TCampoCNAB descricao, std::string_view valor) {
  ExigeColunas(descricao.de, descricao.ate);
  const std::size_t largura = static_cast<std::size_t>(descricao.tamanho);
  const std::string texto = NoConjunto(valor, descricao.mantemCaixa);
  // In the layouts' character set a character is a byte.
  if (texto.size() <= largura) return Coloca(std::move(descricao), texto);
  const std::string_view aparado = qv::text::Apara(texto);
  const std::string_view ajustado = qv::text::Ajustado(descricao, aparado, qv::text::FormaLinha::Posicional);
  const bool digitos = qv::text::TodosDigitos(aparado);
  if (descricao.abreviavel && ajustado.size() < aparado.size()) {
    // A title's key the text holds is refused when the first characters would not hold it whole.
    const std::string_view chave = TValoresDigitados::NomeDe(aparado);
    // Comparing the names before and after the cut tells whether the value survived. In ten
    // columns, "PEDIDO 12345" with the typed value "12345" would be left as "PEDIDO 123", where it
    // is no longer found, so the text is refused.
    if (!chave.empty() && TValoresDigitados::NomeDe(ajustado) != chave)
      NaoCabe(chave, static_cast<int>(largura), aparado, digitos);
  }
  if (qv::text::Confere(descricao, ajustado, qv::text::FormaLinha::Posicional) == qv::text::Encaixe::Largo) {
    std::string nome = descricao.nome;
    // A field without a name is reported by the typed value it holds, and by its columns only when
    // there is none.
    if (nome.empty()) nome = TValoresDigitados::NomeDe(ajustado);
    NaoCabe(nome.empty() ? descricao.Nome() : nome, static_cast<int>(largura), ajustado, digitos);
  }
  return Coloca(std::move(descricao), ajustado);
}

namespace {

using qv::text::Enchimento;
using qv::text::TipoCampo;

// A text field of the columns, as the layout declares it.
TCampoCNAB CampoDeTexto(int de, int ate, std::string_view campo, bool abreviavel, Enchimento enchimento,
                   bool mantemCaixa = false) {
  TCampoCNAB c(de, ate, TipoCampo::Texto, campo);
  c.abreviavel = abreviavel;
  c.enchimento = enchimento;
  c.mantemCaixa = mantemCaixa;
  return c;
}

// A field the layout fixes.
TCampoCNAB CampoFixo(int de, int ate, TipoCampo tipo) {
  TCampoCNAB c(de, ate, tipo);
  c.constante = true;
  return c;
}

}  // namespace

// Does not allow abbreviation: text too wide for the columns raises an exception.
TRegistroCNAB& TRegistroCNAB::Texto(int de, int ate, std::string_view valor, std::string_view campo) {
  return ColocaTexto(CampoDeTexto(de, ate, campo, false, Enchimento::DoTipo), valor);
}

TRegistroCNAB& TRegistroCNAB::TextoDireita(int de, int ate, std::string_view valor, std::string_view campo) {
  return ColocaTexto(CampoDeTexto(de, ate, campo, false, Enchimento::BrancosAEsquerda), valor);
}

// The choice for free text, which may be cut at the end; a typed value inside it must still
// survive whole.
TRegistroCNAB& TRegistroCNAB::Abreviado(int de, int ate, std::string_view valor, std::string_view campo) {
  return ColocaTexto(CampoDeTexto(de, ate, campo, true, Enchimento::DoTipo), valor);
}

TRegistroCNAB& TRegistroCNAB::AbreviadoDireita(int de, int ate, std::string_view valor, std::string_view campo) {
  return ColocaTexto(CampoDeTexto(de, ate, campo, true, Enchimento::BrancosAEsquerda), valor);
}

// Keeps lower case, and the field's description records that, so ForaDoCampo later accepts small
// letters in it.
TRegistroCNAB& TRegistroCNAB::TextoCaixa(int de, int ate, std::string_view valor, std::string_view campo) {
  return ColocaTexto(CampoDeTexto(de, ate, campo, false, Enchimento::DoTipo, true), valor);
}

// The field stays a text one, so letters are accepted: "12A" in five columns becomes "0012A".
// Digitos is the call that insists on digits.
TRegistroCNAB& TRegistroCNAB::Zeros(int de, int ate, std::string_view valor, std::string_view campo) {
  return ColocaTexto(CampoDeTexto(de, ate, campo, false, Enchimento::ZerosAEsquerda), valor);
}

// Punctuation is refused, not removed: "12-3" raises, so the caller strips it first. An empty
// value passes and leaves the columns to the filling.
TRegistroCNAB& TRegistroCNAB::Digitos(int de, int ate, std::string_view valor, std::string_view campo) {
  ExigeColunas(de, ate);
  const std::string_view digitos = qv::text::Apara(valor);
  TCampoCNAB descricao(de, ate, TipoCampo::Numerico, campo);
  if (!digitos.empty() && !qv::text::TodosDigitos(digitos))
    throw EBoletoException(descricao.Nome() + " só leva dígitos neste leiaute" +
                               (fTitulo.empty() ? std::string() : " no título " + fTitulo) + ": " +
                               std::string(digitos));
  return ColocaTexto(std::move(descricao), digitos);
}

TRegistroCNAB& TRegistroCNAB::Numero(int de, int ate, std::int64_t valor, std::string_view campo) {
  ExigeColunas(de, ate);
  TCampoCNAB descricao(de, ate, TipoCampo::Numerico, campo);
  const std::string digitos = std::to_string(valor);
  // A number too long is refused, never cut: 1234 in three columns raises. A negative one is
  // refused at any width, the field having no place for a sign.
  if (valor < 0 || qv::text::Confere(descricao, digitos, qv::text::FormaLinha::Posicional) != qv::text::Encaixe::Cabe)
    NaoCabe(descricao.Nome(), descricao.tamanho, digitos);
  return Coloca(std::move(descricao), digitos);
}

TRegistroCNAB& TRegistroCNAB::Valor(int de, int ate, Currency valor, std::string_view campo) {
  ExigeColunas(de, ate);
  const std::int64_t centavos = Centavos(valor);
  // Tested here although Numero would refuse it too, so that the message shows the amount and not
  // its cents. 12.50 in five columns is written "01250"; 1234.56 gives six digits and is refused
  // there.
  if (centavos < 0 || static_cast<int>(std::to_string(centavos).size()) > ate - de + 1)
    NaoCabe(TCampoCNAB(de, ate, TipoCampo::Numerico, campo).Nome(), ate - de + 1, valor.Formata(2));
  return Numero(de, ate, centavos, campo);
}

TRegistroCNAB& TRegistroCNAB::Data(int de, int ate, Date data, std::string_view padrao, std::string_view campo) {
  // The pattern must be as long as the field, or the formatted date would not fill its columns
  // exactly. An unset date is written as zeros of that length.
  if (static_cast<int>(padrao.size()) != ate - de + 1)
    throw std::logic_error("data de padrão \"" + std::string(padrao) + "\" no campo " + std::to_string(de) + "-" +
                           std::to_string(ate));
  return Coloca(TCampoCNAB(de, ate, TipoCampo::Numerico, campo),
                data.IsZero() ? std::string(padrao.size(), '0') : data.Formata(padrao));
}

// The empty value leaves the whole field to its filling: blanks for a text type here, zeros for
// the numeric one in ZerosFixos.
TRegistroCNAB& TRegistroCNAB::Brancos(int de, int ate) { return Coloca(CampoFixo(de, ate, TipoCampo::Texto), {}); }

TRegistroCNAB& TRegistroCNAB::ZerosFixos(int de, int ate) { return Coloca(CampoFixo(de, ate, TipoCampo::Numerico), {}); }

TRegistroCNAB& TRegistroCNAB::Constante(int de, int ate, std::string_view valor) {
  // A constant has to fill its columns exactly and be in the layouts' characters already, capitals
  // included: "Remessa" raises, "REMESSA" in seven columns passes. Nothing is padded or converted,
  // which would hide a mistyped layout.
  if (static_cast<int>(utf8::Length(valor)) != ate - de + 1 || NoConjunto(valor, false) != valor)
    throw std::logic_error("constante \"" + std::string(valor) + "\" no campo " + std::to_string(de) + "-" +
                           std::to_string(ate));
  return Coloca(CampoFixo(de, ate, qv::text::TodosDigitos(valor) ? TipoCampo::Numerico : TipoCampo::Texto), valor);
}

// Applies to the field placed last, so it must directly follow that field's call. The description
// refers to `valores` without owning the texts, which must outlive it and its copies.
TRegistroCNAB& TRegistroCNAB::Dominio(std::span<const std::string_view> valores) {
  if (fCampos.empty()) throw std::logic_error("domínio sem campo");
  Campo& ultimo = fCampos.back();
  ultimo.descricao.dominio = valores;
  const std::string_view valor = qv::text::SemEnchimento(ultimo.descricao, ultimo.valor);
  // Only a value outside the domain is refused at this point; the other outcomes let the chain go
  // on.
  if (qv::text::Confere(ultimo.descricao, valor, qv::text::FormaLinha::Posicional) != qv::text::Encaixe::ForaDoDominio)
    return *this;
  std::string admite;
  for (const std::string_view v : valores) admite += (admite.empty() ? "" : ", ") + std::string(v);
  throw EBoletoException(ultimo.descricao.Nome() + " \"" + std::string(valor) + "\" não é um valor do leiaute" +
                             (fTitulo.empty() ? std::string() : " no título " + fTitulo) + " (admite " + admite + ")");
}

// Marks the last field as one whose number is filled in after the line is built. ConfereRemessa
// then ignores the difference from the written line but, the type now being numeric, still checks
// what the file has there.
TRegistroCNAB& TRegistroCNAB::NumeradoDepois() {
  if (fCampos.empty()) throw std::logic_error("número posterior sem campo");
  fCampos.back().descricao.numeradoDepois = true;
  fCampos.back().descricao.tipo = qv::text::TipoCampo::Numerico;
  return *this;
}

std::string TRegistroCNAB::Linha() const {
  // With each column used exactly once, plain joining puts each value at its place. Fields 1-3 and
  // 5-10 would leave column 4 at zero, and without this check all that follows would move one
  // column to the left.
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
  const auto antes = [](const Campo* a, const Campo* b) { return a->descricao.de < b->descricao.de; };
  if (!std::is_sorted(ordem.begin(), ordem.end(), antes)) std::sort(ordem.begin(), ordem.end(), antes);
  std::string linha;
  linha.reserve(static_cast<std::size_t>(fLargura) + 8);
  for (const Campo* c : ordem) linha += c->valor;
  // Copied here because the record may be gone by the time the file is checked; the descriptions
  // go along in column order.
  if (tEscritos != nullptr) tEscritos->fRegistros.push_back({linha, Campos()});
  return linha;
}

// Returns copies ordered by first column, whatever the order of the calls; MesmoRegistro depends
// on that order.
std::vector<TCampoCNAB> TRegistroCNAB::Campos() const {
  std::vector<TCampoCNAB> campos;
  campos.reserve(fCampos.size());
  for (const Campo& c : fCampos) campos.push_back(c.descricao);
  std::sort(campos.begin(), campos.end(), [](const TCampoCNAB& a, const TCampoCNAB& b) { return a.de < b.de; });
  return campos;
}

// Scopes nest: while an inner collector lives it alone receives the lines, and its destructor
// hands the thread back to the outer one. They must end in reverse order.
TRegistrosEscritos::TRegistrosEscritos() : fAnterior(tEscritos) { tEscritos = this; }

TRegistrosEscritos::~TRegistrosEscritos() { tEscritos = fAnterior; }

namespace {

// Whether `linha` is the record `escrito` was, but in the numbers the remittance writes last.
bool MesmoRegistro(std::string_view linha, const TRegistrosEscritos::TRegistro& escrito) {
  if (linha.size() != escrito.linha.size()) return false;
  std::size_t coluna = 0;
  for (const TCampoCNAB& campo : escrito.campos) {
    const auto de = static_cast<std::size_t>(campo.de - 1), largura = static_cast<std::size_t>(campo.Largura());
    // Numbers filled in later differ by design and are passed over; any other difference means
    // another record.
    if (!campo.numeradoDepois && linha.compare(de, largura, escrito.linha, de, largura) != 0) return false;
    coluna = de + largura;
  }
  // The last field must end where the line does, so an escrito without fields does not match a
  // line that has text.
  return coluna == linha.size();
}

// Why the columns of `campo` do not hold what it admits (the layouts' printable ASCII, digits alone where it is
// numeric, a value of its domain); empty when they do.
std::string ForaDoCampo(const TCampoCNAB& campo, std::string_view colunas) {
  using qv::text::Encaixe;
  // The filling is taken off first, so that padding is not judged as part of the value.
  switch (qv::text::Confere(campo, qv::text::SemEnchimento(campo, colunas), qv::text::FormaLinha::Posicional)) {
    case Encaixe::Cabe: break;
    case Encaixe::NaoNumerico: return "campo numérico com não dígitos";
    case Encaixe::ForaDoAscii:
      return "caractere fora dos que os leiautes CNAB admitem (letras sem acento nem cedilha, dígitos, brancos e "
             "sinais)";
    case Encaixe::ForaDoDominio: return "valor que o leiaute não admite";
    case Encaixe::Vazio:
    case Encaixe::Largo:
    case Encaixe::ForaDoTamanho: return "valor que não cabe no campo";
  }
  // Case is checked apart, on the columns as they stand, and only for text fields that did not ask
  // to keep it.
  if (campo.tipo == qv::text::TipoCampo::Texto && !campo.mantemCaixa &&
      std::any_of(colunas.begin(), colunas.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
    return "letra minúscula num campo em caixa alta";
  return {};
}

}  // namespace

TConferenciaRemessa ConfereRemessa(const std::vector<std::string>& remessa,
                                   std::vector<TRegistrosEscritos::TRegistro> registros) {
  TConferenciaRemessa conferencia;
  // Each record written stands for one record of the file at most.
  std::vector<bool> usados(registros.size(), false);
  // Where the next search starts. With A, B, C written and A, C, B in the file, A leaves it at 1
  // and C at 3; B is then not found from 3 on, and the second search, from 0, finds it.
  std::size_t proximo = 0;
  for (const std::string& texto : remessa) {
    // An entry may hold several records parted by CRLF. It must not end in one: the `<=` makes the
    // empty rest a line too, which matches no written record and raises the error below.
    for (std::size_t inicio = 0; inicio <= texto.size();) {
      const std::size_t fim = std::min(texto.find("\r\n", inicio), texto.size());
      const std::string_view linha = std::string_view(texto).substr(inicio, fim - inicio);
      inicio = fim + 2;
      const auto numero = [&] { return std::to_string(conferencia.registros.size() + 1); };
      // The file's records mostly follow in the order they were written; records built and left out (a title
      // that failed after them, a field composed in a record of its own) stand between them.
      const auto procura = [&](std::size_t de, std::size_t ate) {
        for (std::size_t k = de; k < ate; ++k)
          if (!usados[k] && MesmoRegistro(linha, registros[k])) return k;
        // The size stands for "not found", being no valid index.
        return registros.size();
      };
      std::size_t k = procura(proximo, registros.size());
      if (k == registros.size()) k = procura(0, proximo);
      if (k == registros.size())
        throw EBoletoException("Registro " + numero() + " da remessa não foi escrito pela descrição do seu " +
                                   "leiaute: a remessa não é gerada");
      // Must be set for the match to stay valid: the record's fields are moved out below, and a
      // used record is not compared again.
      usados[k] = true;
      proximo = k + 1;
      for (const TCampoCNAB& campo : registros[k].campos) {
        const std::string_view valor = linha.substr(static_cast<std::size_t>(campo.de - 1),
                                                    static_cast<std::size_t>(campo.Largura()));
        if (const std::string erro = ForaDoCampo(campo, valor); !erro.empty())
          throw EBoletoException("Registro " + numero() + " da remessa, " + campo.Nome() + ": " + erro + ": \"" +
                                     std::string(valor) + "\"");
        ++conferencia.campos;
      }
      // The line is kept as the file has it, with the numbers filled in later, and not as it was
      // first written.
      conferencia.registros.push_back({std::string(linha), std::move(registros[k].campos)});
    }
  }
  return conferencia;
}

// Raw counts ten-thousandths. After rounding to two places its last two digits are zero, so the
// division is exact: 12.34 is raw 123400 and gives 1234.
std::int64_t Centavos(Currency valor) { return Currency::ArredondaAbnt(valor.Raw(), Currency::kEscala, 2).Raw() / 100; }

// Columns count from 1 and both ends belong. A line that stops early gives what it has: 4 to 8 of
// "ABCDE" is "DE", and a start past the end is empty.
std::string_view Coluna(std::string_view linha, int de, int ate) {
  if (de < 1 || ate < de || static_cast<std::size_t>(de) > linha.size()) return {};
  return linha.substr(static_cast<std::size_t>(de - 1), static_cast<std::size_t>(ate - de + 1));
}

std::string TextoColuna(std::string_view linha, int de, int ate) {
  // Cut first, converted after: in Windows-1252 each character is one byte, while in UTF-8 an
  // accented letter takes more and would shift the columns behind it.
  return qv::text::Windows1252ParaUtf8(Coluna(linha, de, ate));
}

// fOnde keeps the address where the line starts, not its text, so it tells which line failed only
// while the caller's buffer exists.
EColunaNaoCabe::EColunaNaoCabe(std::string_view linha, int de, int ate, std::string_view digitos)
    : EBoletoException("colunas " + std::to_string(de) + "-" + std::to_string(ate) + ": o número " +
                           std::string(digitos) + " não cabe num valor"),
      fOnde(linha.data()) {}

// Returns the number read, or `padrao` for a column that is not one. Digits alone that still gave
// no number are too large for it, and these raise, since the default would pass for a real value.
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
  // Tested before the multiplication below, which would overflow a signed integer. Cents 12345
  // become raw 1234500, that is 123.45.
  if (centavos > kMaiorCentavos) throw EColunaNaoCabe(linha, de, ate, qv::text::Apara(Coluna(linha, de, ate)));
  return Currency::FromRaw(centavos * 100);
}

Date DataColuna(std::string_view linha, int de, int ate) {
  const auto d = Date::DeDigitos(Coluna(linha, de, ate));
  // Digits that form no date give a default Date and no exception, so the caller has to test for
  // it.
  return d ? *d : Date();
}

std::string InscricaoLote240(std::string_view lote, bool fisica) {
  // For `fisica` the eleven columns 23-33 are read; otherwise the fifteen columns 19-33, of which
  // the last fourteen characters are kept. Blanks are trimmed before counting, or they would take
  // the place of digits.
  return fisica ? Ultimos(qv::text::Apara(Coluna(lote, 23, 33)), 11)
                : Ultimos(qv::text::Apara(Coluna(lote, 19, 33)), 14);
}

}  // namespace qv::boleto
