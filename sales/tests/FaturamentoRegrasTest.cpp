// The receipt's arithmetic by tables: instalment split, due dates, first due date of a term, the
// payment code of the card line, the remainder with its refusals and the credit limit.
#include "sales/FaturamentoRegras.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::vendas::faturamento {
namespace {

Currency R(const char* texto) { return *Currency::Parse(texto); }

std::string Texto(const std::vector<Currency>& v) {
  std::string r;
  for (auto c : v) r += (r.empty() ? "" : " ") + c.Formata(2);
  return r;
}

std::string Texto(const std::vector<Date>& v) {
  std::string r;
  for (auto d : v) r += (r.empty() ? "" : " ") + d.ToString();
  return r;
}

TEST(FaturamentoPedidoRegrasTest, InstalmentsTruncatedWithTheRestOnTheLast) {
  struct Caso {
    const char* total;
    int n;
    const char* esperado;
  } casos[] = {
      {"100.00", 3, "33,33 33,33 33,34"}, {"10.00", 3, "3,33 3,33 3,34"}, {"0.05", 2, "0,02 0,03"},
      {"99.99", 1, "99,99"},              {"10.00", 0, "10,00"},          {"0.01", 3, "0,00 0,00 0,01"},
      // Truncated, not rounded: 2/3 = 0.6666 gives 0.66.
      {"2.00", 3, "0,66 0,66 0,68"},
  };
  for (const auto& c : casos) {
    const auto p = ParcelasTruncadas(R(c.total), c.n);
    EXPECT_EQ(Texto(p), c.esperado) << c.total << "/" << c.n;
    Currency soma;
    for (auto v : p) soma += v;
    EXPECT_EQ(soma, R(c.total));
  }
}

TEST(FaturamentoPedidoRegrasTest, CardAndCrediarioDueDates) {
  EXPECT_EQ(Texto(VencimentosCartao(Date(2025, 1, 10), 30, 3)), "10/01/2025 09/02/2025 11/03/2025");
  // Monthly from the 31st: clamped, and the next month starts from the clamped day.
  EXPECT_EQ(Texto(VencimentosCrediario(Date(2025, 1, 31), 0, 3)), "31/01/2025 28/02/2025 28/03/2025");
  EXPECT_EQ(Texto(VencimentosCrediario(Date(2025, 1, 31), 15, 3)), "31/01/2025 15/02/2025 02/03/2025");
  EXPECT_EQ(Texto(VencimentosCrediario(Date(2024, 12, 15), 0, 2)), "15/12/2024 15/01/2025");
}

TEST(FaturamentoPedidoRegrasTest, FirstDueDateOfTheTerm) {
  struct Caso {
    PrazoCrediario prazo;
    Date titulo, hoje;
    Date esperado;
  } casos[] = {
      {{0, 30, 0}, Date(2025, 3, 10), Date(2025, 3, 10), Date(2025, 4, 9)},
      // Day 10 entered on the 15th: next month; on the 5th: this month.
      {{1, 0, 10}, Date(2025, 3, 15), Date(2025, 3, 15), Date(2025, 4, 10)},
      {{1, 0, 10}, Date(2025, 3, 5), Date(2025, 3, 5), Date(2025, 3, 10)},
      // Day 0: the 1st of next month, across the year.
      {{1, 0, 0}, Date(2025, 12, 20), Date(2025, 12, 20), Date(2026, 1, 1)},
      // Day 31 in April (and 30 in February) cannot be formed: the month's last day.
      {{1, 0, 31}, Date(2025, 4, 2), Date(2025, 4, 2), Date(2025, 4, 30)},
      {{1, 0, 30}, Date(2025, 1, 31), Date(2025, 1, 31), Date(2025, 2, 28)},
      // Any other rule keeps the date the row had.
      {{2, 5, 5}, Date(2025, 3, 5), Date(2025, 3, 5), Date(2025, 7, 7)},
  };
  for (const auto& c : casos)
    EXPECT_EQ(PrimeiroVencimento(c.prazo, c.titulo, c.hoje, Date(2025, 7, 7)).ToString(), c.esperado.ToString())
        << c.prazo.previsaoPrimeira << " " << c.prazo.diaMesEspecifico << " " << c.titulo.ToString();
  EXPECT_EQ(ParcelasPermitidas(0, 6), 1);
  EXPECT_EQ(ParcelasPermitidas(9, 6), 6);
  EXPECT_EQ(ParcelasPermitidas(4, 6), 4);
}

TEST(FaturamentoPedidoRegrasTest, TotalsRefusalsAndCardCode) {
  struct Caso {
    const char* total;
    const char* recebido;
    std::string_view recusa;
    const char* restante;
  } casos[] = {
      {"0", "0", "", "0,00"},
      {"150.00", "150.00", "", "0,00"},
      {"150.00", "150.01", kRecebidoMaior, "0,00"},
      {"150.00", "149.99", kExistemRestantes, "0,01"},
      // Below a cent the remainder rounds away.
      {"150.00", "149.9999", "", "0,00"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(RecusaTotais(R(c.total), R(c.recebido)), c.recusa) << c.total << " " << c.recebido;
    EXPECT_EQ(Restante(R(c.total), R(c.recebido)).Formata(2), c.restante);
  }
  EXPECT_EQ(CodigoCartao("C"), "03");
  EXPECT_EQ(CodigoCartao("D"), "04");
  EXPECT_EQ(CodigoCartao(""), "04");
}

TEST(FaturamentoPedidoRegrasTest, CreditLimit) {
  EXPECT_TRUE(LimiteAceita(false, R("100.00"), R("100.00")));
  EXPECT_FALSE(LimiteAceita(false, R("100.00"), R("100.01")));
  EXPECT_TRUE(LimiteAceita(true, R("0"), R("5000.00")));
  const auto m = MensagemLimite(R("1234.5"), R("2000"));
  EXPECT_NE(m.find("Saldo do cliente é menor que o valor apresentado. Operação não pode ser concluída!\r"),
            std::string::npos);
  EXPECT_NE(m.find("Saldo Cliente:  R$1.234,50"), std::string::npos);
  EXPECT_NE(m.find("Valor Informado: R$2.000,00"), std::string::npos);
  EXPECT_EQ(NumeroTituloParcela("PED123", 1, 3), "PED123-1/3");
}

}  // namespace
}  // namespace qv::vendas::faturamento
