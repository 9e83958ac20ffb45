// The promotions' overlap rule over a table of periods: days and daily windows, ends included, a
// window past midnight, and a new period that holds a stored one whole.
#include "registers/PrecoPromocional.h"

#include <gtest/gtest.h>

namespace qv::registers {
namespace {

using qv::data::Date;
using qv::data::Time;

// Builds a period from two days of March 2026 and the start and end of its daily window, which
// keeps the table below to plain numbers.
TPeriodoPromocao P(int d1, int d2, int h1, int m1, int h2, int m2) {
  return {Date(2026, 3, d1), Date(2026, 3, d2), Time(h1, m1), Time(h2, m2)};
}

// Periods clash when they share a day and a time of day. The window 22:00 to 2:00 meets 1:00 to
// 5:00 between 1:00 and 2:00, but leaves 3:00 to 21:59 free.
TEST(PrecoPromocionalTest, OverlapTable) {
  struct Caso {
    const char* nome;
    TPeriodoPromocao gravado, novo;
    bool recusado;
  };
  const Caso casos[] = {
      {"first day and start inside", P(10, 20, 8, 0, 18, 0), P(15, 25, 9, 0, 12, 0), true},
      {"days after the stored ones", P(10, 20, 8, 0, 18, 0), P(21, 25, 0, 0, 23, 59), false},
      {"other hours on the same days", P(10, 20, 8, 0, 18, 0), P(15, 25, 19, 0, 22, 0), false},
      {"holds the stored one whole, same hours", P(10, 20, 0, 0, 23, 59), P(5, 25, 0, 0, 23, 59), true},
      {"holds the stored one, wider hours", P(10, 20, 8, 0, 18, 0), P(5, 25, 7, 0, 19, 0), true},
      {"stored window past midnight", P(10, 20, 22, 0, 2, 0), P(10, 20, 1, 0, 5, 0), true},
      {"new window past midnight", P(10, 20, 23, 0, 23, 30), P(12, 12, 22, 0, 2, 0), true},
      {"past midnight, apart", P(10, 20, 22, 0, 2, 0), P(10, 20, 3, 0, 21, 59), false},
      {"ends touch on a day", P(10, 20, 8, 0, 18, 0), P(20, 22, 18, 0, 20, 0), true},
      {"day before", P(10, 20, 0, 0, 23, 59), P(1, 9, 0, 0, 23, 59), false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(PeriodosPromocaoSeSobrepoem(c.novo, c.gravado), c.recusado) << c.nome;
    // The rule must not depend on which period was stored first, so each case also runs with the
    // two swapped.
    EXPECT_EQ(PeriodosPromocaoSeSobrepoem(c.gravado, c.novo), c.recusado) << c.nome << " (either way)";
  }
  // One clash in the list is enough: the first period is apart, the second shares day 15 from 9:30
  // to 9:45. An empty list never refuses.
  EXPECT_TRUE(PeriodoPromocaoJaLancado(P(15, 16, 9, 0, 10, 0), {P(1, 2, 0, 0, 1, 0), P(14, 15, 9, 30, 9, 45)}));
  EXPECT_FALSE(PeriodoPromocaoJaLancado(P(15, 16, 9, 0, 10, 0), {}));
}

}  // namespace
}  // namespace qv::registers
