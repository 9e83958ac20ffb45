#pragma once
// The chart-of-accounts balance worked on the client: a period's movements summed into their
// posting accounts and rolled up into the subtotal and title accounts, the analytic lines under
// their account and the "SALDO" of revenues less expenses. Plain functions over rows, so the
// roll-up is checked without a dialog.
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv::reports::balancete {

// One printed row: a chart row of the answer, an analytic movement line or "SALDO".
struct Linha {
  std::int64_t codigo = 0;  // the account's key; 0 for inserted lines and titles that received a movement
  std::string plano, descricao, titulo, subtitulo;
  int nivel = 0;
  std::optional<qv::data::Currency> valor;  // empty prints nothing
};

struct Movimento {
  std::string descricao;
  qv::data::Date data;
  qv::data::Currency valor;
  std::int64_t plano = 0;  // CODPLANOCONTAS
};

struct Balancete {
  std::vector<Linha> linhas;
  std::string erradas;  // the wrongly classified movements, each after a line break
};

// The movements, in date order (equal dates as they came), added into the chart. A movement on a
// key missing from the chart or on a row above posting level counts nowhere and is listed in
// `erradas` as its description, " R$ " and value. Lookups compare whole values.
Balancete Consolida(std::vector<Linha> plano, std::vector<Movimento> movimentos, bool analitico,
                    bool somenteLancamentos);

// "Mes da data": the start date's month from its first day, to the end date month's last day.
std::pair<qv::data::Date, qv::data::Date> MesDaData(qv::data::Date inicio, qv::data::Date fim);

}  // namespace qv::reports::balancete
