#pragma once
// The text colours of a grid over a dataset: each window gives its rule, which reads the cell's
// field and its row's values.

#include <functional>
#include <string>

#include <QColor>
#include <QStyledItemDelegate>

namespace qv::core::gui {

class DataSetTableModel;

class TCoresGrade : public QStyledItemDelegate {
 public:
  // The colour of field `campo` in row `linha`; an invalid colour keeps the grid's.
  using Regra = std::function<QColor(const std::string& campo, const DataSetTableModel& modelo, int linha)>;
  TCoresGrade(QObject* pai, Regra regra) : QStyledItemDelegate(pai), regra_(std::move(regra)) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

 private:
  Regra regra_;
};

}  // namespace qv::core::gui
