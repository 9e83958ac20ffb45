// Workbooks written by the exports and read back through the reader, whose .xls side is FreeXL (a
// reader we did not write): sheets by name and in order, typed numbers and dates, texts in any
// script, codes kept as text, and workbooks large enough to need the container's longer tables.
#include "platform/report/Export.h"
#include "platform/report/Planilha.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/report/tests/LivroMinimo.h"
#include "platform/text/Arquivo.h"
#include "tests/support/Zip.h"

namespace {

using namespace report;
using Tipo = CelulaPlanilha::Tipo;

struct Livro {
  QTemporaryDir dir;
  std::string Caminho(const char* nome) const { return dir.filePath(QString::fromLatin1(nome)).toStdString(); }
};

TEST(PlanilhaTest, AnExcel97WorkbookReadsBackWithItsSheetsHeadersAndTypedCells) {
  Livro l;
  TableSource titulos({"NUMERO", "VALOR", "VENCIMENTO", "OBS"});
  titulos.Add({Value::Text("123/1"), Value::Number(1234.5), Value::Date("2024-03-05"), Value::Text("Ação \"já\"")});
  titulos.Add({Value::Text("123/2"), Value::Number(-0.25), Value::Date("1900-03-01"), Value{}});
  TableSource vazia({"A", "B"});
  const std::string arquivo = l.Caminho("livro.xls");
  WriteXlsSheets({{"Titulos", {{"NUMERO", ""}, {"VALOR", "##,###,#0.00"}, {"VENCIMENTO", ""}, {"OBS", ""}}, &titulos},
                  {"Vazia", {{"A", ""}, {"B", ""}}, &vazia}},
                 arquivo);

  EXPECT_EQ(FolhasPlanilha(arquivo), (std::vector<std::string>{"Titulos", "Vazia"}));
  const auto t = LePlanilha(arquivo, "titulos");  // sheet names compare without regard to case
  ASSERT_EQ(t.size(), 3u);
  ASSERT_EQ(t[0].size(), 4u);
  EXPECT_EQ(t[0][0].texto, "NUMERO");
  EXPECT_EQ(t[0][3].texto, "OBS");
  EXPECT_EQ(t[1][0].tipo, Tipo::Texto);
  EXPECT_EQ(t[1][0].texto, "123/1");
  EXPECT_EQ(t[1][1].tipo, Tipo::Numero);
  EXPECT_DOUBLE_EQ(t[1][1].numero, 1234.5);
  EXPECT_EQ(t[1][2].tipo, Tipo::Data);
  EXPECT_EQ(t[1][2].texto, "2024-03-05");
  EXPECT_EQ(t[1][3].texto, "Ação \"já\"");
  EXPECT_DOUBLE_EQ(t[2][1].numero, -0.25);
  EXPECT_EQ(t[2][2].texto, "1900-03-01");  // serial 61, past the 1900 leap-year quirk
  EXPECT_EQ(t[2][3].tipo, Tipo::Vazia);

  const auto v = LePlanilha(arquivo, "Vazia");
  ASSERT_EQ(v.size(), 1u);  // the header row even without rows
  EXPECT_EQ(v[0][1].texto, "B");
  EXPECT_THROW(LePlanilha(arquivo, "Outra"), std::runtime_error);
}

// Many distinct texts overflow one string-table record; 60000 rows of numbers make a stream of
// over 7 MB, whose allocation table no longer fits the container's header.
TEST(PlanilhaTest, AnExcel97WorkbookBeyondOneRecordOfTextsAndTheHeadersTableStillReads) {
  Livro l;
  TableSource textos({"T"});
  for (int i = 0; i < 3000; ++i) textos.Add({Value::Text("Descrição número " + std::to_string(i))});
  std::vector<std::string> campos;
  std::vector<ExportColumn> colunas;
  for (int c = 0; c < 8; ++c) {
    campos.push_back("N" + std::to_string(c));
    colunas.push_back({campos.back(), ""});
  }
  TableSource numeros(campos);
  for (int r = 0; r < 60000; ++r) {
    std::vector<Value> linha;
    for (int c = 0; c < 8; ++c) linha.push_back(Value::Number(r * 10 + c));
    numeros.Add(std::move(linha));
  }
  const std::string arquivo = l.Caminho("grande.xls");
  WriteXlsSheets({{"Textos", {{"T", ""}}, &textos}, {"Numeros", colunas, &numeros}}, arquivo);

  const auto t = LePlanilha(arquivo, "Textos");
  ASSERT_EQ(t.size(), 3001u);
  EXPECT_EQ(t[1][0].texto, "Descrição número 0");
  EXPECT_EQ(t[3000][0].texto, "Descrição número 2999");
  const auto n = LePlanilha(arquivo, "Numeros");
  ASSERT_EQ(n.size(), 60001u);
  EXPECT_DOUBLE_EQ(n[60000][7].numero, 599997);
  EXPECT_DOUBLE_EQ(n[30000][3].numero, 299993);
}

TEST(PlanilhaTest, AnXlsxTextColumnKeepsItsDigitsAndTheChosenSheetOpensFirst) {
  Livro l;
  TableSource codigos({"CFOP", "CST", "QTD"});
  codigos.Add({Value::Text("5102"), Value::Text("00"), Value::Number(3)});
  TableSource outra({"X"});
  const std::string arquivo = l.Caminho("codigos.xlsx");
  WriteXlsxSheets({{"Codigos", {{"CFOP", "@"}, {"CST", "@"}, {"QTD", ""}}, &codigos},
                   {"Ultima", {{"X", ""}}, &outra, true}},
                  arquivo);
  EXPECT_EQ(FolhasPlanilha(arquivo), (std::vector<std::string>{"Codigos", "Ultima"}));
  EXPECT_EQ(FolhaAtivaPlanilha(arquivo), 1);
  const auto c = LePlanilha(arquivo, "Codigos");
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[1][0].tipo, Tipo::Texto);
  EXPECT_EQ(c[1][0].texto, "5102");
  EXPECT_EQ(c[1][1].tipo, Tipo::Texto);
  EXPECT_EQ(c[1][1].texto, "00");
  EXPECT_EQ(c[1][2].tipo, Tipo::Numero);
}

// A sheet that fits its columns: each as wide as its longest text, the header included.
TEST(PlanilhaTest, AFittedXlsxSheetWidensTheColumnOfTheLongestText) {
  Livro l;
  TableSource linhas({"A", "BB"});
  linhas.Add({Value::Text("Nome bem mais comprido"), Value::Text("x")});
  const std::string arquivo = l.Caminho("larguras.xlsx");
  WriteXlsxSheets({{"Folha", {{"A", ""}, {"BB", ""}}, &linhas, false, true}}, arquivo);
  QFile f(QString::fromStdString(arquivo));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const auto membros = qvtest::MembrosZip(f.readAll().toStdString());
  const auto it = membros.find("xl/worksheets/sheet1.xml");
  ASSERT_NE(it, membros.end());
  static const std::regex coluna(R"rx(<col min="(\d+)" max="\d+" width="([0-9.]+)")rx");
  std::map<int, double> larguras;
  for (std::sregex_iterator m(it->second.begin(), it->second.end(), coluna), fim; m != fim; ++m)
    larguras[std::stoi((*m)[1].str())] = std::stod((*m)[2].str());
  ASSERT_EQ(larguras.size(), 2u) << it->second;
  EXPECT_GT(larguras[1], 22);
  EXPECT_LT(larguras[2], larguras[1]);
}

// Hand-made sheets past what a file Excel writes holds, and at its edges: a reference or row number that no
// type holds, a date serial past Excel's calendar, the last cell Excel allows. Each is read within the
// import's bounds or refused in Portuguese before the memory is taken; the fuzz target's corpus holds the
// same sheets.
TEST(PlanilhaTest, SheetsPastTheImportsBoundsAreRefusedAndOddNumbersStayInRange) {
  Livro l;
  struct {
    const char* nome;
    std::string linhas;
    const char* recusa;  // a piece of the refusal; nullptr: read, A1 holding `a1` of kind `tipo`
    const char* a1;
    Tipo tipo;
    std::size_t altura, largura;
  } casos[] = {
      {"coluna16letras", R"(<row r="1"><c r="AAAAAAAAAAAAAAAA1"><v>1</v></c></row>)", "além da coluna 16384"},
      {"linhaNegativa", R"(<row r="-2147483648"><c><v>5</v></c></row>)", nullptr, "5", Tipo::Numero, 1, 1},
      {"data1e300", R"(<row r="1"><c r="A1" s="1"><v>1e300</v></c><c r="B1" s="1"><v>45000</v></c></row>)", nullptr,
       "1e+300", Tipo::Numero, 1, 2},
      {"linhaMaxima", R"(<row r="2147483647"><c><v>1</v></c></row>)", "além da linha 1048576"},
      {"ultimaCelula", R"(<row r="1048576"><c r="XFD1048576"><v>1</v></c></row>)",
       "ocupa 1048576 linhas de 16384 colunas"},
      {"linhaLonga", "<row r=\"" + std::string(400, '9') + "\"><c><v>1</v></c></row>", "além da linha"},
      {"indicesLongos",
       R"(<row><c s="99999999999999999999"><v>2</v></c><c t="s"><v>99999999999999999999</v></c></row>)", nullptr, "2",
       Tipo::Numero, 1, 1},  // no such style: a number; no such shared text: an empty cell
  };
  for (const auto& c : casos) {
    const std::string arquivo = l.Caminho((std::string(c.nome) + ".xlsx").c_str());
    qv::text::GravaArquivo(arquivo, qvtest::LivroXlsx(qvtest::FolhaXlsx(c.linhas)));
    if (c.recusa) {
      try {
        LePlanilha(arquivo);
        ADD_FAILURE() << c.nome << ": read";
      } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(c.recusa), std::string::npos) << c.nome << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find(arquivo), std::string::npos) << c.nome << ": " << e.what();
      }
      continue;
    }
    const auto f = LePlanilha(arquivo);
    ASSERT_EQ(f.size(), c.altura) << c.nome;
    ASSERT_EQ(f[0].size(), c.largura) << c.nome;
    EXPECT_EQ(f[0][0].tipo, c.tipo) << c.nome;
    EXPECT_EQ(f[0][0].texto, c.a1) << c.nome;
  }
  // Serial 45000 is 15/03/2023 in Excel's 1900 system (44927 is 01/01/2023).
  const auto datas = LePlanilha(l.Caminho("data1e300.xlsx"));
  EXPECT_EQ(datas[0][1].tipo, Tipo::Data);
  EXPECT_EQ(datas[0][1].texto, "2023-03-15");

  // An import's own bounds: the rows, the columns and the block of cells, each refused one past it.
  const std::string pequena = l.Caminho("pequena.xlsx");
  qv::text::GravaArquivo(pequena, qvtest::LivroXlsx(qvtest::FolhaXlsx(R"(<row r="3"><c r="C3"><v>1</v></c></row>)")));
  EXPECT_EQ(LePlanilha(pequena, LimitesPlanilha{3, 3, 9}).size(), 3u);
  EXPECT_THROW(LePlanilha(pequena, LimitesPlanilha{2, 3, 9}), std::runtime_error);
  EXPECT_THROW(LePlanilha(pequena, LimitesPlanilha{3, 2, 9}), std::runtime_error);
  EXPECT_THROW(LePlanilha(pequena, LimitesPlanilha{3, 3, 8}), std::runtime_error);
}

// A workbook is read as a stream, each part through the house's reader of outside XML, never as a tree: a
// part that declares a document type (an entity of 100 MB from a 1,462-byte file, its parser allowed huge
// texts) is refused naming the part; an element of thousands of attributes too; a shared text shown by many
// cells counts once for each (one of 1 MiB shown by 2,000,000 cells would be 2 TB), and the texts held are
// bounded. Each refusal names the file.
TEST(PlanilhaTest, WorkbookBombsAreRefusedNamingThePartOrTheBound) {
  Livro l;
  std::string entidade = "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY a \"" + std::string(1000, 'x') +
                         "\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                         "<row r=\"1\"><c t=\"inlineStr\"><is><t>&b;&b;&b;</t></is></c></row></sheetData></worksheet>";
  std::string atributos;
  for (int i = 0; i < 20000; ++i) atributos += " a" + std::to_string(i) + "=\"1\"";
  std::string compartilhada = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>" +
                              std::string(64 << 10, 'y') + "</t></si></sst>";
  std::string celulas;
  for (int i = 1; i <= 20; ++i) celulas += "<row r=\"" + std::to_string(i) + "\"><c t=\"s\"><v>0</v></c></row>";
  const struct {
    const char* nome;
    std::string livro;
    LimitesPlanilha limites;
    std::string recusa;
  } casos[] = {
      {"entidade", qvtest::LivroXlsx(entidade), {},
       "A parte xl/worksheets/sheet1.xml da planilha {} traz uma declaração de tipo de documento (DOCTYPE)"},
      {"atributos", qvtest::LivroXlsx(qvtest::FolhaXlsx("<row r=\"1\"><c" + atributos + "><v>1</v></c></row>")), {},
       "A parte xl/worksheets/sheet1.xml da planilha {} tem um elemento com mais de 256 atributos."},
      {"compartilhada", qvtest::LivroXlsx(qvtest::FolhaXlsx(celulas), compartilhada),
       {.bytes = std::size_t{1} << 20}, "A planilha {} tem mais de 1 MiB de textos, o máximo que esta importação lê."},
  };
  for (const auto& c : casos) {
    const std::string arquivo = l.Caminho((std::string(c.nome) + ".xlsx").c_str());
    qv::text::GravaArquivo(arquivo, c.livro);
    std::string esperado = c.recusa;
    if (const auto p = esperado.find("{}"); p != std::string::npos) esperado.replace(p, 2, arquivo);
    try {
      LePlanilha(arquivo, c.limites);
      ADD_FAILURE() << c.nome << ": read";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(esperado, 0), 0u) << c.nome << ": " << e.what();
    }
  }
  // The same shared text shown by fewer cells, within the bound, reads in every one.
  const std::string cabe = l.Caminho("cabe.xlsx");
  qv::text::GravaArquivo(cabe, qvtest::LivroXlsx(qvtest::FolhaXlsx(celulas), compartilhada));
  const auto f = LePlanilha(cabe, LimitesPlanilha{.bytes = std::size_t{2} << 20});
  ASSERT_EQ(f.size(), 20u);
  EXPECT_EQ(f[19][0].texto.size(), std::size_t{64} << 10);
}

}  // namespace
