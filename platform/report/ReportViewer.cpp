#include "platform/report/ReportViewer.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportStream.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace report {

class PageWidget : public QWidget {
 public:
  using QWidget::QWidget;
  QImage image;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(QPointF(0, 0), image);
  }
};

ReportViewer::ReportViewer(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("ppViewer"));
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setBackgroundRole(QPalette::Dark);
  setStyleSheet(QStringLiteral("QScrollArea { background: rgb(128,128,128); }"));
  pageWidget_ = new PageWidget;
  setWidget(pageWidget_);
  setWidgetResizable(false);
  timer_ = new QTimer(this);
  timer_->setInterval(0);
  connect(timer_, &QTimer::timeout, this, [this] { Step(kPagesPerStep); });
  progress_ = new QWidget(this);
  progress_->setObjectName(QStringLiteral("pnlGerandoPaginas"));
  progress_->setAutoFillBackground(true);
  auto* linha = new QHBoxLayout(progress_);
  linha->setContentsMargins(6, 3, 6, 3);
  progressText_ = new QLabel(progress_);
  progressText_->setObjectName(QStringLiteral("lblGerandoPagina"));
  linha->addWidget(progressText_);
  auto* cancela = new QPushButton(QStringLiteral("Cancelar"), progress_);
  cancela->setObjectName(QStringLiteral("btnCancelaGeracao"));
  connect(cancela, &QPushButton::clicked, this, &ReportViewer::CancelGeneration);
  linha->addWidget(cancela);
  progress_->hide();
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::SetReport(std::shared_ptr<const Report> laidOut) {
  CancelGeneration();
  stream_.reset();
  report_ = std::move(laidOut);
  pages_ = report_ ? Paginate(*report_) : std::vector<PageLayout>{};
  page_ = 0;
  fitting_ = true;
  FitWidth();
  ShowPage();
}

void ReportViewer::SetStream(std::shared_ptr<ReportStream> stream) {
  CancelGeneration();
  stream_ = std::move(stream);
  // The stream keeps no page: each one shown is asked of it again.
  report_ = stream_ ? std::shared_ptr<const Report>(stream_, &stream_->Frame()) : nullptr;
  pages_.clear();
  finished_ = false;
  page_ = 0;
  fitting_ = true;
  FitWidth();
  // The first pages before anything shows: a short report is whole at once.
  Step(kPagesPerStep);
  ShowPage();
  if (stream_ && !finished_ && !stream_->Waiting()) timer_->start();
}

bool ReportViewer::Generating() const { return stream_ && !stream_->Done() && timer_->isActive(); }

int ReportViewer::PageCount() const {
  const_cast<ReportViewer*>(this)->CatchUp();
  return stream_ ? stream_->Pages() : static_cast<int>(pages_.size());
}

void ReportViewer::CatchUp() {
  if (stream_ && stream_->Done() && !finished_) Step(0);
}

void ReportViewer::CancelGeneration() {
  timer_->stop();
  progress_->hide();
}

// Lays out up to `pages` more pages of the stream and takes those that are whole; the page shown
// is painted again when the last one is done, its page count ("Página 1 de N") known.
void ReportViewer::Step(int pages) {
  if (!stream_) return;
  const bool nada = stream_->Pages() == 0;
  for (int i = 0; i < pages && !stream_->Done(); ++i)
    if (stream_->Advance() && stream_->Waiting()) break;
  // Its next page waits for rows still being read: the whole report takes its place once they are.
  if (stream_->Waiting()) timer_->stop();
  if (stream_->Done()) {
    finished_ = true;
    timer_->stop();
    progress_->hide();
    ShowPage();
    emit GenerationFinished();
    return;
  }
  if (nada && stream_->Pages() > 0) ShowPage();
  Progress();
}

void ReportViewer::Progress() {
  progressText_->setText(QStringLiteral("gerando página %1…").arg(stream_->Pages() + 1));
  progress_->adjustSize();
  PlaceProgress();
  progress_->show();
  progress_->raise();
}

void ReportViewer::SetZoom(int percent) {
  zoom_ = asked_ = std::clamp(percent, kMinZoom, kMaxZoom);
  fitting_ = false;
  ShowPage();
}

// Until the user zooms, the page takes the zoom set or the one that fits it across the view,
// whichever is smaller: at 1024 px a page at 110 % scrolled sideways.
void ReportViewer::FitWidth() {
  // A view not on screen has no width of its own yet: it is fitted when shown.
  if (!fitting_ || !report_ || report_->pageWidth <= 0 || !isVisible()) return;
  const int livre = width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width() - 4;
  const int cabe = static_cast<int>(livre * 100.0 / report_->pageWidth);
  zoom_ = std::clamp(std::min(asked_, cabe), kMinZoom, kMaxZoom);
}

// Down at the view's bottom-left corner, off the page's title.
void ReportViewer::PlaceProgress() {
  const QRect v = viewport()->geometry();
  progress_->move(v.left() + 4, std::max(v.top(), v.bottom() - progress_->height() - 4));
}

void ReportViewer::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  PlaceProgress();
  if (e->size().width() != e->oldSize().width()) Refit();
}

void ReportViewer::showEvent(QShowEvent* e) {
  QScrollArea::showEvent(e);
  Refit();
}

void ReportViewer::Refit() {
  if (!fitting_) return;
  const int antes = zoom_;
  FitWidth();
  if (zoom_ != antes) ShowPage();
}

void ReportViewer::NextPage() {
  CatchUp();
  if (page_ + 1 < PageCount()) ++page_, ShowPage();
}

void ReportViewer::PriorPage() {
  CatchUp();
  if (page_ > 0) --page_, ShowPage();
}

void ReportViewer::FirstPage() {
  CatchUp();
  page_ = 0;
  ShowPage();
}

void ReportViewer::LastPage() {
  CatchUp();
  page_ = std::max(0, PageCount() - 1);
  ShowPage();
}

void ReportViewer::ShowPage() {
  if (!report_ || (stream_ ? stream_->Pages() == 0 : pages_.empty())) {
    pageWidget_->image = QImage();
    pageWidget_->resize(0, 0);
    return;
  }
  const double ratio = devicePixelRatioF();
  // Until the last page is laid out the page count is not known: it prints as "…".
  const int count = stream_ && !finished_ ? 0 : PageCount();
  const PageLayout& page = stream_ ? stream_->Page(page_) : pages_[static_cast<std::size_t>(page_)];
  QImage img = RenderPage(*report_, page, page_ + 1, count, 96.0 * zoom_ / 100.0 * ratio);
  img.setDevicePixelRatio(ratio);
  pageWidget_->image = std::move(img);
  pageWidget_->resize((pageWidget_->image.size() / ratio));
  pageWidget_->update();
}

}  // namespace report
