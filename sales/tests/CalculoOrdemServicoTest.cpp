// The service order's arithmetic on the worked lines: P1 2 × 50.00 with a 10 % maximum, P2 1 × 30.00
// with a 20 % maximum and 2.00 of discount, S1 1 × 80.00; shares exact to the ten-thousandth.
#include "sales/CalculoOrdemServico.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::vendas {
namespace {

using qv::data::Currency;

// Amounts in this file are written with a decimal comma, as in "14,01". The parsed result is
// dereferenced unchecked, so the text must be a valid number.
Currency C(const char* v) { return *Currency::Parse(v); }

// The fields are filled by position: product flag, quantity, unit price, line discount, share of
// the order discount, maximum percentage. The share starts at zero because apportioning is what
// sets it.
TLinhaOrdemServico Produto(const char* q, const char* vu, const char* maximo, const char* desconto = "0") {
  return {true, C(q), C(vu), C(desconto), Currency(), C(maximo)};
}
// A service has quantity 1 and a zero maximum percentage. That zero doesn't stop it from taking a
// share: in case B it receives the largest one.
TLinhaOrdemServico Servico(const char* vu, const char* desconto = "0") {
  return {false, C("1"), C(vu), C(desconto), Currency(), Currency()};
}
// Gross is 100 + 30 + 80 = 210, and the line discount of 2 brings the net to 208.
std::vector<TLinhaOrdemServico> Exemplo() {
  return {Produto("2", "50", "10"), Produto("1", "30", "20", "2"), Servico("80")};
}
// Four decimals, in line order, so that a difference of one ten-thousandth shows up.
std::string Partes(const std::vector<TLinhaOrdemServico>& l) {
  std::string r;
  for (const auto& x : l) r += (r.empty() ? "" : " ") + x.DescontoOS.Formata(4);
  return r;
}
// Adds the nets line by line, apart from CalculaTotais, so that the two results can be checked
// against each other.
Currency SomaLiquidos(const std::vector<TLinhaOrdemServico>& l) {
  Currency s;
  for (const auto& x : l) s += ValorLiquidoLinha(x);
  return s;
}

TEST(CalculoOrdemServico, RoomAndMaximumDiscount) {
  // The maximum is 20 % of 30.00, or 6.00. With 2.00 already given 4.00 remains, and 4 / 30 is
  // 13.3333 %.
  EXPECT_EQ(PercDescMxmRestante(Produto("1", "30", "20", "2")).Formata(4), "13,3333");
  EXPECT_EQ(PercDescMxmRestante(Produto("2", "50", "10")).Formata(4), "10,0000");
  struct Caso {
    TLinhaOrdemServico linha;
    const char* recusa;
  } casos[] = {
      {Produto("2", "50", "10", "12"),
       "Desconto do Item maior que o permitido\r\nDesconto item R$ 12,00 e desconto OS R$ 0,00\r\n"
       "Desconto máximo é de: R$ 10,00"},
      {Produto("2", "50", "10", "10"), nullptr},
      {Produto("1", "30", "0", "0,01"),
       "Desconto do Item maior que o permitido\r\nDesconto item R$ 0,01 e desconto OS R$ 0,00\r\n"
       "Desconto máximo é de: R$ 0,00"},
      // A line being entered: nothing to divide by, nothing refused, no room.
      {Produto("0", "30", "10", "5"), nullptr},
      {Produto("3", "0", "10", "5"), nullptr},
  };
  // A discount equal to the maximum passes: on 100.00 at 10 %, 10 is accepted and 12 refused. With
  // a maximum of 0 % even one cent is refused.
  for (const auto& c : casos) {
    const auto r = VerificaDescontoMaximo(c.linha);
    if (c.recusa) {
      ASSERT_TRUE(r.has_value());
      EXPECT_EQ(*r, c.recusa);
    } else {
      EXPECT_FALSE(r.has_value()) << *r;
    }
  }
  EXPECT_EQ(PercDescMxmRestante(Produto("3", "0", "10", "5")), Currency());
}

// In case A the products can give 10.00 and 4.00, so a discount of 10.00 splits in about that
// proportion. Plain division would give 7.1429 and 2.8571; the expected 7.1440 and 2.8560 differ
// slightly but still add up to exactly 10.
TEST(CalculoOrdemServico, ApportioningCasesExactToTheTenThousandth) {
  struct Caso {
    const char* nome;
    std::vector<TLinhaOrdemServico> linhas;
    const char* desconto;
    bool somenteProdutos;
    const char* partes;
    const char* liquido;
  } casos[] = {
      {"A", Exemplo(), "10", true, "7,1440 2,8560 0,0000", "198,00"},
      {"B", Exemplo(), "30", false, "3,1892 1,2780 25,5328", "178,00"},
      // Fits the products' capacity of 14.00 beside the line discount of 2.00: accepted.
      {"C", Exemplo(), "13", true, "9,2860 3,7140 0,0000", "195,00"},
      {"D", Exemplo(), "0", false, "0,0000 0,0000 0,0000", "208,00"},
      // A service with a line discount gives no more than its net less one cent.
      {"E", {Servico("100"), Servico("100", "50")}, "90", false, "60,0010 29,9990", "60,00"},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Shares left from an earlier apportioning are replaced, in scope or not.
    for (auto& l : c.linhas) l.DescontoOS = C("1");
    const auto recusa = RateiaDescontoOS(c.linhas, C(c.desconto), c.somenteProdutos);
    ASSERT_FALSE(recusa.has_value()) << *recusa;
    EXPECT_EQ(Partes(c.linhas), c.partes);
    Currency soma;
    for (const auto& l : c.linhas) {
      soma += l.DescontoOS;
      EXPECT_GE(ValorLiquidoLinha(l), Currency()) << "no line nets below zero";
    }
    // No rounding remainder may be lost. Case B's 3.1892 + 1.2780 + 25.5328 is exactly 30.
    EXPECT_EQ(soma, C(c.desconto));
    const auto t = CalculaTotais(c.linhas, C(c.desconto));
    EXPECT_EQ(t.ValorLiquido.Formata(2), c.liquido);
    EXPECT_EQ(t.ValorLiquido, SomaLiquidos(c.linhas)) << "the header equals the lines' nets";
  }
  // With no order discount the totals show the sample's own figures, which tells the line
  // discounts apart from the apportioned one.
  const auto a = CalculaTotais(Exemplo(), Currency());
  EXPECT_EQ(a.ValorBruto.Formata(2), "210,00");
  EXPECT_EQ(a.ValorDescontoItem.Formata(2), "2,00");
}

TEST(CalculoOrdemServico, ADiscountAboveWhatTheLinesCanGiveIsRefusedAndChangesNothing) {
  auto linhas = Exemplo();
  // A share already in place makes a partial write visible, because the refused call has to leave
  // this 1 as it was.
  linhas[0].DescontoOS = C("1");
  const auto recusa = RateiaDescontoOS(linhas, C("14,01"), true);
  ASSERT_TRUE(recusa.has_value());
  EXPECT_EQ(*recusa,
            "Não é possível ratear o valor de desconto lançado!\r\nValor de desconto da nota (R$ 14,01 ) é superior "
            "ao valor de desconto máximo dos itens(R$ 14,00 )");
  EXPECT_EQ(Partes(linhas), "1,0000 0,0000 0,0000");
  // The capacity is 10.00 + 4.00, so one cent less than the refused amount is accepted. The old
  // share of 1 doesn't reduce it, since it is replaced.
  EXPECT_FALSE(RateiaDescontoOS(linhas, C("14"), true).has_value()) << "the whole capacity fits";
  EXPECT_EQ(Partes(linhas), "10,0000 4,0000 0,0000");
}

// Case A's products: P1 7.1440, P2 2.00 + 2.8560; the note carries cents that add up to 12.00.
TEST(CalculoOrdemServico, DiscountsReachTheFiscalDocumentInCentsAddingUpToTheirSum) {
  // Rounding each value alone would miss the sum: three thirds of 1.00 would give 0.99, and two
  // half cents rounded up would give 0.02 for a total of 0.01. An empty list gives an empty
  // result.
  struct Caso {
    std::vector<const char*> descontos;
    const char* esperado;
  };
  const Caso casos[] = {
      {{"7,144", "4,856"}, "7,14 4,86"},
      {{"0,3333", "0,3333", "0,3334"}, "0,33 0,33 0,34"},
      {{"0,005", "0,005"}, "0,01 0,00"},
      {{"1,5"}, "1,50"},
      {{}, ""},
  };
  for (const auto& c : casos) {
    std::vector<Currency> entrada;
    for (const char* d : c.descontos) entrada.push_back(C(d));
    std::string r;
    for (const auto& d : DescontosEmCentavos(entrada)) r += (r.empty() ? "" : " ") + d.Formata(2);
    EXPECT_EQ(r, c.esperado) << c.descontos.size();
  }
}

}  // namespace
}  // namespace qv::vendas
