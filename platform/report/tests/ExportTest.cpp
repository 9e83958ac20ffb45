/*
 * Checks the export formats (CSV, XLSX, plain text, RTF) and the paging and zoom of the viewer.
 * Agrupado supplies one grouped report whose values are awkward to export. CSV and XLSX are
 * written straight from the definition and its rows, while the text formats and the viewer take a
 * report already expanded into bands. Files go to a temporary folder and are read back, workbooks
 * being unpacked into a map from part name to content.
 */
#include "platform/report/Export.h"

#include "platform/report/ReportViewer.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/Zip.h"

#include <cstring>
#include <map>
#include <string>

namespace {

using namespace report;

// Returns the raw bytes, line ends included. A file that cannot be opened gives an empty string,
// so the failure shows in the caller's comparison.
std::string Ler(const QString& caminho) {
  QFile f(caminho);
  f.open(QIODevice::ReadOnly);
  return f.readAll().toStdString();
}

std::map<std::string, std::string> Zip(const std::string& z) { return qvtest::MembrosZip(z); }

// Three rows chosen for their trouble: a separator inside a name, a line break, quotation marks, a
// negative amount and a null OBS.
struct Agrupado {
  TableSource linhas{{"CLIENTE", "DOC", "EMISSAO", "VALOR", "OBS"}};
  DataReport def;
  Agrupado() {
    linhas.Add({Value::Text("Ana; Cia"), Value::Text("1"), Value::Date("2026-12-01"), Value::Number(1234.5),
                Value::Text("a\r\nb")});
    linhas.Add({Value::Text("Ana; Cia"), Value::Text("2"), Value::Date("2026-12-02"), Value::Number(-0.5),
                Value::Text("diz \"oi\"")});
    linhas.Add({Value::Text("Bruno"), Value::Text("3"), Value::Date("2026-12-03"), Value::Number(10), Value{}});
    Group g;
    g.field = "CLIENTE";
    // This fixed caption stands beside the bound field and becomes the heading of its column,
    // without the colon: "Cliente".
    g.header.Label("total", 0, 0, 50, 10, "Cliente:");
    g.header.Label("cliente", 50, 0, 50, 10, "").field = "CLIENTE";
    def.groups.push_back(g);
    // The headings over the detail's columns, as the printed report has them (none over OBS).
    Band& cabecalho = def.frame.AddBand("cabecalho", BandKind::ColumnHeader, 12);
    cabecalho.Label("tdoc", 0, 0, 28, 10, "Doc.");
    cabecalho.Label("temissao", 28, 0, 34, 10, "Emissão");
    // Headings do not share exact edges with the columns beneath: this one spans 62 to 88 over a
    // value at 60 to 90. Matching by equal x would miss it.
    cabecalho.Label("tvalor", 62, 0, 26, 10, "Valor", {}, Align::Right);
    def.detail.Label("doc", 0, 0, 30, 10, "").field = "DOC";
    def.detail.Label("emissao", 30, 0, 30, 10, "").field = "EMISSAO";
    Element& v = def.detail.Label("valor", 60, 0, 30, 10, "");
    v.field = "VALOR";
    v.format = "$#,0.00;-$#,0.00";
    def.detail.Label("obs", 90, 0, 30, 10, "").field = "OBS";
  }
};

// Each column headed as the printed report heads it (the field's name where nothing does).
TEST(ExportTest, CsvOfAGroupedReportStartsWithTheGroupAndQuotesItsValues) {
  Agrupado a;
  QTemporaryDir dir;
  const QString csv = dir.filePath("rel.csv");
  WriteCsv(a.def, a.linhas, csv.toStdString());
  // A semicolon follows the last value too, and records end in CRLF. Inside a value, CRLF becomes
  // a lone LF and quotation marks are doubled.
  EXPECT_EQ(Ler(csv),
            "\"Cliente\";\"Doc.\";\"Emissão\";\"Valor\";\"OBS\";\r\n"
            "\"Ana; Cia\";\"1\";\"01/12/2026\";\"R$ 1.234,50\";\"a\nb\";\r\n"
            "\"Ana; Cia\";\"2\";\"02/12/2026\";\"-R$ 0,50\";\"diz \"\"oi\"\"\";\r\n"
            "\"Bruno\";\"3\";\"03/12/2026\";\"R$ 10,00\";\"\";\r\n");
  // The folder "falta" does not exist, so the file cannot be created, and the writer must throw
  // instead of returning quietly.
  EXPECT_THROW(WriteCsv(a.def, a.linhas, dir.filePath("falta/rel.csv").toStdString()), std::runtime_error);
}

TEST(ExportTest, XlsxKeepsNumbersAndDatesTyped) {
  Agrupado a;
  QTemporaryDir dir;
  const QString xlsx = dir.filePath("rel.xlsx");
  WriteXlsx(a.def, a.linhas, xlsx.toStdString());
  const auto partes = Zip(Ler(xlsx));
  ASSERT_TRUE(partes.count("xl/worksheets/sheet1.xml"));
  const std::string folha = partes.at("xl/worksheets/sheet1.xml");
  const std::string textos = partes.at("xl/sharedStrings.xml");
  for (const char* t : {"Cliente", "Valor", "Ana; Cia", "Bruno", "diz \"oi\""})
    EXPECT_NE(textos.find(t), std::string::npos) << t;
  // Amounts as numbers, dates as serial days (2026-12-01 is 46357).
  EXPECT_NE(folha.find("<v>1234.5</v>"), std::string::npos);
  EXPECT_NE(folha.find("<v>-0.5</v>"), std::string::npos);
  EXPECT_NE(folha.find("<v>46357</v>"), std::string::npos);
  // The mask's "$" becomes a quoted "R$" literal in the cell format; its quotation marks appear as
  // &quot; because the format sits in an XML attribute.
  EXPECT_NE(partes.at("xl/styles.xml").find("&quot;R$&quot;#,0.00;-&quot;R$&quot;#,0.00"), std::string::npos);
  EXPECT_THROW(WriteXlsx(a.def, a.linhas, dir.filePath("falta/rel.xlsx").toStdString()), std::runtime_error);
}

// The package rules of Office Open XML (ECMA-376 Part 2): every part is well-formed XML with a
// content type of its own in [Content_Types].xml, and every relationship's target is a part of the
// package. A sheet's cells hold what SpreadsheetML says: a shared string's index (t="s") into
// sharedStrings.xml, whose count and uniqueCount are the cells and the distinct texts.
TEST(ExportTest, AWorkbookIsAWellFormedPackageEveryPartTypedAndReached) {
  Agrupado a;
  // Adds markup characters, a null date and a text with outer blanks. It becomes sheet row 5,
  // after the heading and three earlier rows.
  a.linhas.Add({Value::Text("Bruno"), Value::Text("<4 & 5>"), Value{}, Value::Number(2.25), Value::Text(" x ")});
  QTemporaryDir dir;
  const QString xlsx = dir.filePath("rel.xlsx");
  WriteXlsx(a.def, a.linhas, xlsx.toStdString());
  const auto partes = Zip(Ler(xlsx));
  ASSERT_TRUE(partes.count("[Content_Types].xml"));
  const std::string tipos = partes.at("[Content_Types].xml");
  for (const auto& [nome, conteudo] : partes) {
    QXmlStreamReader xml(QByteArray::fromStdString(conteudo));
    while (!xml.atEnd()) xml.readNext();
    EXPECT_FALSE(xml.hasError()) << nome << ": " << xml.errorString().toStdString();
    // The content types part does not declare itself, so it is checked for well-formed XML only.
    if (nome == "[Content_Types].xml") continue;
    const std::string ext = nome.substr(nome.rfind('.') + 1);
    // A part gets its type either from an entry with its own name or from a default for its
    // extension; one of them is enough.
    EXPECT_TRUE(tipos.find("PartName=\"/" + nome + "\"") != std::string::npos ||
                tipos.find("Extension=\"" + ext + "\"") != std::string::npos)
        << nome;
  }
  for (const char* rels : {"_rels/.rels", "xl/_rels/workbook.xml.rels"}) {
    ASSERT_TRUE(partes.count(rels)) << rels;
    // Targets are relative to the folder above _rels: the package root for the first file, xl/ for
    // the second.
    const std::string base = std::string(rels) == "_rels/.rels" ? "" : "xl/";
    const std::string r = partes.at(rels);
    std::size_t alvos = 0;
    for (std::size_t p = r.find("Target=\""); p != std::string::npos; p = r.find("Target=\"", p + 1), ++alvos) {
      // Skips the 8 characters of Target=" to reach the path itself.
      const std::size_t inicio = p + 8;
      const std::string alvo = base + r.substr(inicio, r.find('"', inicio) - inicio);
      EXPECT_TRUE(partes.count(alvo)) << rels << " -> " << alvo;
    }
    // Without this, a file with no relationships would pass, since the loop would have nothing to
    // check.
    EXPECT_GT(alvos, 0u) << rels;
  }
  // 5 field names, then the texts of CLIENTE, DOC and OBS in 4 rows (row 3 has no OBS): 16 cells,
  // 14 distinct texts.
  const std::string sst = partes.at("xl/sharedStrings.xml");
  EXPECT_NE(sst.find("count=\"16\""), std::string::npos) << sst;
  // The distinct texts are 5 headings, 2 clients, 4 documents and 3 notes. The repeated "Ana; Cia"
  // and "Bruno" account for the difference from 16.
  EXPECT_NE(sst.find("uniqueCount=\"14\""), std::string::npos) << sst;
  EXPECT_NE(sst.find("&lt;4 &amp; 5&gt;"), std::string::npos) << sst;
  // Without xml:space="preserve" a reader may drop the blanks around the x.
  EXPECT_NE(sst.find("<t xml:space=\"preserve\"> x </t>"), std::string::npos) << sst;
  const std::string folha = partes.at("xl/worksheets/sheet1.xml");
  EXPECT_NE(folha.find("<dimension ref=\"A1:E5\"/>"), std::string::npos) << folha;
  EXPECT_NE(folha.find("<c r=\"D5\""), std::string::npos);
  EXPECT_EQ(folha.find("<c r=\"C5\""), std::string::npos) << "an empty value is no cell";
}

TEST(ExportTest, TextExportsFollowThePages) {
  Agrupado a;
  const Report r = Expand(a.def, a.linhas);
  // Bands become lines with two spaces between texts, a line break inside a value turns into a
  // blank, and the page closes with a form feed. Bruno's missing note leaves no trailing gap.
  EXPECT_EQ(PlainText(r),
            "Doc.  Emissão  Valor\r\nCliente:  Ana; Cia\r\n1  01/12/2026  R$ 1.234,50  a b\r\n2  02/12/2026  -R$ 0,50  "
            "diz \"oi\"\r\n"
            "Cliente:  Bruno\r\n3  03/12/2026  R$ 10,00\r\n\f");
  QTemporaryDir dir;
  WriteRtf(r, dir.filePath("rel.doc").toStdString());
  const std::string rtf = Ler(dir.filePath("rel.doc"));
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(rtf.find("Cliente:  Bruno\\par"), std::string::npos);
}

TEST(ExportTest, ViewerZoomStaysInItsBoundsAndPagesMove) {
  TableSource t({"N"});
  // 200 rows of height 20 make 4000, enough for the page moves below.
  for (int i = 0; i < 200; ++i) t.Add({Value::Number(i)});
  DataReport d;
  d.detail.height = 20;
  d.detail.Label("n", 0, 0, 50, 12, "").field = "N";
  ReportViewer v;
  v.SetReport(std::make_shared<Report>(Expand(d, t)));
  ASSERT_GT(v.PageCount(), 3);
  // Zoom requests outside 10 to 300 are brought to the nearest bound, not ignored.
  v.SetZoom(5);
  EXPECT_EQ(v.Zoom(), 10);
  v.SetZoom(900);
  EXPECT_EQ(v.Zoom(), 300);
  v.LastPage();
  EXPECT_EQ(v.Page(), v.PageCount());
  // Moving past either end leaves the page where it is; pages count from 1.
  v.NextPage();
  EXPECT_EQ(v.Page(), v.PageCount());
  v.FirstPage();
  v.PriorPage();
  EXPECT_EQ(v.Page(), 1);
  v.NextPage();
  EXPECT_EQ(v.Page(), 2);
}

}  // namespace

TEST(ExportTest, AWorkbookOfSeveralSheetsKeepsTheirOrderNamesAndRows) {
  TableSource vazia({"CODIGO"});
  TableSource duas({"CODIGO", "VALOR"});
  duas.Add({Value::Number(7), Value::Number(10.5)});
  duas.Add({Value::Number(8), Value::Number(-2)});
  QTemporaryDir dir;
  const QString xlsx = dir.filePath("historico.xlsx");
  // Sheets refer to their rows by pointer, so the sources must live until the call returns. Two of
  // them share the same empty source.
  WriteXlsxSheets({{"Cartões não encontrados", {{"CODIGO", ""}}, &vazia},
                   {"Cartões não consolidados", {{"CODIGO", ""}, {"VALOR", ""}}, &duas},
                   {"Cartões consolidados", {{"CODIGO", ""}}, &vazia}},
                  xlsx.toStdString());
  const auto partes = Zip(Ler(xlsx));
  const std::string livro = partes.at("xl/workbook.xml");
  const auto a = livro.find("name=\"Cartões não encontrados\""), b = livro.find("name=\"Cartões não consolidados\""),
             c = livro.find("name=\"Cartões consolidados\"");
  ASSERT_NE(a, std::string::npos) << livro;
  // npos is the largest value, so a missing third name would still satisfy b < c; that is why c is
  // tested by itself.
  EXPECT_TRUE(a < b && b < c && c != std::string::npos) << livro;
  EXPECT_FALSE(partes.count("xl/worksheets/sheet4.xml"));
  const std::string segunda = partes.at("xl/worksheets/sheet2.xml");
  EXPECT_NE(segunda.find("<v>10.5</v>"), std::string::npos) << segunda;
  EXPECT_NE(segunda.find("<v>-2</v>"), std::string::npos) << segunda;
  // The third sheet has no rows, so a 7 here would mean that rows of the second had leaked into
  // it.
  EXPECT_EQ(partes.at("xl/worksheets/sheet3.xml").find("<v>7</v>"), std::string::npos);
}
