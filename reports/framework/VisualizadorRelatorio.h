#pragma once
// The two controls the hub shows a report in: TVisualizadorRelatorio, the viewer of a client
// report (110 %, one page, from the first), and TVisualizadorPdf, the PDF control of a server
// report. The main window's report buttons reach them through TOpcoesExibicaoUseCase.
#include "reports/framework/Relatorio.h"
#include "reports/framework/Visualizador.h"

#include <QWidget>

namespace report {
class PdfView;
class ReportViewer;
}  // namespace report

namespace qv::reports {

class TVisualizadorRelatorio : public QWidget, public IVisualizadorRelatorio {
  Q_OBJECT
 public:
  explicit TVisualizadorRelatorio(TRelatorio relatorio, QWidget* parent = nullptr);
  // Shows the report's first page as soon as it is laid out; the rest follows while the user
  // looks, and the viewer is busy until the last page is done or the user stops it.
  void Gera();
  bool Gerando() const override;
  const TRelatorio& Relatorio() const { return relatorio_; }
  report::ReportViewer* Viewer() const { return viewer_; }
  void ExecutaAcao(TAcoesRelatorio pAcao) override;
  void CancelaGeracao() override;

 private:
  TRelatorio relatorio_;
  report::ReportViewer* viewer_ = nullptr;
  bool gerando_ = false;
};

class TVisualizadorPdf : public QWidget, public IVisualizadorRelatorio {
  Q_OBJECT
 public:
  explicit TVisualizadorPdf(QWidget* parent = nullptr);
  report::PdfView* Pdf() const { return pdf_; }
  void ExecutaAcao(TAcoesRelatorio pAcao) override;

 private:
  report::PdfView* pdf_ = nullptr;
};

struct TExibePDFUseCase {
  // A new PDF control in `pParent` showing the document at 110 %; a stream that is not a PDF raises.
  static TVisualizadorPdf* executar(const QByteArray& pStream, QWidget* pParent);
};

}  // namespace qv::reports
