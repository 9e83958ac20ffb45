#pragma once
// The contribution report: the contribution's data, one row per gift ("Relação de Contribuição por
// Membro"), the totals per offering type ("Totalizador por Tipo de Oferta") and the signature lines
// of the witnesses and the responsible, on the house's report frame.

#include <cstdint>
#include <string>

#include "platform/report/DataReport.h"

namespace qv::data {
class DataSet;
}

namespace qv::igreja::impressao {

// The layout over the rows of TConsulta::ImprimirContribuicao; `totais` holds TIPOOFERTA, VALOR.
report::DataReport LayoutContribuicao(const report::IRowSource& totais);

// Reads the contribution's rows (its lines when `comLinhas`) and shows the report in a preview over
// the window that asked for it, or writes it to `arquivoPdf` when one is given; false when there was
// nothing to print.
bool ImprimeContribuicao(std::int64_t codigo, bool comLinhas, const std::string& arquivoPdf);

}  // namespace qv::igreja::impressao
