#pragma once
// A grid's cells shown through a function of the model and the cell (codes named, numbers taken
// out of keys), the stored values left as they are.

#include <QStyledItemDelegate>

#include <functional>

#include "core/gui/DataSetTableModel.h"

namespace qv::nfe {

class TTextoGrade : public QStyledItemDelegate {
 public:
  using Texto = std::function<QString(const qv::core::gui::DataSetTableModel&, const QModelIndex&)>;
  TTextoGrade(Texto texto, QObject* pai) : QStyledItemDelegate(pai), texto_(std::move(texto)) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    if (const auto* m = qobject_cast<const qv::core::gui::DataSetTableModel*>(indice.model()))
      opcao->text = texto_(*m, indice);
  }

 private:
  Texto texto_;
};

}  // namespace qv::nfe
