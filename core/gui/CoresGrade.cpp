/*
 * Asks the grid's rule for a text colour while Qt prepares each cell's style.
 */
#include "core/gui/CoresGrade.h"

#include "core/gui/DataSetTableModel.h"

namespace qv::core::gui {

void TCoresGrade::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const {
  QStyledItemDelegate::initStyleOption(opcao, indice);
  const auto* modelo = qobject_cast<const DataSetTableModel*>(indice.model());
  // Under a proxy model the cast gives null and the usual colours stay.
  if (!modelo || !regra_) return;
  const QColor cor = regra_(modelo->CampoDaColuna(indice.column()), *modelo, indice.row());
  if (cor.isValid()) opcao->palette.setColor(QPalette::Text, cor);
}

}  // namespace qv::core::gui
