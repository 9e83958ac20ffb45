#pragma once
// The instalments the cash closing's registers write: receivable notes cut each part to cents and
// leave the rest to the last; cards round each part by ABNT and leave the rest to the last. Both
// space the due dates by a number of days (0: all on the first date).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::finance::caixa {

struct ParcelaCaixa {
  int numero = 0;  // 1..n
  qv::data::Currency valor;
  qv::data::Date vencimento;
  std::string numeroTitulo;  // notes: "doc/i-n"
};

// `quantidade` below 1 counts as 1.
std::vector<ParcelaCaixa> ParcelasNotas(qv::data::Currency total, int quantidade, qv::data::Date primeiroVencimento,
                                        int intervaloDias, const std::string& documento);
std::vector<ParcelaCaixa> ParcelasCartao(qv::data::Currency total, int quantidade, qv::data::Date bomPara,
                                         int diasPagamento);

}  // namespace qv::finance::caixa
