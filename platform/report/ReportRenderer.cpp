#include "platform/report/ReportRenderer.h"

#include "platform/report/Barcode.h"
#include "platform/report/Paginator.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

#include <QApplication>
#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace report {

namespace detail_render {

// Metric-compatible families stand in for the Windows fonts the layouts name.
QString Family(const std::string& name) {
  if (name == "Arial" || name == "Helvetica") return QStringLiteral("Liberation Sans");
  if (name == "Times New Roman" || name == "Times") return QStringLiteral("Liberation Serif");
  if (name == "Courier New" || name == "Courier") return QStringLiteral("Liberation Mono");
  if (name == "Lucida Console") return QStringLiteral("DejaVu Sans Mono");
  if (name == "Segoe UI" || name == "Segoe UI Semibold" || name == "Verdana") return QStringLiteral("DejaVu Sans");
  return QString::fromStdString(name);
}

bool IsSemibold(const std::string& family) { return family.ends_with("Semibold"); }

// A font whose sizes, measured or painted on `dpi`, come out in report pixels.
QFont MakeFont(const Font& f, double dpi = 96) {
  QFont q(Family(f.family));
  q.setPointSizeF(std::max(0.5, f.pt) * 96.0 / dpi);
  q.setBold(f.bold);
  if (!f.bold && IsSemibold(f.family)) q.setWeight(QFont::DemiBold);
  q.setItalic(f.italic);
  q.setHintingPreference(QFont::PreferNoHinting);
  q.setKerning(false);
  return q;
}

const QImage& MeasureDevice() {
  static QImage img = [] {
    QImage i(4, 4, QImage::Format_ARGB32);
    i.setDotsPerMeterX(static_cast<int>(std::lround(96 / 0.0254)));
    i.setDotsPerMeterY(static_cast<int>(std::lround(96 / 0.0254)));
    return i;
  }();
  return img;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 29);
}

std::uint64_t Bits(double v) {
  std::uint64_t u = 0;
  std::memcpy(&u, &v, sizeof u);
  return u;
}

std::uint64_t FontKey(const Font& f) {
  return Mix(Mix(std::hash<std::string>{}(f.family), Bits(f.pt)), (f.bold ? 1u : 0u) | (f.italic ? 2u : 0u));
}

// Fonts and their measures are made once per face, size and device: a page asks for the same few
// again for every text it measures or paints. Never freed, so nothing of Qt's font machinery is
// torn down after the application is gone.
const QFont& CachedFont(const Font& f, double dpi = 96) {
  thread_local auto* fonts = new std::unordered_map<std::uint64_t, QFont>;
  const std::uint64_t key = Mix(FontKey(f), Bits(dpi));
  auto it = fonts->find(key);
  if (it == fonts->end()) it = fonts->emplace(key, MakeFont(f, dpi)).first;
  return it->second;
}

const QFontMetricsF& Metrics(const Font& f) {
  thread_local auto* metrics = new std::unordered_map<std::uint64_t, QFontMetricsF>;
  const std::uint64_t key = FontKey(f);
  auto it = metrics->find(key);
  if (it == metrics->end())
    it = metrics->emplace(key, QFontMetricsF(MakeFont(f), const_cast<QImage*>(&MeasureDevice()))).first;
  return it->second;
}

QColor Rgb(std::uint32_t c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

std::string Tokens(const std::string& text, int page, int pages) { return PageText(text, page, pages); }

bool LoadImage(const Element& e, QImage& img) {
  if (!e.imageData.empty())
    return img.loadFromData(reinterpret_cast<const uchar*>(e.imageData.data()), static_cast<int>(e.imageData.size()));
  return !e.text.empty() && img.load(QString::fromStdString(e.text));
}

void DrawBars(QPainter& p, const Element& e, const std::vector<int>& widths) {
  int modules = 0;
  for (int w : widths) modules += w;
  if (modules == 0 || e.w <= 0) return;
  // Modules of white each side, so scanners find the code, unless the element gives its own margin.
  const double quiet = 10;
  const double margin = e.barQuietMm >= 0 ? MmToPx(e.barQuietMm) : -1;
  const double unit = margin >= 0 ? (e.w - 2 * margin) / modules : e.w / (modules + 2 * quiet);
  if (unit <= 0) return;
  double x = e.x + (margin >= 0 ? margin : quiet * unit);
  p.setPen(Qt::NoPen);
  p.setBrush(Rgb(e.color));
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const double w = widths[i] * unit;
    if (i % 2 == 0) p.drawRect(QRectF(x, e.y, w, e.h));
    x += w;
  }
}

void DrawElement(QPainter& p, const Element& element, double dpi, int page, int pages, double bandHeight) {
  if (!element.visible) return;
  Element grown;
  const Element* ep = &element;
  if (element.toBandBottom && (element.kind == ElementKind::Line || element.kind == ElementKind::Box)) {
    grown = element;
    grown.h = bandHeight - grown.y;
    ep = &grown;
  }
  const Element& e = *ep;
  switch (e.kind) {
    case ElementKind::Line: {
      QPen pen(Rgb(e.color), e.penWidth);
      if (e.dotted) pen.setStyle(Qt::DotLine);
      p.setPen(pen);
      p.drawLine(QPointF(e.x, e.y), QPointF(e.x + e.w, e.y + e.h));
      break;
    }
    case ElementKind::Box: {
      p.setPen(e.penWidth > 0 ? QPen(Rgb(e.color), e.penWidth) : QPen(Qt::NoPen));
      p.setBrush(e.fill == kNoColor ? QBrush(Qt::NoBrush) : QBrush(Rgb(e.fill)));
      p.drawRect(QRectF(e.x, e.y, e.w, e.h));
      break;
    }
    case ElementKind::Label: {
      const std::string text = Tokens(e.text, page, pages);
      Font f = e.font;
      if (e.minPt > 0)
        while (f.pt - 1 >= e.minPt && TextWidth(text, f) > (e.rotation ? e.h : e.w)) f.pt -= 1;
      p.setFont(CachedFont(f, dpi));
      p.setPen(Rgb(e.color));
      const int h = e.align == Align::Left ? Qt::AlignLeft : e.align == Align::Right ? Qt::AlignRight : Qt::AlignHCenter;
      const int v = e.valign == VAlign::Top ? Qt::AlignTop : e.valign == VAlign::Bottom ? Qt::AlignBottom : Qt::AlignVCenter;
      if (e.rotation != 0) {
        p.save();
        p.translate(e.x + e.w / 2, e.y + e.h / 2);
        p.rotate(-e.rotation);
        p.drawText(QRectF(-e.h / 2, -e.w / 2, e.h, e.w), h | Qt::AlignVCenter | Qt::TextDontClip,
                   QString::fromStdString(text));
        p.restore();
      } else {
        p.drawText(QRectF(e.x, e.y, e.w, e.h), h | v | Qt::TextDontClip | Qt::TextSingleLine,
                   QString::fromStdString(text));
      }
      break;
    }
    case ElementKind::Memo: {
      const auto lines = WrapText(Tokens(e.text, page, pages), e.font, e.w);
      const double lh = LineHeight(e.font);
      p.setFont(CachedFont(e.font, dpi));
      p.setPen(Rgb(e.color));
      const int h = e.align == Align::Left ? Qt::AlignLeft : e.align == Align::Right ? Qt::AlignRight : Qt::AlignHCenter;
      double y = e.y;
      for (const auto& line : lines) {
        // Whole lines only, but never less than the first one.
        if (!e.autoGrow && y > e.y && y + lh > e.y + e.h + 0.5) break;
        p.drawText(QRectF(e.x, y, e.w, lh), h | Qt::AlignTop | Qt::TextDontClip, QString::fromStdString(line));
        y += lh;
      }
      break;
    }
    case ElementKind::Image: {
      QImage img;
      if (!LoadImage(e, img)) break;
      QRectF box(e.x, e.y, e.w, e.h);
      if (e.keepAspect && img.width() > 0 && img.height() > 0) {
        const double s = std::min(e.w / img.width(), e.h / img.height());
        const double w = img.width() * s, hh = img.height() * s;
        box = QRectF(e.x + (e.w - w) / 2, e.y + (e.h - hh) / 2, w, hh);
      }
      p.drawImage(box, img);
      break;
    }
    case ElementKind::Barcode128C:
      DrawBars(p, e, Code128C(e.text));
      break;
    case ElementKind::Barcode128:
      DrawBars(p, e, Code128(e.text));
      break;
    case ElementKind::BarcodeITF:
      DrawBars(p, e, Interleaved2of5(e.text));
      break;
    case ElementKind::Barcode39:
      DrawBars(p, e, Code39(e.text));
      break;
    case ElementKind::BarcodeEAN13:
      DrawBars(p, e, Ean13(e.text));
      break;
    case ElementKind::QRCode: {
      const QrMatrix m = EncodeQr(e.text, e.qrLevel);
      if (m.size == 0) break;
      const int total = m.size + 2 * e.quietZone;
      const double unit = std::min(e.w, e.h) / total;
      const double ox = e.x + (e.w - unit * total) / 2 + unit * e.quietZone;
      const double oy = e.y + (e.h - unit * total) / 2 + unit * e.quietZone;
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(ox - unit * e.quietZone, oy - unit * e.quietZone, unit * total, unit * total));
      p.setBrush(Qt::black);
      for (int y = 0; y < m.size; ++y)
        for (int x = 0; x < m.size; ++x)
          if (m.Dark(x, y)) p.drawRect(QRectF(ox + x * unit, oy + y * unit, unit, unit));
      break;
    }
  }
}

bool Shows(const Band& b, int page) { return ShowsOnPage(b, page); }

// Paints one page with the painter's unit set to report pixels at the page's top-left corner.
void PaintPage(QPainter& p, const Report& r, const PageLayout& page, int number, int count, double dpi) {
  p.save();
  p.translate(MmToPx(r.margins.left), MmToPx(r.margins.top));
  for (const Band& o : r.overlays)
    if (Shows(o, number))
      for (const Element& e : o.elements) DrawElement(p, e, dpi, PageNumber(r, number), count, o.height);
  for (const PlacedBand& pb : page.bands) {
    p.save();
    p.translate(0, pb.y);
    for (const Element& e : pb.band->elements) DrawElement(p, e, dpi, PageNumber(r, number), count, pb.height);
    p.restore();
  }
  p.restore();
}

// A page's height: its own for a report as tall as its content, else the report's paper.
double PageHeightPx(const Report& r, const PageLayout& page) { return r.unlimitedHeight ? page.pageHeight : r.pageHeight; }

QPageSize PaperOf(const Report& r, double heightPx) {
  return QPageSize(QSizeF(r.pageWidth * 25.4 / 96.0, heightPx * 25.4 / 96.0), QPageSize::Millimeter,
                   QString(), QPageSize::ExactMatch);
}

template <class Device>
void PaintReports(Device& dev, QPainter& p, const std::vector<PageSource*>& sources, double dpi, bool& first) {
  for (PageSource* s : sources) {
    const Report& r = s->Frame();
    // The count first: "Página 1 de N" is known once the last page is laid out.
    const int count = s->Count();
    for (int i = 0; i < count; ++i) {
      const PageLayout& page = s->Page(i);
      const QPageSize size = PaperOf(r, PageHeightPx(r, page));
      if (!first) {
        dev.setPageSize(size);
        dev.newPage();
      }
      first = false;
      p.resetTransform();
      p.scale(dpi / 96.0, dpi / 96.0);
      PaintPage(p, r, page, i + 1, count, dpi);
    }
  }
}

double FirstPageHeight(PageSource& s) {
  if (!s.Frame().unlimitedHeight) return s.Frame().pageHeight;
  return s.Page(0).pageHeight;
}

// The pages of each report, for the painters that take page sources.
struct Sources {
  explicit Sources(const std::vector<const Report*>& reports) {
    for (const Report* r : reports) laid.emplace_back(*r);
    for (LaidPages& l : laid) list.push_back(&l);
  }
  std::deque<LaidPages> laid;
  std::vector<PageSource*> list;
};

bool Print(const std::vector<PageSource*>& reports, const PrintOptions& o);

// The reports' own paper on the printer, edge to edge. Given again after a print dialog: Qt's
// dialog hands the printer it chose that printer's default paper (a PDF file's is US Letter), and an
// 80 mm receipt roll came out on a letter page.
void PoePapel(QPrinter& printer, const std::vector<PageSource*>& reports) {
  printer.setFullPage(true);
  printer.setPageSize(PaperOf(reports.front()->Frame(), FirstPageHeight(*reports.front())));
}

}  // namespace detail_render

bool ShowsOnPage(const Band& b, int page) {
  if (!b.visible) return false;
  if (b.pages == Pages::First) return page == 1;
  if (b.pages == Pages::Later) return page > 1;
  return true;
}

int PageNumber(const Report& r, int page) {
  const int offset = page - 1;
  return r.firstPage + (r.pageCycle > 0 ? offset % r.pageCycle : offset);
}

std::string PageText(const std::string& text, int page, int pages) {
  std::string s = text;
  for (auto [tok, val] : {std::pair<std::string, int>{"{PAGE}", page}, {"{PAGES}", pages}}) {
    const std::string v = tok == "{PAGES}" && val <= 0 ? "…" : std::to_string(val);
    qv::text::TrocaTodos(s, tok, v);
  }
  return s;
}

double TextWidth(const std::string& text, const Font& font) {
  return detail_render::Metrics(font).horizontalAdvance(QString::fromStdString(text));
}

double LineHeight(const Font& font) { return std::ceil(detail_render::Metrics(font).lineSpacing()); }

namespace detail_render {

// Line breaking measures each word once and adds the widths up; only a line whose sum comes
// within `Slack` of the edge is measured whole, so the breaks are those of measuring every
// candidate line while the cost stays linear in the text.
double Slack(double width) { return 1.0 + 0.01 * std::max(0.0, width); }

// The longest start of `word` (one character at least) that fits `width`, found by doubling and
// halving instead of growing one character at a time, so a long word costs about its length to
// break; `fitsWhole` tells that all of it fits, `takenWidth` is the width of what was taken.
int FittingPrefix(const QFontMetricsF& fm, const QString& word, double width, bool& fitsWhole, double& takenWidth) {
  const int size = static_cast<int>(word.size());
  fitsWhole = false;
  int good = 1, bad = size;  // left(good) is taken (it fits, or is the one character); left(bad) does not fit
  takenWidth = fm.horizontalAdvance(word.left(1));
  for (int m = 2;; m *= 2) {
    if (m >= size) {
      const double whole = fm.horizontalAdvance(word);
      if (whole <= width || size <= 1) {
        fitsWhole = true;
        takenWidth = whole;
        return size;
      }
      break;
    }
    const double w = fm.horizontalAdvance(word.left(m));
    if (w > width) {
      bad = m;
      break;
    }
    good = m;
    takenWidth = w;
  }
  while (bad - good > 1) {
    const int m = good + (bad - good) / 2;
    const double w = fm.horizontalAdvance(word.left(m));
    if (w <= width)
      good = m, takenWidth = w;
    else
      bad = m;
  }
  return good;
}

}  // namespace detail_render

namespace detail_render {

// Widths of the words a font has measured: the same words come back row after row (descriptions,
// names, captions), in the layout and again when the page is painted, and each measure shapes the
// text. Exact keys, one table per font; emptied whole when it grows past what a large report needs.
class WordWidths {
 public:
  WordWidths(const QFontMetricsF& fm, const Font& font) : fm_(fm) {
    thread_local auto* all = new std::unordered_map<std::uint64_t, QHash<QString, double>>;
    std::size_t n = 0;
    for (const auto& [k, t] : *all) n += static_cast<std::size_t>(t.size());
    if (n > (1u << 18)) all->clear();
    table_ = &(*all)[FontKey(font)];
  }
  double operator()(const QString& s) {
    auto it = table_->constFind(s);
    if (it != table_->constEnd()) return it.value();
    const double w = fm_.horizontalAdvance(s);
    table_->insert(s, w);
    return w;
  }

 private:
  const QFontMetricsF& fm_;
  QHash<QString, double>* table_;
};

}  // namespace detail_render

std::vector<std::string> WrapText(const std::string& text, const Font& font, double width) {
  const QFontMetricsF& fm = detail_render::Metrics(font);
  detail_render::WordWidths advance(fm, font);
  const double space = fm.horizontalAdvance(QChar(' '));
  const double slack = detail_render::Slack(width);
  std::vector<std::string> out;
  QString all = QString::fromStdString(text);
  all.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
  for (const QString& para : all.split(QChar('\n'))) {
    QString line;
    double lineWidth = 0;
    const QStringList words = para.split(QChar(' '));
    for (int i = 0; i < words.size(); ++i) {
      QString word = words[i];
      const bool first = line.isEmpty() && i == 0;
      const double wordWidth = advance(word);
      const double guess = first ? wordWidth : lineWidth + space + wordWidth;
      bool fits = guess <= width - slack;
      double candidateWidth = guess;
      if (!fits && guess <= width + slack) {
        candidateWidth = fm.horizontalAdvance(first ? word : line + QChar(' ') + word);
        fits = candidateWidth <= width;
      }
      if (fits || (first && word.isEmpty())) {
        if (!first) line += QChar(' ');
        line += word;
        lineWidth = candidateWidth;
        continue;
      }
      if (!line.isEmpty() || i > 0) out.push_back(line.toStdString());
      line.clear();
      // A word wider than the memo is broken wherever it reaches the edge (one character at least).
      lineWidth = wordWidth;
      while (word.size() > 1 && lineWidth > width) {
        bool whole = false;
        const int n = detail_render::FittingPrefix(fm, word, width, whole, lineWidth);
        if (whole) break;
        out.push_back(word.left(n).toStdString());
        word = word.mid(n);
        // The rest is measured by the next search; one character left is taken as it is.
        lineWidth = word.size() > 1 ? width + 1 : fm.horizontalAdvance(word);
      }
      line = word;
    }
    out.push_back(line.toStdString());
  }
  return out;
}

namespace detail_render {

// A band is measured when the data-bound layout places it and again each time the pages are laid
// out: a growing memo's line count is kept by its text, font and width, so each text is wrapped
// once for all of them. Kept per thread, and dropped whole when it grows past what a large report
// needs.
struct Measures {
  std::unordered_map<std::uint64_t, std::size_t> lines;
  std::unordered_map<std::uint64_t, double> lineHeights;
};

Measures& Cache() {
  thread_local Measures m;
  if (m.lines.size() > (1u << 18)) m.lines.clear();
  return m;
}

std::size_t WrappedLineCount(const Element& e) {
  const std::uint64_t key = Mix(Mix(std::hash<std::string>{}(e.text), FontKey(e.font)), Bits(e.w));
  auto& lines = Cache().lines;
  if (auto it = lines.find(key); it != lines.end()) return it->second;
  const std::size_t n = WrapText(e.text, e.font, e.w).size();
  lines.emplace(key, n);
  return n;
}

double CachedLineHeight(const Font& f) {
  auto& heights = Cache().lineHeights;
  const std::uint64_t key = FontKey(f);
  if (auto it = heights.find(key); it != heights.end()) return it->second;
  return heights.emplace(key, LineHeight(f)).first->second;
}

}  // namespace detail_render

double BandHeight(const Band& b) {
  double h = b.height;
  for (const Element& e : b.elements) {
    if (!e.visible || e.kind != ElementKind::Memo || !e.autoGrow) continue;
    const double lines = static_cast<double>(detail_render::WrappedLineCount(e));
    const double need = e.y + std::max(e.h, lines * detail_render::CachedLineHeight(e.font)) +
                        (b.height - e.y - e.h > 0 ? b.height - e.y - e.h : 0);
    h = std::max(h, need);
  }
  return h;
}

Paginator::Paginator(const Report& r) : r_(&r) { Scan(); }

Paginator::Paginator(const Report& frame, const FlowBands& flow) : r_(&frame), src_(&flow) { Scan(); }

void Paginator::Scan() {
  // The page-bound bands apart once: a data-bound report holds thousands of flow bands.
  for (; scanned_ < r_->bands.size(); ++scanned_) {
    const Band& b = r_->bands[scanned_];
    if (b.kind == BandKind::Detail || b.kind == BandKind::Summary) {
      if (b.visible && !src_) flow_.push_back(&b);
    } else {
      fixed_.push_back(&b);
    }
  }
}

void Paginator::NextAll(std::vector<PageLayout>& pages, bool complete) {
  PageLayout page;
  while (Next(page, complete)) pages.push_back(std::move(page));
}

bool Paginator::Next(PageLayout& out, bool complete) {
  using detail_render::Shows;
  if (finished_) return false;
  Scan();
  const Report& r = *r_;
  const std::vector<const Band*>& fixed = fixed_;
  const double avail = r.unlimitedHeight ? 1e12 : r.pageHeight - MmToPx(r.margins.top) - MmToPx(r.margins.bottom);
  const int number = pages_ + 1;
  const std::size_t start = next_;
  std::size_t next = next_;
  // A page that reaches the last band there is now is whole only once no band will follow it.
  const auto moreNeeded = [&](std::size_t upTo) { return !complete && upTo >= FlowEnd(); };
  PageLayout page;
  double y = 0;
  auto place = [&](const Band& b) {
    const double h = BandHeight(b);
    page.bands.push_back({&b, y, h});
    y += h;
  };
  for (const Band* b : fixed)
    if (b->kind == BandKind::PageHeader && Shows(*b, number)) place(*b);
  if (number == 1)
    for (const Band* b : fixed)
      if (b->kind == BandKind::Title && b->visible) place(*b);
  for (const Band* b : fixed)
    if (b->kind == BandKind::ColumnHeader && Shows(*b, number)) place(*b);
  double footers = 0;
  for (const Band* b : fixed)
    if (b->kind == BandKind::PageFooter && Shows(*b, number)) footers += BandHeight(*b);
  const double limit = avail - footers;
  bool placedFlow = false;
  while (next < FlowEnd()) {
    const Band& b = FlowAt(next);
    const double h = BandHeight(b);
    if (b.newPageOnFirstPage && number == 1) break;  // page 2 never breaks for it again
    if (b.alignToBottom && !r.unlimitedHeight) {
      double run = 0;
      std::size_t end = next;
      while (end < FlowEnd() && FlowAt(end).alignToBottom && (end == next || !FlowAt(end).newPageBefore))
        run += BandHeight(FlowAt(end++));
      if (moreNeeded(end)) {
        next_ = start;
        return false;
      }
      if (placedFlow && (b.newPageBefore || y + run > limit)) break;
      y = std::max(y, limit - run);
      for (; next < end; ++next) place(FlowAt(next));
      placedFlow = true;
      continue;
    }
    if (placedFlow && (b.newPageBefore || y + h > limit)) break;
    place(b);
    placedFlow = true;
    ++next;
  }
  if (moreNeeded(next)) {
    next_ = start;
    return false;
  }
  if (next >= FlowEnd()) {
    // The last page: headers kept off it give their room back to the bands under them.
    for (std::size_t i = 0; i < page.bands.size();) {
      const Band& b = *page.bands[i].band;
      if ((b.kind != BandKind::PageHeader && b.kind != BandKind::ColumnHeader) || b.pages != Pages::NotLast) {
        ++i;
        continue;
      }
      const double h = page.bands[i].height;
      page.bands.erase(page.bands.begin() + static_cast<std::ptrdiff_t>(i));
      for (std::size_t j = i; j < page.bands.size(); ++j) page.bands[j].y -= h;
      y -= h;
    }
  }
  double fy = r.unlimitedHeight ? y : limit;
  for (const Band* b : fixed)
    if (b->kind == BandKind::PageFooter && Shows(*b, number)) {
      const double h = BandHeight(*b);
      page.bands.push_back({b, fy, h});
      fy += h;
    }
  page.pageHeight = r.unlimitedHeight ? fy + MmToPx(r.margins.top) + MmToPx(r.margins.bottom) : r.pageHeight;
  next_ = next;
  ++pages_;
  finished_ = next >= FlowEnd();
  out = std::move(page);
  return true;
}

LaidPages::LaidPages(const Report& r) : r_(r), pages_(Paginate(r)) {}

std::vector<PageLayout> Paginate(const Report& r) {
  std::vector<PageLayout> pages;
  Paginator(r).NextAll(pages);
  return pages;
}

namespace detail_render {

// The keywords the writer cannot set go in as an incremental update (ISO 32000-1, 7.5.6): the
// document information dictionary again with /Keywords, its own cross-reference section and a
// trailer pointing back to the first. A file whose trailer is not as the writer leaves it stays as
// it is.
QByteArray WithKeywords(const QByteArray& pdf, const std::string& keywords) {
  auto numberAfter = [&](const QByteArray& key, qsizetype from) -> long long {
    const qsizetype p = pdf.indexOf(key, from);
    if (p < 0) return -1;
    qsizetype i = p + key.size();
    while (i < pdf.size() && (pdf[i] == ' ' || pdf[i] == '\n' || pdf[i] == '\r')) ++i;
    long long v = 0;
    bool any = false;
    for (; i < pdf.size() && pdf[i] >= '0' && pdf[i] <= '9'; ++i) v = v * 10 + (pdf[i] - '0'), any = true;
    return any ? v : -1;
  };
  const qsizetype trailer = pdf.lastIndexOf("trailer");
  if (trailer < 0) return pdf;
  const long long size = numberAfter("/Size", trailer), info = numberAfter("/Info", trailer),
                  root = numberAfter("/Root", trailer), prev = numberAfter("startxref", trailer);
  if (size < 0 || info < 0 || root < 0 || prev < 0) return pdf;
  const QByteArray head = "\n" + QByteArray::number(info) + " 0 obj\n<<";
  const qsizetype start = pdf.indexOf(head);
  const qsizetype end = start < 0 ? -1 : pdf.indexOf(">>", start + head.size());
  if (end < 0) return pdf;
  QByteArray hex = "<FEFF";
  const QString k = QString::fromStdString(keywords);
  for (char16_t c : k.toStdU16String()) hex += QByteArray::number(static_cast<int>(c) | 0x10000, 16).mid(1).toUpper();
  hex += ">";
  QByteArray out = pdf;
  if (!out.endsWith('\n')) out += '\n';
  const qsizetype object = out.size();
  out += QByteArray::number(info) + " 0 obj\n<<" + pdf.mid(start + head.size(), end - start - head.size()) + "/Keywords " +
         hex + "\n>>\nendobj\n";
  const qsizetype xref = out.size();
  char entry[32];
  std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(object));
  out += "xref\n" + QByteArray::number(info) + " 1\n" + entry + "trailer\n<<\n/Size " + QByteArray::number(size) +
         "\n/Info " + QByteArray::number(info) + " 0 R\n/Root " + QByteArray::number(root) + " 0 R\n/Prev " +
         QByteArray::number(prev) + "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return out;
}

}  // namespace detail_render

namespace detail_render {

void WritePdf(const std::vector<PageSource*>& reports, QIODevice& out) {
  QPdfWriter writer(&out);
  const int dpi = 600;
  writer.setResolution(dpi);
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  const Report& front = reports.front()->Frame();
  writer.setPageSize(detail_render::PaperOf(front, detail_render::FirstPageHeight(*reports.front())));
  writer.setTitle(QString::fromStdString(front.title));
  writer.setCreator(QString::fromStdString(front.author));
  QPainter p;
  if (!p.begin(&writer)) throw std::runtime_error("Erro ao gerar PDF");
  bool first = true;
  detail_render::PaintReports(writer, p, reports, dpi, first);
  // The document's tables and trailer are written here: a device that refused them holds half a PDF.
  if (!p.end()) throw std::runtime_error("Erro ao gerar PDF");
}

void RenderPdf(const std::vector<PageSource*>& reports, QIODevice& out) {
  if (reports.empty()) throw std::runtime_error("Nenhum relatório para gerar o PDF");
  const std::string& keywords = reports.front()->Frame().keywords;
  if (keywords.empty()) {
    WritePdf(reports, out);
    return;
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  WritePdf(reports, buffer);
  buffer.close();
  const QByteArray pdf = WithKeywords(bytes, keywords);
  if (out.write(pdf) != pdf.size()) throw std::runtime_error("Erro ao gerar PDF");
}

void RenderPdf(const std::vector<PageSource*>& reports, const std::string& fileName) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  RenderPdf(reports, buffer);
  buffer.close();
  qv::text::GravaArquivo(fileName, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace detail_render

void RenderPdf(const std::vector<const Report*>& reports, QIODevice& out) {
  if (reports.empty()) throw std::runtime_error("Nenhum relatório para gerar o PDF");
  detail_render::Sources sources(reports);
  detail_render::RenderPdf(sources.list, out);
}

void RenderPdf(const std::vector<const Report*>& reports, const std::string& fileName) {
  detail_render::Sources sources(reports);
  detail_render::RenderPdf(sources.list, fileName);
}

void RenderPdf(PageSource& pages, QIODevice& out) { detail_render::RenderPdf({&pages}, out); }

void RenderPdf(PageSource& pages, const std::string& fileName) { detail_render::RenderPdf({&pages}, fileName); }

namespace detail_render {

std::string Px(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2fpx", v);
  return buf;
}

std::string CssColor(std::uint32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(c & 0xFFFFFF));
  return buf;
}

// A picture, barcode or QR code painted alone at print density, as a PNG data address.
std::string ElementPng(const Element& e, int page, int pages) {
  const double dpi = 300;
  const double s = dpi / 96.0;
  QImage img(std::max(1, qv::text::Estreito<int>(std::ceil(e.w * s), "largura da imagem")),
             std::max(1, qv::text::Estreito<int>(std::ceil(e.h * s), "altura da imagem")),
             QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.scale(s, s);
  p.translate(-e.x, -e.y);
  DrawElement(p, e, dpi, page, pages, e.y + e.h);
  p.end();
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return "data:image/png;base64," + QByteArray(png.toBase64()).toStdString();
}

void HtmlElement(std::string& out, const Element& e, double ox, double oy, double bandHeight, int page, int pages) {
  if (!e.visible) return;
  Element g = e;
  if (g.toBandBottom && (g.kind == ElementKind::Line || g.kind == ElementKind::Box)) g.h = bandHeight - g.y;
  const std::string pos = "left:" + Px(ox + g.x) + ";top:" + Px(oy + g.y) + ";";
  switch (g.kind) {
    case ElementKind::Label:
    case ElementKind::Memo: {
      const std::string text = PageText(g.text, page, pages);
      if (text.empty()) return;
      std::string css = pos + "width:" + Px(g.w) + ";height:" + Px(g.kind == ElementKind::Memo && g.autoGrow ? std::max(g.h, WrapText(text, g.font, g.w).size() * LineHeight(g.font)) : g.h) +
                        ";font-family:'" + g.font.family + "';font-size:" + qv::text::NumeroGeral(g.font.pt) + "pt;color:" + CssColor(g.color) + ";";
      if (g.font.bold) css += "font-weight:bold;";
      if (g.font.italic) css += "font-style:italic;";
      css += g.align == Align::Right ? "text-align:right;" : g.align == Align::Center ? "text-align:center;" : "";
      css += g.kind == ElementKind::Memo ? "white-space:pre-wrap;" : "white-space:pre;";
      if (g.rotation != 0) css += "transform:rotate(" + std::to_string(-g.rotation) + "deg);";
      out += "<div style=\"" + css + "\">" + qv::text::EscapaHtml(text) + "</div>\n";
      return;
    }
    case ElementKind::Line: {
      const std::string style = std::string(g.dotted ? "dotted " : "solid ") + CssColor(g.color);
      const double pen = std::max(0.5, g.penWidth);
      if (std::abs(g.h) < 0.01)
        out += "<div style=\"" + pos + "width:" + Px(g.w) + ";height:0;border-top:" + Px(pen) + " " + style + ";\"></div>\n";
      else
        out += "<div style=\"" + pos + "width:0;height:" + Px(g.h) + ";border-left:" + Px(pen) + " " + style + ";\"></div>\n";
      return;
    }
    case ElementKind::Box: {
      std::string css = pos + "width:" + Px(g.w) + ";height:" + Px(g.h) + ";box-sizing:border-box;";
      if (g.penWidth > 0) css += "border:" + Px(g.penWidth) + " solid " + CssColor(g.color) + ";";
      if (g.fill != kNoColor) css += "background:" + CssColor(g.fill) + ";";
      out += "<div style=\"" + css + "\"></div>\n";
      return;
    }
    default:
      if (g.kind == ElementKind::Image) {
        QImage probe;
        if (!LoadImage(g, probe)) return;
      }
      out += "<img style=\"" + pos + "width:" + Px(g.w) + ";height:" + Px(g.h) + ";\" src=\"" +
             ElementPng(g, page, pages) + "\">\n";
  }
}

}  // namespace detail_render

std::string RenderHtml(const std::vector<const Report*>& reports) {
  using namespace detail_render;
  std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">";
  if (!reports.empty()) out += "<title>" + qv::text::EscapaHtml(reports.front()->title) + "</title>";
  out += "<style>.page{position:relative;overflow:hidden;background:#fff;margin:0 auto 12px auto;"
         "box-shadow:0 0 4px #888}.page *{position:absolute;margin:0;padding:0;line-height:1.15;"
         "overflow:hidden}</style></head>\n<body style=\"background:#ddd\">\n";
  for (const Report* r : reports) {
    const auto pages = Paginate(*r);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const int number = PageNumber(*r, static_cast<int>(i) + 1);
      const int count = static_cast<int>(pages.size());
      out += "<div class=\"page\" style=\"width:" + Px(r->pageWidth) + ";height:" + Px(detail_render::PageHeightPx(*r, pages[i])) + "\">\n";
      const double ox = MmToPx(r->margins.left), oy = MmToPx(r->margins.top);
      for (const Band& o : r->overlays)
        if (Shows(o, static_cast<int>(i) + 1))
          for (const Element& e : o.elements) HtmlElement(out, e, ox, oy, o.height, number, count);
      for (const PlacedBand& pb : pages[i].bands)
        for (const Element& e : pb.band->elements) HtmlElement(out, e, ox, oy + pb.y, pb.height, number, count);
      out += "</div>\n";
    }
  }
  return out + "</body></html>\n";
}

void WriteHtml(const std::vector<const Report*>& reports, const std::string& fileName) {
  qv::text::GravaArquivo(fileName, RenderHtml(reports));
}

QImage RenderPage(const Report& r, const std::vector<PageLayout>& pages, std::size_t i, double dpi) {
  return RenderPage(r, pages[i], static_cast<int>(i) + 1, static_cast<int>(pages.size()), dpi);
}

QImage RenderPage(const Report& r, const PageLayout& page, int number, int count, double dpi) {
  const double hpx = detail_render::PageHeightPx(r, page);
  QImage img(static_cast<int>(std::ceil(r.pageWidth * dpi / 96.0)), static_cast<int>(std::ceil(hpx * dpi / 96.0)),
             QImage::Format_RGB32);
  img.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  img.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.scale(dpi / 96.0, dpi / 96.0);
  detail_render::PaintPage(p, r, page, number, count, dpi);
  p.end();
  return img;
}

std::vector<QImage> RenderImages(const Report& r, int dpi) {
  std::vector<QImage> out;
  const auto pages = Paginate(r);
  for (std::size_t i = 0; i < pages.size(); ++i) out.push_back(RenderPage(r, pages, i, dpi));
  return out;
}

bool Print(const std::vector<const Report*>& reports, const PrintOptions& o) {
  detail_render::Sources sources(reports);
  return detail_render::Print(sources.list, o);
}

bool Print(PageSource& pages, const PrintOptions& o) { return detail_render::Print({&pages}, o); }

namespace detail_render {

bool Print(const std::vector<PageSource*>& reports, const PrintOptions& o) {
  if (reports.empty()) return true;
  // A file asked for without the dialog is the PDF export itself, checked to the disk.
  if (!o.outputFile.empty() && !o.showDialog) {
    RenderPdf(reports, o.outputFile);
    return true;
  }
  QPrinter printer(QPrinter::HighResolution);
  if (!o.printer.empty() && printer.printerName() != QString::fromStdString(o.printer))
    printer.setPrinterName(QString::fromStdString(o.printer));
  if (o.duplexOff) printer.setDuplex(QPrinter::DuplexNone);
  if (o.copies > 0) printer.setCopyCount(o.copies);
  printer.setDocName(QString::fromStdString(o.jobTitle));
  if (!o.outputFile.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(o.outputFile));
  }
  detail_render::PoePapel(printer, reports);
  if (o.showDialog) {
    QPrintDialog dlg(&printer);
    if (dlg.exec() != QDialog::Accepted) return false;
    detail_render::PoePapel(printer, reports);
  }
  auto imprime = [&] {
    QPainter p;
    if (!p.begin(&printer)) throw std::runtime_error("Erro ao imprimir: impressora não disponível");
    bool first = true;
    detail_render::PaintReports(printer, p, reports, printer.resolution(), first);
    if (!p.end()) throw std::runtime_error("Erro ao imprimir: a impressão não foi concluída");
  };
  // Printed to the file asked for (and not to another target chosen in the dialog): the file the
  // printer writes takes that name whole or not at all.
  if (!o.outputFile.empty() && printer.outputFormat() == QPrinter::PdfFormat &&
      printer.outputFileName() == QString::fromStdString(o.outputFile)) {
    qv::text::GravaArquivoPor(o.outputFile, [&](const std::filesystem::path& temporario) {
      printer.setOutputFileName(QString::fromStdString(temporario.string()));
      imprime();
    });
  } else {
    imprime();
  }
  return true;
}

}  // namespace detail_render

void Preview(const std::vector<const Report*>& list, const std::string& title) {
  if (list.empty()) return;
  detail_render::Sources sources(list);
  const std::vector<PageSource*>& reports = sources.list;
  QPrinter printer(QPrinter::HighResolution);
  detail_render::PoePapel(printer, reports);
  QPrintPreviewDialog dlg(&printer);
  dlg.setWindowTitle(QString::fromStdString(title));
  // Qt opens the preview at two thirds of its page's size, where its toolbar hides the page and
  // print buttons behind an overflow arrow: it takes the screen the user works on.
  const QWidget* ativa = QApplication::activeWindow();
  if (QScreen* tela = ativa && ativa->screen() ? ativa->screen() : QGuiApplication::primaryScreen())
    dlg.setGeometry(tela->availableGeometry());
  QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, [&](QPrinter* pr) {
    detail_render::PoePapel(*pr, reports);
    QPainter p(pr);
    bool first = true;
    detail_render::PaintReports(*pr, p, reports, pr->resolution(), first);
  });
  dlg.exec();
}

}  // namespace report
