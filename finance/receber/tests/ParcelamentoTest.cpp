// The instalment splitters, due-date schedules and the texts of monthly fees and annuities.
#include <gtest/gtest.h>

#include "finance/receber/Parcelamento.h"

namespace qv::finance::receber {
namespace {

// Joins the items with single spaces, so one literal checks count, order and values together.
// Amounts get two decimals and a decimal comma, and an empty vector gives an empty string.
std::string Textos(const std::vector<Currency>& v) {
  std::string s;
  for (const auto& c : v) s += (s.empty() ? "" : " ") + c.Formata(2);
  return s;
}
std::string Textos(const std::vector<Date>& v) {
  std::string s;
  for (const auto& d : v) s += (s.empty() ? "" : " ") + d.ToString();
  return s;
}
// Dereferences the parse result unchecked, so t must be an amount Parse accepts. The literals here
// write decimals with a point, as in "0.05", while Formata prints a comma.
Currency Valor(const char* t) { return *Currency::Parse(t); }

// The last instalment takes what the rounded ones leave: 100 in 6 gives five of 16.67, which make
// 83.35, so the last is 16.65. A count of 0 still gives one instalment with the whole total.
TEST(Parcelamento, SplitsAddUpExactlyToTheTotal) {
  struct {
    const char* total;
    int n;
    const char* esperado;
  } casos[] = {
      {"100", 3, "33,33 33,33 33,34"},
      {"100", 6, "16,67 16,67 16,67 16,67 16,67 16,65"},
      {"100", 1, "100,00"},
      {"100", 0, "100,00"},
      {"0.05", 2, "0,02 0,03"},  // 0.025 halves to the even cent
      {"1020", 3, "340,00 340,00 340,00"},
  };
  for (const auto& c : casos) {
    const auto parcelas = DivideEmParcelas(Valor(c.total), c.n);
    EXPECT_EQ(Textos(parcelas), c.esperado) << c.total << "/" << c.n;
    Currency soma;
    for (const auto& p : parcelas) soma += p;
    // Compares amounts and not texts, so a fraction of a cent lost in the split would show here.
    EXPECT_EQ(soma, Valor(c.total));
  }
}

// With fixo the first date takes day dia in the month of the base, even when that lies before the
// base: 20 January with day 10 starts on 10/01. Without it the base itself is the first date and
// each next one is 30 days later, so 10/01 leads to 09/02 and 11/03.
TEST(Parcelamento, DueDatesOnAFixedDayOrThirtyDaysApart) {
  struct {
    Date base;
    int n;
    bool fixo;
    int dia;
    const char* esperado;
  } casos[] = {
      {Date(2025, 1, 15), 4, true, 30, "30/01/2025 28/02/2025 30/03/2025 30/04/2025"},
      {Date(2025, 1, 10), 3, false, 0, "10/01/2025 09/02/2025 11/03/2025"},
      {Date(2025, 1, 20), 2, true, 10, "10/01/2025 10/02/2025"},
      // The last instalment keeps the clamped day of the month before.
      {Date(2025, 1, 5), 2, true, 30, "30/01/2025 28/02/2025"},
      {Date(2025, 1, 5), 3, true, 30, "30/01/2025 28/02/2025 28/03/2025"},
      // Leap February still takes the 28th.
      {Date(2028, 1, 5), 4, true, 29, "29/01/2028 28/02/2028 29/03/2028 29/04/2028"},
      {Date(2025, 2, 3), 2, true, 31, "28/02/2025 28/03/2025"},
      // Renegotiation: generated on 1 March 2025, base today + 30.
      {Date(2025, 3, 1).AddDias(30), 3, false, 0, "31/03/2025 30/04/2025 30/05/2025"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Textos(VencimentosParcelas(c.base, c.n, c.fixo, c.dia)), c.esperado) << c.base.ToString();
}

TEST(Parcelamento, RemainderAndSumCheckOfEditedInstalments) {
  const Currency total = Valor("100");
  auto parcelas = DivideEmParcelas(total, 3);
  EXPECT_EQ(ValorRestante(total, parcelas), Currency());
  EXPECT_TRUE(SomaConfere(total, parcelas));
  // The parts now make 30.00 + 33.33 + 33.34 = 96.67, which leaves 3.33 of the 100.
  parcelas[0] = Valor("30.00");
  EXPECT_EQ(ValorRestante(total, parcelas).Formata(2), "3,33");
  EXPECT_FALSE(SomaConfere(total, parcelas));
  parcelas[0] = Valor("50.00");  // above the total: never a negative remainder
  EXPECT_EQ(ValorRestante(total, parcelas), Currency());
  // The sum is 116.67 here. A zero remainder alone does not show that the parts match the total,
  // so both checks are needed.
  EXPECT_FALSE(SomaConfere(total, parcelas));
  EXPECT_EQ(NumeroParcela("4512", 1, 3), "4512-1/3");
  // The text is cut at 20 characters: 18 of the number and "-1", which loses the rest of "-10/12".
  EXPECT_EQ(NumeroParcela("123456789012345678", 10, 12), "123456789012345678-1");
  EXPECT_EQ(NumeroParcela("RENEG.", 1, 3), "RENEG.-1/3");
}

TEST(Parcelamento, MonthlyFeeTexts) {
  EXPECT_EQ(NumeroMensalidade(1234, Date(2025, 5, 10)), "1234-05/2025");
  EXPECT_EQ(DescricaoMensalidade(Date(2025, 5, 10)), "MENSAL.  - REF.MAIO/2025");
  EXPECT_EQ(DescricaoMensalidade(Date(2025, 3, 10)), "MENSAL.  - REF.MARÇO/2025");
  // The reference month itself stays in the current year, while a month already past moves to the
  // next one.
  EXPECT_EQ(AnoMensalidade(5, Date(2025, 5, 20)), 2025);
  EXPECT_EQ(AnoMensalidade(4, Date(2025, 5, 20)), 2026);
  EXPECT_EQ(DiaNoMes(2025, 4, 31).ToString(), "30/04/2025");
  // Unlike the instalment schedule above, a leap February gives the 29th here.
  EXPECT_EQ(DiaNoMes(2024, 2, 30).ToString(), "29/02/2024");
  EXPECT_EQ(RetornaMesFiltro(" Março "), 3);
  EXPECT_EQ(RetornaMesFiltro("marco"), 0);
  // Text that matches no month gives 0, not an error.
  EXPECT_EQ(RetornaMesFiltro(""), 0);
  EXPECT_EQ(NomeMes(12), "Dezembro");
}

TEST(Parcelamento, AnnuitySeries) {
  // The series starts in the month after the one given and runs for twelve: March 2025 gives April
  // 2025 to March 2026. After December it starts in January of the next year.
  const auto marco = VencimentosAnuidade(RetornaMesFiltro("Março"), 10, 2025);
  ASSERT_EQ(marco.size(), 12u);
  EXPECT_EQ(marco.front().ToString(), "10/04/2025");
  EXPECT_EQ(marco.back().ToString(), "10/03/2026");
  EXPECT_EQ(NumeroAnuidade(marco.front()), "ANU-04/2025");
  EXPECT_EQ(DescricaoAnuidade(marco.front()), "ANUIDADE  - REF. 04/2025");
  EXPECT_EQ(VencimentosAnuidade(12, 5, 2025).front().ToString(), "05/01/2026");
  const auto dia30 = VencimentosAnuidade(1, 30, 2027);  // February 2027, then the leap 2028 plan
  EXPECT_EQ(dia30[0].ToString(), "28/02/2027");
  EXPECT_EQ(dia30[1].ToString(), "30/03/2027");
  // Day 30 falls on the 28th even in a leap February.
  EXPECT_EQ(VencimentosAnuidade(1, 30, 2028)[0].ToString(), "28/02/2028");
  EXPECT_EQ(VencimentosAnuidade(3, 31, 2025)[0].ToString(), "30/04/2025");  // a missing day: the month's last
}

// Text with a percent sign is a share of the amount, so 12,5% of 1000 adds 125; without the sign
// it is the amount to add. A bare sign, an empty text or letters add nothing.
TEST(Parcelamento, RenegotiationSurcharge) {
  const Currency mil = Valor("1000");
  struct {
    const char* texto;
    const char* total;
  } casos[] = {{"20", "1020"}, {"20%", "1200"}, {"%", "1000"}, {"", "1000"},
               {"12,5%", "1125"}, {"0,5", "1000.5"}, {"abc", "1000"}};
  for (const auto& c : casos) EXPECT_EQ((mil + AcrescimoRenegociacao(mil, c.texto)).ToString(), c.total) << c.texto;
  // The exact share is 4.99995, which comes out rounded to 5.
  EXPECT_EQ(AcrescimoRenegociacao(Valor("333.33"), "1,5%").ToString(), "5");
}

}  // namespace
}  // namespace qv::finance::receber
