/*
 * Pins down the SQL text that search filters produce, from single literals and LIKE patterns up to
 * whole conditions and IN lists. A filter holds a field type, a comparison and one or two values,
 * and Condicao joins them to a column name. Values become quoted or checked literals according to
 * the field type. IN lists differ: their text enters the condition as it stands, so it must
 * already have the form GeraArrayFiltro builds. Most tests are tables of input and exact expected
 * text.
 */
#include "core/data/Filtro.h"

#include <gtest/gtest.h>

using namespace qv::core;

namespace {

struct CasoLiteral {
  Variant valor;
  TFieldType tipo;
  std::string esperado;
};

TEST(SqlLiteral, RendersEachFieldType) {
  // Blank or Null values become '' even for a number field, while an empty date becomes the bare
  // word Null. Outer spaces survive in ftString but are trimmed in ftMemo and in numbers. A
  // decimal comma turns into a point, and ftUnknown follows the kind of the value itself.
  const std::vector<CasoLiteral> casos = {
      {Variant::Null(), ftInteger, "''"},
      {Variant(), ftString, "''"},
      {"   ", ftString, "''"},
      {"abc", ftString, "'abc'"},
      {" abc ", ftString, "' abc '"},
      {" abc ", ftMemo, "'abc'"},
      {42, ftInteger, "42"},
      {" 42 ", ftInteger, "42"},
      {-7, ftLargeint, "-7"},
      {1.5, ftFloat, "1.5"},
      {"1234,5", ftFloat, "1234.5"},
      {Currency::FromRaw(123456), ftCurrency, "12.3456"},
      {true, ftBoolean, "'True'"},
      {Date(2024, 3, 5), ftDate, "'5.3.2024'"},
      {Date(), ftDate, "Null"},
      {"05/03/2024", ftDate, "'5.3.2024'"},
      {Time(8, 5, 9), ftTime, "'08:05:09'"},
      {DateTime(Date(2024, 3, 5), Time(8, 5, 9)), ftDateTime, "'05.03.2024 08:05:09'"},
      {7, ftUnknown, "7"},
      {"x", ftUnknown, "'x'"},
  };
  for (const auto& c : casos) EXPECT_EQ(SqlLiteral(c.valor, c.tipo), c.esperado) << c.valor.AsString();
}

TEST(SqlLiteral, HostileSearchTextStaysOneHarmlessLiteral) {
  // Quotes doubled; backslash, comment, line break and % are plain characters inside the literal.
  EXPECT_EQ(SqlLiteral("O'Brien", ftString), "'O''Brien'");
  EXPECT_EQ(SqlLiteral("x'; DELETE FROM usuario;--", ftString), "'x''; DELETE FROM usuario;--'");
  // A backslash goes into an escape string, doubled: the same text whatever standard_conforming_strings says.
  EXPECT_EQ(SqlLiteral("a\\'b", ftString), "E'a\\\\''b'");
  EXPECT_EQ(SqlLiteral("x\\u0027y", ftString), "E'x\\\\u0027y'");
  EXPECT_EQ(SqlLiteral("linha1\nlinha2", ftString), "'linha1\nlinha2'");
  EXPECT_EQ(SqlLiteral("' OR 1=1 --", ftUnknown), "''' OR 1=1 --'");
  // The explicit length keeps the zero byte in the string, since a plain char pointer would stop
  // at "a". Such text is refused, not cut short.
  EXPECT_THROW(SqlLiteral(std::string("a\0b", 3), ftString), LiteralError);
  // A number field never takes text through.
  EXPECT_THROW(SqlLiteral("1; DROP TABLE x", ftInteger), LiteralError);
  // The text begins with a valid number, so this shows that the whole text must be numeric, not
  // just its start.
  EXPECT_THROW(SqlLiteral("1 OR 1=1", ftFloat), LiteralError);
  EXPECT_THROW(SqlLiteral("não é data", ftDate), LiteralError);
}

// A search text matches as typed: LIKE's wildcards and its escape character are escaped (in an E''
// literal a backslash is written twice).
TEST(SqlLiteral, LikePatternMatchesTheTextAsTypedAndEscapesQuotes) {
  // Two steps add backslashes: the pattern escape makes Jo\%o, then the escape string doubles it
  // to Jo\\%o. The outer spaces are trimmed before the % signs go on.
  EXPECT_EQ(SqlPadraoLike(" Jo%o "), "E'%Jo\\\\%o%'");
  EXPECT_EQ(SqlPadraoLike("A_B"), "E'%A\\\\_B%'");
  EXPECT_EQ(SqlPadraoLike("O'Brien"), "'%O''Brien%'");
  // One typed backslash becomes two in the pattern and four in the literal, which takes eight in
  // this source.
  EXPECT_EQ(SqlPadraoLike("a\\b"), "E'%a\\\\\\\\b%'");
  EXPECT_EQ(EscapaLike("10%_\\"), "10\\%\\_\\\\");
  EXPECT_EQ(SqlPadraoLike(";--\n"), "'%;--%'");
}

TEST(TFiltro, ConditionPerComparison) {
  struct Caso {
    TComparacao tipo;
    TFieldType campo;
    Variant v, vf;
    std::string esperado;
  };
  // COALESCE makes a NULL column count as empty text, so NOT LIKE keeps those rows. The two-part
  // conditions carry their own parentheses, so that joining them with AND does not change their
  // meaning.
  const std::vector<Caso> casos = {
      {tcIgual, ftInteger, 5, {}, "t.c = 5"},
      {tcIgual, ftString, "", {}, "t.c = ''"},
      {tcBetween, ftDate, Date(2024, 1, 1), Date(2024, 1, 31), "t.c BETWEEN '1.1.2024' AND '31.1.2024'"},
      {tcLike, ftString, " ana ", {}, "COALESCE(t.c,'') LIKE '%ana%'"},
      {tcNotLike, ftString, "ana", {}, "COALESCE(t.c,'') NOT LIKE '%ana%'"},
      {tcLike, ftInteger, "12", {}, "COALESCE(CAST(t.c AS text),'') LIKE '%12%'"},
      {tcMaiorQue, ftFloat, 1.5, {}, "t.c > 1.5"},
      {tcMenorQue, ftDate, Date(2024, 2, 1), {}, "t.c < '1.2.2024'"},
      {tcDiferente, ftString, "S", {}, "t.c <> 'S'"},
      {tcIsNull, ftString, {}, {}, "t.c IS NULL"},
      {tcIsNotNull, ftString, {}, {}, "t.c IS NOT NULL"},
      {tcOR, ftInteger, 1, 2, "( t.c = 1 OR t.c = 2 )"},
      {tcMaiorIgualQue, ftInteger, 1, {}, "t.c >= 1"},
      {tcMenorIgualQue, ftInteger, 1, {}, "t.c <= 1"},
      {tcIsNullOr, ftInteger, 3, {}, "(t.c IS NULL OR t.c = 3)"},
      {tcinArray, ftString, "{a,b}", {}, "t.c && '{a,b}'"},
      {tcRegexMatches, ftString, "^a", {}, "t.c ~ '^a'"},
      {tcRegexNotMatch, ftString, "^a", {}, "t.c !~ '^a'"},
      // Contains, not "is contained by": the stored searches were built against this operator.
      {tcArrayIsContainedBy, ftString, "{a}", {}, "t.c @> '{a}'"},
      {tcIsNullOrMaiorIgualQue, ftDate, Date(2024, 2, 1), {}, "(t.c IS NULL OR t.c >= '1.2.2024')"},
  };
  for (const auto& c : casos) {
    TFiltro f;
    f.SetTipoCampo(c.campo);
    f.SetComparacao(c.tipo);
    f.SetValor(c.v);
    f.SetValorFinal(c.vf);
    EXPECT_EQ(f.Condicao("t.c"), c.esperado) << static_cast<int>(c.tipo);
  }
}

TEST(TFiltro, InListsComeOnlyFromCode) {
  std::vector<Variant> nums = {3, Variant::Null(), 1, 2};
  // Null entries are dropped and the rest sorted, so the same set of values gives the same text
  // whatever order it came in.
  TListaIn lista = TFiltro::GeraArrayFiltro(nums, ftInteger);
  EXPECT_EQ(lista.Texto(), "( 1 , 2 , 3 )");
  EXPECT_EQ(nums.front().AsString(), "");  // sorted in place, Null first

  std::vector<Variant> textos = {"b ", "O'Brien", "", "a"};
  // List entries are trimmed, unlike a lone ftString literal, and blank ones are dropped. The
  // capital O sorts before the small letters.
  EXPECT_EQ(TFiltro::GeraArrayFiltro(textos, ftString).Texto(), "( 'O''Brien' , 'a' , 'b' )");
  std::vector<Variant> vazia;
  EXPECT_TRUE(TFiltro::GeraArrayFiltro(vazia, ftInteger).Vazia());

  TFiltro f;
  // The comparison is set before the value because SetValor checks the list form under tcIn. Plain
  // text such as "12" is accepted for tcLike above.
  f.SetComparacao(tcIn);
  f.SetValor("( 1 , 2 )");
  EXPECT_EQ(f.Condicao("t.c"), "t.c IN ( 1 , 2 )");
  f.SetValor("( 'a''b' , 'c' )");
  EXPECT_EQ(f.Condicao("t.c"), "t.c IN ( 'a''b' , 'c' )");
  // Each text breaks the list form in some way: words after the closing parenthesis, an open
  // quote, a bare word inside, or no parentheses. The refusal comes from SetValor, before a
  // condition is built.
  for (const char* ruim : {"(1) OR 1=1", "( 1 ) OR ( 1 )", "( 'a' ); DELETE FROM x; --", "( 'a )", "( select 1 )", "1"})
    EXPECT_THROW(f.SetValor(ruim), LiteralError) << ruim;

  TFiltro vazio;
  vazio.SetComparacao(tcNotIn);
  // Without a list, NOT IN holds for every row and IN for none. An empty pair of parentheses would
  // be a syntax error in PostgreSQL.
  EXPECT_EQ(vazio.Condicao("t.c"), "1 = 1");
  vazio.SetComparacao(tcIn);
  EXPECT_EQ(vazio.Condicao("t.c"), "1 = 0");
}

TEST(TFiltro, ViewFilterAndFinalValue) {
  TFiltro f;
  f.SetCampoBancoDados("tags.tag_ds_nome");
  f.SetTipoCampo(ftString);
  f.SetValor("vip");
  // No comparison was set, so this also shows that a new filter compares for equality.
  EXPECT_EQ(TFiltro::ConvertFiltroViewToSql(f), "(tags.tag_ds_nome = 'vip')");
  f.SetValorFinal(Variant::Null());
  // The flag picks the value: false gives the final one, Null here and so '', and true gives the
  // first.
  EXPECT_EQ(f.AsStringSQL(false), "''");
  EXPECT_EQ(f.AsStringSQL(true), "'vip'");
}

}  // namespace
