// The accountant's text line and the chart workbook's cell readers, case by case from the layouts
// and the chart's rules.
#include "taxfiles/accounting/IntegracaoAlterdata.h"
#include "taxfiles/accounting/PlanoContaContabilService.h"

#include <gtest/gtest.h>

#include "core/base/Erros.h"

namespace qv::arquivosfiscais {
namespace {

using qv::data::Date;

// The expected lines fix the argument order as credit, debit, date, value and text, and the first,
// sixth and last of the eight fields stay empty. A value prints with only the decimals it has (10
// gives "10", 0.05 gives "0,05"), and CR and LF each become one space, hence the two spaces before
// SEGUNDA.
TEST(ContabilTest, ThePostingLineQuotesEightFieldsCreditFirstWithTheDecimalComma) {
  struct Caso {
    long long credito, debito;
    Date data;
    double valor;
    const char* descricao;
    const char* linha;
  };
  const Caso casos[] = {
      {1105, 3110, Date(2024, 3, 5), 1234.5, "PAGTO FORNECEDOR",
       R"("","1105","3110","05/03/2024","1234,5","","PAGTO FORNECEDOR","")"},
      // A quote would close the field early and a line break split the line.
      {1, 2, Date(2024, 12, 31), 10, "PAGTO \"X\"\r\nSEGUNDA", R"("","1","2","31/12/2024","10","","PAGTO 'X'  SEGUNDA","")"},
      {0, 7, Date(2024, 1, 9), 0.05, "JUROS, MULTA", R"("","0","7","09/01/2024","0,05","","JUROS, MULTA","")"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(LinhaLancamentoContabil(c.credito, c.debito, c.data, c.valor, c.descricao), c.linha) << c.descricao;
}

TEST(ContabilTest, TheChartReadersKeepOnlyWhatTheRulesAllow) {
  // A refused code comes back empty. Blanks at the ends are dropped first. "10.01" fails where
  // "1.01.003" passes, so the first level takes a single digit.
  for (const auto& [texto, lido] : std::vector<std::pair<const char*, const char*>>{
           {"1.01.003", "1.01.003"}, {" 2.1 ", "2.1"}, {"9", "9"}, {"10.01", ""}, {"A.1", ""}, {"1..2", ""}, {"1.", ""}})
    EXPECT_EQ(LeCodigoPlanoContabil(texto), lido) << texto;
  // Zero is the answer for a refusal, so "0" and "1a" look alike to the caller.
  for (const auto& [texto, lido] : std::vector<std::pair<const char*, long long>>{
           {"1", 1}, {"10", 10}, {"105", 105}, {" 2010 ", 2010}, {"0", 0}, {"01", 0}, {"1a", 0}, {"", 0}, {"-3", 0}})
    EXPECT_EQ(LeNumeroPlanoContabil(texto), lido) << texto;
  // The part before the dash is compared whole and by case with the list: "09 - Outras" gives
  // "09", but "9" and "s" match nothing.
  for (const auto& [texto, permitidos, lido] : std::vector<std::tuple<const char*, const char*, const char*>>{
           {"S - Sintético", "S,A", "S"}, {"C-Crédito", "D,X,C", "C"}, {"Sintético", "S,A", ""}, {"s", "S,A", ""},
           {"09 - Outras", "01,02,03,04,05,09", "09"}, {"9", "01,02,03,04,05,09", ""}, {"", "S,A", ""}})
    EXPECT_EQ(LeOpcaoPlanoContabil(texto, permitidos), lido) << texto;
}

TEST(ContabilTest, TheChartDateReaderTakesItsShapesAndRefusesADayThatDoesNotExist) {
  for (const char* texto : {"5/3/24", "05/03/2024", "05.03.2024", "05 03 2024", "05-03-2024"}) {
    const auto d = LeDataPlanoContabil(texto);
    ASSERT_TRUE(d.has_value()) << texto;
    EXPECT_EQ(*d, Date(2024, 3, 5)) << texto;
  }
  // Two kinds of refusal: no value here, an exception below for 31/02.
  for (const char* texto : {"", "abc", "32/01/2024", "05/13/2024"}) EXPECT_FALSE(LeDataPlanoContabil(texto)) << texto;
  EXPECT_THROW(LeDataPlanoContabil("31/02/2024"), qv::core::AppError);
}

}  // namespace
}  // namespace qv::arquivosfiscais
