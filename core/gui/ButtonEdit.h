#pragma once
// A text editor with a button at its end (the old button edit) and a numeric tag that look-up
// helpers use to keep the internal key of what the text shows.

#include <QLineEdit>

class QAction;

namespace qv::core::gui {

// The search button at the end of `editor` (named "btnBusca", hint "Pesquisar"), for a code editor
// that is not a TButtonEdit (one bound to a dataset field).
QAction* BotaoDeBusca(QLineEdit* editor);

class TButtonEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TButtonEdit(QWidget* parent = nullptr);
  QAction* Botao() const { return botao_; }
  qint64 Tag = 0;

 signals:
  void botaoClicado();

 private:
  QAction* botao_;
};

}  // namespace qv::core::gui
