#pragma once
// The report-view actions of the main window's report buttons, in their order.

namespace qv::reports {

enum TAcoesRelatorio {
  arZommIn,
  arZommOut,
  arZommAll,
  arNext,
  arFirstPage,
  arLastPage,
  arPriorPage,
  arExportXLS,
  arExportCSV,
  arExportPDF,
  arPrint
};

}  // namespace qv::reports
