/*
 * Runs a DACTE layout function over one or more CT-e and prepares the reports for their
 * destination. Printing and the PDF file scale each report and then adjust its margins; the stream
 * path scales but keeps the layout's margins. Title and keywords are written for the PDF paths
 * only. The remaining helpers pair documents into rows and format tax numbers and document numbers
 * for the layouts.
 */
#include "engines/cte/printouts/DACTeRL.h"

#include "engines/cte/CTe.h"
#include "engines/cte/printouts/CTeDACTeRL.h"
#include "engines/printouts/DFeReportPdf.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/dfe/DfePrintBlocks.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Documentos.h"


namespace printouts {

namespace {

// The first `n` characters (UTF-8 characters, not bytes).
std::string Cortar(const std::string& s, std::size_t n) {
  // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls where a
  // character starts. "ção" cut to 2 keeps "çã", which is four bytes.
  std::size_t caracteres = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && caracteres++ == n) return s.substr(0, i);
  return s;
}

std::vector<report::Report> Montar(TfrmDACTeRL::Layout layout, const TCTeDACTeRL& d,
                                   const std::vector<const cte::TCTe*>& lista) {
  std::vector<report::Report> rels;
  // The list's pointers are dereferenced without a test, so none may be null. Reports come out in
  // list order, which RelatoriosStream relies on.
  for (const cte::TCTe* c : lista) {
    rels.push_back(layout(d, *c));
    DfeAplicarEscala(rels.back(), d);
  }
  return rels;
}

}  // namespace

std::vector<report::Report> TfrmDACTeRL::RelatoriosImpressao(Layout layout, const TCTeDACTeRL& d,
                                                             const std::vector<const cte::TCTe*>& lista) {
  std::vector<report::Report> rels = Montar(layout, d, lista);
  for (report::Report& r : rels) TDFeReportPdf::AjustarMargem(r, d);
  return rels;
}

std::string TfrmDACTeRL::SalvarPDF(Layout layout, const TCTeDACTeRL& d, const cte::TCTe& c,
                                   const std::string& arquivo) {
  report::Report r = layout(d, c);
  DfeAplicarEscala(r, d);
  TDFeReportPdf::AjustarMargem(r, d);
  // The path actually written may differ from the one asked for, which is why it is returned to
  // the caller.
  const std::string final = TDFeReportPdf::AjustarFiltroPDF(d, arquivo);
  PreencheInfoPDF(r, c);
  report::RenderPdf({&r}, final);
  return final;
}

std::vector<report::Report> TfrmDACTeRL::RelatoriosStream(Layout layout, const TCTeDACTeRL& d,
                                                          const std::vector<const cte::TCTe*>& lista) {
  std::vector<report::Report> rels = Montar(layout, d, lista);
  // Report i belongs to document i, since Montar adds exactly one report per entry.
  for (std::size_t i = 0; i < rels.size(); ++i) PreencheInfoPDF(rels[i], *lista[i]);
  return rels;
}

void TfrmDACTeRL::PreencheInfoPDF(report::Report& r, const cte::TCTe& c) {
  const std::string numero = FormatarNumero(c.ide.nCT);
  r.title = "DACTE - Conhecimento nº " + numero;
  r.keywords = "Número:" + numero + "; Data de emissão: " + FormatarData(c.ide.dhEmi) + "; Destinatário: " +
               c.dest.xNome + "; CNPJ: " + c.dest.CNPJCPF;
}

std::vector<TLinhaDocumentosDACTe> TfrmDACTeRL::CriaDataSetDocumentos(const std::vector<TDocumentoDACTe>& docs) {
  std::vector<TLinhaDocumentosDACTe> linhas;
  for (std::size_t i = 0; i < docs.size(); ++i) {
    const TDocumentoDACTe& doc = docs[i];
    if (i % 2 == 0) {
      linhas.push_back({Cortar(doc.TIPO, 15), Cortar(doc.CNPJCPF, 70), Cortar(doc.DOCUMENTO, 43), {}, {}, {}});
    } else {
      // An odd index follows an even one that has just added a row, so back() exists. Five
      // documents give three rows, the last with an empty right half.
      TLinhaDocumentosDACTe& l = linhas.back();
      l.TIPO_2 = Cortar(doc.TIPO, 15);
      l.CNPJCPF_2 = Cortar(doc.CNPJCPF, 70);
      l.DOCUMENTO_2 = Cortar(doc.DOCUMENTO, 43);
    }
  }
  return linhas;
}

std::string TfrmDACTeRL::FormatarCNPJCPF(std::string_view s, bool cnpj) {
  std::string d = qv::text::SemMascaraDocumento(s);
  if (d.empty()) return "";
  if (cnpj || d.size() == 14) return FormatarCNPJ(ZerosEsquerda(d, 14));
  // Short numbers gain zeros on the left and longer ones keep their first 11 characters, so "123"
  // is masked as 00000000123.
  return FormatarCPF(ZerosEsquerda(d, 11).substr(0, 11));
}

std::string TfrmDACTeRL::FormatarNumero(int n) { return FormatarFloat("000,000,000", n); }

}  // namespace printouts
