/*
 * Checks how values are formatted for print and how a data report, expanded over rows, becomes
 * bands and pages. Most layout tests build a TableSource and a DataReport, run Expand, then
 * compare LaidOutText, which prints a line per band, or walk the pages from Paginate. Vendas, Agg
 * and Definicao supply shared rows, aggregate elements and a two-level grouped definition that
 * tests adjust before expanding. Groups follow the order of the rows, so the sources are filled
 * already sorted by their group fields.
 */
#include "platform/report/DataReport.h"

#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace report;

TEST(DisplayFormatTest, MasksPrintInBrazilianPortuguese) {
  struct Caso {
    double valor;
    const char* mascara;
    const char* esperado;
  };
  // The edge cases matter most here. 1.005 is stored in binary slightly below its decimal value,
  // yet must round up to 1,01. -0.001 rounds to zero and must lose its minus sign. A percent sign
  // is plain text and does not multiply: 12.5 prints as 12,50 %. "$" and "$ " both give "R$ " with
  // a single space.
  const Caso casos[] = {
      {1234.56, "$#,0.00;-$#,0.00", "R$ 1.234,56"},
      {-0.5, "$#,0.00;-$#,0.00", "-R$ 0,50"},
      {0, "$#,0.00;-$#,0.00", "R$ 0,00"},
      {1234567.891, "#,0.000;-#,0.000", "1.234.567,891"},
      {1.005, "R$ #,0.00;-R$ #,0.00", "R$ 1,01"},
      {-12.3, "$ #,0.00;-$ #,0.00", "-R$ 12,30"},
      {-7, " #,0.00;- #,0.00", "- 7,00"},
      {12345, "#,0;-#,0", "12.345"},
      {42, "0000000", "0000042"},
      {12.5, "0.00 %", "12,50 %"},
      {33.4, "0%", "33%"},
      {7, "000%", "007%"},
      {1234.5, "###,###,##0.00%", "1.234,50%"},
      {-3.2, "0.0", "-3,2"},
      {-0.001, "0.00", "0,00"},
      {2.5, "", "2,5"},
      // A third section for zero; an empty second one leaves negatives to the first.
      {0, "#,0.00;-#,0.00;'zero'", "zero"},
      {-5, "0;;'z'", "-5"},
      {0.001, "0;;'z'", "z"},
  };
  for (const auto& c : casos) EXPECT_EQ(FormatNumber(c.valor, c.mascara), c.esperado) << c.mascara << " " << c.valor;

  EXPECT_EQ(FormatValue(Value::Date("2026-12-18"), ""), "18/12/2026");
  EXPECT_EQ(FormatValue(Value::DateTime("2026-12-31T23:30:05"), ""), "31/12/2026 23:30:05");
  // "mm" means two things: the month after "dd/", the minutes after "hh:". Here the first gives 02
  // and the second 05.
  EXPECT_EQ(FormatDate("2026-02-03T04:05:06", "dd/mm/yy hh:mm"), "03/02/26 04:05");
  EXPECT_EQ(FormatDate("2026-02-03", "mm/yyyy"), "02/2026");
  // Text made of digits takes a numeric mask, as codes kept as text need; text with letters passes
  // through unchanged. A null value prints as nothing, not as R$ 0,00.
  EXPECT_EQ(FormatValue(Value::Text("123"), "0000000"), "0000123");
  EXPECT_EQ(FormatValue(Value::Text("ABC"), "0000000"), "ABC");
  EXPECT_EQ(FormatValue(Value{}, "$#,0.00"), "");
}

// Rows of two group levels for the structural checks.
TableSource Vendas(int porGrupo) {
  // Rows come out sorted by region, then store, which keeps each group in one run. The total is 4
  // * porGrupo rows, and since VALOR is 1 in each of them, a sum equals a count of rows.
  TableSource t({"REGIAO", "LOJA", "VALOR"});
  for (const char* regiao : {"Norte", "Sul"})
    for (const char* loja : {"A", "B"})
      for (int i = 0; i < porGrupo; ++i) t.Add({Value::Text(regiao), Value::Text(loja), Value::Number(1)});
  return t;
}

// Elements made here share the name "agg", so a band holding two of them has to be read by element
// index. The "0" format prints whole numbers without a thousands separator, which lets a test
// parse them with std::stoi.
Element Agg(Element::Aggregate a, Element::Scope s, const std::string& field = "VALOR") {
  Element e;
  e.name = "agg";
  e.w = 100;
  e.h = 12;
  e.field = field;
  e.aggregate = a;
  e.scope = s;
  e.format = "0";
  return e;
}

// Builds the definition the paging tests start from: page header and footer, striped detail, two
// group levels, a page summary and a report summary. Callers get their own copy and switch on
// keepTogether, newPage or reprintHeader as they need.
DataReport Definicao() {
  DataReport d;
  d.frame.AddBand("cabecalho", BandKind::PageHeader, 20, Pages::NotLast)
      .Label("p", 0, 0, 200, 12, "fl. {PAGE} de {PAGES}");
  d.frame.AddBand("rodape", BandKind::PageFooter, 20);
  d.detail.name = "detalhe";
  d.detail.height = 20;
  d.detail.Label("loja", 0, 0, 100, 12, "").field = "LOJA";
  d.detail.Box(0, 0, 100, 20, 0xF2F2F2).name = "zebra";
  // Refers to the box by its element name; expansion turns that element's visible flag on and off
  // from one record to the next.
  d.zebra = "zebra";
  // Push order sets the nesting: groups[0] is REGIAO, the outer level, and groups[1] is LOJA
  // inside it. Tests address them by these indexes.
  for (const char* campo : {"REGIAO", "LOJA"}) {
    Group g;
    g.field = campo;
    g.header.name = std::string("grupo") + campo;
    g.header.height = 20;
    g.header.Label("chave", 0, 0, 100, 12, "").field = campo;
    g.footer.name = std::string("rodapeGrupo") + campo;
    g.footer.height = 20;
    g.footer.Add(Agg(Element::Aggregate::Count, Element::Scope::Group));
    d.groups.push_back(std::move(g));
  }
  // The band is optional, so an empty one is assigned before its members are set through the
  // arrow. The same holds for the report summary below.
  d.pageSummary = Band{};
  d.pageSummary->name = "resumoPagina";
  d.pageSummary->height = 20;
  // Order matters: the paging test reads elements[0] as the page's row count and elements[1] as
  // the running sum.
  d.pageSummary->Add(Agg(Element::Aggregate::Count, Element::Scope::Page));
  d.pageSummary->Add(Agg(Element::Aggregate::Sum, Element::Scope::Running));
  d.summary = Band{};
  d.summary->name = "resumo";
  d.summary->height = 20;
  d.summary->Add(Agg(Element::Aggregate::Sum, Element::Scope::Report));
  return d;
}

TEST(DataReportTest, GroupsBreakOnExactValuesAndFootersCountTheirRows) {
  TableSource t({"G", "V"});
  // Equal neighbours share a group, while a change of case or a trailing blank starts a new one.
  // Four rows of 2 therefore give three groups, with sums 4, 2 and 2.
  for (const char* g : {"ab", "ab", "AB", "ab "}) t.Add({Value::Text(g), Value::Number(2)});
  DataReport d;
  d.detail.name = "d";
  d.detail.height = 10;
  Group g;
  g.field = "G";
  g.header.name = "h";
  g.header.height = 10;
  g.header.Label("k", 0, 0, 50, 10, "").field = "G";
  g.footer.name = "f";
  g.footer.height = 10;
  g.footer.Add(Agg(Element::Aggregate::Sum, Element::Scope::Group, "V"));
  g.footer.Add(Agg(Element::Aggregate::Last, Element::Scope::Group, "G"));
  d.groups.push_back(g);
  const std::string texto = LaidOutText(Expand(d, t));
  // In this text form a band prints its name, then a colon and its texts joined by " | "; a band
  // without text prints its name alone. The blank kept after the last "ab" shows that keys are not
  // trimmed.
  EXPECT_EQ(texto,
            "=== página 1/1\n"
            "h: ab\nd\nd\nf: 4 | ab\n"
            "h: AB\nd\nf: 2 | AB\n"
            "h: ab \nd\nf: 2 | ab \n");
}

// A value printing past its box stops short of the text beside it: a name is cut with an ellipsis to
// the room before its neighbour, a caption shrinks; a figure, though it runs over, is never cut; a name
// with free room beside it prints whole.
TEST(DataReportTest, AValueOfWordsIsCutShortOfTheTextBesideItAndAFigureNever) {
  TableSource t({"NOME", "VALOR", "LIVRE"});
  const std::string nome = "DISTRIBUIDORA CENTRAL DE BEBIDAS DO BRASIL";
  t.Add({Value::Text(nome), Value::Text("R$ 1.234.567,89"), Value::Text(nome)});
  DataReport d;
  d.detail.name = "d";
  d.detail.height = 14;
  const Font f;
  // The name's box is 60 wide but its text is far longer, so it runs towards the figure, whose box
  // spans 100 to 130. That figure is right-aligned and wider than its box, so its painted text
  // begins left of 100.
  d.detail.Label("nome", 0, 0, 60, 14, "").field = "NOME";
  d.detail.Label("valor", 100, 0, 30, 14, "", f, Align::Right).field = "VALOR";
  d.detail.Label("rotulo", 200, 0, 40, 14, "Total geral dos itens do mês:", f, Align::Right);
  d.detail.Label("soma", 240, 0, 30, 14, "").field = "VALOR";
  // Set lower and far to the right of the others, this element has no neighbour to collide with,
  // so its long text must survive whole.
  d.detail.Label("livre", 400, 20, 60, 14, "").field = "LIVRE";
  const Report r = Expand(d, t);
  const Band* linha = nullptr;
  for (const Band& b : r.bands)
    if (b.name == "d") linha = &b;
  ASSERT_NE(linha, nullptr);
  const Band& b = *linha;
  const auto texto = [&](const char* n) { return b.Find(n)->text; };
  const auto largura = [&](const char* n) { return TextWidth(b.Find(n)->text, b.Find(n)->font); };
  // The name stops before the right-aligned figure's painted start (its box's end less its width).
  const double figura = 130 - TextWidth("R$ 1.234.567,89", f);
  EXPECT_NE(texto("nome"), nome);
  // The ellipsis takes three bytes in UTF-8, hence the last three bytes are compared.
  EXPECT_EQ(texto("nome").substr(texto("nome").size() - 3), "\u2026");
  // The name starts at x = 0, so its width is also the position of its right end.
  EXPECT_LE(largura("nome"), figura);
  EXPECT_EQ(texto("valor"), "R$ 1.234.567,89");
  EXPECT_EQ(texto("soma"), "R$ 1.234.567,89");
  // The caption, right-aligned, would reach back over the figure before it: a smaller size clears it.
  EXPECT_EQ(texto("rotulo"), "Total geral dos itens do mês:");
  EXPECT_LT(b.Find("rotulo")->font.pt, f.pt);
  // The caption's box ends at 240 (200 + 40); subtracting its width gives its painted start, which
  // must not come before 130, where the figure ends.
  EXPECT_GE(240 - largura("rotulo"), 130);
  EXPECT_EQ(texto("livre"), nome);
}

TEST(DataReportTest, RowsHideAndRestyleByTheirValuesAndFieldCountsSkipBlanks) {
  TableSource t({"NIVEL", "CONTA"});
  t.Add({Value::Number(1), Value::Text("Ativo")});
  t.Add({Value::Number(2), Value::Text("Caixa")});
  t.Add({Value::Number(3), Value{}});
  DataReport d;
  d.detail.name = "d";
  d.detail.height = 10;
  d.detail.Label("c", 0, 0, 50, 10, "").field = "CONTA";
  d.rowVisible = [](const IRowSource& s, int r) { return s.At(r, "NIVEL").number < 3; };
  // The callback receives the band of the row being printed, so a font change must not leak into
  // other rows. It assigns the flag for both outcomes: bold for level 1, plain for the rest.
  d.rowStyle = [](Band& b, const IRowSource& s, int r) { b.Find("c")->font.bold = s.At(r, "NIVEL").number == 1; };
  d.summary = Band{};
  d.summary->name = "s";
  // CountField counts rows where the field has a value: three rows, one without CONTA, give 2.
  d.summary->Add(Agg(Element::Aggregate::CountField, Element::Scope::Report, "CONTA"));
  const Report r = Expand(d, t);
  EXPECT_EQ(LaidOutText(r), "=== página 1/1\nd: Ativo\nd: Caixa\ns: 2\n");
  // With no frame bands or groups, the report's bands start with the detail rows, so indexes 0 and
  // 1 are Ativo and Caixa.
  EXPECT_TRUE(r.bands[0].Find("c")->font.bold);
  EXPECT_FALSE(r.bands[1].Find("c")->font.bold);
}

TEST(DataReportTest, GroupBandsHideAndRestyleByTheirGroupRow) {
  // A computed line prints as its outer header alone: no inner header, no separator, no detail.
  TableSource t({"LINHA", "PAI", "CONTA"});
  t.Add({Value::Text("1 RECEITA"), Value::Text("Vendas"), Value::Text("Balcão")});
  t.Add({Value::Text("1 RECEITA"), Value::Text("Vendas"), Value::Text("Web")});
  t.Add({Value::Text("3 LIQUIDA"), Value{}, Value{}});
  // The callbacks below capture this lambda by reference, so it has to stay in scope for as long
  // as the definition is expanded.
  const auto calculada = [](const IRowSource& s, int r) { return s.At(r, "LINHA").Plain().starts_with("3"); };
  DataReport d;
  d.detail.name = "d";
  d.detail.height = 10;
  d.detail.Label("c", 0, 0, 50, 10, "").field = "CONTA";
  d.rowVisible = [&](const IRowSource& s, int r) { return !calculada(s, r); };
  for (const char* campo : {"LINHA", "PAI"}) {
    Group g;
    g.field = campo;
    g.header.name = std::string("h") + campo;
    g.header.height = 10;
    g.header.Label("k", 0, 0, 50, 10, "").field = campo;
    g.header.Label("sep", 60, 0, 50, 10, "----");
    g.footer.name = std::string("f") + campo;
    g.footer.height = 10;
    g.footer.Add(Agg(Element::Aggregate::Count, Element::Scope::Group));
    d.groups.push_back(std::move(g));
  }
  // Hides one element and leaves the rest of the header printing, whereas headerVisible on the
  // inner group drops its whole band.
  d.groups[0].headerStyle = [&](Band& b, const IRowSource& s, int r) { b.Find("sep")->visible = !calculada(s, r); };
  d.groups[1].headerVisible = [&](const IRowSource& s, int r) { return !calculada(s, r); };
  d.groups[1].footerVisible = d.groups[1].headerVisible;
  // The group of the computed line still ends in fLINHA: 1. Hiding a detail row does not take it
  // out of the group's count.
  EXPECT_EQ(LaidOutText(Expand(d, t)),
            "=== página 1/1\n"
            "hLINHA: 1 RECEITA | ----\nhPAI: Vendas | ----\nd: Balcão\nd: Web\nfPAI: 2\nfLINHA: 2\n"
            "hLINHA: 3 LIQUIDA\nfLINHA: 1\n");

  // A hidden header where a group starts a page: the next band printed still starts it.
  d.groups[0].newPage = true;
  d.groups[0].headerVisible = [&](const IRowSource& s, int r) { return !calculada(s, r); };
  d.groups[1].headerVisible = {};
  d.groups[1].footerVisible = {};
  // With the row filter cleared, the third row prints again as a bare "d", because its CONTA is
  // null. The inner header likewise shows just its separator, and as the outer header is hidden,
  // it is the band that opens page 2.
  d.rowVisible = {};
  EXPECT_EQ(LaidOutText(Expand(d, t)),
            "=== página 1/2\n"
            "hLINHA: 1 RECEITA | ----\nhPAI: Vendas | ----\nd: Balcão\nd: Web\nfPAI: 2\nfLINHA: 2\n"
            "=== página 2/2\nhPAI: ----\nd\nfPAI: 1\nfLINHA: 1\n");
}

TEST(DataReportTest, RunningTotalsOnEveryRowFollowTheRows) {
  TableSource t({"V"});
  for (double v : {10.0, -2.5, 4.0, 0.5}) t.Add({Value::Number(v)});
  DataReport d;
  d.detail.name = "d";
  d.detail.Label("v", 0, 0, 50, 10, "").field = "V";
  // A running aggregate placed in the detail includes the row it prints on: 10, then 10 - 2.5 =
  // 7.50, then 11.50, then 12.00.
  Element saldo = Agg(Element::Aggregate::Sum, Element::Scope::Running, "V");
  // Replaces the "0" set by Agg, which would round away the halves.
  saldo.format = "0.00";
  d.detail.Add(saldo);
  EXPECT_EQ(LaidOutText(Expand(d, t)), "=== página 1/1\nd: 10 | 10,00\nd: -2,5 | 7,50\nd: 4 | 11,50\nd: 0,5 | 12,00\n");
}

TEST(DataReportTest, PagesCloseWithRunningSummaryAndKeepGroupsTogether) {
  // Gives 48 rows in four store groups of 12. With header and footer, a store takes 20 + 12 * 20 +
  // 20 = 280 in height, which keepTogether must place on a single page.
  const TableSource t = Vendas(12);
  DataReport d = Definicao();
  d.groups[1].keepTogether = true;
  const Report r = Expand(d, t);
  const auto pages = Paginate(r);
  ASSERT_GE(pages.size(), 2u);
  int somaAnterior = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const auto& bandas = pages[p].bands;
    // The page summary ends each page's body, just above the footer.
    std::size_t i = bandas.size() - 1;
    ASSERT_EQ(bandas[i].band->name, "rodape");
    const Band& resumo = *bandas[i - 1].band;
    ASSERT_EQ(resumo.name, "resumoPagina");
    int detalhes = 0;
    for (const auto& b : bandas) detalhes += b.band->name == "detalhe";
    // The page count starts again on each page, while the running sum carries on; as VALOR is 1,
    // the sum grows by exactly the page's number of detail rows.
    EXPECT_EQ(resumo.elements[0].text, std::to_string(detalhes));
    const int soma = std::stoi(resumo.elements[1].text);
    EXPECT_EQ(soma, somaAnterior + detalhes) << "running sum";
    somaAnterior = soma;
    // No store group is split: its header and footer share the page.
    int abertos = 0;
    for (const auto& b : bandas) {
      if (b.band->name == "grupoLOJA") ++abertos;
      if (b.band->name == "rodapeGrupoLOJA") --abertos;
      // Checked at each band, because a footer placed before its header could still leave a
      // balance of zero at the end of the page.
      EXPECT_GE(abertos, 0);
    }
    EXPECT_EQ(abertos, 0) << "page " << p + 1;
    // The header is declared with Pages::NotLast, so it must open each page but the last, where
    // its absence is checked by the same comparison.
    EXPECT_EQ(bandas.front().band->name == "cabecalho", p + 1 < pages.size()) << "no page header on the last page";
  }
  EXPECT_EQ(somaAnterior, 48);
  // Zebra: odd record numbers only, whatever the page.
  int registro = 0;
  for (const Band& b : r.bands)
    if (b.name == "detalhe") {
      // The counter runs over the whole report, so the stripe goes on alternating over page and
      // group breaks.
      EXPECT_EQ(b.Find("zebra")->visible, ++registro % 2 == 1);
    }
}

TEST(DataReportTest, NewPageGroupsAndRepeatedHeaders) {
  // Makes 60 rows per region, 1200 high before any header or footer, so that a region runs over
  // more than one page and its header has to be reprinted.
  const TableSource t = Vendas(30);
  DataReport d = Definicao();
  // Removes the optional band, leaving page bodies made of group bands, detail rows and the report
  // summary.
  d.pageSummary.reset();
  d.groups[0].newPage = true;
  d.groups[0].reprintHeader = true;
  const Report r = Expand(d, t);
  const auto pages = Paginate(r);
  int norte = 0, sul = 0;
  for (const auto& page : pages) {
    // Every page but the first starts its body with the region's header again.
    const PlacedBand* primeiro = nullptr;
    for (const auto& b : page.bands)
      if (b.band->name != "cabecalho") {
        primeiro = &b;
        break;
      }
    ASSERT_NE(primeiro, nullptr);
    EXPECT_EQ(primeiro->band->name, "grupoREGIAO");
    const std::string regiao = primeiro->band->elements[0].text;
    norte += regiao == "Norte";
    sul += regiao == "Sul";
    for (const auto& b : page.bands)
      if (b.band->name == "grupoREGIAO") {
        // newPage keeps regions apart, so a header found further down the page may repeat this
        // region but never show the other.
        EXPECT_EQ(b.band->elements[0].text, regiao) << "one region a page";
      }
  }
  // A region seen at the top of two pages or more proves the reprint; newPage alone would account
  // for just one.
  EXPECT_GE(norte, 2);
  EXPECT_GE(sul, 2);
}

TEST(DataReportTest, SubReportsPrintInTheSummaryAndUnderTheirLinkedGroup) {
  TableSource mestre({"DOC", "VALOR"});
  for (const char* doc : {"1", "2", "3"}) mestre.Add({Value::Text(doc), Value::Number(10)});
  TableSource itens({"DOC", "ITEM"});
  itens.Add({Value::Text("1"), Value::Text("parafuso")});
  itens.Add({Value::Text("3"), Value::Text("porca")});
  itens.Add({Value::Text("3"), Value::Text("arruela")});
  // One definition serves both sub-reports below, linked and unlinked. It is held by shared
  // pointer, while the rows are passed as a plain pointer and must outlive each Expand call.
  auto sub = std::make_shared<DataReport>();
  sub->frame.AddBand("subTitulo", BandKind::Title, 10).Label("t", 0, 0, 50, 10, "Itens");
  sub->detail.name = "subDetalhe";
  sub->detail.height = 10;
  sub->detail.Label("i", 0, 0, 50, 10, "").field = "ITEM";
  sub->summary = Band{};
  sub->summary->name = "subResumo";
  sub->summary->Add(Agg(Element::Aggregate::Count, Element::Scope::Report));

  DataReport d;
  d.detail.name = "d";
  Group g;
  g.field = "DOC";
  g.header.name = "doc";
  g.header.Label("k", 0, 0, 50, 10, "").field = "DOC";
  g.footer.name = "fimDoc";
  d.groups.push_back(g);
  d.summary = Band{};
  d.summary->name = "resumo";
  // The DOC pair ties the items to the current group, so document 3 prints two items. Document 2
  // has none, so the sub-report's title and summary are left out too. The second entry has empty
  // link names and prints all three items.
  d.subreports.push_back({sub, &itens, SubReport::Place::GroupFooter, 0, "DOC", "DOC", true});
  d.subreports.push_back({sub, &itens, SubReport::Place::Summary, 0, "", "", true});
  d.labels["k"] = "ignored: bound elements keep their field";
  EXPECT_EQ(LaidOutText(Expand(d, mestre)),
            "=== página 1/1\n"
            "doc: 1\nd\nfimDoc\nsubTitulo: Itens\nsubDetalhe: parafuso\nsubResumo: 1\n"
            "doc: 2\nd\nfimDoc\n"
            "doc: 3\nd\nfimDoc\nsubTitulo: Itens\nsubDetalhe: porca\nsubDetalhe: arruela\nsubResumo: 2\n"
            "resumo\nsubTitulo: Itens\nsubDetalhe: parafuso\nsubDetalhe: porca\nsubDetalhe: arruela\nsubResumo: 3\n");
  d.subreports[0].visible = false;
  EXPECT_EQ(LaidOutText(Expand(d, mestre)).find("fimDoc\nsubTitulo"), std::string::npos);
  // In a header band it prints once, above the rows; a run-time flag or no rows leave it out.
  d.subreports[1].place = SubReport::Place::Header;
  // rfind with position 0 can match only at the start, so this asserts that the sub-report comes
  // first on the page.
  EXPECT_EQ(LaidOutText(Expand(d, mestre)).rfind("=== página 1/1\nsubTitulo: Itens\n", 0), 0u);
  TableSource vazio({"DOC", "ITEM"});
  // The linked sub-report is already switched off, so with an empty source here no title may
  // appear anywhere.
  d.subreports[1].rows = &vazio;
  EXPECT_EQ(LaidOutText(Expand(d, mestre)).find("subTitulo"), std::string::npos);
}

// A sub-report longer than a page, asked to: its headings print again at the top of each page its
// rows run onto, its title once; what follows it does not get them.
TEST(DataReportTest, ALongSubReportRepeatsItsHeadingsOnEachPage) {
  TableSource mestre({"DOC"});
  mestre.Add({Value::Text("1")});
  TableSource itens({"ITEM"});
  // 60 rows of height 20 make 1200, enough to run onto a second page.
  for (int i = 0; i < 60; ++i) itens.Add({Value::Text("item " + std::to_string(i))});
  auto sub = std::make_shared<DataReport>();
  sub->frame.AddBand("subTitulo", BandKind::Title, 10).Label("t", 0, 0, 50, 10, "Itens");
  sub->frame.AddBand("subColunas", BandKind::ColumnHeader, 10).Label("c", 0, 0, 50, 10, "Descrição");
  sub->detail.name = "subDetalhe";
  sub->detail.height = 20;
  sub->detail.Label("i", 0, 0, 80, 20, "").field = "ITEM";
  sub->columnHeaderEveryPage = true;
  DataReport d;
  d.detail.name = "d";
  d.summary = Band{};
  d.summary->name = "resumo";
  d.summary->height = 10;
  d.subreports.push_back({sub, &itens, SubReport::Place::Summary, 0, "", "", true});
  // The definition is copied because the next line binds its detail to another field. Sharing the
  // pointer would change the long sub-report as well.
  d.subreports.push_back({std::make_shared<DataReport>(*sub), &mestre, SubReport::Place::Summary, 0, "", "", true});
  d.subreports[1].report->detail.elements[0].field = "DOC";
  const Report r = Expand(d, mestre);
  const std::string texto = LaidOutText(r);
  const auto paginas = Paginate(r);
  ASSERT_GE(paginas.size(), 2u) << texto;
  std::size_t colunas = 0, titulos = 0;
  for (std::size_t p = 0; p < paginas.size(); ++p) {
    bool comItens = false;
    const PlacedBand* primeiro = nullptr;
    for (const auto& b : paginas[p].bands) {
      // Titles are skipped, since the short sub-report may begin at the top of a page, where its
      // title rightly comes before its column headings.
      if (!primeiro && b.band->name != "subTitulo") primeiro = &b;
      comItens = comItens || b.band->name == "subDetalhe";
      colunas += b.band->name == "subColunas";
      titulos += b.band->name == "subTitulo";
    }
    // Page 1 starts with the main report's own bands, and a page without items needs no headings,
    // so both are left out of the check.
    if (p > 0 && comItens) {
      ASSERT_NE(primeiro, nullptr);
      EXPECT_EQ(primeiro->band->name, "subColunas") << "page " << p + 1 << "\n" << texto;
    }
  }
  // Once per page of the long one, once for the short one that follows; each title once.
  EXPECT_EQ(titulos, 2u) << texto;
  EXPECT_EQ(colunas, paginas.size() + 1) << texto;
}

}  // namespace
