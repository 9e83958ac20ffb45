#pragma once
// The future-income projection's running balance, as a plain function over the days listed.
#include "platform/data/Currency.h"

#include <vector>

namespace qv::reports::rendimentos {

struct Dia {
  qv::data::Currency pagar, receber, cheque, cartao;
};

// Each listed day's final balance: the previous listed day's (the initial balance for the first)
// less what falls due to pay, plus what falls due to receive.
std::vector<qv::data::Currency> SaldosFinais(qv::data::Currency inicial, const std::vector<Dia>& dias);

}  // namespace qv::reports::rendimentos
