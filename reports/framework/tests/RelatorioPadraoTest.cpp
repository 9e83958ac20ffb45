// The house frame over a synthetic three-page report: two group levels, a kept-together inner
// group, a running page summary, a summary sub-report and a sub-report linked under each store's
// footer; checked as laid-out text against a golden file and through pdftotext.
#include "reports/framework/RelatorioPadrao.h"

#include "platform/data/DataSet.h"
#include "platform/report/ReportRenderer.h"
#include "reports/framework/Relatorio.h"

#include "reports/framework/tests/ApoioTeste.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace qv::reports;
using report::Value;
using teste::Ler;
using teste::PdfTexto;

// Compared with the file under tests/data; QV_UPDATE_GOLDEN=1 rewrites it.
void Golden(const std::string& texto, const char* arquivo) {
  const QString caminho = QStringLiteral(QV_FRAMEWORK_DATA "/") + arquivo;
  // In rewrite mode the comparison below still runs, against the bytes just written. The file is
  // opened without text mode, so line ends reach the disk exactly as the string holds them.
  if (std::getenv("QV_UPDATE_GOLDEN")) {
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(texto.data(), static_cast<qint64>(texto.size()));
  }
  EXPECT_EQ(texto, Ler(caminho)) << arquivo;
}

// Builds the rows, the side tables and the finished definition in one constructor. The definition
// holds the addresses of the metas and resumo members for its sub-reports, so the object has to
// stay in place and alive while reports are expanded from it; a copy's definition would still
// point at the first object's tables.
struct Vendas {
  report::TableSource linhas{{"REGIAO", "LOJA", "DOCUMENTO", "EMISSAO", "VALOR"}};
  report::TableSource metas{{"LOJA", "MES", "META"}};
  report::TableSource resumo{{"REGIAO", "TOTAL"}};
  report::TableSource empresa{{"RAZAO", "CNPJ"}};
  report::DataReport def;

  explicit Vendas(const std::string& logo) {
    // n numbers the rows across all shops while i restarts in each one. Two regions of three shops
    // with 21 rows give 126 rows, documents 1000 to 1125. As 21 is a multiple of 7, the -12.5
    // returns fall at i = 0, 7 and 14 in every shop, so each shop sums to 100.25 * (231 - 24) -
    // 37.5 = 20714.25. Days run from 10 to 29, and i = 20 is day 10 again.
    int n = 0;
    for (const char* regiao : {"Nordeste", "Sudeste"})
      for (const char* loja : {"Centro", "Praia", "Shopping"})
        for (int i = 0; i < 21; ++i, ++n)
          linhas.Add({Value::Text(regiao), Value::Text(std::string(regiao) + " " + loja),
                      Value::Text(std::to_string(1000 + n)), Value::Date("2026-11-" + std::to_string(10 + i % 20)),
                      Value::Number(n % 7 == 0 ? -12.5 : 100.25 * (i + 1))});
    // The goals are uneven on purpose of the link: one row for Nordeste Praia, two for Sudeste
    // Centro and none for the other four shops, so the linked sub-report meets one match, several
    // and no match. The shop names carry their region, which keeps the two "Centro" shops apart.
    metas.Add({Value::Text("Nordeste Praia"), Value::Text("11/2026"), Value::Number(5000)});
    metas.Add({Value::Text("Sudeste Centro"), Value::Text("11/2026"), Value::Number(7000)});
    metas.Add({Value::Text("Sudeste Centro"), Value::Text("12/2026"), Value::Number(7500)});
    resumo.Add({Value::Text("Nordeste"), Value::Number(1)});
    resumo.Add({Value::Text("Sudeste"), Value::Number(2)});
    empresa.Add({Value::Text("Comercial Exemplo Ltda"), Value::Text("12.345.678/0001-95")});

    def = ppRelatorio("Vendas por Loja", {false, "18/12/2026 10:30:00", logo});
    Colunas(def, {{"Documento", "DOCUMENTO", 1},
                  {"Emissão", "EMISSAO", 1},
                  {"Valor", "VALOR", 1, "$#,0.00;-$#,0.00", report::Align::Right}});
    // The order of these two calls sets the nesting: REGIAO becomes group 0 and LOJA group 1, and
    // the goals sub-report below names its group by that index.
    AdicionaGrupo(def, "REGIAO", "Região:");
    AdicionaGrupo(def, "LOJA", "Loja:").keepTogether = true;
    // The loop takes each group by reference because the label has to land in the definition's own
    // footer, not in a copy. The scope is left at its default here, unlike the page summary's
    // elements, which name theirs.
    for (auto& g : def.groups) {
      report::Element& soma = g.footer.Label("ppDBCalcSoma" + g.field, 300, 2, 120, 14, "");
      soma.field = "VALOR";
      soma.aggregate = report::Element::Aggregate::Sum;
      soma.format = "$#,0.00;-$#,0.00";
    }
    // ppRelatorio has already made the page summary band, so it is used without being created,
    // while the summary band further down has to be assigned first. This element names no field,
    // as it counts rows and restarts with each page.
    report::Element& pagina = def.pageSummary->Label("ppDBCalcPagina", 0, 0, 200, 12, "");
    pagina.aggregate = report::Element::Aggregate::Count;
    pagina.scope = report::Element::Scope::Page;
    report::Element& acumulado = def.pageSummary->Label("ppDBCalcAcumulado", 300, 0, 200, 12, "");
    acumulado.field = "VALOR";
    acumulado.aggregate = report::Element::Aggregate::Sum;
    // The running scope carries the sum on from page to page; the count beside it covers its own
    // page alone.
    acumulado.scope = report::Element::Scope::Running;
    acumulado.format = "$#,0.00;-$#,0.00";
    def.pageSummary->height = 16;
    // The band must exist before the arrow accesses that follow. Its height of 20 leaves room for
    // the label, which starts at 2 and is 14 high, so it ends at 16.
    def.summary = report::Band{};
    def.summary->name = "ppSummaryBand";
    def.summary->height = 20;
    report::Element& total = def.summary->Label("ppDBCalcTotalGeral", 300, 2, 200, 14, "");
    total.field = "VALOR";
    total.aggregate = report::Element::Aggregate::Sum;
    total.scope = report::Element::Scope::Report;
    total.format = "$#,0.00;-$#,0.00";

    // The sub-report is a complete definition of its own, with a title band and a detail band but
    // none of the house frame. Shared ownership lets the parent definition keep it after this
    // constructor ends.
    auto subMetas = std::make_shared<report::DataReport>();
    subMetas->frame.AddBand("ppSubMetasTitulo", report::BandKind::Title, 16)
        .Label("t", 20, 0, 200, 14, "Metas da loja");
    subMetas->detail.name = "ppSubMetasDetalhe";
    subMetas->detail.height = 16;
    subMetas->detail.Label("mes", 20, 0, 100, 14, "").field = "MES";
    report::Element& meta = subMetas->detail.Label("meta", 120, 0, 100, 14, "");
    meta.field = "META";
    meta.format = "$#,0.00;-$#,0.00";
    // Index 1 places it under the LOJA footer, and the two LOJA names pair the parent's field with
    // the field in metas. At the end of "Sudeste Centro" it therefore prints the 7000 and 7500
    // rows and no others.
    def.subreports.push_back({subMetas, &metas, report::SubReport::Place::GroupFooter, 1, "LOJA", "LOJA", true});

    auto subResumo = std::make_shared<report::DataReport>();
    subResumo->frame.AddBand("ppSubResumoTitulo", report::BandKind::Title, 16)
        .Label("t", 0, 0, 200, 14, "Resumo por região");
    subResumo->detail.name = "ppSubResumoDetalhe";
    subResumo->detail.height = 16;
    subResumo->detail.Label("r", 0, 0, 100, 14, "").field = "REGIAO";
    subResumo->detail.Label("n", 120, 0, 100, 14, "").field = "TOTAL";
    // This one is placed in the summary and names no link fields, so both resumo rows print
    // together, once, at the end of the report.
    def.subreports.push_back({subResumo, &resumo, report::SubReport::Place::Summary, 0, "", "", true});
    def.labels["ppLabelFiltrosRelatorio"] = "Período: 01/11/2026 até 30/11/2026";
    // The style pass comes last because it colours what is already in the definition. A group
    // added later needs another pass, as the colour test below does.
    AlteraCorShape(def);
  }
};

// Checks the same layout twice, first as text against the golden file and then as a PDF read back
// through pdftotext, so a fault in drawing shows apart from a fault in layout.
TEST(RelatorioPadraoTest, ThreePagesAsGoldenTextAndThroughPdf) {
  QTemporaryDir dir;
  // The path lies in a fresh temporary directory where no such file exists, so this covers a logo
  // that is configured but absent: the report still lays out, without an image.
  Vendas semLogo(dir.filePath("nao-existe.png").toStdString());
  const report::Report r = report::Expand(semLogo.def, semLogo.linhas, &semLogo.empresa);
  // The page count is asserted first, since the page captions looked for below ("Página 3 de 3")
  // depend on it.
  ASSERT_EQ(report::Paginate(r).size(), 3u);
  Golden(report::LaidOutText(r), "vendas_por_loja.txt");

  const QString pdf = dir.filePath("vendas.pdf");
  report::RenderPdf({&r}, pdf.toStdString());
  const std::string texto = PdfTexto(pdf);
  // The strings are picked to touch each part: frame captions, company data, the last shop, a
  // linked goal, the summary sub-report and the negative half of the number format, which turns
  // -12.5 into "-R$ 12,50".
  for (const char* t : {"Vendas por Loja", "Período: 01/11/2026 até 30/11/2026", "Página 1 de 3", "Página 3 de 3",
                        "Comercial Exemplo Ltda", "12.345.678/0001-95", "Região:", "Sudeste Shopping",
                        "Total Registros:", "Metas da loja", "R$ 7.500,00", "Resumo por região", "-R$ 12,50"})
    EXPECT_NE(texto.find(t), std::string::npos) << t;

  // With the logo file the title shows it; the rest is laid out alike.
  QImage img(40, 30, QImage::Format_RGB32);
  // A new QImage has uninitialised pixels, so it is filled before it is saved.
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(dir.filePath("Logo.png")));
  // The logo path goes in when the frame is built, so the whole definition is built again with the
  // existing file instead of being changed afterwards.
  Vendas comLogo(dir.filePath("Logo.png").toStdString());
  const std::string com = report::LaidOutText(report::Expand(comLogo.def, comLogo.linhas, &comLogo.empresa));
  EXPECT_NE(com.find("ppTitleBand: [imagem] | Vendas por Loja"), std::string::npos);
  EXPECT_EQ(report::LaidOutText(r).find("[imagem]"), std::string::npos);
}

// Adds a third level to the two-level report and styles it again. Level 0 gets a filled shape with
// white text, level 1 teal text with no fill, and level 2 a label in its own colour with a black
// field.
TEST(RelatorioPadraoTest, HouseStyleColoursGroupHeadersByLevel) {
  Vendas v("");
  AdicionaGrupo(v.def, "DOCUMENTO", "Documento:");
  AlteraCorShape(v.def);
  // The references are taken after the last group is added, so no later insertion can move what
  // they refer to. The shapes are numbered from 1 and the groups from 0, so groups[0] holds
  // ppShapeGrupo1.
  const report::Group& g0 = v.def.groups[0];
  const report::Group& g1 = v.def.groups[1];
  const report::Group& g2 = v.def.groups[2];
  EXPECT_EQ(g0.header.Find("ppShapeGrupo1")->fill, kGrupoNivel0);
  EXPECT_EQ(g0.header.Find("ppLabelGrupoREGIAO")->color, 0xFFFFFFu);
  EXPECT_EQ(g1.header.Find("ppShapeGrupo2")->fill, report::kNoColor);
  EXPECT_EQ(g1.header.Find("ppLabelGrupoLOJA")->color, kTeal);
  EXPECT_EQ(g1.header.Find("ppDBTextGrupoLOJA")->color, kTeal);
  EXPECT_EQ(g2.header.Find("ppLabelGrupoDOCUMENTO")->color, kGrupoNivel2);
  EXPECT_EQ(g2.header.Find("ppDBTextGrupoDOCUMENTO")->color, 0x000000u) << "fields above level 1 print black";
  EXPECT_TRUE(g2.header.Find("ppLabelGrupoDOCUMENTO")->font.bold);
  const report::Element* coluna = v.def.frame.FindBand("ppHeaderBand")->Find("ppLabelVALOR");
  EXPECT_EQ(coluna->color, 0xFFFFFFu);
  EXPECT_EQ(coluna->font.family, "Segoe UI Semibold");
  EXPECT_EQ(v.def.frame.FindBand("ppHeaderBand")->Find("ppShapeCabecalho")->fill, kTeal);
  EXPECT_EQ(v.def.zebra, "ppShapeDetalhe");

  // A filter caption too long for one line wraps, and the title band grows with it.
  v.def.labels["ppLabelFiltrosRelatorio"] = std::string(40, 'X') + " " + std::string(200, 'Y');
  // Labels are read when the report is expanded, so the new caption needs no further style pass.
  // Its 241 characters offer a single space to break at, after the 40 X.
  const report::Report r = report::Expand(v.def, v.linhas, &v.empresa);
  const auto paginas = report::Paginate(r);
  EXPECT_EQ(paginas[0].bands[0].band->name, "ppTitleBand");
  // The laid-out height is compared, not the band's declared one: growth belongs to the page and
  // leaves the definition as it was.
  EXPECT_GT(paginas[0].bands[0].height, report::MmToPx(23));
  EXPECT_EQ(v.def.detail.Find("ppShapeDetalhe")->fill, kZebra);
}

// A caption wider than its column (the stock list's "Total (Qtde x Valor)" beside "Custo Total" on a
// landscape page) prints in smaller type within its column, styled or not, so it never runs over the
// caption before it; a caption that fits keeps the house size.
TEST(RelatorioPadraoTest, AColumnCaptionWiderThanItsColumnShrinksToFit) {
  for (const bool estilo : {true, false}) {
    SCOPED_TRACE(estilo);
    TOpcoesQuadro o;
    o.paisagem = true;
    report::DataReport def = ppRelatorio("Relação de Estoque", o);
    // Set before the style pass, which reads it. Both settings have to fit the caption, so the
    // shrinking cannot rest on the house style being applied.
    def.styled = estilo;
    Colunas(def, {{"Código", "CODPRODUTO", 0.8}, {"Produto", "NOMEPRODUTO", 3.5}, {"Cód Barras", "CODIGOBARRAS", 1.4},
                  {"Estoque Min.", "QUANTESTOQUEMINIMO", 1}, {"Valor", "VALORPRODUTO", 1}, {"Custo", "CUSTOPRODUTO", 1},
                  {"Quantidade", "QUANTIDADE", 1}, {"Custo Total", "CUSTOTOTAL", 1.1},
                  {"Total (Qtde x Valor)", "VALORTOTAL", 1.3, {}, report::Align::Right}});
    AlteraCorShape(def);
    const report::Band& h = *def.frame.FindBand("ppHeaderBand");
    const report::Element& custo = *h.Find("ppLabelCUSTOTOTAL");
    const report::Element& total = *h.Find("ppLabelVALORTOTAL");
    // Right-aligned: the text starts where it ends less its own width.
    EXPECT_LE(report::TextWidth(total.text, total.font), total.w);
    // With x = 600, w = 80 and a text 70 wide, the caption starts at 610, and the caption on its
    // left must end at or before that point.
    EXPECT_GE(total.x + total.w - report::TextWidth(total.text, total.font),
              custo.x + report::TextWidth(custo.text, custo.font));
    // Shrinking has a floor: a caption that fitted only because its type fell below 6 points would
    // fail here.
    EXPECT_GE(total.font.pt, 6);
    EXPECT_EQ(h.Find("ppLabelCODPRODUTO")->font.pt, estilo ? 9 : 8);
  }
}

// A report laid out in its own look: the style pass leaves its bands alone, with no zebra.
TEST(RelatorioPadraoTest, AnUnstyledReportKeepsItsOwnLook) {
  report::DataReport def = ppRelatorio("Sem Estilo");
  def.styled = false;
  AlteraCorShape(def);
  EXPECT_EQ(def.zebra, "");
  // The shapes are still in the bands, so Find returns them; they just keep no fill, where the
  // styled report has kZebra and kTeal.
  EXPECT_EQ(def.detail.Find("ppShapeDetalhe")->fill, report::kNoColor);
  EXPECT_EQ(def.frame.FindBand("ppHeaderBand")->Find("ppShapeCabecalho")->fill, report::kNoColor);
}

// A report of many rows reads each row in the dataset's order, with its own values.
TEST(RelatorioPadraoTest, AReportOfManyRowsHoldsEachRowInItsOrder) {
  qv::data::DataSet dados;
  dados.AddFieldDef("CODIGO", qv::data::ftInteger);
  dados.AddFieldDef("NOME", qv::data::ftString, 40);
  dados.AddFieldDef("DATA", qv::data::ftDate);
  dados.CreateDataSet();
  constexpr int kLinhas = 100003;
  for (int i = 0; i < kLinhas; ++i) {
    dados.Append();
    dados.FieldByName("CODIGO").SetValue(qv::data::Variant(static_cast<std::int64_t>(i)));
    dados.FieldByName("NOME").SetAsString("CLIENTE NUMERO " + std::to_string(i));
    // 2024 is a leap year, so the remainders 0 to 365 cover 1 January to 31 December, and row 366
    // starts again at 1 January.
    dados.FieldByName("DATA").SetValue(qv::data::Variant(qv::data::Date(2024, 1, 1).AddDias(i % 366)));
    dados.Post();
  }
  const auto linhas = LinhasDe(dados);
  ASSERT_EQ(linhas->Count(), kLinhas);
  // Mismatches are counted and checked once, so a shift by one row gives a single failure instead
  // of a message for each of 100,003 rows.
  int erradas = 0;
  for (int i = 0; i < kLinhas; ++i)
    if (linhas->At(i, "CODIGO").number != i || linhas->At(i, "NOME").text != "CLIENTE NUMERO " + std::to_string(i) ||
        linhas->At(i, "DATA").text != qv::data::Date(2024, 1, 1).AddDias(i % 366).ToIso())
      ++erradas;
  EXPECT_EQ(erradas, 0);
}

// A report's rows are a picture of its dataset: typed by their fields (a number, a date, a date and
// time to the second, a text, a null; a field it does not have reads null), in the view's order, and
// a report laid out after the dataset was emptied, refilled and edited prints the rows it was given.
// In capitals, the names bind the printouts' fields.
TEST(RelatorioPadraoTest, AReportPrintsTheRowsItWasGivenWhateverTheDatasetDoesNext) {
  qv::data::DataSet dados;
  dados.AddFieldDef("codigo", qv::data::ftInteger);
  dados.AddFieldDef("nome", qv::data::ftString, 20);
  dados.AddFieldDef("valor", qv::data::ftFloat);
  dados.AddFieldDef("dia", qv::data::ftDate);
  dados.AddFieldDef("hora", qv::data::ftDateTime);
  dados.CreateDataSet();
  using qv::data::Variant;
  // The rows go in as 2, then 1, so the index set next has to reverse them. The value arrives as
  // the text "10.5" and the time with milliseconds, which the typed checks below expect as the
  // number 10.5 and as 13:45:10.
  dados.AppendRecords({{2, "BRUNO", Variant("10.5"), qv::data::Date(2024, 5, 31), Variant("2024-05-31T13:45:10.250")},
                       {1, Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null()}});
  dados.SetIndexFieldNames("codigo");
  // Both pictures are taken after the index is set, to have its order, and before the dataset is
  // emptied, to have its rows.
  const auto linhas = LinhasDe(dados);
  const auto maiusculas = LinhasEmMaiusculas(dados);
  dados.EmptyDataSet();
  dados.AppendRecords({{9, "OUTRO"}});
  // Editing the refilled row replaces "OUTRO" by "EDITADO", so the dataset goes through two later
  // states, and the printed text is searched for each of them.
  dados.First();
  dados.Edit();
  dados.FieldByName("nome").SetValue("EDITADO");
  dados.Post();

  ASSERT_EQ(linhas->Count(), 2);
  EXPECT_EQ(linhas->At(0, "codigo").kind, Value::Kind::Number);
  EXPECT_EQ(linhas->At(0, "codigo").number, 1);
  for (const char* campo : {"nome", "valor", "dia", "hora", "NOME", "semcampo"})
    EXPECT_EQ(linhas->At(0, campo).kind, Value::Kind::Null) << campo;
  const Value nome = linhas->At(1, "nome"), valor = linhas->At(1, "valor"), dia = linhas->At(1, "dia"),
              hora = linhas->At(1, "hora");
  EXPECT_EQ(nome.kind, Value::Kind::Text);
  EXPECT_EQ(nome.text, "BRUNO");
  EXPECT_EQ(valor.kind, Value::Kind::Number);
  EXPECT_EQ(valor.number, 10.5);
  EXPECT_EQ(dia.kind, Value::Kind::Date);
  EXPECT_EQ(dia.text, "2024-05-31");
  EXPECT_EQ(hora.kind, Value::Kind::DateTime);
  EXPECT_EQ(hora.text, "2024-05-31T13:45:10");
  EXPECT_EQ(maiusculas->At(1, "NOME").text, "BRUNO");
  // Row 1 does have a name, so a null here comes from the spelling alone: field names are matched
  // with their case.
  EXPECT_EQ(maiusculas->At(1, "nome").kind, Value::Kind::Null);

  report::DataReport def = ppRelatorio("Retrato");
  Colunas(def, {{"Código", "CODIGO", 1}, {"Nome", "NOME", 3}, {"Dia", "DIA", 1.5}});
  // Null stands for a report with no company row. The date is held as 2024-05-31 and printed as
  // 31/05/2024.
  const std::string texto = report::LaidOutText(report::Expand(def, *maiusculas, nullptr));
  EXPECT_NE(texto.find("BRUNO"), std::string::npos) << texto;
  EXPECT_NE(texto.find("31/05/2024"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("OUTRO"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("EDITADO"), std::string::npos) << texto;
}

}  // namespace
