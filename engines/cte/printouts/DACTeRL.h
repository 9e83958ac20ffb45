#pragma once
// TfrmDACTeRL: what the DACTE layouts (portrait A4, A5) share: one CT-e chained with others into a
// print job whose page numbers restart with each document, written to a PDF file or stream with
// its title and keywords, scaled when the printout asks; the prior and carried documents listed
// two to a row; and the formats of tax numbers and numbers the layouts print.

#include <string>
#include <string_view>
#include <vector>

namespace cte {
class TCTe;
}
namespace report {
struct Report;
}

namespace printouts {

class TCTeDACTeRL;

// One document of the documents band: its kind, its issuer's tax number or its key, its number.
struct TDocumentoDACTe {
  std::string TIPO, CNPJCPF, DOCUMENTO;
};

// A row of the documents dataset: two documents, each cut to its column's width.
struct TLinhaDocumentosDACTe {
  std::string TIPO_1, CNPJCPF_1, DOCUMENTO_1, TIPO_2, CNPJCPF_2, DOCUMENTO_2;
};

class TfrmDACTeRL {
 public:
  using Layout = report::Report (*)(const TCTeDACTeRL&, const cte::TCTe&);

  // The reports of one print job, with the printout's margins; page numbers restart with each.
  static std::vector<report::Report> RelatoriosImpressao(Layout layout, const TCTeDACTeRL& d,
                                                         const std::vector<const cte::TCTe*>& lista);
  // The file written (the folder created) with the printout's margins.
  static std::string SalvarPDF(Layout layout, const TCTeDACTeRL& d, const cte::TCTe& c, const std::string& arquivo);
  // The reports of a stream's PDF: the layout's own margins, each with its title and keywords.
  static std::vector<report::Report> RelatoriosStream(Layout layout, const TCTeDACTeRL& d,
                                                      const std::vector<const cte::TCTe*>& lista);

  // "DACTE - Conhecimento nº " and the number as title; number, issue date, recipient and its
  // CNPJ as keywords.
  static void PreencheInfoPDF(report::Report& r, const cte::TCTe& c);

  static std::vector<TLinhaDocumentosDACTe> CriaDataSetDocumentos(const std::vector<TDocumentoDACTe>& docs);

  // By the digits: 14 as a CNPJ, any other count as a CPF completed with zeros to 11; empty stays
  // empty. `cnpj` forces the CNPJ mask (completed to 14).
  static std::string FormatarCNPJCPF(std::string_view s, bool cnpj = false);
  // "000,000,000": nine digits in groups of three.
  static std::string FormatarNumero(int n);
};

}  // namespace printouts
