#include "platform/report/DataReport.h"

#include "platform/report/DisplayFormat.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportStream.h"

#include <QFile>

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>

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
  int Column(const std::string& field) const override { return base_.Column(field); }
  const Value* Cell(int row, int column) const override {
    return row < 0 || row >= Count() ? nullptr : base_.Cell(rows_[static_cast<std::size_t>(row)], column);
  }
  bool Read(int row, int column, Value& out) const override {
    if (row < 0 || row >= Count()) {
      out = {};
      return true;
    }
    return base_.Read(rows_[static_cast<std::size_t>(row)], column, out);
  }

 private:
  const IRowSource& base_;
  std::vector<int> rows_;
};

// A field's value on a row, read in place where the source keeps it (`column` from Column), else
// written into `scratch`.
const Value& ValueAt(const IRowSource& rows, int row, int column, const std::string& field, Value& scratch) {
  if (column >= 0) {
    if (const Value* v = rows.Cell(row, column)) return *v;
    if (rows.Read(row, column, scratch)) return scratch;
  }
  scratch = rows.At(row, field);
  return scratch;
}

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
  const int column = e.aggregate == Agg::Count ? -1 : rows.Column(e.field);
  Value scratch;
  for (int r = s.first; r < s.last; ++r) {
    if (e.aggregate == Agg::Count) {
      ++count;
      continue;
    }
    const Value& v = ValueAt(rows, r, column, e.field, scratch);
    if (e.aggregate == Agg::CountField)
      count += v.IsNull() ? 0 : 1;
    else if (e.aggregate == Agg::Sum)
      sum += v.kind == Value::Kind::Number ? v.number : 0;
    else if (r == s.last - 1)
      last = v;
  }
  if (run) *run = {s.last, sum, count, last};
  if (e.aggregate == Agg::Last) return FormatValue(last, e.format);
  return FormatNumber(e.aggregate == Agg::Sum ? sum : count,
                      e.format.empty() && e.aggregate != Agg::Sum ? "0" : e.format);
}

// Where each element of a band template finds its field in one source, looked up once per layout.
class Columns {
 public:
  const std::vector<int>& Of(const Band& tmpl, const IRowSource& rows) {
    auto [it, novo] = map_.try_emplace({&tmpl, &rows});
    if (novo)
      for (const Element& e : tmpl.elements)
        it->second.push_back(e.field.empty() || e.companyField ? -1 : rows.Column(e.field));
    return it->second;
  }

 private:
  std::map<std::pair<const Band*, const IRowSource*>, std::vector<int>> map_;
};

// What fills a band copy: the record its fields read, the spans of its aggregates.
struct Fill {
  const IRowSource* rows = nullptr;
  const IRowSource* company = nullptr;
  const std::map<std::string, std::string>* labels = nullptr;
  int record = -1;
  Span group, page, running, all;
  RunningCache* cache = nullptr;  // for the running spans, which grow in order
  Columns* columns = nullptr;
};

// The horizontal extent a label paints (past its box when its text is wider, by its alignment).
std::pair<double, double> Extensao(const Element& e) {
  const double largura = TextWidth(e.text, e.font);
  const double x0 = e.align == Align::Left ? e.x : e.align == Align::Right ? e.x + e.w - largura : e.x + (e.w - largura) / 2;
  return {x0, x0 + largura};
}

bool Texto(const Element& e) {
  return e.visible && e.kind == ElementKind::Label && e.rotation == 0 && !e.text.empty();
}

// What a text of the band may be brought to: a value of words (a name, a description) is cut; figures,
// dates, codes and keys (any text with a digit) never are, a part of one would mislead; a caption of the
// layout shrinks instead.
bool Valor(const Element& e) { return !e.field.empty() || e.aggregate != Element::Aggregate::None; }
bool Cortavel(const Element& e) {
  return Texto(e) && Valor(e) && e.minPt <= 0 && e.text.find_first_of("0123456789") == std::string::npos;
}
bool Encolhivel(const Element& e) { return Texto(e) && !Valor(e); }

// The room a text has beside its box on its line, up to the texts beside it (a value that is cut keeps to
// its box; any other paints where it paints).
// A text beside whose box crosses this one's bounds it on its side (the side of its middle).
double Sala(const Band& b, const Element& e) {
  const double meio = e.x + e.w / 2;
  const auto [p0, p1] = Extensao(e);
  double livre0 = std::min(p0, e.x), livre1 = std::max(p1, e.x + e.w);
  for (const Element& o : b.elements) {
    if (&o == &e || !Texto(o) || o.y >= e.y + e.h - 1 || e.y >= o.y + o.h - 1) continue;
    const auto [o0, o1] = Cortavel(o) ? std::pair{o.x, o.x + o.w} : Extensao(o);
    if ((o0 + o1) / 2 > meio) livre1 = std::min(livre1, o0 - 2);
    else livre0 = std::max(livre0, o1 + 2);
  }
  return e.align == Align::Left    ? livre1 - e.x
         : e.align == Align::Right ? e.x + e.w - livre0
                                   : 2 * std::min(meio - livre0, livre1 - meio);
}

// A text wider than its box prints into the free room beside it, never over a text beside it on its
// line: there a value of words is cut short with an ellipsis, and a caption takes a smaller size (down to
// 6 points), to the room it has (its own box at least).
void CortaSobreposicoes(Band& b) {
  for (Element& e : b.elements) {
    if (!Cortavel(e) && !Encolhivel(e)) continue;
    const double cabe = Sala(b, e);
    if (Encolhivel(e)) {
      const double menor = e.minPt > 0 ? e.minPt : 6;
      while (e.font.pt - 1 >= menor && TextWidth(e.text, e.font) > cabe) e.font.pt -= 1;
      continue;
    }
    const double largura = TextWidth(e.text, e.font);
    if (largura <= cabe) continue;
    static const std::string reticencias = "\u2026";
    std::string t = e.text;
    while (!t.empty() && TextWidth(t + reticencias, e.font) > cabe) {
      t.pop_back();
      // A UTF-8 character is cut whole.
      while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
      if (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0xC0) t.pop_back();
    }
    while (!t.empty() && t.back() == ' ') t.pop_back();
    e.text = t + reticencias;
  }
}

Band Resolve(const Band& tmpl, const Fill& f) {
  Band b = tmpl;
  const std::vector<int>* cols = f.columns && f.rows ? &f.columns->Of(tmpl, *f.rows) : nullptr;
  std::size_t i = 0;
  Value scratch;
  for (Element& e : b.elements) {
    const int column = cols ? (*cols)[i] : -1;
    ++i;
    if (e.aggregate != Agg::None) {
      const Span s = e.scope == Scope::Group     ? f.group
                     : e.scope == Scope::Page    ? f.page
                     : e.scope == Scope::Running ? f.running
                                                 : f.all;
      e.text = Aggregate(e, *f.rows, s, e.scope == Scope::Running ? f.cache : nullptr);
    } else if (!e.field.empty()) {
      const IRowSource* src = e.companyField ? f.company : f.rows;
      const int rec = e.companyField ? 0 : f.record;
      e.text = src ? FormatValue(ValueAt(*src, rec, e.companyField ? -1 : column, e.field, scratch), e.format)
                   : std::string();
    } else if (f.labels) {
      if (auto it = f.labels->find(e.name); it != f.labels->end()) e.text = it->second;
    }
  }
  CortaSobreposicoes(b);
  return b;
}

// The group a row belongs to: the same text as the row before (exact compare).
bool SameKey(const Value& a, const Value& b) {
  if (a.kind != Value::Kind::Number && b.kind != Value::Kind::Number) return a.text == b.text;
  if (a.kind == Value::Kind::Number && b.kind == Value::Kind::Number && a.number == b.number) return true;
  return a.Plain() == b.Plain();
}

enum class ItemKind : std::uint8_t { Other, Header, Detail, Footer, SubHeader };

struct Item {
  Band band;
  ItemKind kind = ItemKind::Other;
  int level = -1;
  int row = -1;         // main report rows only: the detail's record
  std::size_t end = 0;  // headers: the item after their group (sub-report headers: after its rows); 0 not known yet
  const Group* group = nullptr;
};

// The bands on their way from the builder to the pages, numbered from the report's first: the pager
// drops those it has placed, so what is held does not grow with the report.
class Items {
 public:
  std::size_t size() const { return base_ + q_.size(); }
  Item& operator[](std::size_t k) { return q_[k - base_]; }
  void push_back(Item it) { q_.push_back(std::move(it)); }
  // A header learns where its group ends once the group is built; one already placed and dropped
  // had no use for it (the pager asks for the end of a group it keeps together before placing it).
  void SetEnd(std::size_t k, std::size_t end) {
    if (k >= base_) q_[k - base_].end = end;
  }
  void DropBefore(std::size_t k) {
    while (base_ < k && !q_.empty()) {
      q_.pop_front();
      ++base_;
    }
  }
  void clear() { DropBefore(size()); }

 private:
  std::deque<Item> q_;
  std::size_t base_ = 0;
};

// A band whose text needs every row before it prints: a total of the whole report anywhere but in the
// summary (printed after the last row), or a frame band of the flow (printed first, with the last row's
// fields and the whole report's totals).
bool NeedsAllRows(const DataReport& def) {
  const auto totalOfAll = [](const Band& b) {
    return std::any_of(b.elements.begin(), b.elements.end(), [](const Element& e) {
      return e.aggregate != Agg::None && e.scope == Scope::Report;
    });
  };
  for (const Band& b : def.frame.bands) {
    const bool flow = b.kind == BandKind::Detail || b.kind == BandKind::Summary;
    if (flow && b.visible &&
        std::any_of(b.elements.begin(), b.elements.end(),
                    [](const Element& e) { return !e.field.empty() || e.aggregate != Agg::None; }))
      return true;
    if (!flow && totalOfAll(b)) return true;
  }
  if (totalOfAll(def.detail) || (def.pageSummary && totalOfAll(*def.pageSummary))) return true;
  return std::any_of(def.groups.begin(), def.groups.end(),
                     [&](const Group& g) { return totalOfAll(g.header) || totalOfAll(g.footer); });
}

// Fills the bands of a data-bound report in order, as many as the pager asks for: a page costs its own
// rows, not the report's. Over rows still arriving (IRowSource::Complete false) it goes as far as the
// rows there decide (a group's end is the first row of another key, the report's end comes with its
// last row) and is starved until more come.
class Builder {
 public:
  Builder(const DataReport& def, const IRowSource& rows, bool main, const IRowSource* company, Items& items,
          Columns& columns)
      : def_(def), rows_(rows), main_(main), company_(company), items_(&items), columns_(&columns),
        needsAll_(NeedsAllRows(def)) {}
  // A copy of a builder fills the items of its own layout.
  void Bind(Items& items) { items_ = &items; }

  // Adds at least one more item; false once the report has no more, or (Starved) until more rows come.
  bool More() {
    const std::size_t had = items_->size();
    starved_ = false;
    while (items_->size() == had && state_ != State::Done && !starved_) Step();
    return items_->size() > had;
  }
  bool Done() const { return state_ == State::Done; }
  // The last More added nothing because the rows there end before the next item is known.
  bool Starved() const { return starved_; }
  // The whole report at once (sub-reports print inside their master's flow; their rows are whole).
  void All() {
    while (state_ != State::Done && !starved_) Step();
  }

 private:
  enum class State : std::uint8_t { Start, Rows, Done };
  // The outermost level's end while rows still come: the source's end, once it has them all.
  static constexpr int kOpen = std::numeric_limits<int>::max();
  // One level of groups over rows [i, last): `j` ends the group open now (-1: none), `header` its item.
  struct Level {
    int level = 0;
    int i = 0, last = 0, j = -1;
    std::size_t header = 0;
  };

  Fill Base() const {
    Fill base{&rows_, company_, &def_.labels, rows_.Count() - 1, {}, {}, {}, {0, rows_.Count()}};
    base.running = base.all;
    base.columns = columns_;
    return base;
  }

  int Last(const Level& l) const { return l.last == kOpen ? rows_.Count() : l.last; }
  // Row `k` of an open level is not there yet and more rows are to come: the builder waits for it.
  bool Awaits(const Level& l, int k) {
    if (l.last != kOpen || k < rows_.Count() || rows_.Complete()) return false;
    starved_ = true;
    return true;
  }

  void Step() {
    if (state_ == State::Start) {
      if (needsAll_ && !rows_.Complete()) {
        starved_ = true;
        return;
      }
      Start();
      state_ = State::Rows;
      levels_.push_back({0, 0, kOpen});
      return;
    }
    if (levels_.empty()) {
      Finish();
      state_ = State::Done;
      return;
    }
    Level& top = levels_.back();
    if (top.level == static_cast<int>(def_.groups.size())) {
      if (top.i < Last(top)) {
        Detail(top.i++);
        return;
      }
      if (Awaits(top, top.i)) return;
      if (linha_) Add(std::move(*linha_), ItemKind::Detail, -1, main_ ? Last(top) - 1 : -1);
      linha_.reset();
      lado_ = 0;
      levels_.pop_back();
      return;
    }
    const Group& g = def_.groups[static_cast<std::size_t>(top.level)];
    if (top.j < 0) {
      if (top.i >= Last(top)) {
        if (!Awaits(top, top.i)) levels_.pop_back();
        return;
      }
      const int col = rows_.Column(g.field);
      Value a, b;
      const Value& key = ValueAt(rows_, top.i, col, g.field, a);
      int j = top.i + 1;
      while (j < Last(top) && SameKey(ValueAt(rows_, j, col, g.field, b), key)) ++j;
      // The group may go on in the rows still to come.
      if (Awaits(top, j)) return;
      top.j = j;
      top.header = items_->size();
      Add(GroupBand(g.header, g.headerVisible, g.headerStyle, top.i, {top.i, j}), ItemKind::Header, top.level, -1, &g);
      levels_.push_back({top.level + 1, top.i, j});
      return;
    }
    const int i = top.i, j = top.j;
    const int level = top.level;
    const std::size_t header = top.header;
    top.i = j;
    top.j = -1;
    Add(GroupBand(g.footer, g.footerVisible, g.footerStyle, j - 1, {i, j}), ItemKind::Footer, level);
    for (const SubReport& s : def_.subreports)
      if (s.place == SubReport::Place::GroupFooter && s.level == level && s.rows)
        Sub(s, FilteredSource(*s.rows, Linked(s, rows_.At(i, s.masterField).Plain())));
    items_->SetEnd(header, items_->size());
  }

  void Start() {
    if (!main_)
      for (const Band& b : def_.frame.bands)
        if (b.visible && (b.kind == BandKind::Title || b.kind == BandKind::ColumnHeader)) {
          const bool repete = b.kind == BandKind::ColumnHeader && def_.columnHeaderEveryPage;
          if (repete) repetidos_.push_back(items_->size());
          Fill f{&rows_, company_, &def_.labels, 0, Base().all, {}, Base().all, Base().all};
          f.columns = columns_;
          Add(Resolve(b, f), repete ? ItemKind::SubHeader : ItemKind::Other);
        }
    for (const Band& b : def_.frame.bands)
      if (b.visible && (b.kind == BandKind::Detail || b.kind == BandKind::Summary)) Add(Resolve(b, Base()));
    Subs(SubReport::Place::Header);
  }

  void Finish() {
    for (const std::size_t h : repetidos_) items_->SetEnd(h, items_->size());
    if (def_.summary && def_.summary->visible) Add(Resolve(*def_.summary, Base()));
    Subs(SubReport::Place::Summary);
  }

  void Detail(int r) {
    if (def_.rowVisible && !def_.rowVisible(rows_, r)) return;
    const int n = rows_.Count();
    Fill f{&rows_, company_, &def_.labels, r, {r, r + 1}, {}, {0, r + 1}, {0, n}, &running_, columns_};
    Band b = Resolve(def_.detail, f);
    if (!def_.zebra.empty())
      if (Element* z = b.Find(def_.zebra)) z->visible = (r + 1) % 2 == 1;
    if (def_.rowStyle) def_.rowStyle(b, rows_, r);
    if (def_.across <= 1) {
      Add(std::move(b), ItemKind::Detail, -1, main_ ? r : -1);
      return;
    }
    if (lado_ == 0) {
      linha_ = std::move(b);
    } else {
      for (Element& e : b.elements) {
        e.x += lado_ * def_.acrossStep;
        linha_->elements.push_back(std::move(e));
      }
    }
    if (++lado_ == def_.across) {
      Add(std::move(*linha_), ItemKind::Detail, -1, main_ ? r : -1);
      linha_.reset();
      lado_ = 0;
    }
  }

  void Add(Band b, ItemKind kind = ItemKind::Other, int level = -1, int row = -1, const Group* g = nullptr) {
    items_->push_back({std::move(b), kind, level, row, 0, g});
  }

  void Subs(SubReport::Place place) {
    for (const SubReport& s : def_.subreports)
      if (s.place == place && s.rows) Sub(s, *s.rows);
  }

  // The linked sub-report's rows of one master key, in their order. Its rows are read once into
  // an index: walking them again for every master group grows with groups times rows.
  std::vector<int> Linked(const SubReport& s, const std::string& key) {
    auto [it, novo] = linked_->try_emplace(&s);
    if (novo)
      for (int i = 0; i < s.rows->Count(); ++i) it->second[s.rows->At(i, s.childField).Plain()].push_back(i);
    const auto k = it->second.find(key);
    return k == it->second.end() ? std::vector<int>{} : k->second;
  }

  // A sub-report is filled whole where it prints: its rows are those of one master group, or few.
  void Sub(const SubReport& s, const IRowSource& rows) {
    if (!s.visible || !s.report || rows.Count() == 0) return;
    Columns columns;  // the rows of a linked sub-report are a source made for this group alone
    Builder(*s.report, rows, false, company_, *items_, columns).All();
  }

  Band GroupBand(const Band& tmpl, const std::function<bool(const IRowSource&, int)>& visible,
                 const std::function<void(Band&, const IRowSource&, int)>& style, int record, Span group) {
    if (visible && !visible(rows_, record)) {
      // Kept as an empty item: the group's extent (keep-together, repeated headers) stays whole.
      Band hidden;
      hidden.name = tmpl.name;
      hidden.visible = false;
      return hidden;
    }
    Fill f{&rows_, company_, &def_.labels, record, group, {}, {0, group.last}, {0, rows_.Count()}};
    f.columns = columns_;
    Band b = Resolve(tmpl, f);
    if (style) style(b, rows_, record);
    return b;
  }

  const DataReport& def_;
  const IRowSource& rows_;
  const bool main_;
  const IRowSource* company_;
  Items* items_;
  Columns* columns_;  // shared by the copies: where a template's fields are does not change
  State state_ = State::Start;
  std::vector<Level> levels_;
  std::vector<std::size_t> repetidos_;  // column headers that print again on the pages of these rows
  RunningCache running_;
  std::optional<Band> linha_;  // the line being filled when records go side by side
  int lado_ = 0;
  bool needsAll_ = false;  // nothing is laid out before the last row
  bool starved_ = false;
  // Shared by the copies of the builder, as an index of rows that do not change.
  std::shared_ptr<std::map<const SubReport*, std::map<std::string, std::vector<int>>>> linked_ =
      std::make_shared<std::map<const SubReport*, std::map<std::string, std::vector<int>>>>();
};

// Lays the items on pages with the same measures Paginate uses, and marks where pages start. Items come
// from the builder as the page being laid out needs them.
class Pager {
 public:
  Pager(const DataReport& def, const IRowSource& rows, const IRowSource* company, std::deque<Band>& out,
        Builder& builder, Items& items)
      : def_(def), rows_(rows), company_(company), out_(&out), builder_(&builder), items_(&items) {
    avail_ = def.frame.unlimitedHeight
                 ? 1e12
                 : def.frame.pageHeight - MmToPx(def.frame.margins.top) - MmToPx(def.frame.margins.bottom);
    summaryHeight_ = def.pageSummary && def.pageSummary->visible ? BandHeight(*def.pageSummary) : 0;
  }

  void Run() {
    while (PlacePage() && !waiting_) {
    }
  }

  // Places items until the page open now is finished (the next one started) or the items end;
  // false once every item is placed and the last page closed. Over rows still arriving it also
  // stops (true, Waiting) where the next item waits for rows, and goes on from there when called again.
  bool PlacePage() {
    if (done_) return false;
    waiting_ = false;
    if (page_ == 0) StartPage();
    const int page = page_;
    for (; Have(k_) && page_ == page; ++k_) {
      Item& it = (*items_)[k_];
      const std::size_t k = k_;
      std::erase_if(subs_, [&](const Held& s) { return s.end <= k; });
      if (it.kind == ItemKind::Header) open_.resize(static_cast<std::size_t>(it.level));
      const double h = BandHeight(it.band);
      double need = h;
      if (it.kind == ItemKind::Header && it.group->keepTogether) {
        // Measured as far as a page holds: a group taller than a page flows on (it then starts where
        // a page starts anyway), and the rest of it is built as its pages come.
        const double room = limit_ - top_;
        double all = 0;
        const auto inGroup = [&](std::size_t j) { return it.end == 0 || j < it.end; };
        for (std::size_t j = k; all <= room && inGroup(j); ++j) {
          if (!Have(j)) {
            // Its end is still to come: nothing of it is placed before it is known to fit or not.
            if (builder_->Starved()) return waiting_ = true;
            break;
          }
          all += BandHeight((*items_)[j].band);
        }
        need = all <= room ? all : h;
      }
      const bool forced = it.kind == ItemKind::Header && it.group->newPage && seenGroup_[it.level];
      if (it.kind == ItemKind::Header) seenGroup_[it.level] = true;
      if (placed_ && (forced || y_ + need > limit_)) {
        ClosePage();
        StartPage();
        for (const Held& o : open_)
          if (o.group->reprintHeader) Place(Band(o.band), -1);
        for (const Held& s : subs_) Place(Band(s.band), -1);
      }
      if (it.kind == ItemKind::Header || it.kind == ItemKind::SubHeader) {
        Place(Band(it.band), it.row);
        // Kept apart for the pages the group runs onto: the item itself is dropped once placed.
        (it.kind == ItemKind::Header ? open_ : subs_).push_back({it.end, it.group, std::move(it.band)});
      } else {
        Place(std::move(it.band), it.row);
      }
      if (it.kind == ItemKind::Footer) open_.resize(static_cast<std::size_t>(it.level));
    }
    items_->DropBefore(k_);
    if (page_ != page || Have(k_)) return true;
    if (builder_->Starved()) return waiting_ = true;
    ClosePage();
    done_ = true;
    return false;
  }

  // The last PlacePage stopped where the next item waits for rows still to come.
  bool Waiting() const { return waiting_; }
  int Page() const { return page_; }
  // A copy of a pager places the items of its own layout.
  void Bind(std::deque<Band>& out, Builder& builder, Items& items) {
    out_ = &out;
    builder_ = &builder;
    items_ = &items;
  }

 private:
  struct Held {
    std::size_t end;
    const Group* group;
    Band band;
  };

  // Item k is built (asking the builder for it when it is not yet).
  bool Have(std::size_t k) {
    while (k >= items_->size())
      if (!builder_->More()) return false;
    return true;
  }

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
    out_->push_back(std::move(b));
  }

  void ClosePage() {
    if (!def_.pageSummary || !def_.pageSummary->visible) return;
    const int n = rows_.Count();
    const Span page = pageFirst_ < 0 ? Span{} : Span{pageFirst_, lastRow_ + 1};
    Fill f{&rows_, company_, &def_.labels, lastRow_, page, page, {0, lastRow_ + 1}, {0, n}, &running_};
    Place(data_detail::Resolve(*def_.pageSummary, f), -1);
  }

  const DataReport& def_;
  const IRowSource& rows_;
  const IRowSource* company_;
  std::deque<Band>* out_;
  Builder* builder_;
  Items* items_;
  double avail_ = 0, summaryHeight_ = 0, top_ = 0, y_ = 0, limit_ = 0;
  int page_ = 0, pageFirst_ = -1, lastRow_ = -1;
  bool placed_ = false, breakNext_ = false;
  std::map<int, bool> seenGroup_;
  RunningCache running_;
  std::size_t k_ = 0;
  std::vector<Held> open_;  // headers of the groups open at this point
  std::vector<Held> subs_;  // sub-report column headers whose rows run on
  bool done_ = false;
  bool waiting_ = false;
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

namespace data_detail {

// One layout of a report under way: the builder's items, the pager placing them, and the flow bands
// placed and not yet on a page. A copy goes on from where the original stood, on its own items and
// bands, to the same pages.
struct Layout {
  Items items;
  FlowBands flow;
  Builder builder;
  Pager pager;
  Paginator paginator;
  bool placed = false;  // every item placed, the pager's last page closed
  bool waiting = false;  // the last Next made no page: the rows there end before it is whole

  Layout(const DataReport& def, const DataReport& paged, const IRowSource& rows, const IRowSource* company,
         Columns& columns, const Report& frame)
      : builder(def, rows, true, company, items, columns),
        pager(paged, rows, company, flow.bands, builder, items),
        paginator(frame, flow) {}
  Layout(const Layout& o)
      : items(o.items),
        flow(o.flow),
        builder(o.builder),
        pager(o.pager),
        paginator(o.paginator),
        placed(o.placed),
        waiting(o.waiting) {
    builder.Bind(items);
    pager.Bind(flow.bands, builder, items);
    paginator.Bind(flow);
  }
  Layout& operator=(const Layout&) = delete;

  // The bands of the pages made are dropped.
  void Drop() { flow.DropBefore(paginator.NextBand()); }
  // The next page; its bands stay until the next call. False once there is none.
  bool Next(PageLayout& page) {
    Drop();
    waiting = false;
    while (!paginator.Next(page, placed)) {
      if (placed || waiting) return false;
      placed = !pager.PlacePage();
      waiting = pager.Waiting();
    }
    return true;
  }
};

}  // namespace data_detail

struct ReportStream::State {
  DataReport def;    // the items' groups point into it
  DataReport paged;  // the pager measures the filled page bands
  const IRowSource& rows;
  const IRowSource* company;
  std::vector<std::shared_ptr<const void>> keep;
  Report frame;
  data_detail::Columns columns;
  std::optional<data_detail::Layout> live;
  // Where the layout stood before pages 0, stride, 2 stride, ... by the page.
  std::map<int, data_detail::Layout> marks;
  int stride = kPagesPerMark;
  // The layout that gave the page asked for last, and that page.
  std::optional<data_detail::Layout> reader;
  PageLayout page;
  int readerNext = 0;  // the page the reader gives next
  int pages = 0;
  bool done = false;
  bool waiting = false;

  State(const DataReport& d, const IRowSource& r, const IRowSource* c, std::vector<std::shared_ptr<const void>> k)
      : def(d), rows(r), company(c), keep(std::move(k)), frame(data_detail::Frame(d, r, c)) {
    paged = def;
    paged.frame.bands = frame.bands;
    live.emplace(def, paged, rows, company, columns, frame);
  }
};

ReportStream::ReportStream(const DataReport& def, const IRowSource& rows, const IRowSource* company,
                           std::vector<std::shared_ptr<const void>> keep)
    : s_(std::make_unique<State>(def, rows, company, std::move(keep))) {}

ReportStream::~ReportStream() = default;

bool ReportStream::Advance() {
  State& s = *s_;
  if (s.done) return false;
  s.live->Drop();
  if (s.pages % s.stride == 0) {
    s.marks.try_emplace(s.pages, *s.live);
    if (static_cast<int>(s.marks.size()) > kMaxMarks) {
      s.stride *= 2;
      std::erase_if(s.marks, [&](const auto& m) { return m.first % s.stride != 0; });
    }
  }
  PageLayout page;
  const bool made = s.live->Next(page);
  if (made) ++s.pages;
  s.waiting = !made && s.live->waiting;
  if (s.waiting) return true;
  if (!made || s.live->paginator.Finished()) {
    s.done = true;
    // Nothing more is laid out forward: pages come again from the marks.
    s.live.reset();
  }
  return !s.done;
}

void ReportStream::Finish() {
  while (Advance() && !s_->waiting) {
  }
}

bool ReportStream::Done() const { return s_->done; }

bool ReportStream::Waiting() const { return s_->waiting; }

int ReportStream::Pages() const { return s_->pages; }

const Report& ReportStream::Frame() const { return s_->frame; }

int ReportStream::Count() {
  Finish();
  return s_->pages;
}

const PageLayout& ReportStream::Page(int index) {
  State& s = *s_;
  if (index < 0 || index >= s.pages) throw std::out_of_range("página " + std::to_string(index + 1) + " não existe");
  // Pages in order (an export, the next page in the preview) go on from the reader; any other is laid
  // out again from the mark before it.
  const auto mark = std::prev(s.marks.upper_bound(index));
  if (!s.reader || index < s.readerNext - 1 || mark->first > s.readerNext) {
    s.reader.emplace(mark->second);
    s.readerNext = mark->first;
  } else if (index == s.readerNext - 1) {
    return s.page;
  }
  while (s.readerNext <= index) {
    s.reader->Next(s.page);
    ++s.readerNext;
  }
  return s.page;
}

Report ReportStream::Whole() const { return Expand(s_->def, s_->rows, s_->company); }

Report Expand(const DataReport& def, const IRowSource& rows, const IRowSource* company) {
  using namespace data_detail;
  Report out = Frame(def, rows, company);
  DataReport paged = def;
  paged.frame.bands = out.bands;  // the pager measures the filled page bands
  Items items;
  Columns columns;
  Builder builder(def, rows, true, company, items, columns);
  Pager(paged, rows, company, out.bands, builder, items).Run();
  return out;
}

std::string LaidOutText(const Report& r) {
  LaidPages pages(r);
  return LaidOutText(pages);
}

std::string LaidOutText(PageSource& pages) {
  const Report& r = pages.Frame();
  const int count = pages.Count();
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += "=== página " + std::to_string(i + 1) + "/" + std::to_string(count) + "\n";
    for (const PlacedBand& pb : pages.Page(i).bands) {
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
