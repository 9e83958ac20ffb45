// The inbound invoice's item, title and total rules as tables of cases.
#include "purchases/calc/CalculoEntrada.h"

#include <gtest/gtest.h>

#include <tuple>

namespace qv::compras::calc {
namespace {

// The text must be one that Currency::Parse accepts, because the result is dereferenced without a
// check. Amounts are written as text so that four-decimal values such as 128.0001 stay exact.
Currency C(const char* t) { return *Currency::Parse(t); }

TEST(CalculoEntradaTest, EntryQuantityFollowsTheFactor) {
  struct Caso { const char* q; char md; const char* f; const char* esperado; };
  // The -2 row gives 10, not -20, and the last row gives 5 instead of dividing by zero, since both
  // factors count as 1. 1 / 3 stops at the fourth decimal.
  for (const auto& c : std::initializer_list<Caso>{{"10", 'M', "-2", "10"},
                                                   {"30", 'D', "15", "2"},
                                                   {"15", 'D', "15", "1"},
                                                   {"3", 'M', "12", "36"},
                                                   {"1", 'D', "3", "0.3333"},
                                                   {"5", 'D', "0", "5"}})
    EXPECT_EQ(QuantidadeEntrada(C(c.q), c.md, C(c.f)), C(c.esperado)) << c.q << c.md << c.f;
}

TEST(CalculoEntradaTest, TypedItemValuesAndDiscounts) {
  // The same three numbers run twice and only the flag differs: here 10 % of 30 is 3 and leaves
  // 27, below 10 is the amount itself and leaves 20.
  EXPECT_EQ(CalculaValoresItem(C("3"), C("10"), C("10"), true), (ValoresItem{C("30"), C("3"), C("27")}));
  EXPECT_EQ(CalculaValoresItem(C("3"), C("10"), C("10"), false), (ValoresItem{C("30"), C("10"), C("20")}));
  // One rounding of the exact product: 3 × 16.665 = 49.995 → 50.00 (ABNT: 5 after an odd 9).
  EXPECT_EQ(CalculaValoresItem(C("3"), C("16.665"), C("0"), false).VALORTOTAL, C("50.00"));
}

TEST(CalculoEntradaTest, TypedIcmsByCstKey) {
  struct Caso { int cst; const char* base; const char* aliq; const char* red; const char* liq; Icms r; };
  // Row by row: a typed base of 100 at 18 % gives 18; without a base, 40 % of the net 100 gives
  // base 40 and ICMS 7.20; without base or reduction the net value is not used as a fallback; key
  // 9 drops even a typed base; 55.55 at 12 % is 6.666, rounded to 6.67.
  for (const auto& c : std::initializer_list<Caso>{
           {1, "100", "18", "0", "100", {C("100"), C("18")}},
           {3, "0", "18", "40", "100", {C("40"), C("7.2")}},   // the share kept
           {1, "0", "18", "0", "100", {C("0"), C("0")}},       // typed CST 00 with base 0 keeps 0
           {9, "100", "18", "0", "100", {}},                   // no ICMS outside 1, 2, 3, 10, 11
           {11, "55.55", "12", "0", "0", {C("55.55"), C("6.67")}}})
    EXPECT_EQ(CalculaIcmsDigitado(c.cst, C(c.base), C(c.aliq), C(c.red), C(c.liq)), c.r) << c.cst;
}

TEST(CalculoEntradaTest, StIntoCostAndBack) {
  // The unit value grows by (12 + 2) / 7 = 2. The products total gains the 14 that the two ST
  // totals lose, so the invoice total stays the same.
  const auto ida = AjustaIcmsStCusto(true, 9, C("12"), C("2"), C("7"));
  EXPECT_EQ(ida, (StCusto{C("2"), C("14"), C("-12"), C("-2"), true}));
  // Undoing negates each amount and leaves zeraSt false, so the item's ST fields are not cleared
  // on the way back.
  const auto volta = AjustaIcmsStCusto(true, 9, C("12"), C("2"), C("7"), true);
  EXPECT_EQ(volta, (StCusto{C("-2"), C("-14"), C("12"), C("2"), false}));
  // A typed invoice only clears its ST; CST 00 or no ST leaves everything.
  EXPECT_EQ(AjustaIcmsStCusto(false, 11, C("12"), C("0"), C("7")), (StCusto{{}, {}, {}, {}, true}));
  EXPECT_EQ(AjustaIcmsStCusto(true, 1, C("12"), C("2"), C("7")), StCusto{});
  // The FCP-ST of 2 moves nothing by itself; without an ST value the result stays empty.
  EXPECT_EQ(AjustaIcmsStCusto(true, 9, C("0"), C("2"), C("7")), StCusto{});
}

TEST(CalculoEntradaTest, OtherTaxes) {
  EXPECT_EQ(CalculaPercentual(C("2"), C("150")), C("3"));
  EXPECT_EQ(CalculaPercentual(C("2"), C("0")), C("0"));
  EXPECT_EQ(CalculaIpi(C("10"), true, C("33.33")), C("3.33"));
  EXPECT_EQ(CalculaIpi(C("4.5"), false, C("33.33")), C("4.5"));
  struct Caso { int cst; const char* base; const char* aliq; PisCofins r; };
  // A negative base empties the rate as well as the value. Keys 31 and 1 take the net 100 at the
  // company's 0.65 %, while 28 and 0 discard the typed 80. Key 32 keeps it: 80 at 1.65 % is 1.32.
  for (const auto& c : std::initializer_list<Caso>{{32, "-5", "1.65", {}},
                                                   {32, "80", "1.65", {C("80"), C("1.65"), C("1.32")}},
                                                   {31, "0", "0", {C("100"), C("0.65"), C("0.65")}},
                                                   {1, "0", "0", {C("100"), C("0.65"), C("0.65")}},
                                                   {28, "80", "1.65", {}},
                                                   {0, "80", "1.65", {}}})
    EXPECT_EQ(CalculaPisCofins(c.cst, C(c.base), C(c.aliq), C("100"), C("0.65")), c.r) << c.cst;
}

TEST(CalculoEntradaTest, CostMarkupBooksAndTotal) {
  // The parts add up to 120, divided by 12 units.
  EXPECT_EQ(CustoItem(C("100"), C("5"), C("1"), C("10"), C("2"), C("2"), C("12")), C("10"));
  // A zero quantity yields an empty optional, which a caller can tell apart from a cost of zero.
  EXPECT_FALSE(CustoItem(C("100"), {}, {}, {}, {}, {}, C("0")));
  EXPECT_EQ(MarkupCalculado(C("15"), C("10")), C("50"));
  EXPECT_FALSE(MarkupCalculado(C("15"), C("0")));
  // With 40 of the 100 taxed, key 3 books the other 60 as exempt. Key 10 without a reduction books
  // the whole total as exempt even though its base is 100, and key 9 books it under other amounts.
  EXPECT_EQ(CalculaLivrosFiscais(3, C("100"), C("40"), C("40")), (Livros{C("60"), C("0")}));
  EXPECT_EQ(CalculaLivrosFiscais(10, C("100"), C("100"), C("0")), (Livros{C("100"), C("0")}));
  EXPECT_EQ(CalculaLivrosFiscais(4, C("100"), C("0"), C("0")), (Livros{C("100"), C("0")}));
  EXPECT_EQ(CalculaLivrosFiscais(9, C("100"), C("0"), C("0")), (Livros{C("0"), C("100")}));
  EXPECT_FALSE(CalculaLivrosFiscais(1, C("100"), C("100"), C("0")));  // left as they are
  // The values follow the declaration order of TotaisNota, so reordering its members changes this
  // case. Seven additions make 133, less discount 4 and relief 1 gives 128.
  TotaisNota t{C("100"), C("12"), C("2"), C("5"), C("1"), C("3"), C("10"), C("4"), C("1")};
  EXPECT_EQ(ComposicaoTotal(t), C("128"));
  t.nota = C("128");
  EXPECT_TRUE(ComparaTotalNota(t));
  t.nota = C("128.0001");
  EXPECT_FALSE(ComparaTotalNota(t));
}

TEST(CalculoEntradaTest, TotalsAgainstTheItemsAndNegativeTotals) {
  TotaisNota cab{C("100"), C("12"), C("2"), C("5"), C("1"), C("3"), C("10"), C("4"), C("1")};
  cab.bcIcms = C("100");
  cab.icms = C("18");
  // A copy, so only the fields changed below can differ.
  TotaisNota itens = cab;
  EXPECT_TRUE(ComparaTotaisItens(cab, itens).empty());
  itens.icms = C("17.99");
  itens.produtos = C("100.0001");
  // The vector comparison fixes the row order too, ICMS before products, with the header's value
  // first and the items' second. A difference of 0.0001 is enough for a row.
  EXPECT_EQ(ComparaTotaisItens(cab, itens),
            (std::vector<Divergencia>{{"Valor Icms", C("18"), C("17.99")},
                                      {"Valor Produtos", C("100"), C("100.0001")}}));
  // The invoice total is still zero here, and zero does not count as negative.
  EXPECT_EQ(ValoresNegativos(cab), "");
  cab.nota = C("-1");
  cab.icms = C("-0.01");
  // The text is compared exactly, including the space before each CR LF.
  EXPECT_EQ(ValoresNegativos(cab), " - Valor total da nota. \r\n - Valor total do icms. \r\n");
}

TEST(CalculoEntradaTest, InstalmentsKeepTheDayWhereTheMonthHasIt) {
  using namespace std::chrono;
  const year_month_day jan31{year(2027), January, day(31)};
  EXPECT_EQ(VencimentoParcela(jan31, 0), jan31);
  EXPECT_EQ(VencimentoParcela(jan31, 1), (year_month_day{year(2027), February, day(28)}));
  // Months are counted from the first due date, not from the previous instalment: stepping on from
  // 28 February would give 28 March.
  EXPECT_EQ(VencimentoParcela(jan31, 2), (year_month_day{year(2027), March, day(31)}));
  EXPECT_EQ(VencimentoParcela(year_month_day{year(2028), January, day(31)}, 1),
            (year_month_day{year(2028), February, day(29)}));
  EXPECT_EQ(VencimentoParcela(year_month_day{year(2026), December, day(15)}, 2),
            (year_month_day{year(2027), February, day(15)}));
}

TEST(CalculoEntradaTest, AnEntryInAClosedMonthIsRefused) {
  using namespace std::chrono;
  const year_month_day fechamento{year(2026), November, day(10)};
  // A closing on the 10th blocks the month through its last day.
  EXPECT_TRUE(MesFechado(fechamento, {year(2026), November, day(30)}));
  EXPECT_TRUE(MesFechado(fechamento, {year(2026), October, day(1)}));
  EXPECT_FALSE(MesFechado(fechamento, {year(2026), December, day(1)}));
  // The year takes part in the comparison; by month number alone, December would still block
  // January.
  EXPECT_FALSE(MesFechado({year(2025), December, day(31)}, {year(2026), January, day(1)}));
}

TEST(CalculoEntradaTest, TheSuppliersCfopBecomesTheCompanysEntryCfop) {
  // Register keys: 1 = 1.101, 2 = 1.102, 47 = 1.403, 242 = 5.101, 243 = 5.102, 300 = 5.401, 303 = 5.405.
  const std::pair<int, int> casos[] = {{242, 2},  {243, 2},   {303, 47}, {300, 47}, {251, 1},  {1, 242},
                                       {2, 243},  {5, 255},   {7, 257},  {20, 270}, {21, 270}, {528, 241},
                                       {527, 240}, {241, 528}, {0, 0},    {529, 0},  {-1, 0}};
  // The mapping is not its own inverse: 1 becomes 242, but 242 becomes 2, as 243 does. Keys 20 and
  // 21 also share one result.
  for (const auto& [fornecedor, entrada] : casos) EXPECT_EQ(ConverteCfopEntrada(fornecedor), entrada) << fornecedor;
  // Every key of the register lands inside it.
  for (int k = 1; k <= 528; ++k) {
    // This checks the range only, not which key is chosen; a register key answered with 0 would
    // fail here.
    const int c = ConverteCfopEntrada(k);
    EXPECT_TRUE(c >= 1 && c <= 528) << k;
  }
}

TEST(CalculoEntradaTest, ALinkMatchesTheWholeSupplierCodeAndBarcode) {
  // The code "12" comes after "123", which it begins, so a prefix match would return 0 where 2 is
  // expected. Results are positions in this vector.
  const std::vector<VinculoFornecedor> vinculos = {{"123", "7891000100103"}, {"ab-1", ""}, {"12", "SEM GTIN"}};
  // Supplier code alone: exact, case counts.
  EXPECT_EQ(LocalizaVinculo(vinculos, "123", "", false), 0);
  EXPECT_EQ(LocalizaVinculo(vinculos, "12", "", false), 2);
  EXPECT_EQ(LocalizaVinculo(vinculos, "1", "", false), -1);
  EXPECT_EQ(LocalizaVinculo(vinculos, "AB-1", "", false), -1);
  // With the flag off, the item's barcode is ignored, although this link has none.
  EXPECT_EQ(LocalizaVinculo(vinculos, "ab-1", "789", false), 1);
  // "12" never takes the link of "123", with the barcode compared or not.
  EXPECT_EQ(LocalizaVinculo({{"123", "789"}}, "12", "", false), -1);
  EXPECT_EQ(LocalizaVinculo({{"123", "789"}}, "12", "789", true), -1);
  // Supplier code and barcode both: a different or shorter barcode leaves the item unlinked.
  EXPECT_EQ(LocalizaVinculo(vinculos, "123", "7891000100103", true), 0);
  EXPECT_EQ(LocalizaVinculo(vinculos, "123", "789100010010", true), -1);
  EXPECT_EQ(LocalizaVinculo(vinculos, "12", "SEM GTIN", true), 2);
  // Code and barcode both occur in the list, but in different links; the pair must come from one
  // link.
  EXPECT_EQ(LocalizaVinculo(vinculos, "123", "SEM GTIN", true), -1);
  // No barcode on the item: the supplier code alone.
  EXPECT_EQ(LocalizaVinculo(vinculos, "123", "", true), 0);
}

TEST(CalculoEntradaTest, SupplierItemValuesBecomeTheCompanysEntry) {
  EXPECT_EQ(CfopComPonto("5102"), "5.102");
  // Text that already has its point is unchanged, so converting twice does no harm.
  EXPECT_EQ(CfopComPonto("5.102"), "5.102");
  // Origins 1 and 6 become 2 and 7, except under Simples Nacional.
  const std::tuple<int, int, int> origens[] = {{1, 1, 2}, {6, 1, 7}, {0, 1, 0}, {2, 2, 2}, {5, 2, 5}, {1, 3, 1}, {6, 3, 6}};
  for (const auto& [orig, regime, esperado] : origens) EXPECT_EQ(OrigemEntrada(orig, regime), esperado) << orig << regime;
  // IPI 10.00 over 3 units: +3.33 a unit and +10.00 in the totals for a trading company of regime 1.
  EXPECT_EQ(IpiXml(C("10"), C("3"), 1, 0), (IpiEntrada{C("3.33"), C("10"), C("0")}));
  // Regime 3 and, in the next case, company type 1 keep the IPI apart, so unit value and totals do
  // not grow.
  EXPECT_EQ(IpiXml(C("10"), C("3"), 3, 0), (IpiEntrada{C("0"), C("0"), C("10")}));
  EXPECT_EQ(IpiXml(C("10"), C("3"), 1, 1), (IpiEntrada{C("0"), C("0"), C("10")}));
  // A zero quantity adds nothing to the unit value, as there is nothing to divide by.
  EXPECT_EQ(IpiXml(C("10"), C("0"), 1, 0).valorUnitario, C("0"));
}

TEST(CalculoEntradaTest, RetainedStAndTheSimplesCreditOfASupplierItem) {
  GrupoIcmsXml g;
  // The ST of this sale and the retained group get different numbers, so a key reading the wrong
  // group fails the comparison.
  g.vBCST = C("150");
  g.vICMSST = C("9");
  g.vBCSTRet = C("120");
  g.pST = C("18");
  g.vICMSSubstituto = C("12");
  g.vICMSSTRet = C("9.6");
  // CST 60: the supplier's retained group as it came.
  EXPECT_EQ(StRetido(9, g), (StRetidoXml{C("120"), C("18"), C("12"), C("9.6"), C("0"), C("0")}));
  // CST 10: the ST of this sale is the retained value; the own ICMS is not added to it.
  EXPECT_EQ(StRetido(2, g), (StRetidoXml{C("150"), C("0"), C("0"), C("9"), C("0"), C("0")}));
  // Key 1 returns no value rather than a struct of zeros, even with the group filled.
  EXPECT_FALSE(StRetido(1, g));
  const auto credito = CreditoSimplesES(2, "ES", C("1.25"), C("2.5"), C("200"));
  // ASSERT ends the test here if there is no value, before the lines below dereference it.
  ASSERT_TRUE(credito);
  EXPECT_EQ(credito->CODAJUSTEAPURACAO, 116);
  EXPECT_EQ(credito->CODIGOEXAJAAPURACAO, "ES10000107");
  EXPECT_EQ(credito->VALORBCICMSAJUSTEAPURACAO, C("200"));
  EXPECT_EQ(credito->VALORICMSAJUSTEAPURACAO, C("2.5"));
  // Each refusal changes one condition of the case above: the regime, the state, then the credit
  // itself.
  EXPECT_FALSE(CreditoSimplesES(1, "ES", C("1.25"), C("2.5"), C("200")));
  EXPECT_FALSE(CreditoSimplesES(2, "SP", C("1.25"), C("2.5"), C("200")));
  EXPECT_FALSE(CreditoSimplesES(2, "ES", C("0"), C("0"), C("200")));
}

}  // namespace
}  // namespace qv::compras::calc
