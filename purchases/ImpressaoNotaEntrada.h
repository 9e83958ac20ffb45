#pragma once
// The two printouts of an inbound invoice: the simple one (supplier, invoice, totals and items) and
// the complete one (company, supplier, invoice, totals, items with cost, price and gross profit, and
// the payable titles below), laid out on the house report frame and written to PDF.

#include <cstdint>
#include <string>

#include "reports/framework/Relatorio.h"

namespace qv::compras {

qv::reports::TRelatorio RelatorioNotaEntrada(std::int64_t codigo);
qv::reports::TRelatorio RelatorioNotaEntradaCompleta(std::int64_t codigo);
// Writes the report to a PDF file.
void SalvaPdf(const qv::reports::TRelatorio& relatorio, const std::string& arquivo);

}  // namespace qv::compras
