#pragma once

// A banded report: the page frame and the bands of one printed document, in report pixels
// (96 per inch). The model holds no Qt type, so layouts can be built and inspected without a
// display; ReportRenderer lays the bands out on pages and paints them.
#include <cstdint>
#include <string>
#include <deque>

namespace report {

struct Font {
  std::string family = "Arial";
  double pt = 8;
  bool bold = false;
  bool italic = false;
};

enum class Align : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

enum class ElementKind : std::uint8_t {
  Label,        // one line, clipped to its box (or shrunk, see minPt)
  Memo,         // word-wrapped lines; whole lines only; may grow its band
  Line,         // from (x, y) to (x + w, y + h)
  Box,          // rectangle, optional fill
  Image,        // encoded image bytes or a file name
  Barcode128C,  // digits, Code 128 subset C
  Barcode128,   // text: subset C when all digits, else subsets B and C
  BarcodeITF,   // digits, Interleaved 2 of 5
  Barcode39,    // text, Code 39
  BarcodeEAN13, // 12 or 13 digits, EAN-13 (nothing drawn for other text)
  QRCode        // text as UTF-8 bytes
};

// Error-correction level of a QR element (the same values as Barcode.h's).
enum class QrLevel : std::uint8_t;

constexpr std::uint32_t kNoColor = 0xFF000000u;

struct Element {
  ElementKind kind = ElementKind::Label;
  std::string name;
  double x = 0, y = 0, w = 0, h = 0;
  std::string text;  // label/memo text, barcode data, QR text; page tokens {PAGE} and {PAGES}
  Font font;
  Align align = Align::Left;
  VAlign valign = VAlign::Top;
  bool visible = true;
  std::uint32_t color = 0x000000;   // text, pen and bar colour (RGB)
  std::uint32_t fill = kNoColor;    // box background (RGB), kNoColor for none
  double penWidth = 1;
  bool dotted = false;
  int rotation = 0;        // labels: 0, 90 (reads upwards) or 270
  bool autoGrow = false;   // memos: the band grows to show every line
  double minPt = 0;        // labels: shrink one point at a time down to this size to fit the width
  std::string imageData;   // image: encoded bytes (PNG, JPEG, ...)
  bool keepAspect = true;  // image: scale proportionally and centre
  int quietZone = 1;       // QR: modules of white border
  QrLevel qrLevel{1};      // QR: error correction, M unless a layout asks for another
  // Linear barcodes: white each side in millimetres; below zero, 10 modules (scanners find the code in either).
  double barQuietMm = -1;
  bool toBandBottom = false;  // lines and boxes: reach the band's bottom once its memos have grown

  // Data-bound reports (DataReport.h) fill `text` from these when they expand into bands.
  std::string field;          // the row field printed (or aggregated)
  std::string format;         // display mask (DisplayFormat.h); empty: the value's own text
  bool companyField = false;  // from the company row instead of the report's rows
  enum class Aggregate : std::uint8_t { None, Count, CountField, Sum, Last } aggregate = Aggregate::None;
  // Rows an aggregate covers: its group, the page, every row so far, or the whole report.
  enum class Scope : std::uint8_t { Group, Page, Running, Report } scope = Scope::Group;
};

enum class BandKind : std::uint8_t { PageHeader, Title, ColumnHeader, Detail, Summary, PageFooter };
// NotLast: page and column headers only; the last page closes up the room the header would take.
enum class Pages : std::uint8_t { All, First, Later, NotLast };

struct Band {
  std::string name;
  BandKind kind = BandKind::Detail;
  double height = 0;
  Pages pages = Pages::All;
  bool visible = true;
  bool newPageBefore = false;       // start a new page unless already at the top of one
  bool newPageOnFirstPage = false;  // the same, only while still on page 1
  // Detail bands: printed against the page footers; a run of such bands stacks upwards from there.
  bool alignToBottom = false;
  std::deque<Element> elements;  // deque: references stay valid while a layout adds more

  Element& Add(Element e);
  Element& Label(const std::string& name, double x, double y, double w, double h, const std::string& text,
                 Font font = {}, Align align = Align::Left);
  Element& Memo(const std::string& name, double x, double y, double w, double h, const std::string& text,
                Font font = {}, Align align = Align::Left);
  Element& Line(double x1, double y1, double x2, double y2, double pen = 1);
  Element& Box(double x, double y, double w, double h, std::uint32_t fill = kNoColor, double pen = 1);
  Element* Find(const std::string& name);
  const Element* Find(const std::string& name) const;
};

struct Margins {
  double top = 8, bottom = 8, left = 6, right = 5.1;  // millimetres
};

// One document; several reports rendered together form one job whose page numbers restart
// with each report.
struct Report {
  std::string title;
  std::string author;
  std::string keywords;
  double pageWidth = 794;    // px, the paper width
  double pageHeight = 1123;  // px, the paper height (ignored with unlimitedHeight)
  bool unlimitedHeight = false;
  // The number {PAGE} prints on the first page: a register book's sheets go on from its earlier ones.
  int firstPage = 1;
  // Sheets of a book whose numbering turns over: after this many pages {PAGE} is firstPage again
  // (0: it never does). PageNumber() is the one rule every target prints.
  int pageCycle = 0;
  Margins margins;
  std::deque<Band> bands;
  // Drawn behind the bands at the top-left of the printable area, on the pages each allows
  // (watermarks, a stub running down the page edge). They take no room from the bands.
  std::deque<Band> overlays;

  Band& AddBand(const std::string& name, BandKind kind, double height, Pages pages = Pages::All);
  Band* FindBand(const std::string& name);
  const Band* FindBand(const std::string& name) const;
  // The first element of that name in any band.
  Element* Find(const std::string& name);
  const Element* Find(const std::string& name) const;
  // Printable width in px between the margins.
  double ContentWidth() const;
};

// Millimetres to report pixels.
inline double MmToPx(double mm) { return mm * 96.0 / 25.4; }

}  // namespace report
