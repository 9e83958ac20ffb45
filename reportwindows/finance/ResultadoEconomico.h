#pragma once
// The half-year economic result worked on the client: the server's monthly amounts per result line,
// parent and account pivoted into six month columns, the three computed lines and the month totals
// per line. Plain functions over rows, so the arithmetic is checked without a dialog.
#include "platform/data/Currency.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::reports::resultado {

// One answer row of the server.
struct Resposta {
  int codigo = 0;  // CODRESULTADOECONOMICO
  std::string resultado, pai;
  std::int64_t operacao = 0;  // CODOPERACAO: an account's key
  int mes = 0;
  std::string conta;
  qv::data::Currency valor;
};

// One printed row: the six months of the semester.
struct Linha {
  int codigo = 0;
  std::string resultado, pai;
  std::int64_t operacao = 0;  // CODOPERACAO: an account's key
  std::string conta;
  std::array<qv::data::Currency, 6> meses{};
};

using Totais = std::array<std::array<qv::data::Currency, 6>, 8>;  // lines 1 to 8 by month

// The answer's rows added into one printed row per line, parent, operation and account (texts
// compared whole, without regard to case); months 1 and 7 into the first column, and so on. The
// computed lines 3, 6 and 8 follow with their names. An empty answer gives no rows.
std::vector<Linha> Pivota(const std::vector<Resposta>& resposta);
// Lines 1, 2, 4, 5 and 7 summed from the rows; 3 = 1 − 2, 6 = 3 − (4 + 5), 8 = 6 − 7. Codes
// outside 1 to 8 count nowhere.
Totais Totaliza(const std::vector<Linha>& linhas);
bool Calculada(int codigo);  // 3, 6, 8

}  // namespace qv::reports::resultado
