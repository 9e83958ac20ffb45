// The rules of payable titles that need no server: instalments, the payment rows and their
// confirmation, the marking rule, the write-off justification and the receipt text.
#include <gtest/gtest.h>

#include "core/base/Erros.h"
#include "finance/pagar/ChequeReceber.h"
#include "finance/pagar/PagamentoTituloPagar.h"
#include "finance/pagar/ParcelamentoTituloPagar.h"

namespace qv::finance {
namespace {

using qv::data::Currency;
using qv::data::Date;

Currency R(const char* v) { return *Currency::Parse(v); }

std::string Datas(const std::vector<ParcelaTituloPagar>& ps) {
  std::string r;
  for (const auto& p : ps) r += p.numero + " " + p.vencimento.ToString() + " " + p.valor.ToString() + ";";
  return r;
}

TEST(ParcelamentoTituloPagar, SchedulesEveryThirtyDaysOrOnAFixedDay) {
  struct Caso {
    const char* numero;
    int n;
    Date vencimento;
    int diaFixo;
    const char* esperado;
  } casos[] = {
      {"NF10", 3, {2025, 1, 10}, 0, "NF10-1/3 10/01/2025 100;NF10-2/3 09/02/2025 100;NF10-3/3 11/03/2025 100;"},
      // Day 30 lands on 28 in February, leap year included, and comes back to 30 afterwards.
      {"NF10", 3, {2024, 1, 5}, 30, "NF10-1/3 30/01/2024 100;NF10-2/3 28/02/2024 100;NF10-3/3 30/03/2024 100;"},
      // The fixed day comes before the typed due date: the first is still in that month.
      {"NF10", 2, {2025, 1, 20}, 15, "NF10-1/2 15/01/2025 100;NF10-2/2 15/02/2025 100;"},
      // Day 30 from a February due date, and April's 30 after March's.
      {"X", 3, {2025, 2, 3}, 30, "X-1/3 28/02/2025 100;X-2/3 30/03/2025 100;X-3/3 30/04/2025 100;"},
      {"UNICO", 1, {2025, 6, 1}, 0, "UNICO-1/1 01/06/2025 100;"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Datas(GeraParcelasTituloPagar(c.numero, R("100"), c.n, c.vencimento, c.diaFixo)), c.esperado)
        << c.numero << " " << c.diaFixo;
}

TEST(ParcelamentoTituloPagar, NumbersKeepTheirSuffixWithinTwentyCharacters) {
  const auto ps = GeraParcelasTituloPagar("12345678901234567890", R("10"), 12, {2025, 1, 1}, 0);
  EXPECT_EQ(ps[0].numero, "123456789012345-1/12");
  EXPECT_EQ(ps[11].numero, "12345678901234-12/12");
}

TEST(ParcelamentoTituloPagar, AnEditedInstalmentBlocksTheConfirmation) {
  auto ps = GeraParcelasTituloPagar("NF10", R("100"), 3, {2025, 1, 10}, 0);
  EXPECT_FALSE(DivergenciaParcelas(ps, R("300")));
  ps[1].valor = R("90");
  const auto aviso = DivergenciaParcelas(ps, R("300"));
  ASSERT_TRUE(aviso);
  EXPECT_EQ(*aviso, "Total apresentado diverge do total das parcelas.\rTotal Apresentado: R$ 300.00\r"
                    "Total Parcelas: R$ 290.00");
  // A hundredth of a cent is a difference too: the sums are compared at four decimals.
  ps[1].valor = R("100.0001");
  EXPECT_TRUE(DivergenciaParcelas(ps, R("300")));
}

LinhaPagamento Titulo(std::int64_t codigo, const char* valor) {
  LinhaPagamento l;
  l.codigo = codigo;
  l.numeroTitulo = "NF" + std::to_string(codigo);
  l.valor = R(valor);
  l.pagamento = {2026, 12, 18};
  l.conta = 1;
  l.centroCusto = 1;
  l.planoConta = 1;
  return l;
}

TEST(PagamentoTituloPagar, ConfirmationBuildsDiscountAndSurchargeSubRows) {
  std::vector<LinhaPagamento> linhas{Titulo(1, "100"), Titulo(2, "50")};
  EXPECT_FALSE(LinhaPagamentoConfirmada(linhas[0]));  // nothing paid yet
  linhas[0].desconto = R("10");
  linhas[0].acrescimo = R("2.5");
  ConfirmaLinhaPagamento(linhas, 0);
  ASSERT_EQ(linhas.size(), 4u);
  EXPECT_EQ(linhas[0].valorPago, R("92.5"));
  EXPECT_TRUE(LinhaPagamentoConfirmada(linhas[0]));
  EXPECT_EQ(linhas[1].nomeFornecedor, "ACRÉSCIMO DE PAGAMENTO NF1");
  EXPECT_EQ(linhas[1].acrescimo, R("2.5"));
  EXPECT_EQ(linhas[2].nomeFornecedor, "DESCONTO DE PAGAMENTO NF1");
  EXPECT_EQ(linhas[2].desconto, R("10"));
  EXPECT_EQ(linhas[3].codigo, 2);
  // A sub-row has no chart entry of its own until the user gives it one.
  EXPECT_FALSE(LinhaPagamentoConfirmada(linhas[1]));
  linhas[1].planoConta = 7;
  EXPECT_TRUE(LinhaPagamentoConfirmada(linhas[1]));

  // Confirming again with no surcharge removes its sub-row and updates the discount.
  linhas[0].acrescimo = Currency();
  linhas[0].desconto = R("5");
  ConfirmaLinhaPagamento(linhas, 0);
  ASSERT_EQ(linhas.size(), 3u);
  EXPECT_EQ(linhas[1].nomeFornecedor, "DESCONTO DE PAGAMENTO NF1");
  EXPECT_EQ(linhas[1].desconto, R("5"));
  EXPECT_EQ(linhas[0].valorPago, R("95"));
}

TEST(PagamentoTituloPagar, RowChecks) {
  auto ok = Titulo(1, "100");
  ok.valorPago = R("100");
  EXPECT_TRUE(LinhaPagamentoConfirmada(ok));
  auto semConta = ok;
  semConta.conta = 0;
  auto semData = ok;
  semData.pagamento = Date();
  auto semPlano = ok;
  semPlano.planoConta = 0;
  auto parcial = ok;
  parcial.parcial = true;
  parcial.valorPago = R("40");
  auto parcialZero = parcial;
  parcialZero.valorPago = Currency();
  auto aMenos = ok;
  aMenos.valorPago = R("99.99");
  EXPECT_FALSE(LinhaPagamentoConfirmada(semConta));
  EXPECT_FALSE(LinhaPagamentoConfirmada(semData));
  EXPECT_FALSE(LinhaPagamentoConfirmada(semPlano));
  EXPECT_TRUE(LinhaPagamentoConfirmada(parcial));
  EXPECT_TRUE(PagamentoParcial(parcial));
  EXPECT_FALSE(LinhaPagamentoConfirmada(parcialZero));
  EXPECT_FALSE(LinhaPagamentoConfirmada(aMenos));
  EXPECT_FALSE(PagamentoParcial(ok));
  // An unconfirmed row refuses the whole save before anything reaches the server.
  try {
    GravaPagamentoTitulos({ok, semConta});
    ADD_FAILURE() << "saved an unconfirmed row";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), kTitulosNaoConfirmados);
  }
}

TEST(PagamentoTituloPagar, MarkingTakesOpenOrPaidTitlesOfOneStatus) {
  EXPECT_FALSE(RecusaSelecaoTituloPagar("", "A"));
  EXPECT_FALSE(RecusaSelecaoTituloPagar("P", "P"));
  EXPECT_EQ(RecusaSelecaoTituloPagar("", "B").value_or(""), "Só é permitido selecionar títulos em aberto ou pagos");
  EXPECT_EQ(RecusaSelecaoTituloPagar("A", "P").value_or(""),
            "Só é permitido selecionar títulos de um status por vez\r\nFavor selecionar somente títulos em Aberto");
  EXPECT_EQ(RecusaSelecaoTituloPagar("P", "A").value_or(""),
            "Só é permitido selecionar títulos de um status por vez\r\nFavor selecionar somente títulos em Recebido");
}

TEST(PagamentoTituloPagar, WriteOffJustificationHoldsAtMost120Characters) {
  try {
    BaixaTituloPagar(1, std::string(121, 'X'));
    ADD_FAILURE() << "accepted 121 characters";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "É preciso ter o máximo de 120 caracteres na mensagem para efetuar a baixa");
  }
}

TEST(PagamentoTituloPagar, ReceiptOfPaidTitles) {
  const auto r = ReciboTitulosPagos({{"NF1", {2026, 12, 1}, R("90"), "ACME", 11},
                                     {"NF2", {2026, 12, 2}, R("10.5"), "ACME", 12}});
  EXPECT_EQ(r.Descricao, "PAGAMENTO DO(s) TÍTULO(S) Nº NF1(PAGO EM: 01/12/2026) , NF2(PAGO EM: 02/12/2026)");
  EXPECT_EQ(r.Valor, R("100.5"));
  EXPECT_EQ(r.NomeCliente, "ACME");
  EXPECT_EQ(r.Numero, 12);
  EXPECT_FALSE(r.Recebimento);
}

// The discount of received cheques: the interest rounded to cents once, over the selection.
TEST(ChequeReceberRegras, DiscountNetAndWhatAnOperationLacks) {
  using qv::data::Currency;
  EXPECT_EQ(LiquidoDescontoCheques(*Currency::Parse("1234.56"), *Currency::Parse("2.5")), *Currency::Parse("1203.70"));
  EXPECT_EQ(LiquidoDescontoCheques(*Currency::Parse("1234.56"), Currency()), *Currency::Parse("1234.56"));
  OperacaoCheques op;
  op.tipo = 'T';
  op.taxa = *Currency::Parse("1");
  EXPECT_EQ(FaltasOperacaoCheques(op),
            " - Data do desconto. \r\n - Conta destino. \r\n - Centro de Custo. \r\n - Plano de Contas. \r\n - Plano "
            "de Contas Taxa de Juros (%). \r\n");
  op = {};
  op.tipo = 'F';
  op.data = qv::data::Date(2026, 12, 1);
  op.conta = op.centroCusto = op.planoConta = 1;
  EXPECT_EQ(FaltasOperacaoCheques(op), " - Fornecedor. \r\n - Plano de Contas Pg Fornecedor. \r\n");
}

}  // namespace
}  // namespace qv::finance
