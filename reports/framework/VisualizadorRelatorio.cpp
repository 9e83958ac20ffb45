/*
 * Wraps the report viewer and the PDF view as widgets the hub can show, passing toolbar actions on
 * to TOpcoesExibicaoUseCase. Building a TVisualizadorRelatorio shows nothing yet; Gera has to be
 * called to start the report.
 */
#include "reports/framework/VisualizadorRelatorio.h"

#include "platform/report/PdfView.h"
#include "platform/report/ReportViewer.h"
#include "reports/framework/OpcoesExibicaoUseCase.h"

#include <QVBoxLayout>

#include <stdexcept>

namespace qv::reports {

namespace visualizador_detail {

QVBoxLayout* Coluna(QWidget* w) {
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  return l;
}

}  // namespace visualizador_detail

TVisualizadorRelatorio::TVisualizadorRelatorio(TRelatorio relatorio, QWidget* parent)
    : QWidget(parent), relatorio_(std::move(relatorio)) {
  setObjectName(QStringLiteral("ppViewer1"));
  viewer_ = new report::ReportViewer(this);
  visualizador_detail::Coluna(this)->addWidget(viewer_);
}

void TVisualizadorRelatorio::Gera() {
  gerando_ = true;
  // Clears the flag on leaving Gera, even when Fluxo or SetStream throws; from then on Gerando
  // depends on the viewer alone.
  struct Fim {
    bool& g;
    ~Fim() { g = false; }
  } fim{gerando_};
  viewer_->SetZoom(110);
  viewer_->SetStream(relatorio_.Fluxo());
}

bool TVisualizadorRelatorio::Gerando() const { return gerando_ || viewer_->Generating(); }

void TVisualizadorRelatorio::CancelaGeracao() {
  gerando_ = false;
  viewer_->CancelGeneration();
}

void TVisualizadorRelatorio::ExecutaAcao(TAcoesRelatorio pAcao) { TOpcoesExibicaoUseCase::ExecuteViewer(this, pAcao); }

TVisualizadorPdf::TVisualizadorPdf(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PdfControl"));
  pdf_ = new report::PdfView(this);
  visualizador_detail::Coluna(this)->addWidget(pdf_);
}

void TVisualizadorPdf::ExecutaAcao(TAcoesRelatorio pAcao) { TOpcoesExibicaoUseCase::ExecutePdfControl(this, pAcao); }

TVisualizadorPdf* TExibePDFUseCase::executar(const QByteArray& pStream, QWidget* pParent) {
  // The unique_ptr frees the control if Load fails, before it enters the parent's layout. After
  // release the parent owns it, or the caller when pParent is null.
  auto visualizador = std::make_unique<TVisualizadorPdf>(pParent);
  if (!visualizador->Pdf()->Load(pStream)) throw std::runtime_error("O relatório recebido não é um PDF válido");
  if (pParent && pParent->layout()) pParent->layout()->addWidget(visualizador.get());
  visualizador->lower();
  return visualizador.release();
}

}  // namespace qv::reports
