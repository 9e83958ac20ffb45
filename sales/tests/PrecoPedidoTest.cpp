/*
 * Checks the money arithmetic of order lines and the order header against worked figures, with no
 * database or window involved. Many of the tests walk a table of cases: a row is turned into an
 * ItemPreco through Item, the function under test fills or corrects that item in place, and the
 * outcome is compared as text. Soma receives items whose totals were not calculated beforehand; it
 * works out the lines, the header totals and the shares of the header discount in one call, and
 * returns a notice when it refuses the discount.
 */
#include "sales/PrecoPedido.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace qv::vendas;

namespace {

// The parse result is dereferenced unchecked, so the text must be one that Currency::Parse
// accepts.
Currency R(const char* texto) { return *Currency::Parse(texto); }

// Builds a line sold at its list price with a discount limit of 100 %, so neither the surcharge
// nor the discount limit interferes unless a test sets them.
ItemPreco Item(double q, const char* vu, double percDescMax = 100) {
  ItemPreco i;
  i.quantidade = q;
  // Both prices start equal; a test about surcharges or lowered prices overwrites
  // valorUnitarioAtual afterwards.
  i.valorUnitario = i.valorUnitarioAtual = R(vu);
  i.percDescontoMaximo = percDescMax;
  return i;
}

const ContextoSt kSemSt{};

}  // namespace

// The percentage rows show where rounding happens: 10 % of 33.33 is 3.333, rounded to 3.33 and
// doubled to 6.66, whereas 10 % of the gross 66.66 would give 6.67. A plain number is taken off
// the whole line and not off each unit: 3 x 19.99 = 59.97, less 5 = 54.97. Text that is no number
// counts as no discount.
TEST(PrecoPedidoTest, ItemDiscountTypedAsValueOrPercentage) {
  struct Caso {
    const char* texto;
    double q;
    const char* vu;
    const char* desconto;
    const char* liquido;
  };
  const Caso casos[] = {
      {"10%", 3, "50.00", "15", "135"},     {"10%", 2, "33.33", "6.66", "60"},
      {"10%", 3, "19.99", "6", "53.97"},    {"5", 3, "19.99", "5", "54.97"},
      {"2,50", 1, "10", "2.5", "7.5"},      {"abc", 1, "10", "0", "10"},
      {"x%", 1, "10", "0", "10"},           {" 10% ", 1.5, "10", "1.5", "13.5"},
  };
  for (const auto& c : casos) {
    ItemPreco i = Item(c.q, c.vu);
    // The discount has to be on the item before CalculaTotalItem runs, because the net is derived
    // from it.
    i.desconto = CalculaDescontoItem(c.texto, c.q, i.valorUnitario);
    CalculaTotalItem(i);
    // ToString drops trailing zeros, which is why the table says "6" and not "6.00".
    EXPECT_EQ(i.desconto.ToString(), c.desconto) << c.texto << " on " << c.q << " x " << c.vu;
    EXPECT_EQ(i.valorLiquido.ToString(), c.liquido) << c.texto << " on " << c.q << " x " << c.vu;
  }
}

TEST(PrecoPedidoTest, ItemTotalsRoundTheExactValueByAbnt) {
  ItemPreco i = Item(0.333, "10.00");  // 3.33
  i.custoUnitario = R("9.995");        // 3.328335 -> 3.33
  CalculaTotalItem(i);
  EXPECT_EQ(i.valorLiquido.ToString(), "3.33");
  EXPECT_EQ(i.valorCustoTotal.ToString(), "3.33");
  // An exact tie goes to the even cent: 4.985 stays at 4.98, while 4.995 on the next line goes up
  // to 5.00.
  EXPECT_EQ(ValorBrutoItem(1, R("4.985")).ToString(), "4.98");
  EXPECT_EQ(ValorBrutoItem(1, R("4.995")).ToString(), "5");
  // The unit price keeps its four decimals until the product is rounded; rounding 2.5025 to 2.50
  // first would give 7.50.
  EXPECT_EQ(ValorBrutoItem(3, R("2.5025")).ToString(), "7.51");  // 7.5075
}

// The two policies part on a lowered price that also has a discount. For 9 against a list price of
// 10 with discount 1, the order keeps the discount and restores the price to 10, while the
// quotation keeps the 9 and empties the discount.
TEST(PrecoPedidoTest, PriceAndDiscountEditorsAreExclusivePerPolicy) {
  struct Caso {
    const char* vu;
    const char* vua;
    const char* desconto;
    const PoliticaPreco* politica;
    bool preco, desc;
    const char* vuDepois;
    const char* descontoDepois;
  };
  const Caso casos[] = {
      // A price above the list price closes the discount editor and empties the discount.
      {"11", "10", "1", &kPoliticaPedido, true, false, "11", "0"},
      // A discount puts a lowered price back to the list price.
      {"9", "10", "1", &kPoliticaPedido, false, true, "10", "1"},
      {"9", "10", "0", &kPoliticaPedido, true, true, "9", "0"},
      // The quotation opens the discount only at the list price.
      {"9", "10", "1", &kPoliticaOrcamento, true, false, "9", "0"},
      {"10", "10", "1", &kPoliticaOrcamento, false, true, "10", "1"},
  };
  for (const auto& c : casos) {
    ItemPreco i = Item(1, c.vu);
    i.valorUnitarioAtual = R(c.vua);
    i.desconto = R(c.desconto);
    // The call does more than report which editors are open: it also corrects the price or the
    // discount on the item, so both are read after it.
    const auto e = HabilitaEditoresItem(i, *c.politica);
    EXPECT_EQ(e.preco, c.preco) << c.vu << "/" << c.vua;
    EXPECT_EQ(e.desconto, c.desc) << c.vu << "/" << c.vua;
    EXPECT_EQ(i.valorUnitario.ToString(), c.vuDepois);
    EXPECT_EQ(i.desconto.ToString(), c.descontoDepois);
  }
}

// The surcharge is measured against the new price: from 10 to 11 it is 1 / 11 = 9.09 %. The
// discount is measured against the gross: 2 on 2 x 10 is exactly 10 % and passes, 2.01 is 10.05 %
// and is refused.
TEST(PrecoPedidoTest, ItemSaveChecksInOrderWithTheLimits) {
  struct Caso {
    // Key 0 stands for a line with no product found.
    std::int64_t produto;
    double q;
    const char* vu;
    const char* vua;
    const char* desconto;
    double descMax, acrescMax;
    const char* mensagem;  // empty: accepted
    const char* vuDepois;
  };
  const Caso casos[] = {
      {0, 1, "10", "10", "0", 0, 0, "Produto não encontrado!", "10"},
      {7, 1, "0", "10", "0", 0, 0, "Valor do Item deve ser maior que zero!", "0"},
      {7, 0, "10", "10", "0", 0, 0, "Quantidade inválida!", "10"},
      {7, 1, "10", "10", "-1", 0, 0, "Desconto do Item deve ser maior que zero!", "10"},
      {7, 2, "10", "10", "20", 100, 0, "Ajuste o desconto!\r\nValor do Item deve ser maior que zero!", "10"},
      // 9.09 % over the new price is within 10 %, not within 9 %.
      {7, 1, "11", "10", "0", 0, 10, "", "11"},
      {7, 1, "11", "10", "0", 0, 9,
       "Acréscimo no valor do Item maior que o permitido, acréscimo máximo é de: 9,00 % ", "10"},
      {7, 1, "10.01", "10", "0", 0, 0,
       "Acréscimo no valor do Item maior que o permitido, acréscimo máximo é de: 0,00 % ", "10"},
      {7, 2, "10", "10", "2", 10, 0, "", "10"},
      {7, 2, "10", "10", "2.01", 10, 0,
       "Desconto do Item maior que o permitido, desconto máximo é de: 10,00 % ", "10"},
  };
  for (const auto& c : casos) {
    ItemPreco i = Item(c.q, c.vu);
    i.valorUnitarioAtual = R(c.vua);
    i.desconto = R(c.desconto);
    i.percDescontoMaximo = c.descMax;
    i.percAcrescimoMaximo = c.acrescMax;
    // The line total is not calculated beforehand, yet a discount equal to the gross is refused,
    // so ValidaItem derives the net itself.
    const auto recusa = ValidaItem(i, c.produto);
    EXPECT_EQ(recusa ? recusa->mensagem : std::string(), c.mensagem) << c.vu << " " << c.desconto;
    // A refused surcharge puts the list price back on the item; the other refusals leave the price
    // as it was typed.
    EXPECT_EQ(i.valorUnitario.ToString(), c.vuDepois) << c.mensagem;
  }
}

// Shares are rounded to the cent row by row and the last row gets what is left. With 10 over three
// equal rows the first two get 3.33 and the last 10 - 6.66 = 3.34. With 0.02 the first two round
// 0.0067 up to 0.01, which leaves 0 for the last.
TEST(PrecoPedidoTest, HeaderDiscountSpreadsExactlyWithTheLastRowTakingTheRest) {
  struct Caso {
    std::vector<const char*> precos;
    const char* desconto;
    std::vector<const char*> shares;
  };
  const Caso casos[] = {
      {{"33.33", "33.33", "33.34"}, "10", {"3.33", "3.33", "3.34"}},
      {{"33.33", "33.33", "33.33"}, "10", {"3.33", "3.33", "3.34"}},
      {{"10", "10", "10"}, "0.02", {"0.01", "0.01", "0"}},
      {{"1", "1", "1"}, "0.05", {"0.02", "0.02", "0.01"}},
  };
  for (const auto& c : casos) {
    std::vector<ItemPreco> itens;
    // A limit of 20 % stays above the largest share in the table, about 10 % of a row, so no case
    // is refused for its limit.
    for (const char* p : c.precos) itens.push_back(Item(1, p, 20));
    TotaisPedido t;
    t.desconto = R(c.desconto);
    EXPECT_FALSE(Soma(t, itens, kSemSt, kPoliticaPedido).has_value());
    Currency somaLiquidos;
    for (size_t k = 0; k < itens.size(); ++k) {
      EXPECT_EQ(itens[k].descontoRateio.ToString(), c.shares[k]) << c.desconto << " row " << k;
      somaLiquidos += itens[k].valorLiquido;
    }
    EXPECT_EQ(t.valorLiquido, somaLiquidos) << "header net equals the sum of the item nets";
  }
}

TEST(PrecoPedidoTest, RandomSpreadsAlwaysSumToTheDiscount) {
  // The fixed seed makes a failing round repeatable with the same standard library.
  std::mt19937 gerador(20261218);
  std::uniform_int_distribution<int> linhas(1, 40), centavos(1, 500000), mil(1, 20000);
  for (int rodada = 0; rodada < 500; ++rodada) {
    std::vector<ItemPreco> itens(linhas(gerador));
    for (auto& i : itens) {
      i.quantidade = mil(gerador) / 1000.0;
      // Raw values are ten-thousandths, so multiplying by 100 gives whole cents: prices from 0.01
      // to 5000.00, with quantities from 0.001 to 20.
      i.valorUnitario = i.valorUnitarioAtual = Currency::FromRaw(centavos(gerador) * 100LL);
      i.percDescontoMaximo = 100;
    }
    TotaisPedido t;
    // A first pass without a discount, run to learn the gross that bounds the random discount.
    Soma(t, itens, kSemSt, kPoliticaPedido);
    // The distribution below needs an upper bound of at least 1, so a gross of zero must stop the
    // test here.
    ASSERT_GT(t.valorBruto, 0);
    // The discount is a whole number of cents from 0.01 up to the full gross, so a net of zero can
    // be drawn as well.
    t.desconto = Currency::FromRaw(std::uniform_int_distribution<std::int64_t>(1, t.valorBruto.Raw() / 100)(gerador) *
                                   100);
    ASSERT_FALSE(Soma(t, itens, kSemSt, kPoliticaPedido).has_value());
    Currency soma, liquidos;
    for (const auto& i : itens) {
      soma += i.descontoRateio;
      liquidos += i.valorLiquido;
    }
    ASSERT_EQ(soma, t.desconto) << "round " << rodada;
    ASSERT_EQ(liquidos, t.valorLiquido) << "round " << rodada;
  }
}

// A refusal must leave the header as if no discount had been given: the discount back to 0, the
// net back to the gross of 8, and the shares of an earlier spread cleared as well.
TEST(PrecoPedidoTest, RefusedHeaderDiscountsReturnToZeroAndLeaveNoShares) {
  struct Caso {
    const char* desconto;
    double descMax;
    const PoliticaPreco* politica;
    // A null text means the wording is not compared for that row.
    const char* mensagem;
    bool encerra;
  };
  const Caso casos[] = {
      {"10", 100, &kPoliticaPedido, "Valor de desconto maior que o valor bruto do pedido!", false},
      {"10", 100, &kPoliticaOrcamento, "Valor de desconto maior que o valor bruto do orçamento!", false},
      {"-1", 100, &kPoliticaPedido, "Valor de desconto deve ser maior que zero!", false},
      {"0.01", 0, &kPoliticaPedido,
       "O(s) produto(s) informado(s) apresenta desconto maior que permitido.Favor corrigir para prosseguir:\r"
       "Item 1: 15 - Caneta - Desc. permitido: 0,00 % \r\nItem 2: 15 - Caneta - Desc. permitido: 0,00 % \r\n",
       false},
      {"0.01", 0, &kPoliticaOrcamento, nullptr, true},
  };
  for (const auto& c : casos) {
    std::vector<ItemPreco> itens{Item(1, "4.00", c.descMax), Item(1, "4.00", c.descMax)};
    for (int k = 0; k < 2; ++k) {
      // Order, external code and name are what the limit message prints, as in "Item 1: 15 -
      // Caneta".
      itens[k].ordem = k + 1;
      itens[k].codigoExterno = 15;
      itens[k].nome = "Caneta";
      itens[k].descontoRateio = R("1");  // a share left from an earlier discount
    }
    TotaisPedido t;
    t.desconto = R(c.desconto);
    const auto aviso = Soma(t, itens, kSemSt, *c.politica);
    // Asserted and not just expected, because the notice is dereferenced next.
    ASSERT_TRUE(aviso.has_value()) << c.desconto;
    if (c.mensagem) {
      EXPECT_EQ(aviso->mensagem, c.mensagem);
    }
    EXPECT_EQ(aviso->encerraAcao, c.encerra);
    EXPECT_EQ(t.desconto, 0);
    EXPECT_EQ(t.valorLiquido.ToString(), "8");
    for (const auto& i : itens) EXPECT_EQ(i.descontoRateio, 0);
  }
  // Item discount plus the order's share counts against the limit: 10 % + 10 % within 20 %, not 19 %.
  for (double limite : {20.0, 19.0}) {
    std::vector<ItemPreco> itens{Item(1, "100", limite)};
    itens[0].desconto = R("10");
    TotaisPedido t;
    t.desconto = R("10");
    const auto aviso = Soma(t, itens, kSemSt, kPoliticaPedido);
    // 10 of its own plus 10 of the header is 20 on a gross of 100: accepted at a limit of 20,
    // refused at 19.
    EXPECT_EQ(aviso.has_value(), limite < 20) << limite;
  }
}

// For different rates the margin is adjusted first: 1.40 x 0.88 / 0.82 = 1.5024, hence 50.24 in
// the first row. With equal rates it is used as given: 140 x 18 % less 100 x 18 % = 7.20.
TEST(PrecoPedidoTest, IcmsStEstimate) {
  struct Caso {
    // Tax type 1 rows are decided by the CST, type 3 rows by the CSOSN; the other code is ignored.
    int tipoImposto, cst, csosn;
    // A redBc of 0 means no reduction, not an empty base; 60 keeps 60 of 100, and (84 - 60) x 18 %
    // = 4.32.
    double mva, inter, interna, redBc;
    bool zerada;
    const char* liquido;
    const char* st;
  };
  const Caso casos[] = {
      {1, 10, 0, 40, 12, 18, 0, false, "100", "6.03"},  // margin 50.24, base 150.24
      {3, 0, 4, 40, 18, 18, 0, false, "100", "7.2"},    // Simples: margin as given, 140.00
      {1, 10, 0, 40, 12, 18, 0, true, "100", "0"},      // reduction to zero
      {1, 2, 0, 40, 18, 18, 0, false, "100", "7.2"},    // same state: margin as given
      {1, 10, 0, 0, 12, 18, 0, false, "100", "0"},      // no margin
      {1, 20, 0, 40, 12, 18, 0, false, "100", "0"},     // not a substitution CST key
      {3, 10, 1, 40, 12, 18, 0, false, "100", "0"},     // Simples looks at the CSOSN only
      {1, 10, 0, 40, 18, 18, 60, false, "100", "4.32"}, // keeps 60 % of the base: 60 -> 84
  };
  for (const auto& c : casos) {
    ItemPreco i = Item(1, c.liquido);
    i.codCst = c.cst;
    i.codCsosn = c.csosn;
    i.mva = c.mva;
    i.percentualRedBc = c.redBc;
    i.reducaoZerada = c.zerada;
    // The estimate starts from the line's net, so the total has to be calculated first.
    CalculaTotalItem(i);
    const ContextoSt ctx{c.tipoImposto, c.inter, c.interna};
    EXPECT_EQ(CalculaIcmsSt(i, ctx).ToString(), c.st) << c.cst << "/" << c.csosn << " mva " << c.mva;
  }
}

// The first line alone has a CST and a margin, so the tax of 6.03 is all its own. The second gives
// 2 x 25 - 5 = 45, hence 145 net and 151.03 with the tax.
TEST(PrecoPedidoTest, TotalsAddStAndKeepFreightOut) {
  std::vector<ItemPreco> itens{Item(1, "100"), Item(2, "25")};
  itens[0].codCst = 10;
  itens[0].mva = 40;
  itens[0].pesoTotal = 1.5;
  itens[1].desconto = R("5");
  // A line's weight is already its total: with quantity 2 this 0.25 is added once, giving 1.75.
  itens[1].pesoTotal = 0.25;
  TotaisPedido t;
  const ContextoSt ctx{1, 12, 18};
  Soma(t, itens, ctx, kPoliticaPedido);
  EXPECT_EQ(t.valorBruto.ToString(), "150");
  EXPECT_EQ(t.descontoItem.ToString(), "5");
  EXPECT_EQ(t.valorLiquido.ToString(), "145");
  EXPECT_EQ(t.valorIcmsSt.ToString(), "6.03");
  EXPECT_EQ(t.valorTotalSt.ToString(), "151.03");
  EXPECT_DOUBLE_EQ(t.pesoTotal, 1.75);
}

// The price is settled in steps: the grade's price replaces the list price, a table price above
// zero replaces that, and a current promotion is applied last, on the result. That is why 10 % off
// comes to 18 without a table and to 45 on the table's 50.
TEST(PrecoPedidoTest, LookedUpPriceFromGradeTableAndPromotion) {
  struct Caso {
    const char* preco;
    const char* grade;
    std::int64_t tabela;
    // 0 takes the cash price of the table, 1 the credit price.
    int avistaAprazo;
    const char* avista;
    const char* aprazo;
    bool promocao, percentual;
    const char* promocional;
    const char* vu;
  };
  const Caso casos[] = {
      {"20", nullptr, 0, 0, "0", "0", true, true, "10", "18"},     // 10 % off 20.00
      {"20", nullptr, 7, 0, "50", "60", true, true, "10", "45"},   // 10 % off the table's 50.00
      {"20", nullptr, 7, 1, "50", "60", false, false, "0", "60"},  // credit table price
      {"20", nullptr, 7, 0, "0", "60", false, false, "0", "20"},   // table price 0 keeps the list price
      {"20", nullptr, 0, 0, "0", "0", true, false, "0", "20"},     // promotion of 0 changes nothing
      {"20", nullptr, 0, 0, "0", "0", true, false, "25", "20"},    // a promotion above is not applied
      {"20", nullptr, 0, 0, "0", "0", false, false, "15", "20"},   // no start date: not current
      {"20", "22", 0, 0, "0", "0", true, false, "21", "21"},       // a grade's price, then the promotion
  };
  for (const auto& c : casos) {
    ProdutoConsultado p;
    p.preco = R(c.preco);
    // Without a grade the field stays unset, which is different from a grade priced at zero.
    if (c.grade) p.precoGrade = R(c.grade);
    p.valorAvista = R(c.avista);
    p.valorAprazo = R(c.aprazo);
    p.temPromocao = c.promocao;
    p.promocaoPercentual = c.percentual;
    p.valorPromocional = R(c.promocional);
    EXPECT_EQ(PrecoItemConsultado(p, c.tabela, c.avistaAprazo).valorUnitario.ToString(), c.vu)
        << c.preco << " table " << c.tabela << " promo " << c.promocional;
  }
}

TEST(PrecoPedidoTest, RepricingOnPaymentTypeChange) {
  ProdutoConsultado p;
  p.preco = R("20");
  p.valorAvista = R("18");
  p.valorAprazo = R("0");
  p.valorPromocional = R("15");
  // With a table chosen the promotion plays no part: 18 is kept although 15 is lower, and the next
  // case falls back to the list price of 20, not to 15.
  EXPECT_EQ(PrecoTrocaPrazo(p, 7, 0).ToString(), "18");
  EXPECT_EQ(PrecoTrocaPrazo(p, 7, 1).ToString(), "20");  // credit table price 0: list price
  EXPECT_EQ(PrecoTrocaPrazo(p, 0, 1).ToString(), "15");  // promotion as a value below the price
  p.promocaoPercentual = true;                           // a percentage is never read as a price
  EXPECT_EQ(PrecoTrocaPrazo(p, 0, 1).ToString(), "20");
}

TEST(PrecoPedidoTest, StockShownLessWhatTheDocumentHolds) {
  // The second argument is the sum of what the document already holds of the product: 3 + 2 off
  // 10.
  EXPECT_DOUBLE_EQ(EstoqueDisponivel(10, 3 + 2), 5);
  EXPECT_DOUBLE_EQ(EstoqueDisponivel(5, 3), 2);
}
