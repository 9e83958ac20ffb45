// The net an acquirer pays for a card or wallet at its fee, and the fee a typed net leaves.
#include <gtest/gtest.h>

#include "finance/receber/RecebimentoCartao.h"

using qv::data::Currency;
using qv::finance::receber::LiquidoPorTaxa;
using qv::finance::receber::RecebimentoCompleto;
using qv::finance::receber::TaxaPorRecebido;

namespace {

// For literals only: the parse result is dereferenced without a check.
Currency Reais(const char* t) { return *Currency::Parse(t); }

TEST(RecebimentoCartaoTest, NetIsTheValueLessTheFeeRoundedToCents) {
  struct Caso {
    const char* valor;
    const char* taxa;
    const char* liquido;
  };
  // A fee of zero or below takes nothing off, so -3 gives 100 and not 103. In the third case 33.33
  // less the rounded fee of 1.05 is 32.28.
  for (const Caso& c : std::initializer_list<Caso>{{"100", "2.5", "97.5"},
                                                   {"40", "2.5", "39"},
                                                   {"33.33", "3.15", "32.28"},   // fee 1.049895 -> 1.05
                                                   {"10.10", "2.5", "9.85"},     // fee 0.2525 -> 0.25
                                                   {"100", "0", "100"},
                                                   {"100", "-3", "100"},
                                                   {"0", "2.5", "0"}}) {
    // The cases share one assertion, so the trace tells which of them failed.
    SCOPED_TRACE(std::string(c.valor) + " @ " + c.taxa);
    EXPECT_EQ(LiquidoPorTaxa(Reais(c.valor), Reais(c.taxa)), Reais(c.liquido));
  }
}

TEST(RecebimentoCartaoTest, ATypedNetIsKeptWithinTheCardAndGivesItsRate) {
  struct Caso {
    const char* valor;
    const char* recebido;
    const char* recebidoFinal;
    const char* taxa;
  };
  // A net below zero becomes 0, which makes the fee the whole 100 %. For 29.05 of 30 the share is
  // rounded to 96.83 and the fee is what is left to 100, 3.17.
  for (const Caso& c : std::initializer_list<Caso>{{"100", "97", "97", "3"},
                                                   {"100", "150", "100", "0"},   // above the card: the card
                                                   {"100", "-5", "0", "100"},
                                                   {"30", "29.05", "29.05", "3.17"},  // 96.8333 -> 96.83
                                                   {"0", "10", "0", "0"}}) {      // nothing to divide by
    SCOPED_TRACE(std::string(c.valor) + " / " + c.recebido);
    Currency recebido = Reais(c.recebido);
    // TaxaPorRecebido also corrects its second argument in place, so this call must come before
    // the check of recebido below.
    EXPECT_EQ(TaxaPorRecebido(Reais(c.valor), recebido), Reais(c.taxa));
    EXPECT_EQ(recebido, Reais(c.recebidoFinal));
  }
}

TEST(RecebimentoCartaoTest, AReceiptNeedsRemittanceChartEntryAndCostCentreOnEveryRow) {
  qv::finance::receber::LinhaRecebivel l;
  // The values only need to be other than zero, since zero counts as not filled in.
  l.remessa = 1;
  l.planoConta = 2;
  l.centroCusto = 3;
  EXPECT_TRUE(RecebimentoCompleto({l, l}));
  auto semCentro = l;
  semCentro.centroCusto = 0;
  // One incomplete row is enough to refuse the receipt, even beside a complete one.
  EXPECT_FALSE(RecebimentoCompleto({l, semCentro}));
  auto semRemessa = l;
  semRemessa.remessa = 0;
  EXPECT_FALSE(RecebimentoCompleto({semRemessa}));
}

}  // namespace
