#pragma once
// TDialogoEntrada: the modal input dialogs' keyboard. Enter moves the focus to the next control (a
// memo keeps its Enter, a field whose Enter put the focus somewhere of its own keeps it there) and Escape to the previous one; the dialog closes only by its buttons.

#include <QDialog>

namespace qv::core::gui {

class TDialogoEntrada : public QDialog {
  Q_OBJECT
 public:
  explicit TDialogoEntrada(QWidget* parent = nullptr, Qt::WindowFlags f = {});

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace qv::core::gui
