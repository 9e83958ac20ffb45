#pragma once
// The DAMDFE: TfrlDAMDFeRL builds the reports of a print job (page numbers restarting with each
// manifest), of a PDF file and of a stream, with their title and keywords; the portrait
// layout TfrlDAMDFeRLRetrato builds the report of one manifest.

#include <string>
#include <vector>

namespace pmdfeMDFe {
class TMDFe;
}
namespace report {
struct Report;
}

namespace printouts {

class TMDFeDAMDFeRL;

class TfrlDAMDFeRL {
 public:
  // The reports of one print job, with the printout's margins; page numbers restart with each.
  static std::vector<report::Report> RelatoriosImpressao(const TMDFeDAMDFeRL& d,
                                                         const std::vector<const pmdfeMDFe::TMDFe*>& lista);
  static std::string SalvarPDF(const TMDFeDAMDFeRL& d, const pmdfeMDFe::TMDFe& m, const std::string& arquivo);
  // The reports of a stream's PDF: the layout's own margins, each with its title and keywords.
  static std::vector<report::Report> RelatoriosStream(const TMDFeDAMDFeRL& d,
                                                      const std::vector<const pmdfeMDFe::TMDFe*>& lista);
  // "DAMDFe - MDFe nº " and the number; number, issue date and the issuer's CNPJ or CPF as keywords.
  static void PreencheInfoPDF(report::Report& r, const pmdfeMDFe::TMDFe& m);
};

class TfrlDAMDFeRLRetrato {
 public:
  static report::Report Montar(const TMDFeDAMDFeRL& d, const pmdfeMDFe::TMDFe& m);
};

}  // namespace printouts
