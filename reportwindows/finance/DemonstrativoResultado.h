#pragma once
// The income statement's client steps: the cost of goods booked from NF-e left out unless asked,
// the contribution margin between costs and expenses, and the final result. Plain functions over
// the statement's lines, so the arithmetic is checked without a dialog.
#include "platform/data/Currency.h"

#include <optional>
#include <string>
#include <vector>

namespace qv::reports::dre {

struct Linha {
  int tipo = 0;           // CODTIPOOPERACAO: 1 revenue, 2 variable cost, 3 margin, 4 expense
  std::string nomeTipo;   // TIPOOPERACAO
  int movimento = 0;      // CODMOVIMENTO of the analytic statement
  qv::data::Currency valor;
};

// Whether a line goes when the NF-e cost is not asked for: every "CMV-NFE" line of a summarised
// statement, every line of movement 8 of the analytic one.
bool SaiSemCmv(const Linha& l, bool analitico);
// Revenues minus variable costs, when above zero; nothing otherwise.
std::optional<qv::data::Currency> Margem(const std::vector<Linha>& linhas);
// The margin lines minus the expense lines.
qv::data::Currency Resultado(const std::vector<Linha>& linhas);
// "Totalizador: R$ 350,00" (a negative result "-R$ …").
std::string TextoTotalizador(qv::data::Currency resultado);

}  // namespace qv::reports::dre
