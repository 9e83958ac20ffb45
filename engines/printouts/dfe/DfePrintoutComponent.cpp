/*
 * Names, writes, prints and previews the reports that a printout component has built. GravarPDFs
 * drives the saving through a callback and records the written files through SetArquivoPDF, while
 * GravarStream and Emitir take pointers to reports, which Ponteiros can supply. An empty list of
 * reports produces no output on either path.
 */
#include "engines/printouts/dfe/DfePrintoutComponent.h"

#include "engines/printouts/DFeReportPdf.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Texto.h"

#include <QBuffer>

#include <filesystem>
#include <ostream>

namespace printouts {

std::string DfePrintoutComponent::ArquivoPDFDocumento(const std::string& nomePadrao, int ordem) const {
  const std::string pasta = IncluirDelimitador(PathPDF());
  // A blank NomeDocumento falls back to `nomePadrao`, which is never numbered. With "nota.pdf"
  // set, `ordem` 0 gives "nota.pdf" and `ordem` 1 gives "nota-2.pdf".
  const bool comNome = !qv::text::Apara(NomeDocumento()).empty();
  std::filesystem::path nome(comNome ? std::string(qv::text::Apara(NomeDocumento())) : nomePadrao);
  std::string base = nome.stem().string();
  // One call never lets a document replace another written under the same name.
  if (comNome && ordem > 0) base += "-" + std::to_string(ordem + 1);
  const std::string dir = nome.has_parent_path() ? IncluirDelimitador(nome.parent_path().string()) : pasta;
  return dir + base + nome.extension().string();
}

void DfePrintoutComponent::GravarPDFs(std::size_t n, const std::function<std::string(std::size_t i)>& gravar) {
  SetArquivoPDF("");
  std::string lista;
  for (std::size_t i = 0; i < n; ++i) {
    if (!lista.empty()) lista += "\r\n";
    lista += gravar(i);
    // Stored after each file, not once at the end, so an exception from `gravar` keeps the names
    // already written.
    SetArquivoPDF(lista);
  }
}

void DfePrintoutComponent::GravarStream(const std::vector<const report::Report*>& relatorios, std::ostream& out) {
  if (relatorios.empty()) return;
  // The PDF is rendered to memory first, because the renderer writes to a Qt device and not to a
  // standard stream.
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  report::RenderPdf(relatorios, buf);
  buf.close();
  out.write(bytes.constData(), bytes.size());
}

void DfePrintoutComponent::Emitir(const std::vector<const report::Report*>& relatorios,
                                  const std::string& titulo) const {
  if (relatorios.empty()) return;
  if (MostraPreview) {
    report::Preview(relatorios, titulo);
    return;
  }
  report::PrintOptions o;
  TDFeReportPdf::AjustarReport(o, *this);
  o.jobTitle = titulo;
  report::Print(relatorios, o);
}

// The pointers refer to the elements of `v`, which must outlive them and must not be resized
// meanwhile.
std::vector<const report::Report*> DfePrintoutComponent::Ponteiros(const std::vector<report::Report>& v) {
  std::vector<const report::Report*> r;
  for (const auto& x : v) r.push_back(&x);
  return r;
}

}  // namespace printouts
