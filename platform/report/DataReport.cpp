#include "platform/report/DataReport.h"

#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportStream.h"

#include <QFile>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>

namespace report {

namespace data_detail {

using Agg = Element::Aggregate;
using Scope = Element::Scope;

// The rows a linked sub-report prints for one master group.
class FilteredSource : public IRowSource {
 public:
  FilteredSource(const IRowSource& base, std::vector<int> rows) : base_(base), rows_(std::move(rows)) {}
  int Count() const override { return static_cast<int>(rows_.size()); }
  Value At(int row, const std::string& field) const override {
    return row < 0 || row >= Count() ? Value{} : base_.At(rows_[static_cast<std::size_t>(row)], field);
  }

 private:
  const IRowSource& base_;
  std::vector<int> rows_;
};

// Rows [first, last) that an aggregate covers.
struct Span {
  int first = 0, last = 0;
};

// Totals of one field from the first row on, kept between calls that only move the end forward:
// running totals on every page or every row stay linear in the rows.
struct Running {
  int end = 0;
  double sum = 0;
  int count = 0;
  Value last;
};
using RunningCache = std::map<std::pair<std::string, Agg>, Running>;

std::string Aggregate(const Element& e, const IRowSource& rows, Span s, RunningCache* cache) {
  double sum = 0;
  int count = 0;
  Value last;
  Running* run = nullptr;
  if (cache && s.first == 0) {
    run = &(*cache)[{e.field, e.aggregate}];
    if (run->end <= s.last) {
      s.first = run->end;
      sum = run->sum;
      count = run->count;
      last = run->last;
    } else {
      *run = {};
    }
  }
  for (int r = s.first; r < s.last; ++r) {
    if (e.aggregate == Agg::Count) {
      ++count;
      continue;
    }
    const Value v = rows.At(r, e.field);
    if (e.aggregate == Agg::CountField)
      count += v.IsNull() ? 0 : 1;
    else if (e.aggregate == Agg::Sum)
      sum += v.kind == Value::Kind::Number ? v.number : 0;
    else
      last = v;
  }
  if (run) *run = {s.last, sum, count, last};
  if (e.aggregate == Agg::Last) return FormatValue(last, e.format);
  return FormatNumber(e.aggregate == Agg::Sum ? sum : count,
                      e.format.empty() && e.aggregate != Agg::Sum ? "0" : e.format);
}

// What fills a band copy: the record its fields read, the spans of its aggregates.
struct Fill {
  const IRowSource* rows = nullptr;
  const IRowSource* company = nullptr;
  const std::map<std::string, std::string>* labels = nullptr;
  int record = -1;
  Span group, page, running, all;
  RunningCache* cache = nullptr;  // for the running spans, which grow in order
};

Band Resolve(const Band& tmpl, const Fill& f) {
  Band b = tmpl;
  for (Element& e : b.elements) {
    if (e.aggregate != Agg::None) {
      const Span s = e.scope == Scope::Group     ? f.group
                     : e.scope == Scope::Page    ? f.page
                     : e.scope == Scope::Running ? f.running
                                                 : f.all;
      e.text = Aggregate(e, *f.rows, s, e.scope == Scope::Running ? f.cache : nullptr);
    } else if (!e.field.empty()) {
      const IRowSource* src = e.companyField ? f.company : f.rows;
      const int rec = e.companyField ? 0 : f.record;
      e.text = src ? FormatValue(src->At(rec, e.field), e.format) : std::string();
    } else if (f.labels) {
      if (auto it = f.labels->find(e.name); it != f.labels->end()) e.text = it->second;
    }
  }
  return b;
}

enum class ItemKind : std::uint8_t { Other, Header, Detail, Footer, SubHeader };

struct Item {
  Band band;
  ItemKind kind = ItemKind::Other;
  int level = -1;
  int row = -1;         // main report rows only: the detail's record
  std::size_t end = 0;  // headers: the item after their group (sub-report headers: after its rows)
  const Group* group = nullptr;
};

class Builder {
 public:
  Builder(const IRowSource* company, std::deque<Item>& items) : company_(company), items_(items) {}

  // `main`: rows of the report itself (page aggregates count them); sub-reports pass false.
  void Report(const DataReport& def, const IRowSource& rows, bool main) {
    Fill base{&rows, company_, &def.labels, rows.Count() - 1, {}, {}, {}, {0, rows.Count()}};
    base.running = base.all;
    std::vector<std::size_t> repetidos;  // column headers that print again on the pages of these rows
    if (!main)
      for (const Band& b : def.frame.bands)
        if (b.visible && (b.kind == BandKind::Title || b.kind == BandKind::ColumnHeader)) {
          const bool repete = b.kind == BandKind::ColumnHeader && def.columnHeaderEveryPage;
          if (repete) repetidos.push_back(items_.size());
          Add(Resolve(b, {&rows, company_, &def.labels, 0, base.all, {}, base.all, base.all}),
              repete ? ItemKind::SubHeader : ItemKind::Other);
        }
    for (const Band& b : def.frame.bands)
      if (b.visible && (b.kind == BandKind::Detail || b.kind == BandKind::Summary)) Add(Resolve(b, base));
    Subs(def, SubReport::Place::Header);
    RunningCache running;
    Groups(def, rows, main, 0, 0, rows.Count(), running);
    for (const std::size_t h : repetidos) items_[h].end = items_.size();
    if (def.summary && def.summary->visible) Add(Resolve(*def.summary, base));
    Subs(def, SubReport::Place::Summary);
  }

 private:
  void Add(Band b, ItemKind kind = ItemKind::Other, int level = -1, int row = -1, const Group* g = nullptr) {
    items_.push_back({std::move(b), kind, level, row, 0, g});
  }

  void Subs(const DataReport& def, SubReport::Place place) {
    for (const SubReport& s : def.subreports)
      if (s.place == place && s.rows) Sub(s, *s.rows);
  }

  // The linked sub-report's rows of one master key, in their order. Its rows are read once into
  // an index: walking them again for every master group grows with groups times rows.
  std::vector<int> Linked(const SubReport& s, const std::string& key) {
    auto [it, novo] = linked_.try_emplace(&s);
    if (novo)
      for (int i = 0; i < s.rows->Count(); ++i) it->second[s.rows->At(i, s.childField).Plain()].push_back(i);
    const auto k = it->second.find(key);
    return k == it->second.end() ? std::vector<int>{} : k->second;
  }

  void Sub(const SubReport& s, const IRowSource& rows) {
    if (s.visible && s.report && rows.Count() > 0) Report(*s.report, rows, false);
  }

  void Groups(const DataReport& def, const IRowSource& rows, bool main, int level, int first, int last,
              RunningCache& running) {
    const int n = rows.Count();
    if (level == static_cast<int>(def.groups.size())) {
      std::optional<Band> linha;  // the line being filled when records go side by side
      int lado = 0;
      for (int r = first; r < last; ++r) {
        if (def.rowVisible && !def.rowVisible(rows, r)) continue;
        Band b = Resolve(def.detail, {&rows, company_, &def.labels, r, {r, r + 1}, {}, {0, r + 1}, {0, n}, &running});
        if (!def.zebra.empty())
          if (Element* z = b.Find(def.zebra)) z->visible = (r + 1) % 2 == 1;
        if (def.rowStyle) def.rowStyle(b, rows, r);
        if (def.across <= 1) {
          Add(std::move(b), ItemKind::Detail, -1, main ? r : -1);
          continue;
        }
        if (lado == 0) {
          linha = std::move(b);
        } else {
          for (Element& e : b.elements) {
            e.x += lado * def.acrossStep;
            linha->elements.push_back(std::move(e));
          }
        }
        if (++lado == def.across) {
          Add(std::move(*linha), ItemKind::Detail, -1, main ? r : -1);
          linha.reset();
          lado = 0;
        }
      }
      if (linha) Add(std::move(*linha), ItemKind::Detail, -1, main ? last - 1 : -1);
      return;
    }
    const Group& g = def.groups[static_cast<std::size_t>(level)];
    for (int i = first; i < last;) {
      const std::string key = rows.At(i, g.field).Plain();
      int j = i + 1;
      while (j < last && rows.At(j, g.field).Plain() == key) ++j;
      const std::size_t header = items_.size();
      Add(GroupBand(g.header, g.headerVisible, g.headerStyle, rows, i, {i, j}, def), ItemKind::Header, level, -1, &g);
      Groups(def, rows, main, level + 1, i, j, running);
      Add(GroupBand(g.footer, g.footerVisible, g.footerStyle, rows, j - 1, {i, j}, def), ItemKind::Footer, level);
      for (const SubReport& s : def.subreports)
        if (s.place == SubReport::Place::GroupFooter && s.level == level && s.rows)
          Sub(s, FilteredSource(*s.rows, Linked(s, rows.At(i, s.masterField).Plain())));
      items_[header].end = items_.size();
      i = j;
    }
  }

  Band GroupBand(const Band& tmpl, const std::function<bool(const IRowSource&, int)>& visible,
                 const std::function<void(Band&, const IRowSource&, int)>& style, const IRowSource& rows, int record,
                 Span group, const DataReport& def) const {
    if (visible && !visible(rows, record)) {
      // Kept as an empty item: the group's extent (keep-together, repeated headers) stays whole.
      Band hidden;
      hidden.name = tmpl.name;
      hidden.visible = false;
      return hidden;
    }
    Band b = Resolve(tmpl, {&rows, company_, &def.labels, record, group, {}, {0, group.last}, {0, rows.Count()}});
    if (style) style(b, rows, record);
    return b;
  }

  const IRowSource* company_;
  std::deque<Item>& items_;
  std::map<const SubReport*, std::map<std::string, std::vector<int>>> linked_;
};

// Lays the items on pages with the same measures Paginate uses, and marks where pages start.
class Pager {
 public:
  Pager(const DataReport& def, const IRowSource& rows, const IRowSource* company, report::Report& out)
      : def_(def), rows_(rows), company_(company), out_(out) {
    avail_ = def.frame.unlimitedHeight
                 ? 1e12
                 : def.frame.pageHeight - MmToPx(def.frame.margins.top) - MmToPx(def.frame.margins.bottom);
    summaryHeight_ = def.pageSummary && def.pageSummary->visible ? BandHeight(*def.pageSummary) : 0;
  }

  void Run(std::deque<Item>& items) {
    while (PlacePage(items)) {
    }
  }

  // Places items until the page open now is finished (the next one started) or the items end;
  // false once every item is placed and the last page closed.
  bool PlacePage(std::deque<Item>& items) {
    if (done_) return false;
    if (page_ == 0) StartPage();
    const int page = page_;
    for (; k_ < items.size() && page_ == page; ++k_) {
      Item& it = items[k_];
      const std::size_t k = k_;
      std::erase_if(subs_, [&](std::size_t s) { return items[s].end <= k; });
      if (it.kind == ItemKind::Header) open_.resize(static_cast<std::size_t>(it.level));
      const double h = BandHeight(it.band);
      double need = h;
      if (it.kind == ItemKind::Header && it.group->keepTogether) {
        double all = 0;
        for (std::size_t j = k; j < it.end; ++j) all += BandHeight(items[j].band);
        // A group taller than a page flows on; it then starts where a page starts anyway.
        need = all <= limit_ - top_ ? all : h;
      }
      const bool forced = it.kind == ItemKind::Header && it.group->newPage && seenGroup_[it.level];
      if (it.kind == ItemKind::Header) seenGroup_[it.level] = true;
      if (placed_ && (forced || y_ + need > limit_)) {
        ClosePage();
        StartPage();
        for (std::size_t o : open_)
          if (items[o].group->reprintHeader) Place(Band(items[o].band), -1);
        for (std::size_t s : subs_) Place(Band(items[s].band), -1);
      }
      const bool copia = it.kind == ItemKind::Header || it.kind == ItemKind::SubHeader;
      Place(copia ? Band(it.band) : std::move(it.band), it.row);
      if (it.kind == ItemKind::Header) open_.push_back(k);
      if (it.kind == ItemKind::SubHeader) subs_.push_back(k);
      if (it.kind == ItemKind::Footer) open_.resize(static_cast<std::size_t>(it.level));
    }
    if (k_ < items.size() || page_ != page) return true;
    ClosePage();
    done_ = true;
    return false;
  }

  int Page() const { return page_; }

 private:
  void StartPage() {
    ++page_;
    double top = 0;
    for (const Band& b : def_.frame.bands)
      if (b.kind == BandKind::PageHeader && ShowsOnPage(b, page_)) top += BandHeight(b);
    if (page_ == 1)
      for (const Band& b : def_.frame.bands)
        if (b.kind == BandKind::Title && b.visible) top += BandHeight(b);
    for (const Band& b : def_.frame.bands)
      if (b.kind == BandKind::ColumnHeader && ShowsOnPage(b, page_)) top += BandHeight(b);
    double footers = 0;
    for (const Band& b : def_.frame.bands)
      if (b.kind == BandKind::PageFooter && ShowsOnPage(b, page_)) footers += BandHeight(b);
    top_ = y_ = top;
    limit_ = avail_ - footers - summaryHeight_;
    placed_ = false;
    breakNext_ = page_ > 1;
    pageFirst_ = -1;
  }

  void Place(Band b, int row) {
    if (!b.visible) return;  // a group band hidden for its row: it must not carry the page break
    y_ += BandHeight(b);
    b.kind = BandKind::Detail;
    b.newPageBefore = breakNext_;
    b.newPageOnFirstPage = false;
    breakNext_ = false;
    placed_ = true;
    if (row >= 0) {
      if (pageFirst_ < 0) pageFirst_ = row;
      lastRow_ = row;
    }
    out_.bands.push_back(std::move(b));
  }

  void ClosePage() {
    if (!def_.pageSummary || !def_.pageSummary->visible) return;
    const int n = rows_.Count();
    const Span page = pageFirst_ < 0 ? Span{} : Span{pageFirst_, lastRow_ + 1};
    Fill f{&rows_, company_, &def_.labels, lastRow_, page, page, {0, lastRow_ + 1}, {0, n}, &running_};
    Place(Resolve(*def_.pageSummary, f), -1);
  }

  const DataReport& def_;
  const IRowSource& rows_;
  const IRowSource* company_;
  report::Report& out_;
  double avail_ = 0, summaryHeight_ = 0, top_ = 0, y_ = 0, limit_ = 0;
  int page_ = 0, pageFirst_ = -1, lastRow_ = -1;
  bool placed_ = false, breakNext_ = false;
  std::map<int, bool> seenGroup_;
  RunningCache running_;
  std::size_t k_ = 0;
  std::vector<std::size_t> open_;  // header items of the groups open at this point
  std::vector<std::size_t> subs_;  // sub-report column headers whose rows run on
  bool done_ = false;
};

}  // namespace data_detail

void DataReport::ForEachBand(const std::function<void(Band&, Role, int)>& f) {
  for (Band& b : frame.bands) {
    const Role r = b.kind == BandKind::Title          ? Role::Title
                   : b.kind == BandKind::PageHeader   ? Role::PageHeader
                   : b.kind == BandKind::ColumnHeader ? Role::ColumnHeader
                   : b.kind == BandKind::PageFooter   ? Role::PageFooter
                   : b.kind == BandKind::Summary      ? Role::Summary
                                                      : Role::Detail;
    f(b, r, -1);
  }
  for (std::size_t i = 0; i < groups.size(); ++i) {
    f(groups[i].header, Role::GroupHeader, static_cast<int>(i));
    f(groups[i].footer, Role::GroupFooter, static_cast<int>(i));
  }
  f(detail, Role::Detail, -1);
  if (pageSummary) f(*pageSummary, Role::PageSummary, -1);
  if (summary) f(*summary, Role::Summary, -1);
}

namespace data_detail {

// Page-bound bands keep their place; their company fields and labels are filled once.
Report Frame(const DataReport& def, const IRowSource& rows, const IRowSource* company) {
  Report out = def.frame;
  out.bands.clear();
  const Fill fixed{&rows, company, &def.labels, 0, {}, {}, {}, {0, rows.Count()}};
  for (const Band& b : def.frame.bands)
    if (b.kind != BandKind::Detail && b.kind != BandKind::Summary) out.bands.push_back(Resolve(b, fixed));
  return out;
}

}  // namespace data_detail

struct ReportStream::State {
  DataReport def;    // the items' groups point into it
  DataReport paged;  // the pager measures the filled page bands
  const IRowSource& rows;
  const IRowSource* company;
  std::vector<std::shared_ptr<const void>> keep;
  Report out;
  std::deque<data_detail::Item> items;
  std::optional<data_detail::Pager> pager;
  bool done = false;

  State(const DataReport& d, const IRowSource& r, const IRowSource* c, std::vector<std::shared_ptr<const void>> k)
      : def(d), rows(r), company(c), keep(std::move(k)), out(data_detail::Frame(d, r, c)) {
    paged = def;
    paged.frame.bands = out.bands;
    data_detail::Builder(company, items).Report(def, rows, true);
    pager.emplace(paged, rows, company, out);
  }
};

ReportStream::ReportStream(const DataReport& def, const IRowSource& rows, const IRowSource* company,
                           std::vector<std::shared_ptr<const void>> keep)
    : s_(std::make_unique<State>(def, rows, company, std::move(keep))) {}

ReportStream::~ReportStream() = default;

bool ReportStream::Advance() {
  if (s_->done) return false;
  if (!s_->pager->PlacePage(s_->items)) {
    s_->done = true;
    // What the pages need is in the report now; the items only held the bands on their way.
    s_->items.clear();
  }
  return !s_->done;
}

const Report& ReportStream::Finish() {
  while (Advance()) {
  }
  return s_->out;
}

bool ReportStream::Done() const { return s_->done; }

int ReportStream::Pages() const { return s_->pager->Page(); }

const Report& ReportStream::Laid() const { return s_->out; }

Report Expand(const DataReport& def, const IRowSource& rows, const IRowSource* company) {
  using namespace data_detail;
  Report out = Frame(def, rows, company);
  DataReport paged = def;
  paged.frame.bands = out.bands;  // the pager measures the filled page bands
  std::deque<Item> items;
  Builder(company, items).Report(def, rows, true);
  Pager(paged, rows, company, out).Run(items);
  return out;
}

std::string LaidOutText(const Report& r) {
  const auto pages = Paginate(r);
  const int count = static_cast<int>(pages.size());
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += "=== página " + std::to_string(i + 1) + "/" + std::to_string(count) + "\n";
    for (const PlacedBand& pb : pages[static_cast<std::size_t>(i)].bands) {
      std::string line;
      for (const Element& e : pb.band->elements) {
        if (!e.visible) continue;
        std::string t;
        if (e.kind == ElementKind::Label || e.kind == ElementKind::Memo)
          t = PageText(e.text, PageNumber(r, i + 1), count);
        else if (e.kind == ElementKind::Image &&
                 (!e.imageData.empty() || (!e.text.empty() && QFile::exists(QString::fromStdString(e.text)))))
          t = "[imagem]";
        if (t.empty() || t == " ") continue;
        line += (line.empty() ? "" : " | ") + t;
      }
      out += pb.band->name + (line.empty() ? "" : ": " + line) + "\n";
    }
  }
  return out;
}

}  // namespace report
