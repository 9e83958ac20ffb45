#pragma once
// The rule that keeps a product's promotions apart: the promotion register and the promotions tab
// of the product window both refuse a period that meets a stored one.

#include <vector>

#include "platform/data/DateTime.h"

namespace qv::registers {

// The days (ends included) and the daily window of a promotion; a window whose end is earlier
// than its start runs past midnight.
struct TPeriodoPromocao {
  qv::data::Date inicio;
  qv::data::Date fim;
  qv::data::Time horaInicio;
  qv::data::Time horaFim;
};

// True when the two promotions cover a common moment: their days meet and their daily windows
// meet (ends included).
bool PeriodosPromocaoSeSobrepoem(const TPeriodoPromocao& a, const TPeriodoPromocao& b);
// The price a promotion sells at: its value, or with `percentual` the price less that percentage,
// rounded by the ABNT rule.
double ValorPromocionalCalculado(double preco, double valor, bool percentual);

// True when the new promotion meets one of the stored ones.
bool PeriodoPromocaoJaLancado(const TPeriodoPromocao& novo, const std::vector<TPeriodoPromocao>& gravados);

}  // namespace qv::registers
