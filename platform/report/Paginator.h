#pragma once

// Lays a report's pages out one at a time, also while its bands are still being added (a
// data-bound report streamed by ReportStream): the preview shows page 1 as soon as it is whole.
// Paginate() is this walked to the end; both give the same pages.
#include "platform/report/ReportRenderer.h"

#include <cstddef>
#include <vector>

class QImage;

namespace report {

class Paginator {
 public:
  explicit Paginator(const Report& r);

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

  const Report& r_;
  std::size_t scanned_ = 0;
  std::vector<const Band*> flow_, fixed_;
  std::size_t next_ = 0;
  int pages_ = 0;
  bool finished_ = false;
};

// Page `number` (1-based) of `count` painted alone; a count of 0 (not known yet) prints {PAGES} as "…".
QImage RenderPage(const Report& r, const PageLayout& page, int number, int count, double dpi);

}  // namespace report
