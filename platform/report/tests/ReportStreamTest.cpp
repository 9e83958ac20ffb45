#include "platform/report/ReportStream.h"

#include "platform/report/Export.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportViewer.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace report;

// The line-breaking rule itself, measuring every candidate line whole: a line takes words while
// the line with the next word still fits; a word wider than the memo is cut where the next
// character would cross the edge (one character at least).
std::vector<std::string> ByTheRule(const std::string& text, const Font& f, double width) {
  std::vector<std::string> out;
  std::string all;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      all += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      all += text[i];
    }
  }
  std::size_t from = 0;
  while (true) {
    const std::size_t nl = all.find('\n', from);
    const std::string para = all.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
    std::vector<std::string> words;
    std::size_t w = 0;
    while (true) {
      const std::size_t sp = para.find(' ', w);
      words.push_back(para.substr(w, sp == std::string::npos ? std::string::npos : sp - w));
      if (sp == std::string::npos) break;
      w = sp + 1;
    }
    std::string line;
    for (std::size_t i = 0; i < words.size(); ++i) {
      std::string word = words[i];
      const std::string candidate = line.empty() && i == 0 ? word : line + " " + word;
      if (TextWidth(candidate, f) <= width || (line.empty() && i == 0 && word.empty())) {
        line = candidate;
        continue;
      }
      if (!line.empty() || i > 0) out.push_back(line);
      line.clear();
      const QString q = QString::fromStdString(word);
      QString rest = q;
      while (TextWidth(rest.toStdString(), f) > width && rest.size() > 1) {
        int n = 1;
        while (n < rest.size() && TextWidth(rest.left(n + 1).toStdString(), f) <= width) ++n;
        out.push_back(rest.left(n).toStdString());
        rest = rest.mid(n);
      }
      line = rest.toStdString();
    }
    out.push_back(line);
    if (nl == std::string::npos) break;
    from = nl + 1;
  }
  return out;
}

TEST(WrapTextTest, LinesAreTheLongestRunsOfWordsThatFit) {
  const std::string prosa =
      "Mercadoria entregue ao transportador em perfeito estado, conferida pelo recebedor na presença do "
      "motorista; divergências anotadas no verso do conhecimento. Ação, coração e ÇÃO em maiúsculas.";
  const std::string texts[] = {
      prosa,
      "  dois  espaços   e três   ",
      "linha um\r\nlinha dois\rlinha três\n\nfim",
      "chave 35261211444777000161550010000000011000000015 sem espaço no meio",
      std::string(120, 'W') + " curto " + std::string(45, 'i'),
      "",
  };
  const Font fonts[] = {{"Arial", 8, false, false}, {"Courier New", 10, true, false}, {"Times New Roman", 7, false, true},
                        {"Segoe UI Semibold", 9, false, false}};
  for (const Font& f : fonts)
    for (const std::string& t : texts)
      for (double width : {0.0, 12.0, 37.5, 60.0, 111.3, 200.0, 380.0, 720.0})
        EXPECT_EQ(WrapText(t, f, width), ByTheRule(t, f, width)) << f.family << " " << width << " [" << t << "]";
}

TEST(WrapTextTest, AMemoChangedAfterItWasMeasuredIsMeasuredAgain) {
  Band b;
  b.height = 20;
  Element& m = b.Memo("m", 0, 0, 80, 14, "curto");
  m.autoGrow = true;
  EXPECT_EQ(BandHeight(b), 20);
  const double linha = LineHeight(m.font);
  m.text = "um texto bem mais longo que precisa de várias linhas para caber na largura do memo";
  const auto linhas = static_cast<double>(WrapText(m.text, m.font, m.w).size());
  ASSERT_GT(linhas, 2);
  EXPECT_EQ(BandHeight(b), std::max(20.0, linhas * linha + (20 - 14)));
  m.w = 2000;
  EXPECT_EQ(BandHeight(b), 20) << "one line at 2000 px";
  m.text = "curto";
  m.w = 80;
  EXPECT_EQ(BandHeight(b), 20);
}

// Sales of four stores in two regions, each row with a note that wraps over one to four lines.
struct Notas {
  TableSource rows{{"REGIAO", "LOJA", "VALOR", "NOTA"}};
  DataReport def;
  explicit Notas(int porLoja) {
    const std::string palavras = "entregue conferida avariada devolvida trocada paga";
    for (const char* regiao : {"Norte", "Sul"})
      for (const char* loja : {"A", "B"})
        for (int i = 0; i < porLoja; ++i) {
          std::string nota;
          for (int w = 0; w <= (i * 7) % 23; ++w) nota += (w ? " " : "") + palavras.substr((w % 6) * 9, 8);
          rows.Add({Value::Text(regiao), Value::Text(loja), Value::Number(1), Value::Text(nota)});
        }
    def.frame.AddBand("cabecalho", BandKind::PageHeader, 20, Pages::NotLast).Label("p", 0, 0, 200, 12, "fl. {PAGE} de {PAGES}");
    def.frame.AddBand("rodape", BandKind::PageFooter, 20);
    def.detail.name = "detalhe";
    def.detail.height = 16;
    def.detail.Label("loja", 0, 0, 60, 12, "").field = "LOJA";
    Element& nota = def.detail.Memo("nota", 70, 2, 160, 12, "");
    nota.field = "NOTA";
    nota.autoGrow = true;
    for (const char* campo : {"REGIAO", "LOJA"}) {
      Group g;
      g.field = campo;
      g.header.name = std::string("grupo") + campo;
      g.header.height = 20;
      g.header.Label("chave", 0, 0, 100, 12, "").field = campo;
      g.footer.name = std::string("rodapeGrupo") + campo;
      g.footer.height = 20;
      def.groups.push_back(std::move(g));
    }
    def.pageSummary = Band{};
    def.pageSummary->name = "resumoPagina";
    def.pageSummary->height = 20;
    Element soma;
    soma.name = "soma";
    soma.w = 100;
    soma.h = 12;
    soma.field = "VALOR";
    soma.format = "0";
    soma.aggregate = Element::Aggregate::Sum;
    soma.scope = Element::Scope::Running;
    def.pageSummary->Add(soma);
    def.summary = Band{};
    def.summary->name = "resumo";
    def.summary->height = 20;
  }
};

std::vector<std::string> Placed(const std::vector<PageLayout>& pages) {
  std::vector<std::string> out;
  for (const PageLayout& p : pages) {
    std::string s;
    for (const PlacedBand& b : p.bands) s += b.band->name + "@" + std::to_string(b.y) + "+" + std::to_string(b.height) + ";";
    out.push_back(s);
  }
  return out;
}

TEST(ReportStreamTest, PagesComeBeforeTheEndAndAreThoseOfTheWholeLayout) {
  struct Caso {
    const char* nome;
    bool juntos, novaPagina, repete;
  };
  for (const Caso c : {Caso{"simples", false, false, false}, Caso{"lojas juntas", true, false, false},
                       Caso{"região por página, cabeçalho repetido", false, true, true}}) {
    Notas v(60);
    v.def.groups[1].keepTogether = c.juntos;
    v.def.groups[0].newPage = c.novaPagina;
    v.def.groups[0].reprintHeader = c.repete;
    const Report inteiro = Expand(v.def, v.rows);
    const auto esperadas = Paginate(inteiro);
    ASSERT_GT(esperadas.size(), 6u) << c.nome;

    ReportStream stream(v.def, v.rows);
    std::size_t antesDoFim = 0;
    while (stream.Advance()) antesDoFim = static_cast<std::size_t>(stream.Pages());
    EXPECT_TRUE(stream.Done());
    EXPECT_GE(antesDoFim, esperadas.size() - 2) << c.nome << ": each page is handed out once the next has begun";
    // A page's bands last until the next page is asked for.
    std::vector<std::string> prontas;
    for (int i = 0; i < stream.Count(); ++i) prontas.push_back(Placed({stream.Page(i)}).front());
    EXPECT_EQ(prontas, Placed(esperadas)) << c.nome;
    EXPECT_EQ(LaidOutText(stream), LaidOutText(inteiro)) << c.nome;
    EXPECT_EQ(Placed(Paginate(stream.Whole())), Placed(esperadas)) << c.nome;
  }
}

// A page as it prints: its bands, where they sit, and their texts.
std::string Assinatura(const PageLayout& p) {
  std::string s;
  for (const PlacedBand& b : p.bands) {
    s += b.band->name + "@" + std::to_string(b.y) + "+" + std::to_string(b.height) + ":";
    for (const Element& e : b.band->elements) s += (e.visible ? e.text : std::string("-")) + "|";
    s += "\n";
  }
  return s;
}

// The stream keeps no finished page: one asked for again is laid out again from where the layout
// stood a few pages before it, and must be the page first painted. Over some 1,100 pages, past
// where the kept states are thinned (running totals on every page, groups, a header repeated),
// pages are painted as the preview paints them while the rest is laid out, then asked for again from the last back to the first, then all again
// in order as an export after the preview; the expected pages are those of the whole layout.
TEST(ReportStreamTest, APagePaintedAgainIsThePageFirstPainted) {
  Notas v(16500);
  v.def.groups[1].keepTogether = true;
  v.def.groups[0].reprintHeader = true;
  const Report inteiro = Expand(v.def, v.rows);
  const auto esperadas = Paginate(inteiro);
  ASSERT_GT(esperadas.size(), std::size_t{ReportStream::kPagesPerMark * ReportStream::kMaxMarks});
  const std::size_t ultima = esperadas.size() - 1;
  const std::vector<std::size_t> pintadas{0, 1, 7, 8, 15, 16, 449, 899, ultima};
  auto pinta = [&](PageSource& fonte, std::size_t i, int total) {
    return RenderPage(fonte.Frame(), fonte.Page(static_cast<int>(i)), static_cast<int>(i) + 1, total, 48);
  };

  ReportStream stream(v.def, v.rows);
  std::vector<std::string> primeiras;
  std::map<std::size_t, QImage> imagens;
  while (!stream.Done()) {
    stream.Advance();
    const auto i = static_cast<std::size_t>(stream.Pages() - 1);
    if (i < primeiras.size()) break;
    primeiras.push_back(Assinatura(stream.Page(static_cast<int>(i))));
    if (std::find(pintadas.begin(), pintadas.end(), i) != pintadas.end()) imagens[i] = pinta(stream, i, 0);
  }
  ASSERT_EQ(primeiras.size(), esperadas.size());
  for (std::size_t i = 0; i < esperadas.size(); ++i)
    ASSERT_EQ(primeiras[i], Assinatura(esperadas[i])) << "page " << i + 1 << " as first laid out";

  for (std::size_t i = ultima + 1; i-- > 0;) {
    ASSERT_EQ(Assinatura(stream.Page(static_cast<int>(i))), primeiras[i]) << "page " << i + 1 << " again, going back";
    if (imagens.count(i)) {
      EXPECT_TRUE(pinta(stream, i, 0) == imagens[i]) << "page " << i + 1 << " painted again";
    }
  }
  for (const std::size_t i : {std::size_t{899}, std::size_t{0}, ultima, std::size_t{449}, std::size_t{1}})
    EXPECT_TRUE(pinta(stream, i, 0) == imagens.at(i)) << "page " << i + 1 << " by a jump";

  // The export after the preview: every page in order, the count known, as the whole layout prints.
  LaidPages todas(inteiro);
  EXPECT_EQ(PlainText(stream), PlainText(todas));
  EXPECT_TRUE(pinta(stream, 899, stream.Count()) == pinta(todas, 899, todas.Count()));
  EXPECT_TRUE(pinta(stream, 0, stream.Count()) == pinta(todas, 0, todas.Count()));
}

// Rows that remember the furthest one whose note was read (only a detail band prints it), through
// either way in.
class Vigiadas : public IRowSource {
 public:
  explicit Vigiadas(const IRowSource& base) : base_(base), nota_(base.Column("NOTA")) {}
  int Count() const override { return base_.Count(); }
  Value At(int row, const std::string& field) const override {
    if (field == "NOTA") Le(row);
    return base_.At(row, field);
  }
  int Column(const std::string& field) const override { return base_.Column(field); }
  const Value* Cell(int row, int column) const override {
    if (column == nota_) Le(row);
    return base_.Cell(row, column);
  }
  mutable int ultima = -1;

 private:
  void Le(int row) const { ultima = std::max(ultima, row); }
  const IRowSource& base_;
  const int nota_;
};

// The first page costs the rows it shows, not the report's: over 8,000 rows, page 1 fills the
// detail bands of its own rows only, also when its stores of 2,000 rows are kept together (a store
// taller than a page is measured as far as a page holds).
TEST(ReportStreamTest, TheFirstPageReadsOnlyTheRowsItNeeds) {
  struct Caso {
    const char* nome;
    bool juntos, novaPagina, repete;
  };
  for (const Caso c : {Caso{"simples", false, false, false}, Caso{"lojas juntas", true, false, false},
                       Caso{"região por página, cabeçalho repetido", false, true, true}}) {
    Notas v(2000);
    v.def.groups[1].keepTogether = c.juntos;
    v.def.groups[0].newPage = c.novaPagina;
    v.def.groups[0].reprintHeader = c.repete;
    v.def.summary.reset();  // a report-wide total reads every row, at the end
    Vigiadas rows(v.rows);
    ReportStream stream(v.def, rows);
    ASSERT_TRUE(stream.Advance()) << c.nome;
    ASSERT_EQ(stream.Pages(), 1) << c.nome;
    // A page holds some 60 rows.
    EXPECT_LT(rows.ultima, 200) << c.nome;
    EXPECT_GE(rows.ultima, 10) << c.nome;
    EXPECT_FALSE(stream.Done()) << c.nome;
    // And what the stream lays out from there is the whole layout's.
    EXPECT_EQ(LaidOutText(stream), LaidOutText(Expand(v.def, v.rows))) << c.nome;
  }
}

// The first rows of another source, more of them as a read goes on: complete once it holds them all.
class Chegando : public IRowSource {
 public:
  explicit Chegando(const IRowSource& base) : base_(base) {}
  int Count() const override { return n; }
  Value At(int row, const std::string& field) const override {
    return row < n ? base_.At(row, field) : Value{};
  }
  int Column(const std::string& field) const override { return base_.Column(field); }
  const Value* Cell(int row, int column) const override { return row < n ? base_.Cell(row, column) : nullptr; }
  bool Complete() const override { return n == base_.Count(); }
  int n = 0;

 private:
  const IRowSource& base_;
};

// Over rows still arriving, a page is made only once the rows there decide it, and it is the page of
// the whole layout: a store's header, counting its rows, waits for the store's last row; a group
// kept together waits until it is known to fit; the report's end comes with its last row. The rows
// come 37 at a time and the stream goes on between them as far as it can. A layout that prints a
// total of the whole report before its end (each row's share of it) makes no page before the last row.
TEST(ReportStreamTest, RowsStillArrivingGivePagesOfTheWholeLayoutOnly) {
  struct Caso {
    const char* nome;
    bool juntos, novaPagina, repete;
  };
  for (const Caso c : {Caso{"simples", false, false, false}, Caso{"lojas juntas", true, false, false},
                       Caso{"região por página, cabeçalho repetido", false, true, true}}) {
    Notas v(200);
    v.def.groups[1].keepTogether = c.juntos;
    v.def.groups[0].newPage = c.novaPagina;
    v.def.groups[0].reprintHeader = c.repete;
    Element conta;
    conta.name = "conta";
    conta.x = 110;
    conta.w = 60;
    conta.h = 12;
    conta.aggregate = Element::Aggregate::Count;
    conta.scope = Element::Scope::Group;
    v.def.groups[1].header.Add(conta);
    const Report inteiro = Expand(v.def, v.rows);
    const auto esperadas = Paginate(inteiro);
    std::vector<std::string> inteiras;
    for (const PageLayout& p : esperadas) inteiras.push_back(Assinatura(p));

    Chegando chegando(v.rows);
    chegando.n = 1;
    ReportStream stream(v.def, chegando);
    std::vector<std::string> feitas;
    int primeiraCom = -1;  // the rows there when page 1 was made
    while (!stream.Done()) {
      while (stream.Advance() && !stream.Waiting()) {
        feitas.push_back(Assinatura(stream.Page(stream.Pages() - 1)));
        if (primeiraCom < 0) primeiraCom = chegando.n;
      }
      if (stream.Waiting()) {
        ASSERT_FALSE(chegando.Complete()) << c.nome << ": a source with every row never waits";
        chegando.n = std::min(chegando.n + 37, v.rows.Count());
      }
    }
    if (feitas.size() < inteiras.size()) feitas.push_back(Assinatura(stream.Page(stream.Pages() - 1)));
    EXPECT_EQ(feitas, inteiras) << c.nome;
    EXPECT_GT(primeiraCom, 0) << c.nome;
    // A group's rows are known to end where another key starts: page 1 waits for its first region.
    EXPECT_LE(primeiraCom, v.rows.Count() / 2 + 37) << c.nome << ": page 1 comes with its first region's rows";
    EXPECT_EQ(LaidOutText(stream), LaidOutText(inteiro)) << c.nome;
  }

  Notas v(30);
  Element parte;
  parte.name = "parte";
  parte.x = 240;
  parte.w = 60;
  parte.h = 12;
  parte.field = "VALOR";
  parte.aggregate = Element::Aggregate::Sum;
  parte.scope = Element::Scope::Report;
  v.def.detail.Add(parte);
  Chegando chegando(v.rows);
  chegando.n = v.rows.Count() - 1;
  ReportStream stream(v.def, chegando);
  EXPECT_TRUE(stream.Advance());
  EXPECT_TRUE(stream.Waiting());
  EXPECT_EQ(stream.Pages(), 0) << "a total of every row waits for the last";
  chegando.n = v.rows.Count();
  stream.Finish();
  EXPECT_EQ(LaidOutText(stream), LaidOutText(Expand(v.def, v.rows)));
}

TEST(ReportStreamTest, AnUnknownPageCountPrintsAsAnEllipsis) {
  EXPECT_EQ(PageText("fl. {PAGE} de {PAGES}", 3, 0), "fl. 3 de …");
  EXPECT_EQ(PageText("fl. {PAGE} de {PAGES}", 3, 12), "fl. 3 de 12");
}

TEST(ReportStreamTest, ThePreviewShowsPageOneGoesOnAndStopsWhenAsked) {
  Notas v(150);
  const std::size_t total = Paginate(Expand(v.def, v.rows)).size();
  ASSERT_GT(total, static_cast<std::size_t>(3 * ReportViewer::kPagesPerStep));

  ReportViewer viewer;
  viewer.resize(1024, 640);
  viewer.SetStream(std::make_shared<ReportStream>(v.def, v.rows));
  ASSERT_TRUE(viewer.Generating());
  EXPECT_EQ(viewer.Page(), 1);
  ASSERT_GE(viewer.PageCount(), 1);
  EXPECT_LT(viewer.PageCount(), static_cast<int>(total));
  auto* texto = viewer.findChild<QLabel*>("lblGerandoPagina");
  ASSERT_NE(texto, nullptr);
  EXPECT_EQ(texto->text(), QStringLiteral("gerando página %1…").arg(viewer.PageCount() + 1));
  EXPECT_TRUE(texto->isVisibleTo(&viewer));
  viewer.LastPage();
  EXPECT_EQ(viewer.Page(), viewer.PageCount()) << "pages move among those laid out";
  bool fim = false;
  QObject::connect(&viewer, &ReportViewer::GenerationFinished, [&] { fim = true; });
  for (std::size_t i = 0; i < total && !fim; ++i) QApplication::processEvents();
  ASSERT_TRUE(fim);
  EXPECT_FALSE(viewer.Generating());
  EXPECT_EQ(viewer.PageCount(), static_cast<int>(total));
  EXPECT_FALSE(texto->isVisibleTo(&viewer));

  ReportViewer parado;
  parado.SetStream(std::make_shared<ReportStream>(v.def, v.rows));
  ASSERT_TRUE(parado.Generating());
  const int antes = parado.PageCount();
  auto* cancela = parado.findChild<QPushButton*>("btnCancelaGeracao");
  ASSERT_NE(cancela, nullptr);
  EXPECT_EQ(cancela->text(), QStringLiteral("Cancelar"));
  cancela->click();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_FALSE(parado.Generating());
  EXPECT_EQ(parado.PageCount(), antes) << "nothing more is laid out once stopped";
  parado.LastPage();
  EXPECT_EQ(parado.Page(), antes);
}

}  // namespace
