// The money rules of the receivable titles window: interest and fine of an overdue title, and the
// figures of a receipt (remainder, change) that decide what may be saved.
#include <gtest/gtest.h>

#include "finance/receber/RecebimentoTitulos.h"

namespace qv::finance::receber {
namespace {

using qv::data::Currency;
using qv::data::Date;

Currency C(const char* v) { return *Currency::Parse(v); }

DadosJurosMulta Juros(const char* tipoJuros, double pct, const char* tipoMulta, double multa) {
  DadosJurosMulta d;
  d.exibeDadosSobreJuros = "S";
  d.tipoJuros = tipoJuros;
  d.percentualJuros = pct;
  d.tipoMulta = tipoMulta;
  d.valorMultaAplicada = multa;
  return d;
}

TEST(RecebimentoTitulos, InterestAndFineOfAnOverdueTitle) {
  const Date hoje(2025, 5, 20);
  struct Caso {
    DadosJurosMulta d;
    int diasAtraso;
    double juros;
    const char* multa;
  };
  const Caso casos[] = {
      {Juros("M", 3, "S", 2), 45, 45.0, "20"},           // 1000 × 3 %/30 × 45 days; fine 2 %
      {Juros("M", 3, "S", 2), 0, 0.0, "0"},              // due today: nothing
      {Juros("M", 3, "S", 2), -5, 0.0, "0"},             // not due yet
      {Juros("X", 3, "F", 15), 10, 0.0, "15"},           // fixed fine only, when overdue
      {Juros("X", 3, "F", 15), 0, 0.0, "0"},
      {Juros("D", 0.1, "N", 2), 10, 10.0, "0"},          // 0.1 % a day
      {Juros("M", 2, "S", 0), 7, 1000.0 * 2 / 3000 * 7, "0"},  // not rounded
  };
  for (const auto& c : casos) {
    double j = 0;
    Currency m;
    CalculaJurosMulta(c.d, C("1000"), hoje.AddDias(-c.diasAtraso), hoje, j, m);
    EXPECT_NEAR(j, c.juros, 1e-9) << c.diasAtraso;
    EXPECT_EQ(m, C(c.multa)) << c.diasAtraso;
  }
  DadosJurosMulta desligado = Juros("M", 3, "S", 2);
  desligado.exibeDadosSobreJuros = "N";
  double j = 0;
  Currency m;
  CalculaJurosMulta(desligado, C("1000"), hoje.AddDias(-45), hoje, j, m);
  EXPECT_EQ(j, 0.0);
  EXPECT_EQ(m, Currency());
  // The surcharge of a receipt is rounded once, after the exact interest.
  EXPECT_EQ(AcrescimoJurosMulta(Juros("M", 2, "N", 0), C("1000"), hoje.AddDias(-7), hoje), C("4.67"));
  EXPECT_EQ(AcrescimoJurosMulta(Juros("M", 3, "S", 2), C("1000"), hoje.AddDias(-45), hoje), C("65"));
  EXPECT_EQ(TextoValorTitulo(Juros("M", 3, "S", 2), C("1000"), hoje.AddDias(-45), hoje),
            " Juros R$ 45,00   Multa R$ 20,00   Título C/ Juros/Multa R$ 1.065,00");
  EXPECT_EQ(TextoValorTitulo(desligado, C("1000"), hoje, hoje), "   Vl. Título R$ 1.000,00");
}

TEST(RecebimentoTitulos, RemainderAndChangeOfAReceipt) {
  auto linha = [](const char* v) {
    LinhaRecebimento l;
    l.valor = C(v);
    return l;
  };
  struct Caso {
    std::vector<const char*> titulos;
    FormasRecebimento f;
    const char *restante, *troco;
  };
  const Caso casos[] = {
      {{"100"}, {C("120")}, "0", "20"},
      {{"100"}, {C("50"), {}, C("70")}, "0", "0"},  // a card line: no change
      {{"60", "40"}, {C("100")}, "0", "0"},
      {{"60", "40"}, {C("110")}, "0", "10"},
      {{"60", "40"}, {C("90")}, "10", "0"},
      {{"100"}, {C("30")}, "70", "0"},
  };
  for (const auto& c : casos) {
    std::vector<LinhaRecebimento> linhas;
    for (const char* v : c.titulos) linhas.push_back(linha(v));
    const auto t = CalculaTotais(linhas, c.f);
    EXPECT_EQ(t.restante, C(c.restante)) << c.titulos.size() << " " << c.f.dinheiro.ToString();
    EXPECT_EQ(t.troco, C(c.troco)) << c.titulos.size() << " " << c.f.dinheiro.ToString();
  }
  // Several titles: each is received at its net when cash was given.
  std::vector<LinhaRecebimento> dois{linha("60"), linha("40")};
  dois[0].desconto = C("5");
  CalculaTotais(dois, {C("95")});
  EXPECT_EQ(dois[0].valorRecebido, C("55"));
  EXPECT_EQ(dois[1].valorRecebido, C("40"));
}

TEST(RecebimentoTitulos, RestTitleDescriptionKeepsOnePrefix) {
  EXPECT_EQ(DescricaoRestante("VENDA 123"), "REST. DO PAG. DO TITULO -VENDA 123");
  EXPECT_EQ(DescricaoRestante("REST. DO PAG. DO TITULO -VENDA 123"), "REST. DO PAG. DO TITULO -VENDA 123");
  EXPECT_EQ(DescricaoRestante(std::string(50, 'A')), "REST. DO PAG. DO TITULO -" + std::string(35, 'A'));
}

}  // namespace
}  // namespace qv::finance::receber
