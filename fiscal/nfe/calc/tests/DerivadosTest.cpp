/*
 * Checks amounts derived from another source: an inbound invoice, an import declaration, a combo,
 * a returned item or a set of receipts. Each test builds its inputs in place, calls the
 * calculation and compares the result with figures worked by hand, so the tests share no state and
 * can run in any order. The recurring rule is proration: amounts follow a share while rates stay
 * whole, and where a discount is split, the parts must add up to it exactly.
 */
#include "fiscal/nfe/calc/Derivados.h"

#include "fiscal/nfe/calc/Exato.h"
#include "fiscal/nfe/calc/tests/Casos.h"

#include <random>

namespace qv::nfe::calc {
namespace {

using teste::C;

// Selling 4 of the 10 units bought takes 0.4 of each inbound amount: base 150 gives 60, tax 27
// gives 10.8, own tax 9 gives 3.6. The 18 is a rate and is carried over unscaled.
TEST(DerivadosTest, WithheldStFromTheLastInboundInvoice) {
  Item item;
  item.QUANTIDADE = C("4");
  const ItemEntradaStRetido entrada{C("10"), C("150"), C("18"), C("9"), C("27"), C("200"), C("36")};
  const Item i = CalculaIcmsStRetidoUltimaNota(item, entrada);
  EXPECT_EQ(i.VALORBCSTRETIDO, C("60"));
  EXPECT_EQ(i.VALORICMSSTRETIDO, C("10.8"));
  EXPECT_EQ(i.PERCENTSTRETIDO, C("18"));
  EXPECT_EQ(i.VALORICMSPROPRIOSUBSTITUTO, C("3.6"));
  EXPECT_EQ(i.VALORBCICMSSTRETIDODEST, C("80"));
  EXPECT_EQ(i.VALORICMSSTRETIDODEST, C("14.4"));
}

TEST(DerivadosTest, WithheldStByTheDialog) {
  struct Caso {
    const char* reducao;
    const char* proprio;
  };
  // The reduction lowers only the substitute's own tax: 18 % of 1000 is 180, and 10 % off leaves
  // 162. The destination base adds the 40 % margin, 1400, taxed at 18 % as 252. PERCENTSTRETIDO is
  // the 12 typed in, not a computed rate.
  for (const auto& c : {Caso{"0", "180"}, Caso{"10", "162"}}) {
    Item item;
    item.VALORTOTAL = C("1000");
    IcmsStRetido linha;
    linha.PERCENTREDUCAOST = C(c.reducao);
    linha.ALIQUOTAST = C("18");
    linha.PERCENTMVA = C("40");
    linha.PERCENTSTCONSUM = C("12");
    const Item i = CalculaIcmsStRetidoManual(item, linha);
    EXPECT_EQ(i.VALORBCSTRETIDO, C("1000"));
    EXPECT_EQ(i.VALORICMSSTRETIDO, C("180"));
    EXPECT_EQ(i.VALORICMSPROPRIOSUBSTITUTO, C(c.proprio));
    EXPECT_EQ(i.VALORBCICMSSTRETIDODEST, C("1400"));
    EXPECT_EQ(i.VALORICMSSTRETIDODEST, C("252"));
    EXPECT_EQ(i.PERCENTSTRETIDO, C("12"));
  }
}

TEST(DerivadosTest, ImportDeclarationValues) {
  DeclaracaoImportacao di;
  di.DOLLAR = C("5");
  di.FOB = C("40");
  di.FRETE = C("40");
  di.PESO = C("100");
  di.OUTRASREAL = C("40");
  di.ALIQUOTAPIS = C("2.1");
  di.ALIQUOTACOFINS = C("9.65");
  // CIF is FOB plus freight, 80 dollars, or 400 at the rate of 5. PIS and COFINS are taken on that
  // 400: 2.1 % is 8.4 and 9.65 % is 38.6.
  di = CalculaValores(di);
  EXPECT_EQ(di.CIF, C("80"));
  EXPECT_EQ(di.FOBREAL, C("200"));
  EXPECT_EQ(di.CIFREAL, C("400"));
  EXPECT_EQ(di.PISREAL, C("8.4"));
  EXPECT_EQ(di.COFINSREAL, C("38.6"));

  // Weights 25 and 75 of 100 carry freight 10 and 30.
  MercadoriaImportada um{C("1"), C("10"), C("10")};
  MercadoriaImportada tres{C("3"), C("10"), C("10")};
  // Takes the declaration already computed above, since the expenses it spreads include that PIS
  // and COFINS.
  const auto m = CalculaValoresItens(di, {um, tres});
  EXPECT_EQ(m[0].cif, C("20"));
  EXPECT_EQ(m[1].cif, C("60"));
  EXPECT_EQ(m[0].cifreal, C("100"));
  EXPECT_EQ(m[1].valorii, C("30"));
  EXPECT_EQ(m[0].valorunitarionota, C("100")) << "the import tax stays out of the unit value";
  EXPECT_EQ(m[1].valorunitarionota, C("100"));
  // The expenses to spread are 40 + 8.4 + 38.6 = 87, of which a quarter is 21.75 and three
  // quarters 65.25.
  EXPECT_EQ(m[0].despesas, C("21.75"));
  EXPECT_EQ(m[1].despesas, C("65.25"));
  // The freight share is already inside cif, so the item's own freight field stays zero and it
  // isn't counted twice.
  EXPECT_EQ(m[1].frete, C("0"));

  // With no weight or freight declared, the item keeps its own 10 as cif. The empty item has
  // quantity zero, and its unit value comes out as zero instead of a division by zero.
  DeclaracaoImportacao vazia;
  vazia.DOLLAR = C("5");
  const auto semPeso = CalculaValoresItens(vazia, {um, MercadoriaImportada{}});
  EXPECT_EQ(semPeso[0].cif, C("10"));
  EXPECT_EQ(semPeso[1].valorunitarionota, C("0"));
}

Cabecalho Interno() {
  Cabecalho h;
  h.UFDESTINATARIO = "SP";
  h.CODCFOP = 242;
  return h;
}

// The combo's price is shared by PRECO alone, then divided by the units used: 7 of 20 takes 3.5 of
// the 10, and two units make it 1.75 each. Discounts round to 0.20 and 0.35, and the last
// component takes what is left of 1.01, 0.46, not its rounded share of 0.45. The totals add up to
// 28.99, which is 30 less 1.01.
TEST(DerivadosTest, ComboSplitKeepsTheDiscountAndTheGrossTotal) {
  Item combo;
  combo.QUANTIDADE = C("3");
  combo.VALORUNITARIO = C("10");
  combo.VALORDESCONTO = C("1.01");
  Item base;
  base.CODCST = 1;
  base.ALIQUOTAICMS = C("18");
  const std::vector<ComponenteCombo> componentes = {
      {C("4"), C("1"), base}, {C("7"), C("2"), base}, {C("9"), C("1"), base}};
  const auto itens = InsereDadosProdutoCombo(combo, componentes, Interno(), Contexto{});
  ASSERT_EQ(itens.size(), 3u);
  const char* unitarios[] = {"2", "1.75", "4.5"};
  const char* quantidades[] = {"3", "6", "3"};
  const char* descontos[] = {"0.2", "0.35", "0.46"};
  const char* totais[] = {"5.8", "10.15", "13.04"};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(itens[k].VALORUNITARIO, C(unitarios[k])) << k;
    EXPECT_EQ(itens[k].QUANTIDADE, C(quantidades[k])) << k;
    EXPECT_EQ(itens[k].VALORDESCONTO, C(descontos[k])) << k;
    EXPECT_EQ(itens[k].VALORTOTAL, C(totais[k])) << k;
    EXPECT_EQ(itens[k].VALORICMS, (Exato(itens[k].VALORTOTAL) * C("18") / kCem).Arredonda()) << k;
  }
}

TEST(DerivadosTest, RandomCombosSpreadTheDiscountExactly) {
  // The fixed seed makes a failing k reproducible. The factor of 100 below turns cents into raw
  // units, so prices and discounts are whole cents.
  std::mt19937 gerador(206);
  const auto entre = [&](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(gerador); };
  for (int k = 0; k < 300; ++k) {
    Item combo;
    combo.QUANTIDADE = Currency::FromInt(entre(1, 20));
    combo.VALORUNITARIO = Currency::FromRaw(entre(100, 100000) * 100LL);
    combo.VALORDESCONTO = Currency::FromRaw(entre(0, 500) * 100LL);
    std::vector<ComponenteCombo> componentes(entre(1, 6));
    for (auto& c : componentes)
      c.PRECO = Currency::FromRaw(entre(1, 50000) * 100LL), c.QUANTIDADEUSO = Currency::FromInt(entre(1, 4));
    Currency soma;
    for (const auto& i : InsereDadosProdutoCombo(combo, componentes, Interno(), Contexto{})) soma += i.VALORDESCONTO;
    EXPECT_EQ(soma, combo.VALORDESCONTO) << k;
  }
}

TEST(DerivadosTest, ReturnProratesTheSourceItem) {
  Item fonte;
  fonte.QUANTIDADE = C("10");
  fonte.VALORICMS = C("10");
  fonte.VALORBCICMS = C("55.55");
  fonte.DESCONTO = C("5");
  fonte.DESCONTOPERCENTUAL = true;
  fonte.IPI = C("3");
  fonte.VALORBCIBSCBS = C("45.55");
  fonte.ALIQUOTACBS = fonte.ALIQUOTAEFETIVACBS = C("9");
  Contexto simples;
  simples.TipoImposto = 3;
  // Returning 2 of 10 units scales amounts by 0.2, so IPI 3, an amount here, becomes 0.6. DESCONTO
  // is flagged as a percentage and stays 5.
  const Item i = ProporcionaItemDevolucao(fonte, C("2"), simples);
  EXPECT_EQ(i.QUANTIDADE, C("2"));
  // The source's line is the return's origin: its 10 units and IBS/CBS base, at its rates.
  EXPECT_EQ(i.ORIGEMQUANTIDADE, C("10"));
  EXPECT_EQ(i.ORIGEMBCIBSCBS, C("45.55"));
  EXPECT_EQ(i.ALIQUOTACBS, C("9"));
  EXPECT_EQ(i.VALORICMS, C("2"));
  EXPECT_EQ(i.VALORBCICMS, C("11.11"));
  EXPECT_EQ(i.DESCONTO, C("5"));
  EXPECT_EQ(i.IPI, C("0.6"));
  EXPECT_EQ(i.CODCSOSN, 10);
  // A source quantity of zero yields zero, and a share that doesn't end is rounded to cents.
  EXPECT_EQ(ProporcionaValor(C("10"), C("0"), C("2")), C("0"));
  EXPECT_EQ(ProporcionaValor(C("1"), C("3"), C("1")), C("0.33"));
}

}  // namespace
}  // namespace qv::nfe::calc

TEST(DerivadosTest, AdjustingNFeOverTwoReceipts) {
  using namespace qv::nfe::calc;
  using teste::C;
  TotaisAjusteCupons t;
  const Item a = ItemDeCupom({}, C("10"), C("1"), C("1"), C("0"));
  const Item b = ItemDeCupom({}, C("5.555"), C("1"), C("0"), C("0"));
  // Soma takes the gross value separately because VALORTOTAL is already net of the discount.
  // Products add up to 15.56 gross, and the note's total takes the discount of 1 off once, giving
  // 14.56.
  t.Soma(a, C("10"));
  t.Soma(b, C("5.555"));
  EXPECT_EQ(a.VALORTOTAL, C("9"));
  EXPECT_EQ(b.VALORTOTAL, C("5.56"));
  EXPECT_EQ(t.TOTALPRODUTOS, C("15.56"));
  EXPECT_EQ(t.TOTALNOTA(), C("14.56"));
}
