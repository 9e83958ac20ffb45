/*
 * Checks how a note's total is split into instalments and how its payments are compared and
 * grouped. The rule behind the instalment tests is that rounded parts must add up to the total to
 * the cent, with the last part absorbing the difference. One test fixes exact values and dates,
 * and another tries many random totals. The payment tests cover exact matching and the merging of
 * receipt lines.
 */
#include "fiscal/nfe/calc/Faturamento.h"

#include "fiscal/nfe/calc/tests/Casos.h"

#include <random>
#include <stdexcept>

namespace qv::nfe::calc {
namespace {

using namespace std::chrono;
using teste::C;

TEST(FaturamentoTest, EqualInstalmentsTheLastTakesTheDifference) {
  const sys_days dezJaneiro = year{2027} / January / 10;
  const auto d = GeraDuplicatas(C("100"), 3, dezJaneiro, 30);
  ASSERT_EQ(d.size(), 3u);
  // The first instalment falls on the start date itself. The interval counts calendar days, not
  // months, so 30 days after 10 January is 9 February.
  EXPECT_EQ(d[0], (Duplicata{"001", dezJaneiro, C("33.33")}));
  EXPECT_EQ(d[1], (Duplicata{"002", sys_days{year{2027} / February / 9}, C("33.33")}));
  EXPECT_EQ(d[2], (Duplicata{"003", sys_days{year{2027} / March / 11}, C("33.34")}));

  // 100.01 / 2 = 50.005, an exact half: the even cent.
  const auto e = GeraDuplicatas(C("100.01"), 2, dezJaneiro, 30);
  EXPECT_EQ(e[0].VALORDUPLICATA, C("50"));
  EXPECT_EQ(e[1].VALORDUPLICATA, C("50.01"));

  EXPECT_THROW(GeraDuplicatas(C("100"), 0, dezJaneiro, 30), std::invalid_argument);
}

TEST(FaturamentoTest, RandomInstalmentsAddUpToTheTotal) {
  std::mt19937 gerador(31);
  const sys_days inicio = year{2026} / December / 18;
  for (int k = 0; k < 500; ++k) {
    // Draws whole cents, from 0.01 to 1,000,000.00; a total with a fraction of a cent couldn't be
    // matched by instalments in cents.
    const Currency total = Currency::FromRaw(std::uniform_int_distribution<std::int64_t>(1, 100000000)(gerador) * 100);
    const int parcelas = std::uniform_int_distribution<int>(1, 120)(gerador);
    Currency soma;
    for (const auto& d : GeraDuplicatas(total, parcelas, inicio, 30)) soma += d.VALORDUPLICATA;
    EXPECT_EQ(soma, total) << total.ToString() << " / " << parcelas;
  }
}

TEST(FaturamentoTest, PaymentsAndNetInvoice) {
  EXPECT_TRUE(CalculaTotalNotaFormaPagamento({C("30"), C("70")}, C("100")));
  // Three times 33.33 is 99.99, and a missing cent is enough to refuse the payments.
  EXPECT_FALSE(CalculaTotalNotaFormaPagamento({C("33.33"), C("33.33"), C("33.33")}, C("100")));
  EXPECT_EQ(CalculaValorLiquidoFatura(C("100"), C("10.005")), C("90"));  // 89.995: odd cent, up
}

TEST(FaturamentoTest, ReceiptPaymentsSummedPerCode) {
  // The T line is subtracted from its code, 50 - 5 = 45. Code 99 is split by the first letter, P
  // to 17 and R to 05. Results keep the order in which codes first appear.
  const auto f = AgrupaFormasPagamentoNFCe({{"D", "01", C("50")},
                                            {"T", "01", C("5")},
                                            {"P", "99", C("20")},
                                            {"R", "99", C("1.5")},
                                            {"D", "03", C("10")},
                                            {"D", "03", C("10")}});
  EXPECT_EQ(f, (std::vector<FormaPagamento>{{"01", C("45")}, {"17", C("20")}, {"05", C("1.5")}, {"03", C("20")}}));
  // With only a T line, code 01 has nothing positive left and is dropped, not returned as -5.
  EXPECT_EQ(AgrupaFormasPagamentoNFCe({{"T", "01", C("5")}, {"D", "03", C("10")}}),
            (std::vector<FormaPagamento>{{"03", C("10")}}));
}

}  // namespace
}  // namespace qv::nfe::calc
