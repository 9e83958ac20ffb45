#include "core/gui/DataSetTableModel.h"

#include "core/gui/APIJanelas.h"

#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

namespace qv::core::gui {
namespace {

using qv::data::DataSet;

void MontaPessoas(DataSet& ds) {
  ds.AddFieldDef("CODIGO", ftInteger);
  ds.AddFieldDef("NOME", ftString, 40);
  ds.AddFieldDef("VALOR", ftFloat);
  ds.AddFieldDef("PERC", ftFloat);
  ds.AddFieldDef("NASCIMENTO", ftDate);
  ds.AddFieldDef("CODEMPRESA", ftInteger);
  ds.CreateDataSet();
  ds.FieldByName("NOME").DisplayLabel = "Nome";
  ds.FieldByName("VALOR").Currency = true;
  ds.FieldByName("VALOR").DisplayLabel = "Valor";
  ds.FieldByName("PERC").DisplayFormat = "#0'%'";
  struct Linha {
    int codigo;
    const char* nome;
    double valor;
    double perc;
    Date nascimento;
  } linhas[] = {{1, "Ana", 1234.5, 12.4, Date(1990, 5, 3)}, {2, "Bruno", 10, 0, Date()}, {3, "Carla", 0.5, 99.6, Date(2001, 12, 31)}};
  for (const Linha& l : linhas) {
    ds.Append();
    ds.FieldByName("CODIGO").SetValue(l.codigo);
    ds.FieldByName("NOME").SetValue(l.nome);
    ds.FieldByName("VALOR").SetValue(l.valor);
    ds.FieldByName("PERC").SetValue(l.perc);
    if (!l.nascimento.IsZero()) ds.FieldByName("NASCIMENTO").SetValue(l.nascimento);
    ds.FieldByName("CODEMPRESA").SetValue(7);
    ds.Post();
  }
  ds.First();
}

QString TextoCelula(const QAbstractItemModel& m, int linha, int coluna) { return m.index(linha, coluna).data().toString(); }

// A server's answer names its fields in lower case: the cells a window makes editable are found by name, case
// aside, as their texts are; the others stay read-only.
TEST(DataSetTableModel, EditableCellsAreNamedCaseAside) {
  DataSet ds;
  ds.AddFieldDef("codplanoconta", ftInteger);
  ds.AddFieldDef("valor", ftFloat);
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName("codplanoconta").SetValue(0);
  ds.FieldByName("valor").SetValue(5.0);
  ds.Post();
  DataSetTableModel m(ds);
  m.SetCamposEditaveis({"CODPLANOCONTA"});
  EXPECT_TRUE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(m.setData(m.index(0, 0), QStringLiteral("42")));
  EXPECT_EQ(ds.FieldByName("codplanoconta").AsInteger(), 42);
  EXPECT_FALSE(m.setData(m.index(0, 1), QStringLiteral("9")));
}

TEST(DataSetTableModel, ShowsFieldsWithCaptionsAndFormats) {
  DataSet ds;
  MontaPessoas(ds);
  DataSetTableModel m(ds);
  ASSERT_EQ(m.rowCount(), 3);
  ASSERT_EQ(m.columnCount(), 6);
  EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("CODIGO"));
  EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
  EXPECT_EQ(TextoCelula(m, 0, 1), QStringLiteral("Ana"));
  EXPECT_EQ(TextoCelula(m, 0, 2), QStringLiteral("R$ 1.234,50"));
  EXPECT_EQ(TextoCelula(m, 2, 3), QStringLiteral("100%"));
  EXPECT_EQ(TextoCelula(m, 0, 4), QStringLiteral("03/05/1990"));
  EXPECT_EQ(TextoCelula(m, 1, 4), QString()) << "Null shows nothing";
  EXPECT_EQ(m.index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
  EXPECT_EQ(m.Valor(2, "nome").AsString(), "Carla");
  EXPECT_EQ(ds.RecNo(), 1) << "reading the rows leaves the cursor where it was";
}

// A key column reads as the text it stands for, in the grid and for a screen reader alike; the other
// columns keep their formats.
TEST(DataSetTableModel, AKeyFieldShowsTheTextItStandsFor) {
  DataSet ds;
  MontaPessoas(ds);
  DataSetTableModel m(ds);
  m.SetTextoDoCampo("CODIGO", [](const qv::data::Variant& v) {
    return v.AsString() == "2" ? QStringLiteral("1.102") : QStringLiteral("?");
  });
  EXPECT_EQ(TextoCelula(m, 1, 0), QStringLiteral("1.102"));
  EXPECT_EQ(m.index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("1.102"));
  EXPECT_EQ(TextoCelula(m, 0, 0), QStringLiteral("?"));
  EXPECT_EQ(TextoCelula(m, 0, 2), QStringLiteral("R$ 1.234,50"));
  EXPECT_EQ(m.Valor(1, "CODIGO").AsString(), "2") << "the stored key is unchanged";
}

// A record's key (a number of a network's key space, 2^33 and up) is shown by no grid nor read-only
// box, whatever the column's type, while the codes and numbers beside it show as they are; a key column
// given the text it stands for shows that text.
TEST(DataSetTableModel, ARecordsKeyIsNeverShown) {
  DataSet ds;
  ds.AddFieldDef("CODIGO", ftLargeint);
  ds.AddFieldDef("CODIGOEXTERNO", ftInteger);
  ds.AddFieldDef("CODCLIENTE", ftLargeint);
  ds.AddFieldDef("VALOR", ftCurrency);
  ds.CreateDataSet();
  const std::int64_t chave = (std::int64_t{2} << 32) + 1, ultimaDoDono = (std::int64_t{1} << 33) - 1;
  for (const auto& [k, c] : {std::pair{chave, std::int64_t{17}}, std::pair{ultimaDoDono, std::int64_t{18}}}) {
    ds.Append();
    ds.FieldByName("CODIGO").SetValue(qv::data::Variant(k));
    ds.FieldByName("CODIGOEXTERNO").SetValue(qv::data::Variant(c));
    ds.FieldByName("CODCLIENTE").SetValue(qv::data::Variant(k + 5));
    ds.FieldByName("VALOR").SetValue(qv::data::Variant(qv::data::Currency::FromInt(9000000000)));
    ds.Post();
  }
  DataSetTableModel m(ds);
  EXPECT_EQ(TextoCelula(m, 0, 0), QString()) << "8589934593 is network 2's first key";
  EXPECT_EQ(TextoCelula(m, 0, 2), QString());
  EXPECT_EQ(TextoCelula(m, 0, 1), QStringLiteral("17"));
  EXPECT_EQ(TextoCelula(m, 1, 0), QStringLiteral("8589934591")) << "below 2^33: the owner's own numbering";
  EXPECT_EQ(TextoCelula(m, 0, 3), QStringLiteral("R$ 9.000.000.000,00")) << "money is no key";
  EXPECT_EQ(m.Valor(0, "CODIGO").AsInt64(), chave) << "the stored key is unchanged";
  m.SetTextoDoCampo("CODCLIENTE", [](const qv::data::Variant&) { return QStringLiteral("1.102"); });
  EXPECT_EQ(TextoCelula(m, 0, 2), QStringLiteral("1.102"));
}

// A flag column says what it means; a flag field holding another code, or a plain one-letter
// field, shows what is stored.
TEST(DataSetTableModel, FlagsReadSimOrNao) {
  DataSet ds;
  ds.AddFieldDef("ATIVO", ftString, 1);
  ds.AddFieldDef("TIPO", ftString, 1);
  ds.AddFieldDef("CONFERIDO", ftBoolean);
  ds.CreateDataSet();
  ds.FieldByName("ATIVO").SimNao = true;
  const char* linhas[][2] = {{"S", "S"}, {"N", "N"}, {"X", "A"}};
  for (auto [ativo, tipo] : linhas) {
    ds.Append();
    ds.FieldByName("ATIVO").SetValue(ativo);
    ds.FieldByName("TIPO").SetValue(tipo);
    ds.FieldByName("CONFERIDO").SetValue(std::string(ativo) == "S");
    ds.Post();
  }
  DataSetTableModel m(ds);
  const char* esperado[][3] = {{"Sim", "S", "Sim"}, {"Não", "N", "Não"}, {"X", "A", "Não"}};
  for (int l = 0; l < 3; ++l)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(TextoCelula(m, l, c), QString::fromUtf8(esperado[l][c])) << l << "," << c;
}

TEST(DataSetTableModel, FollowsPostsDeletesAndEditsButNotPendingInserts) {
  DataSet ds;
  MontaPessoas(ds);
  DataSetTableModel m(ds);
  ds.SetRecNo(2);
  ds.Edit();
  ds.FieldByName("NOME").SetValue("Bruna");
  EXPECT_EQ(TextoCelula(m, 1, 1), QStringLiteral("Bruna"));
  ds.Post();
  ds.Append();
  ds.FieldByName("CODIGO").SetValue(4);
  EXPECT_EQ(m.rowCount(), 3);
  ds.Post();
  EXPECT_EQ(m.rowCount(), 4);
  ds.First();
  ds.Delete();
  EXPECT_EQ(m.rowCount(), 3);
  EXPECT_EQ(TextoCelula(m, 0, 1), QStringLiteral("Bruna"));
  ds.EmptyDataSet();
  EXPECT_EQ(m.rowCount(), 0);
}

// The cells are read where the dataset keeps its rows: a page appended, a filter or rows taken
// away while the grid is not yet told show as the dataset holds them, never a stale copy, and a
// row the grid still counts but the dataset no longer has reads as nothing.
TEST(DataSetTableModel, ReadsTheCellsWhereTheDatasetKeepsThem) {
  DataSet ds;
  MontaPessoas(ds);
  DataSetTableModel m(ds);
  ds.AppendRecords({{4, "Duda"}, {5, "Edu"}});
  ASSERT_EQ(m.rowCount(), 5);
  EXPECT_EQ(TextoCelula(m, 4, 1), QStringLiteral("Edu"));
  ds.SetFilter([](const qv::data::Registro& r) { return r["NOME"].AsString().size() == 3; });
  ds.SetFiltered(true);
  ASSERT_EQ(m.rowCount(), 2);
  EXPECT_EQ(TextoCelula(m, 0, 1), QStringLiteral("Ana"));
  EXPECT_EQ(TextoCelula(m, 1, 1), QStringLiteral("Edu"));
  EXPECT_EQ(m.Valor(1, "CODIGO").AsInteger(), 5);
  ds.SetFiltered(false);
  ds.DisableControls();
  ds.EmptyDataSet();
  EXPECT_EQ(m.rowCount(), 5);
  EXPECT_EQ(TextoCelula(m, 4, 1), QString());
  ds.EnableControls();
  EXPECT_EQ(m.rowCount(), 0);
}

// A row edited in place refreshes that row alone (a list of hundreds re-read at every mark was
// slow); in a sorted view the post can move the row, so the list is read again.
TEST(DataSetTableModel, AnEditedRowRefreshesAloneUnlessTheViewIsSorted) {
  DataSet ds;
  MontaPessoas(ds);
  DataSetTableModel m(ds);
  int resets = 0, linhasMudadas = 0;
  QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++resets; });
  QObject::connect(&m, &QAbstractItemModel::dataChanged, [&](const QModelIndex& a, const QModelIndex& b) {
    if (a.row() == 2 && b.row() == 2 && a.column() == 0 && b.column() == m.columnCount() - 1) ++linhasMudadas;
  });
  ds.SetRecNo(3);
  ds.Edit();
  ds.FieldByName("VALOR").SetValue(7.25);
  ds.Post();
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(linhasMudadas, 1);
  EXPECT_EQ(TextoCelula(m, 2, 2), QStringLiteral("R$ 7,25"));

  ds.SetIndexFieldNames("NOME");
  resets = 0;
  ds.First();
  ds.Edit();
  ds.FieldByName("NOME").SetValue("Zeca");
  ds.Post();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(TextoCelula(m, 2, 1), QStringLiteral("Zeca")) << "the sorted view moved the row to the end";
}

TEST(DataSetTableModel, GridSelectionAndCursorFollowEachOtherAndHeaderSorts) {
  DataSet ds;
  MontaPessoas(ds);
  QTableView view;
  DataSetTableModel m(ds);
  LigaGrid(&view, &m);
  EXPECT_EQ(view.currentIndex().row(), 0);
  ds.Last();
  EXPECT_EQ(view.currentIndex().row(), 2);
  view.setCurrentIndex(m.index(1, 1));
  EXPECT_EQ(ds.RecNo(), 2);
  EXPECT_EQ(ds.FieldByName("NOME").AsString(), "Bruno");

  view.horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);  // as a header click does
  EXPECT_EQ(TextoCelula(m, 0, 1), QStringLiteral("Carla"));
  EXPECT_EQ(TextoCelula(m, 2, 1), QStringLiteral("Ana"));
}

// The arrow tells the rows' real order, whoever sorted them, and only a click sorts.
TEST(DataSetTableModel, TheSortArrowStandsWhereTheRowsOrderIs) {
  DataSet ds;
  MontaPessoas(ds);
  QTableView view;
  DataSetTableModel m(ds);
  m.SetColunas({"NOME", "VALOR"});
  LigaGrid(&view, &m);
  auto* cabecalho = view.horizontalHeader();
  const struct {
    const char* indice;
    int coluna;
    Qt::SortOrder ordem;
  } casos[] = {{"", -1, Qt::AscendingOrder},           {"VALOR", 1, Qt::AscendingOrder},
               {"nome desc;VALOR", 0, Qt::DescendingOrder}, {"CODIGO", -1, Qt::AscendingOrder},
               {"NOME", 0, Qt::AscendingOrder}};
  for (const auto& c : casos) {
    ds.SetIndexFieldNames(c.indice);
    EXPECT_EQ(cabecalho->sortIndicatorSection(), c.coluna) << c.indice;
    if (c.coluna >= 0) {
      EXPECT_EQ(cabecalho->sortIndicatorOrder(), c.ordem) << c.indice;
    }
    EXPECT_EQ(ds.IndexFieldNames(), c.indice) << "showing the arrow sorts nothing";
  }
}

TEST(DataSetTableModel, CriaColumnsGridHidesInternalFieldsOnlyOnce) {
  DataSet ds;
  MontaPessoas(ds);
  QTableView view;
  API::CriaColumnsGrid(&view, ds);
  auto* m = qobject_cast<DataSetTableModel*>(view.model());
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->columnCount(), 4);
  EXPECT_EQ(m->CampoDaColuna(0), "NOME");
  EXPECT_EQ(m->ColunaDoCampo("CODIGO"), -1);
  EXPECT_EQ(m->ColunaDoCampo("CODEMPRESA"), -1);
  EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Valor"));
  EXPECT_EQ(TextoCelula(*m, 0, 1), QStringLiteral("R$ 1.234,50"));

  m->SetColunas({"NOME"});
  API::CriaColumnsGrid(&view, ds);
  EXPECT_EQ(m->columnCount(), 1) << "a grid with columns keeps them";
  EXPECT_TRUE(API::FieldExist(ds, "codempresa"));
  EXPECT_FALSE(API::FieldExist(ds, "NADA"));
}

}  // namespace
}  // namespace qv::core::gui
