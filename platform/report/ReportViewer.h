#pragma once

// The on-screen view of a laid-out report: one page at a time at a zoom percentage, on a grey
// desk, with page moves. Zoom stays between 10 % and 300 %. A report opens at the zoom set, or
// smaller where the page would not fit the view's width, until the user zooms.
// A streamed report (SetStream) shows page 1 as soon as it is laid out and goes on laying out
// the rest between the user's moves, saying "gerando página N…" with a button that stops it. A
// stream whose next page waits for rows still being read stops there, still saying so.
#include "platform/report/ReportRenderer.h"

#include <QScrollArea>

#include <memory>
#include <vector>

class QLabel;
class QTimer;

namespace report {

class ReportStream;

class ReportViewer : public QScrollArea {
  Q_OBJECT
 public:
  static constexpr int kMinZoom = 10;
  static constexpr int kMaxZoom = 300;
  // Pages laid out before the first one shows, and on each turn of the event loop after it.
  static constexpr int kPagesPerStep = 10;

  explicit ReportViewer(QWidget* parent = nullptr);
  ~ReportViewer() override;

  void SetReport(std::shared_ptr<const Report> laidOut);
  void SetStream(std::shared_ptr<ReportStream> stream);
  const Report* LaidOut() const { return report_.get(); }
  int Zoom() const { return zoom_; }
  void SetZoom(int percent);
  int Page() const { return page_ + 1; }
  // The pages laid out so far (all of them once Generating() is false).
  int PageCount() const;
  bool Generating() const;
  // Stops laying out a streamed report; the pages already there stay.
  void CancelGeneration();
  void NextPage();
  void PriorPage();
  void FirstPage();
  void LastPage();

 signals:
  void GenerationFinished();

 private:
  void Step(int pages);
  // Once the whole report is laid out (by the viewer or by whoever asked for all of it), the last
  // pages are taken at once.
  void CatchUp();
  void Progress();
  void PlaceProgress();
  void ShowPage();
  void FitWidth();
  void Refit();
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

  std::shared_ptr<const Report> report_;
  std::shared_ptr<ReportStream> stream_;
  std::vector<PageLayout> pages_;  // a whole report's; a stream's are asked of it as they show
  bool finished_ = false;          // the stream laid out to its end, and the page shown repainted
  int zoom_ = 100;
  int asked_ = 100;    // the zoom set; a narrow view opens the page smaller
  bool fitting_ = false;
  int page_ = 0;
  class PageWidget* pageWidget_ = nullptr;
  QTimer* timer_ = nullptr;
  QWidget* progress_ = nullptr;
  QLabel* progressText_ = nullptr;
};

}  // namespace report
