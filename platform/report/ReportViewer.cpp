#include "platform/report/ReportViewer.h"

#include <QImage>
#include <QPainter>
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
  ShowPage();
}

void ReportViewer::SetZoom(int percent) {
  zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
  ShowPage();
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
