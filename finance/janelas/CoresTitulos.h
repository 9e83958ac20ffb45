#pragma once
// The text colours of a titles list: each window gives its rule, which reads the cell's field and
// its row's values.

#include <functional>
#include <string>

#include <QColor>
#include <QStyledItemDelegate>

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::finance {

class TCoresTitulos : public QStyledItemDelegate {
 public:
  // The colour of field `campo` in row `linha`; an invalid colour keeps the grid's.
  using Regra = std::function<QColor(const std::string& campo, const qv::core::gui::DataSetTableModel& modelo,
                                     int linha)>;
  TCoresTitulos(QObject* pai, Regra regra) : QStyledItemDelegate(pai), regra_(std::move(regra)) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

 private:
  Regra regra_;
};

}  // namespace qv::finance
