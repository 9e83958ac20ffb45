/*
 * Hands finished reports to the preview, the printer or a PDF. The reports stay with the caller
 * and reach the renderer as a list of pointers. PDF bytes are built whole in memory, so GravarPDF
 * starts writing the file only once rendering has returned.
 */
#include "nfse/common/danfse/DANFSeSaida.h"

#include "engines/printouts/DFeReport.h"
#include "engines/printouts/DFeReportPdf.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Arquivo.h"

#include <QBuffer>

namespace nfse::danfse {

namespace {
// The pointers aim into `v`, so the result holds only while that vector lives and keeps its size.
std::vector<const report::Report*> Ponteiros(const std::vector<report::Report>& v) {
  std::vector<const report::Report*> r;
  for (const auto& x : v) r.push_back(&x);
  return r;
}
}  // namespace

void EmitirJob(const std::vector<report::Report>& relatorios, const printouts::TDFeReport& config,
               int dialogo) {
  // front() below needs at least one report.
  if (relatorios.empty()) return;
  const std::string titulo = relatorios.front().title;
  if (config.MostraPreview) {
    report::Preview(Ponteiros(relatorios), "DANFSe");
    return;
  }
  report::PrintOptions o;
  printouts::TDFeReportPdf::AjustarReport(o, config);
  // Set after AjustarReport so that it wins: 0 turns the dialog off, 1 turns it on, -1 keeps what
  // the config gave.
  if (dialogo >= 0) o.showDialog = dialogo != 0;
  o.jobTitle = titulo;
  report::Print(Ponteiros(relatorios), o);
}

std::string BytesPDF(const std::vector<report::Report>& relatorios) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  report::RenderPdf(Ponteiros(relatorios), buf);
  buf.close();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string GravarPDF(const report::Report& relatorio, const printouts::TDFeReport& config,
                      const std::string& arquivo) {
  const std::string nome = printouts::TDFeReportPdf::AjustarFiltroPDF(config, arquivo);
  std::vector<report::Report> um;
  um.push_back(relatorio);
  qv::text::GravaArquivo(nome, BytesPDF(um));
  return nome;
}

}  // namespace nfse::danfse
