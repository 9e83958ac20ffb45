// A window as the house writes it: new QDateEdit in a comment is no editor made.
#include "core/gui/EditorDataHora.h"

void Monta(QWidget* pai) {
  QDateEdit* vencimento = new qv::core::gui::DateEdit(pai);
  QTimeEdit* hora = pai->findChild<QTimeEdit*>();
  const QDateTimeEdit& quando = *pai->findChild<QDateTimeEdit*>();
  auto* p = qobject_cast<QDateEdit*>(pai);
  const char* texto = "new QDateEdit";
  /* QDateEdit comentado; */
}
