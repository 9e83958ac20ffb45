#pragma once
// Where the DANFSe of either engine goes: one job of several notes (each numbering its pages from 1) to the
// preview or the printer, a PDF file written whole under a temporary name and renamed, or PDF bytes.
#include "platform/report/Report.h"

#include <string>
#include <vector>

namespace printouts {
class TDFeReport;
}

namespace nfse::danfse {

// `dialogo`: the printer dialog before printing (the classic printout's own switch); else MostraSetup's.
void EmitirJob(const std::vector<report::Report>& relatorios, const printouts::TDFeReport& config,
               int dialogo = -1);
// `arquivo` as TDFeReportPdf.AjustarFiltroPDF checks and prepares it; answers the full name written.
std::string GravarPDF(const report::Report& relatorio, const printouts::TDFeReport& config,
                      const std::string& arquivo);
std::string BytesPDF(const std::vector<report::Report>& relatorios);

}  // namespace nfse::danfse
