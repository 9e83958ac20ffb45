#pragma once
// TFiltro: one condition of a class's search, and the rendering of values as SQL literals. Every
// value from a user, a file or a peer reaches SQL through SqlLiteral: text is quoted with every
// quote doubled, numbers take the C-locale form, dates and times the server's formats.

#include <string>
#include <string_view>
#include <vector>

#include "core/base/Tipos.h"

namespace qv::core {

// A value that cannot become a literal of its field type (a NUL character, a text where a number
// is due, an unchecked list in an IN filter).
class LiteralError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The literal of `valor` for a column of type `tipo`. Null, Empty and blank give `''`.
std::string SqlLiteral(const Variant& valor, TFieldType tipo);
// Quotes a text, doubling every `'`; a NUL character throws LiteralError.
std::string SqlTexto(std::string_view texto);
// A text to be matched by LIKE as typed: its `%`, `_` and backslash (LIKE's escape character) each
// escaped, so a search for "10%" or "A_B" finds those characters and not any text. Not quoted.
std::string EscapaLike(std::string_view texto);
// The quoted LIKE pattern `'%texto%'` of a trimmed search text, matched as typed (EscapaLike).
std::string SqlPadraoLike(std::string_view texto);

// The list of an IN / NOT IN condition. Built only by code: from values (GeraArrayFiltro), from a
// sub-query the program composes, or from a text checked to have the shape GeraArrayFiltro writes.
class TListaIn {
 public:
  TListaIn() = default;
  const std::string& Texto() const { return texto_; }
  bool Vazia() const { return texto_.empty(); }
  // A sub-query composed by the program from mapping names and literals; never user text.
  static TListaIn SubConsulta(std::string_view selectDoPrograma);
  // Accepts "( 1 , 2 )" or "( 'a' , 'b''c' )" (the shape GeraArrayFiltro writes); anything else
  // throws LiteralError.
  static TListaIn Verificada(std::string_view texto);

 private:
  friend class TFiltro;
  explicit TListaIn(std::string texto) : texto_(std::move(texto)) {}
  std::string texto_;
};

class TFiltro {
 public:
  TFiltro() = default;

  const std::string& propriedade() const { return propriedade_; }
  const std::string& Tabela() const { return tabela_; }
  const std::string& CampoBancoDados() const { return campoBancoDados_; }
  TFieldType TipoCampo() const { return tipoCampo_; }
  TComparacao Comparacao() const { return comparacao_; }
  const Variant& Valor() const { return valor_; }
  const Variant& ValorFinal() const { return valorFinal_; }
  bool Fixo() const { return fixo_; }
  bool Condicional() const { return condicional_; }
  const TListaIn& Lista() const { return lista_; }

  void Setpropriedade(std::string v) { propriedade_ = std::move(v); }
  void SetTabela(std::string v) { tabela_ = std::move(v); }
  void SetCampoBancoDados(std::string v) { campoBancoDados_ = std::move(v); }
  void SetTipoCampo(TFieldType v) { tipoCampo_ = v; }
  void SetComparacao(TComparacao v) { comparacao_ = v; }
  // For tcIn / tcNotIn a text value must have the shape GeraArrayFiltro writes (LiteralError otherwise).
  void SetValor(Variant v);
  void SetValorFinal(Variant v) { valorFinal_ = std::move(v); }
  void SetFixo(bool v) { fixo_ = v; }
  void SetCondicional(bool v) { condicional_ = v; }
  void SetLista(TListaIn lista) { lista_ = std::move(lista); }

  // `Valor` (inicial) or `ValorFinal` as a literal of `TipoCampo`; tcLike wraps text in `%`.
  std::string AsStringSQL(bool inicial) const;

  // "( a , b )" of the non-null values, sorted ascending in place; an empty list gives an empty text.
  static TListaIn GeraArrayFiltro(std::vector<Variant>& lista, TFieldType tipo);
  // One condition over a view column held in `CampoBancoDados`.
  static std::string ConvertFiltroViewToSql(const TFiltro& filtro);
  // The condition over an already resolved column expression (table.column or alias.column).
  std::string Condicao(std::string_view coluna) const;

 private:
  std::string propriedade_;
  std::string tabela_;
  std::string campoBancoDados_;
  TFieldType tipoCampo_ = ftUnknown;
  TComparacao comparacao_ = tcIgual;
  Variant valor_;
  Variant valorFinal_;
  bool fixo_ = false;
  bool condicional_ = false;
  TListaIn lista_;
};

}  // namespace qv::core
