#include "core/gui/DialogoEntrada.h"

#include "core/gui/EnterComoTab.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qv::core::gui {

TDialogoEntrada::TDialogoEntrada(QWidget* parent, Qt::WindowFlags f) : QDialog(parent, f) { AcompanhaTeclas(); }

void TDialogoEntrada::keyPressEvent(QKeyEvent* e) {
  QWidget* foco = focusWidget();
  const bool memo = qobject_cast<QPlainTextEdit*>(foco) || qobject_cast<QTextEdit*>(foco);
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !memo) {
    if (!TeclaMoveuOFoco(e)) focusNextChild();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    // Escape walks the fields back; from the first field, or from a button, it closes the dialog as
    // Escape does everywhere else, instead of going round the fields forever.
    if (foco && !qobject_cast<QAbstractButton*>(foco)) {
      focusPreviousChild();
      QWidget* antes = focusWidget();
      if (antes && antes != foco && !qobject_cast<QAbstractButton*>(antes) && !VemDepoisNaOrdem(foco, antes, this)) return;
      if (antes != foco) foco->setFocus(Qt::OtherFocusReason);
    }
    QDialog::keyPressEvent(e);
    return;
  }
  QDialog::keyPressEvent(e);
}

}  // namespace qv::core::gui
