#pragma once

// Lays a Report out on pages and paints it: PDF (file or stream), page images, printer and
// preview. Needs a QGuiApplication (fonts are measured with Qt).
#include "platform/report/Report.h"

#include <string>
#include <vector>

class QIODevice;
class QImage;

namespace report {

struct PlacedBand {
  const Band* band = nullptr;
  double y = 0;       // px from the top margin
  double height = 0;  // effective height (grown memos included)
};

struct PageLayout {
  std::vector<PlacedBand> bands;
  double pageHeight = 0;  // px, paper height of this page
};

// Pages handed out one at a time by whoever laid them out: a streamed report keeps no page's bands
// and lays a page out again when it is asked for. The bands of the page given stay valid until the
// next call.
class PageSource {
 public:
  virtual ~PageSource() = default;
  // Page setup, page-bound bands and overlays, as painting reads them.
  virtual const Report& Frame() const = 0;
  // Every page (laying out the rest first).
  virtual int Count() = 0;
  // Page `index` (0-based) of Count().
  virtual const PageLayout& Page(int index) = 0;
};

// The pages of one report. Detail and summary bands flow in their order until the next one no
// longer fits above the page footers; a band taller than a whole page is placed alone.
std::vector<PageLayout> Paginate(const Report& r);

// A whole report's pages, laid out at once.
class LaidPages : public PageSource {
 public:
  explicit LaidPages(const Report& r);
  const Report& Frame() const override { return r_; }
  int Count() override { return static_cast<int>(pages_.size()); }
  const PageLayout& Page(int index) override { return pages_[static_cast<std::size_t>(index)]; }

 private:
  const Report& r_;
  std::vector<PageLayout> pages_;
};

// Whether a page-bound band (page header, column header, footer) prints on page `page`.
bool ShowsOnPage(const Band& b, int page);
// The number {PAGE} prints on page `page` (1-based, in the report's own pages): firstPage on the
// first, turning back to it after every pageCycle pages.
int PageNumber(const Report& r, int page);
// `text` with its page tokens {PAGE} and {PAGES} filled in.
std::string PageText(const std::string& text, int page, int pages);

// Height a band takes once its growing memos are measured.
double BandHeight(const Band& b);

// Lines of a memo as they print in its width (paragraphs split at line breaks, then wrapped).
std::vector<std::string> WrapText(const std::string& text, const Font& font, double width);
double TextWidth(const std::string& text, const Font& font);
double LineHeight(const Font& font);

// Several reports form one document; page numbers restart with each. Raise std::runtime_error
// when the target cannot be written.
void RenderPdf(const std::vector<const Report*>& reports, QIODevice& out);
void RenderPdf(const std::vector<const Report*>& reports, const std::string& fileName);
void RenderPdf(PageSource& pages, QIODevice& out);
void RenderPdf(PageSource& pages, const std::string& fileName);
// One HTML document of the pages in order: texts, lines and frames placed where they print; barcodes, QR
// codes and images embedded as PNG. WriteHtml writes it whole or not at all and raises std::runtime_error.
std::string RenderHtml(const std::vector<const Report*>& reports);
void WriteHtml(const std::vector<const Report*>& reports, const std::string& fileName);
// Every page of a report as an image at `dpi`, white background.
std::vector<QImage> RenderImages(const Report& r, int dpi);
// One page (0-based) of pages Paginate gave for `r`.
QImage RenderPage(const Report& r, const std::vector<PageLayout>& pages, std::size_t index, double dpi);

struct PrintOptions {
  std::string printer;   // empty: the default printer
  int copies = 1;        // 0 leaves the printer's count alone
  bool showDialog = false;
  bool duplexOff = true;
  std::string jobTitle;
  std::string outputFile;  // print to this PDF file instead of a printer
};
// Sends the reports to a printer; false when the user cancelled the dialog.
bool Print(const std::vector<const Report*>& reports, const PrintOptions& options);
bool Print(PageSource& pages, const PrintOptions& options);
// Modal preview window with print and save buttons.
void Preview(const std::vector<const Report*>& reports, const std::string& title);

}  // namespace report
