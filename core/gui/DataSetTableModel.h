#pragma once
// The grid's model over a dataset: one row per visible record, one column per chosen field,
// captions from the display labels and values formatted as the fields ask. Cells are read from the
// dataset where its rows are kept, so a list of any length costs nothing to show but the cells on
// screen. The grid's selection
// and the dataset's cursor follow each other (LigaGrid).
//
// The dataset must outlive the model: keep the model in a std::unique_ptr member declared after
// the dataset, or call Desliga (DesligaEditores does it for a window) before the dataset goes.

#include <QAbstractTableModel>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/DataSet.h"

class QTableView;

namespace qv::core::gui {

// A value as a grid or read-only editor shows it: money with "R$", numbers by DisplayFormat,
// dates dd/mm/yyyy, flags as "Sim"/"Não", Null as nothing, and nothing for a record's key
// (qv::text::ChaveDeRede): a grid shows the code a key stands for through SetTextoDoCampo.
QString FormataValor(const qv::data::Field& campo, const qv::data::Variant& valor);

class DataSetTableModel : public QAbstractTableModel, private qv::data::DataSetObserver {
  Q_OBJECT

 public:
  explicit DataSetTableModel(qv::data::DataSet& ds, QObject* parent = nullptr);
  ~DataSetTableModel() override;

  qv::data::DataSet& DataSet() const { return *ds_; }
  // The columns by field name; empty means every visible field. Unknown names are skipped.
  void SetColunas(std::vector<std::string> campos);
  bool TemColunas() const { return !colunasPedidas_.empty(); }
  std::string CampoDaColuna(int coluna) const;
  int ColunaDoCampo(std::string_view campo) const;  // -1 when not shown
  // The stored value of a row (0-based) and field, whatever the cursor.
  qv::data::Variant Valor(int linha, std::string_view campo) const;
  void Recarrega();
  // Fields the user may type into; a typed value goes into that row's field and is posted (a text
  // that is no number leaves a numeric field as it was). None by default.
  void SetCamposEditaveis(std::vector<std::string> campos) { editaveis_ = std::move(campos); }
  // A field whose stored value is a key the user reads as another text (a register's key shown as its
  // code): the grid, its tool tip and a screen reader show what `texto` makes of the stored value.
  using TextoDoValor = std::function<QString(const qv::data::Variant&)>;
  void SetTextoDoCampo(std::string campo, TextoDoValor texto) { textos_.emplace_back(std::move(campo), std::move(texto)); }
  // Stops following the dataset and empties the grid; for a dataset about to go away.
  void Desliga();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& valor, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
  // The column the rows are sorted by (the dataset's first index key) and its direction; -1 when
  // that order is no column's (none, or a field the grid does not show).
  int ColunaOrdenada(Qt::SortOrder& ordem) const;

 signals:
  // The dataset's cursor moved to this row (0-based; -1 when the dataset is empty).
  void linhaAtualMudou(int linha);

 private:
  void DataSetChanged(qv::data::DataSet&) override;
  void RecordPosted(qv::data::DataSet&) override;
  void RecordChanged(qv::data::DataSet&, int campo) override;
  void Scrolled(qv::data::DataSet&) override;
  void MontaColunas();

  qv::data::DataSet* ds_;
  std::vector<std::string> editaveis_;
  std::vector<std::pair<std::string, TextoDoValor>> textos_;
  qv::data::DataSet vazio_;  // stands in after Desliga
  std::vector<std::string> colunasPedidas_;
  std::vector<int> colunas_;  // field index per column
  // The rows the view was last told of; the dataset may hold others until it says so.
  int linhas_ = 0;
};

// Binds the grid to the model: selecting a row moves the dataset's cursor, the cursor moving
// selects the row, whole rows are selected one at a time and a header click sorts.
void LigaGrid(QTableView* view, DataSetTableModel* model);

}  // namespace qv::core::gui
