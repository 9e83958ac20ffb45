#pragma once

// A data-bound report laid out a page at a time: the same bands, breaks and totals as Expand,
// handed out while the rest is still to come, so a preview shows page 1 in the time page 1 costs.
// The report grows in place (its bands keep their addresses), and a Paginator over Laid() lays out
// each page the stream has finished. Fields known only at the end ({PAGES}) are filled when pages
// are painted, so nothing is laid out again once the last page is done.
#include "platform/report/DataReport.h"

#include <memory>
#include <vector>

namespace report {

class ReportStream {
 public:
  // The rows (and the company row) must outlive the stream; `keep` holds what they hang on.
  ReportStream(const DataReport& def, const IRowSource& rows, const IRowSource* company = nullptr,
               std::vector<std::shared_ptr<const void>> keep = {});
  ~ReportStream();
  ReportStream(const ReportStream&) = delete;
  ReportStream& operator=(const ReportStream&) = delete;

  // Lays out one more page; false once the report is whole.
  bool Advance();
  // Lays out the rest.
  const Report& Finish();
  bool Done() const;
  // Pages begun so far (the last one may still be open).
  int Pages() const;
  const Report& Laid() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace report
