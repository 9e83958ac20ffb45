#pragma once

// Lays a report's pages out one at a time, also while its bands are still being added (a
// data-bound report streamed by ReportStream): the preview shows page 1 as soon as it is whole.
// Paginate() is this walked to the end; both give the same pages.
#include "platform/report/ReportRenderer.h"

#include <cstddef>
#include <deque>
#include <vector>

class QImage;

namespace report {

// Flow bands kept apart from a report's page-bound ones, numbered from the report's first: whoever
// lays them out drops the front once its pages are made, so they do not grow with the report.
struct FlowBands {
  std::deque<Band> bands;
  std::size_t base = 0;
  std::size_t End() const { return base + bands.size(); }
  const Band& At(std::size_t k) const { return bands[k - base]; }
  void DropBefore(std::size_t k) {
    while (base < k && !bands.empty()) {
      bands.pop_front();
      ++base;
    }
  }
};

class Paginator {
 public:
  explicit Paginator(const Report& r);
  // The page-bound bands from `frame` (its flow bands left out), the flow ones from `flow`, every
  // one of them visible.
  Paginator(const Report& frame, const FlowBands& flow);
  // A copy reads its own report's flow bands from here on.
  void Bind(const FlowBands& flow) { src_ = &flow; }
  // The flow band the next page starts at: those before it are on pages already made.
  std::size_t NextBand() const { return next_; }

  // The next page from the bands the report holds now. `complete`: no band will be added any more.
  // False when there is no page left, or (not complete) when the bands run out before the page is
  // known whole; called again once more bands are there, it lays that page out.
  bool Next(PageLayout& page, bool complete = true);
  // Every page there is now (the rest, once the report is complete).
  void NextAll(std::vector<PageLayout>& pages, bool complete = true);
  int Pages() const { return pages_; }
  bool Finished() const { return finished_; }

 private:
  void Scan();
  const Band& FlowAt(std::size_t k) const { return src_ ? src_->At(k) : *flow_[k]; }
  std::size_t FlowEnd() const { return src_ ? src_->End() : flow_.size(); }

  const Report* r_;
  const FlowBands* src_ = nullptr;
  std::size_t scanned_ = 0;
  std::vector<const Band*> flow_, fixed_;
  std::size_t next_ = 0;
  int pages_ = 0;
  bool finished_ = false;
};

// Page `number` (1-based) of `count` painted alone; a count of 0 (not known yet) prints {PAGES} as "…".
QImage RenderPage(const Report& r, const PageLayout& page, int number, int count, double dpi);

}  // namespace report
