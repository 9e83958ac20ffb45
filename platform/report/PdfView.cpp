/*
 * Shows a PDF held in memory one page at a time, and saves or prints it. The loaded bytes are the
 * one source: the document reads them through a buffer, the view draws the document, and saving
 * writes them out unchanged. The zoom follows the width of the widget until SetZoom is called from
 * outside, which turns the fitting off until the next Load.
 */
#include "platform/report/PdfView.h"

#include "platform/text/Arquivo.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace report {

PdfView::PdfView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PdfView"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  document_ = new QPdfDocument(this);
  view_ = new QPdfView(this);
  view_->setObjectName(QStringLiteral("pdfView"));
  view_->setDocument(document_);
  view_->setPageMode(QPdfView::PageMode::SinglePage);
  view_->setStyleSheet(QStringLiteral("QPdfView { background: rgb(128,128,128); }"));
  layout->addWidget(view_);
}

PdfView::~PdfView() = default;

bool PdfView::Load(QByteArray bytes) {
  bytes_ = std::move(bytes);
  // The document reads from the buffer, so it is closed before the buffer is deleted. The buffer
  // points at the member bytes_ and not at the argument, as it is read long after this call.
  document_->close();
  delete buffer_;
  buffer_ = new QBuffer(&bytes_, this);
  buffer_->open(QIODevice::ReadOnly);
  document_->load(buffer_);
  if (document_->status() != QPdfDocument::Status::Ready) return false;
  SetZoom(110);
  // Set after SetZoom, which clears it; the other order would leave the page at 110 % however
  // narrow the view is.
  fitting_ = true;
  Refit();
  return true;
}

void PdfView::SetZoom(int percent) {
  // asked_ keeps the requested zoom as the upper limit for Refit, while zoom_ is the one in use.
  zoom_ = asked_ = std::clamp(percent, 10, 300);
  fitting_ = false;
  view_->setZoomMode(QPdfView::ZoomMode::Custom);
  view_->setZoomFactor(zoom_ / 100.0);
}

// Until the user zooms, the page takes 110 % or the zoom that fits it across the view, whichever is
// smaller: at 1024 px a page at 110 % scrolled sideways. The view draws a page at its size in
// points times the screen's dots per point, inside the document's margins.
void PdfView::Refit() {
  // A hidden widget is skipped because its width may not be final yet; showEvent calls again.
  if (!fitting_ || !isVisible() || PageCount() == 0) return;
  const double largura = document_->pagePointSize(0).width() * logicalDpiX() / 72.0;
  if (largura <= 0) return;
  const QMargins m = view_->documentMargins();
  // Room for the vertical scroll bar is taken off whether or not it is showing, so its appearance
  // does not change the fit.
  const int livre = view_->width() - 2 * view_->frameWidth() - view_->verticalScrollBar()->sizeHint().width() -
                    m.left() - m.right() - 4;
  // A page 595 points wide takes about 793 px at 96 dpi; with 700 px free that gives 88 %, and
  // with 1000 px free 126 %, held to the 110 asked for. The cast rounds down, which keeps the page
  // inside the free width.
  const int z = std::clamp(std::min(asked_, static_cast<int>(livre * 100.0 / largura)), 10, 300);
  if (z == zoom_) return;
  zoom_ = z;
  view_->setZoomFactor(zoom_ / 100.0);
}

void PdfView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The fit depends on the width alone, so a change of height needs no new zoom.
  if (e->size().width() != e->oldSize().width()) Refit();
}

void PdfView::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  Refit();
}

int PdfView::Page() const { return view_->pageNavigator()->currentPage() + 1; }

int PdfView::PageCount() const { return document_->pageCount(); }

void PdfView::GoTo(int page) {
  // Without this, the clamp below would get an upper bound of 0 under its lower bound of 1, which
  // std::clamp does not allow.
  if (PageCount() == 0) return;
  page = std::clamp(page, 1, PageCount());
  view_->pageNavigator()->jump(page - 1, {}, view_->pageNavigator()->currentZoom());
}

void PdfView::Save(const std::string& fileName) const {
  qv::text::GravaArquivo(fileName, std::string_view(bytes_.constData(), static_cast<std::size_t>(bytes_.size())));
}

bool PdfView::Print(const std::string& jobTitle, bool showDialog, const std::string& outputFile) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setResolution(300);  // pages go as images: enough for print, light enough to spool
  printer.setDocName(QString::fromStdString(jobTitle));
  // Puts the origin at the paper's corner, to match the full page rectangle and the drawing at (0,
  // 0) below.
  printer.setFullPage(true);
  if (!outputFile.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(outputFile));
  }
  // Returns false only when the dialog is declined; printing failures raise std::runtime_error.
  if (showDialog) {
    QPrintDialog dlg(&printer, this);
    if (dlg.exec() != QDialog::Accepted) return false;
  }
  auto imprime = [&] {
    QPainter p;
    if (!p.begin(&printer)) throw std::runtime_error("Erro ao imprimir: impressora não disponível");
    for (int i = 0; i < PageCount(); ++i) {
      if (i > 0) printer.newPage();
      const QRect area = printer.pageLayout().fullRectPixels(printer.resolution());
      const QSizeF pts = document_->pagePointSize(i);
      // The smaller ratio fits the whole page on the paper without distorting it: 595 points
      // across 2480 dots scales by about 4.17.
      const double scale = std::min(area.width() / pts.width(), area.height() / pts.height());
      const QSize size((pts * scale).toSize());
      p.drawImage(QPoint(0, 0), document_->render(i, size));
    }
    if (!p.end()) throw std::runtime_error("Erro ao imprimir: a impressão não foi concluída");
  };
  // Checked again because the dialog may have switched to a real printer or another file; then the
  // pages go straight there.
  if (!outputFile.empty() && printer.outputFormat() == QPrinter::PdfFormat &&
      printer.outputFileName() == QString::fromStdString(outputFile)) {
    qv::text::GravaArquivoPor(outputFile, [&](const std::filesystem::path& temporario) {
      // The name has to change before imprime begins painting, since that is when the printer
      // opens its output.
      printer.setOutputFileName(QString::fromStdString(temporario.string()));
      imprime();
    });
  } else {
    imprime();
  }
  return true;
}

}  // namespace report
