#pragma once

// A data-bound report laid out a page at a time: the same bands, breaks and totals as Expand,
// handed out while the rest is still to come, so a preview shows page 1 in the time page 1 costs.
// No finished page keeps its bands: the stream keeps, every few pages, where its layout stood (the
// builder's and the pager's state) and lays a page out again from there when it is painted or
// exported again. It keeps a bounded number of those states, further apart as the report grows, so
// its memory does not grow with the pages. Fields known only at the end
// ({PAGES}) are filled when pages are painted, so nothing is laid out again to resolve them.
// Rows may still be arriving when the stream starts (an answer being read): a page is made only once
// the rows there decide it (its groups' ends, whether a group fits), so page 1 laid out from the first
// rows is the page 1 of the whole report; a layout that prints a whole-report total before the last
// row waits for the last row. Such a source must hold its first row when the stream is made.
#include "platform/report/DataReport.h"
#include "platform/report/ReportRenderer.h"

#include <memory>
#include <vector>

namespace report {

class ReportStream : public PageSource {
 public:
  // Pages apart between two kept layout states at first: a page painted again costs at most this
  // many laid out. Past kMaxMarks states every other one is dropped and the distance doubles.
  static constexpr int kPagesPerMark = 8;
  static constexpr int kMaxMarks = 128;

  // The rows (and the company row) must outlive the stream; `keep` holds what they hang on.
  ReportStream(const DataReport& def, const IRowSource& rows, const IRowSource* company = nullptr,
               std::vector<std::shared_ptr<const void>> keep = {});
  ~ReportStream() override;
  ReportStream(const ReportStream&) = delete;
  ReportStream& operator=(const ReportStream&) = delete;

  // Lays out one more page; false once the report is whole. Over rows still arriving
  // (IRowSource::Complete false) a page the rows there do not decide yet is not made: Waiting() then
  // holds, and a later call, with more rows there, goes on from where this one stopped.
  bool Advance();
  // Lays out the rest (as far as the rows there decide).
  void Finish();
  bool Done() const;
  bool Waiting() const;
  // Pages laid out so far.
  int Pages() const;

  // The page setup and page-bound bands, filled.
  const Report& Frame() const override;
  int Count() override;
  // A page laid out so far (index below Pages()), laid out again where it is not the one after the
  // page asked for last.
  const PageLayout& Page(int index) override;

  // The whole laid-out report in one Report, every band held (what Expand gives), for callers that
  // read bands rather than pages.
  Report Whole() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace report
