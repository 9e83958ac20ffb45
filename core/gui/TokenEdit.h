#pragma once
// The token editor: several words picked from a known list, typed with completion and kept
// separated by "; ".

#include <QLineEdit>
#include <QStringList>

class QStringListModel;

namespace qv::core::gui {

// Completion of the token being typed in `editor` (after the last `separador`) from the words of
// `lista`; a pick replaces it and the tokens stay separated by `separador` and a blank. For editors
// that are bound to a field and so cannot be a TTokenEdit.
void CompletaTokens(QLineEdit* editor, QStringListModel* lista, QChar separador);

class TTokenEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TTokenEdit(QWidget* parent = nullptr);
  // The words the completion offers.
  void SetLista(const QStringList& lista);
  QStringList Lista() const;
  // The tokens typed, trimmed, without empty ones.
  QStringList Tokens() const;

 private:
  QStringListModel* lista_;
};

}  // namespace qv::core::gui
