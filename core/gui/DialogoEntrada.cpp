#include "core/gui/DialogoEntrada.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qv::core::gui {

void TDialogoEntrada::keyPressEvent(QKeyEvent* e) {
  QWidget* foco = focusWidget();
  const bool memo = qobject_cast<QPlainTextEdit*>(foco) || qobject_cast<QTextEdit*>(foco);
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !memo) {
    focusNextChild();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    focusPreviousChild();
    return;
  }
  QDialog::keyPressEvent(e);
}

}  // namespace qv::core::gui
