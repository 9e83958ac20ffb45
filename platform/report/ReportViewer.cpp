#include "platform/report/ReportViewer.h"

#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QScrollBar>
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
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::SetReport(std::shared_ptr<const Report> laidOut) {
  report_ = std::move(laidOut);
  pages_ = report_ ? Paginate(*report_) : std::vector<PageLayout>{};
  page_ = 0;
  fitting_ = true;
  FitWidth();
  ShowPage();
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

void ReportViewer::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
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
  if (page_ + 1 < PageCount()) ++page_, ShowPage();
}

void ReportViewer::PriorPage() {
  if (page_ > 0) --page_, ShowPage();
}

void ReportViewer::FirstPage() {
  page_ = 0;
  ShowPage();
}

void ReportViewer::LastPage() {
  page_ = std::max(0, PageCount() - 1);
  ShowPage();
}

void ReportViewer::ShowPage() {
  if (!report_ || pages_.empty()) {
    pageWidget_->image = QImage();
    pageWidget_->resize(0, 0);
    return;
  }
  const double ratio = devicePixelRatioF();
  QImage img = RenderPage(*report_, pages_, static_cast<std::size_t>(page_), 96.0 * zoom_ / 100.0 * ratio);
  img.setDevicePixelRatio(ratio);
  pageWidget_->image = std::move(img);
  pageWidget_->resize((pageWidget_->image.size() / ratio));
  pageWidget_->update();
}

}  // namespace report
