#pragma once
// The instalments of a payable bill: each instalment is the typed value (nothing is divided), due
// every 30 days from the due date or on a fixed day of each month, numbered "number-i/n".

#include <optional>
#include <string>
#include <vector>

#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::finance {

class TTituloPagar;

struct ParcelaTituloPagar {
  int parcela = 0;
  std::string numero;
  qv::data::Date vencimento;
  qv::data::Currency valor;
};

// diaFixo 0: every 30 days from `vencimento`; 1..30: that day of each month (28 in February when
// the day is 29 or more, the month's last day when it has fewer days).
std::vector<ParcelaTituloPagar> GeraParcelasTituloPagar(const std::string& numero, qv::data::Currency valor,
                                                        int quantidade, qv::data::Date vencimento, int diaFixo);
// The warning shown when the rows do not add up to the bill's total; nothing when they do.
std::optional<std::string> DivergenciaParcelas(const std::vector<ParcelaTituloPagar>& parcelas,
                                               qv::data::Currency totalApresentado);
// Inserts one title per instalment, copied from `modelo` (supplier, cost centre, chart entry,
// description, dates, bank, origin), in one batch: all or none.
void InsereTitulosPagar(const TTituloPagar& modelo, const std::vector<ParcelaTituloPagar>& parcelas);

// Whether another title of the supplier with that number exists that is not written off.
bool TituloPagarRepetido(const std::string& numero, std::int64_t codFornecedor, std::int64_t codigoProprio);

}  // namespace qv::finance
