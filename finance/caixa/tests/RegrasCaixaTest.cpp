// The money rules of the cash closing: differences, register adjustments, instalments of notes and
// cards, and the employee-expense settlement.
#include <gtest/gtest.h>

#include "core/base/Erros.h"
#include "finance/caixa/FuncionarioDespesa.h"
#include "finance/caixa/ParcelasCaixa.h"
#include "finance/caixa/TotaisCaixa.h"

namespace qv::finance::caixa {
namespace {

using qv::data::Currency;
using qv::data::Date;

// For well-formed literals only: the parse result is used untested.
Currency R(const char* v) { return *Currency::Parse(v); }

TEST(RegrasCaixaTest, CountedCashShortOfCashInHandLowersTheDifferenceTotal) {
  TotaisCaixa conf, apur;
  conf.cartao = apur.cartao = R("100");
  // Cash has a different field on each side: dinheiro when counted, especie when computed.
  // Diferenca sets one against the other, 0 - 100 = -100, while the equal cards cancel out.
  apur.especie = R("100");
  const TotaisCaixa d = Diferenca(conf, apur);
  EXPECT_EQ(d.dinheiro, R("-100"));
  EXPECT_EQ(TotalDiferenca(d), R("-100"));
  // The difference of the totals gives the same figure: 100 - 200 = -100.
  EXPECT_EQ(TotalConferencia(conf) - TotalApurado(apur), R("-100"));
}

TEST(RegrasCaixaTest, CashSalesAndTotalsFollowWithdrawalsExpensesAndSupplies) {
  TotaisCaixa c;
  c.dinheiro = R("100");
  c.sangria = R("30");
  c.despesa = R("10");
  c.suprimento = R("50");
  c.cartao = R("25");
  // Money that left the drawer is added back and the supply taken out: 100 + 30 + 10 - 50 = 90.
  EXPECT_EQ(VendasDinheiro(c), R("90"));
  // The total takes the cash sales, not the counted cash: 90 + 25 = 115.
  EXPECT_EQ(TotalConferencia(c), R("115"));
  c.dinheiro = R("5");
  // 5 + 30 + 10 - 50 = -5: a negative result is returned as it is, not raised to zero.
  EXPECT_EQ(VendasDinheiro(c), R("-5"));
}

TEST(RegrasCaixaTest, VoucherDifferenceStaysOutOfTheChargedTotal) {
  TotaisCaixa conf, apur;
  conf.valeFuncionario = R("5");
  const TotaisCaixa d = Diferenca(conf, apur);
  EXPECT_EQ(d.valeFuncionario, R("5"));
  // The voucher counts in the total shown but not in the one charged; otherwise the employee would
  // answer for the same 5 twice.
  EXPECT_EQ(TotalDiferenca(d), Currency());
  EXPECT_EQ(TotalDiferencaExibida(d), R("5"));
}

TEST(RegrasCaixaTest, RegistersMoveTheKindAndTheCashInHand) {
  struct Caso {
    Especie especie;
    const char* valor;
    const char* campo;
    const char* especieDepois;
  };
  // Starting from 100 in cash, a card, an expense or a note lowers it by its value, and a supply
  // raises it.
  for (const Caso& c : {Caso{Especie::Cartao, "100", "CARTAO", "0"}, Caso{Especie::Despesa, "50", "DESPESA", "50"},
                        Caso{Especie::Suprimento, "20", "SUPRIMENTO", "120"},
                        Caso{Especie::Notas, "30", "NOTAS", "70"}}) {
    TotaisCaixa f;
    f.especie = R("100");
    AjustaApurado(f, c.especie, R(c.valor), +1);
    EXPECT_EQ(f.especie, R(c.especieDepois)) << c.campo;
    EXPECT_EQ(CampoEspecie(c.especie), c.campo);
    // The opposite sign must undo the first call exactly, as a write-off relies on it; both the
    // cash and the total return to 100.
    AjustaApurado(f, c.especie, R(c.valor), -1);
    EXPECT_EQ(f.especie, R("100")) << c.campo;
    EXPECT_EQ(TotalApurado(f), R("100")) << c.campo;
  }
}

// Formats the values with a decimal comma, so a failed comparison prints readable amounts.
std::vector<std::string> Valores(const std::vector<ParcelaCaixa>& ps) {
  std::vector<std::string> r;
  for (const auto& p : ps) r.push_back(p.valor.Formata());
  return r;
}

TEST(RegrasCaixaTest, NotesCutEachPartAndLeaveTheRestToTheLast) {
  const Date d(2025, 1, 10);
  // 100 / 3 is cut to 33,33, and the last part is 100 - 66,66 = 33,34. The first falls due on the
  // given date, the third two intervals later.
  const auto tres = ParcelasNotas(R("100"), 3, d, 30, "123");
  EXPECT_EQ(Valores(tres), (std::vector<std::string>{"33,33", "33,33", "33,34"}));
  EXPECT_EQ(tres[0].vencimento, d);
  EXPECT_EQ(tres[2].vencimento, d.AddDias(60));
  EXPECT_EQ(tres[0].numeroTitulo, "123/1-3");
  EXPECT_EQ(tres[2].numeroTitulo, "123/3-3");
  // Cutting gives 16,66 five times, 83,30 in all, and leaves 16,70. An interval of 0 puts every
  // due date on the same day.
  EXPECT_EQ(Valores(ParcelasNotas(R("100"), 6, d, 0, "9")),
            (std::vector<std::string>{"16,66", "16,66", "16,66", "16,66", "16,66", "16,70"}));
  EXPECT_EQ(ParcelasNotas(R("100"), 6, d, 0, "9")[5].vencimento, d);
  // Zero instalments still yield one.
  EXPECT_EQ(ParcelasNotas(R("50"), 0, d, 30, "9").size(), 1u);
}

TEST(RegrasCaixaTest, CardsRoundEachPartAndLeaveTheRestToTheLast) {
  const Date d(2025, 1, 10);
  EXPECT_EQ(Valores(ParcelasCartao(R("100"), 3, d, 30)), (std::vector<std::string>{"33,33", "33,33", "33,34"}));
  // Here 16,666... is rounded to 16,67, so five parts make 83,35 and the last is smaller, 16,65,
  // where notes would end on 16,70.
  const auto seis = ParcelasCartao(R("100"), 6, d, 30);
  EXPECT_EQ(Valores(seis), (std::vector<std::string>{"16,67", "16,67", "16,67", "16,67", "16,67", "16,65"}));
  EXPECT_EQ(seis[1].vencimento, d.AddDias(30));
}

TEST(RegrasCaixaTest, SettlementNetsCreditsAgainstDebits) {
  // All items share employee 7; the code 1 plays no part in the balance.
  auto d = [](int cd, const char* v) { return DespesaMarcada{1, 7, cd, R(v)}; };
  EXPECT_EQ(SaldoDespesas({d(kCredito, "100"), d(kCredito, "30"), d(kDebito, "50")}), R("80"));
  EXPECT_EQ(SaldoDespesas({d(kCredito, "20"), d(kDebito, "50")}), R("-30"));
  EXPECT_EQ(SaldoDespesas({d(kCredito, "40"), d(kDebito, "40")}), Currency());
  // A balance of zero leaves nothing to pay or receive, so no title can be made. The next call
  // mixes employees 7 and 8, and one title cannot serve two people.
  EXPECT_THROW(GerarFinanceiro({d(kCredito, "40"), d(kDebito, "40")}, "JOSE"), qv::core::AppError);
  EXPECT_THROW(GerarFinanceiro({d(kCredito, "40"), DespesaMarcada{2, 8, kDebito, R("1")}}, "JOSE"),
               qv::core::AppError);
}

TEST(RegrasCaixaTest, LongEmployeeNamesAreCutForTheTitle) {
  const std::string quarenta(40, 'A');
  EXPECT_EQ(NomeNoTitulo(quarenta), quarenta);
  // The limit is 40: one character more and the name is cut to 35 plus three dots, 38 in all.
  EXPECT_EQ(NomeNoTitulo(quarenta + "B"), std::string(35, 'A') + "...");
  EXPECT_EQ(NomeNoTitulo("JOÃO DA SILVA"), "JOÃO DA SILVA");
}

}  // namespace
}  // namespace qv::finance::caixa
