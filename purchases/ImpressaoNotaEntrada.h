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

// "NotaEntrada." + number + "-" + supplier + ".pdf", the supplier's name made safe for a file name
// (no folder separators, no characters file systems refuse).
std::string ArquivoNotaEntrada(std::int64_t numero, const std::string& fornecedor);

// The complete printout as a PDF in `pasta`, mailed through the company's account to `destino`
// with the subject and body of the inbound invoice. Raises "Dados insuficiente" when the invoice has
// no rows to print; returns whether the mail was sent.
bool EnviaNotaEntradaCompletaPorEmail(std::int64_t codigo, const std::string& destino, const std::string& pasta);

}  // namespace qv::compras
