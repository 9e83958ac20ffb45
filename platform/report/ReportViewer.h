#pragma once

// The on-screen view of a laid-out report: one page at a time at a zoom percentage, on a grey
// desk, with page moves. Zoom stays between 10 % and 300 %. A report opens at the zoom set, or
// smaller where the page would not fit the view's width, until the user zooms.
#include "platform/report/ReportRenderer.h"

#include <QScrollArea>

#include <memory>
#include <vector>

namespace report {

class ReportViewer : public QScrollArea {
  Q_OBJECT
 public:
  static constexpr int kMinZoom = 10;
  static constexpr int kMaxZoom = 300;

  explicit ReportViewer(QWidget* parent = nullptr);
  ~ReportViewer() override;

  void SetReport(std::shared_ptr<const Report> laidOut);
  const Report* LaidOut() const { return report_.get(); }
  int Zoom() const { return zoom_; }
  void SetZoom(int percent);
  int Page() const { return page_ + 1; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  void NextPage();
  void PriorPage();
  void FirstPage();
  void LastPage();

 private:
  void ShowPage();
  void FitWidth();
  void Refit();
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

  std::shared_ptr<const Report> report_;
  std::vector<PageLayout> pages_;
  int zoom_ = 100;
  int asked_ = 100;    // the zoom set; a narrow view opens the page smaller
  bool fitting_ = false;
  int page_ = 0;
  class PageWidget* pageWidget_ = nullptr;
};

}  // namespace report
