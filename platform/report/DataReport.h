#pragma once

// Data-bound reports: a detail band, groups, page summary, summary and sub-reports over a row
// source. Expand lays the rows into the plain bands of a Report, with its page breaks decided
// here (keep-together, new page per group, repeated group headers, the page summary closing
// each page's body), so the one painter serves PDF, images, printer, viewer and exports.
// Elements bound to a field or an aggregate (Element::field, ::aggregate) take their text from
// the rows; elements named in `labels` take the run-time caption.
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace report {

class PageSource;

struct Group {
  std::string field;  // a new group starts where its text changes (exact compare)
  Band header;
  Band footer;
  bool keepTogether = false;   // a group that does not fit under what is printed starts a page
  bool newPage = false;        // every group but the first starts a page
  bool reprintHeader = false;  // the header prints again at the top of every page the group runs onto
  // Per group row, read on the group's first record (header) or last (footer): a hidden band takes
  // no room, while the records inside still print.
  std::function<bool(const IRowSource&, int row)> headerVisible, footerVisible;
  std::function<void(Band&, const IRowSource&, int row)> headerStyle, footerStyle;
};

struct DataReport;

struct SubReport {
  enum class Place : std::uint8_t { Header, Summary, GroupFooter };
  std::shared_ptr<DataReport> report;
  const IRowSource* rows = nullptr;
  Place place = Place::Summary;
  int level = 0;            // GroupFooter: after the footer of this group level
  std::string masterField;  // GroupFooter: the group's rows are those whose childField
  std::string childField;   // equals the master's masterField
  bool visible = true;
};

struct DataReport {
  // Page setup and the bands that print by page: Title (first page), PageHeader, ColumnHeader,
  // PageFooter. A sub-report prints its Title and ColumnHeader bands once, above its rows.
  Report frame;
  Band detail;
  std::vector<Group> groups;  // outermost first
  std::optional<Band> pageSummary;
  std::optional<Band> summary;
  std::vector<SubReport> subreports;
  std::string zebra;  // element of the detail band shown on odd record numbers only
  // A sub-report's ColumnHeader prints again at the top of every page its rows run onto (its
  // Title still once), as a long section's headings do.
  bool columnHeaderEveryPage = false;
  // false: the application's style pass leaves this report as it was laid out (fonts, colours,
  // shading and logo its own).
  bool styled = true;
  // Records side by side (labels across a roll or sheet): `across` detail bands make one line, each
  // `acrossStep` pixels right of the one before; a short last line keeps its empty places.
  int across = 1;
  double acrossStep = 0;
  std::map<std::string, std::string> labels;
  std::function<bool(const IRowSource&, int row)> rowVisible;
  std::function<void(Band&, const IRowSource&, int row)> rowStyle;

  enum class Role : std::uint8_t {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    GroupFooter,
    Detail,
    PageSummary,
    Summary,
    PageFooter
  };
  // Every band of the definition (sub-reports apart), for a style pass; level: the group's, or -1.
  void ForEachBand(const std::function<void(Band&, Role, int level)>& f);
};

// `company`: the one-row source of company-bound elements (may be null).
Report Expand(const DataReport& def, const IRowSource& rows, const IRowSource* company = nullptr);

// The printed text of each page, band by band: golden checks without pixels.
std::string LaidOutText(const Report& r);
std::string LaidOutText(PageSource& pages);

}  // namespace report
