/*
 * Puts a search action inside a line edit; TButtonEdit passes its trigger on as botaoClicado.
 */
#include "core/gui/ButtonEdit.h"

#include <QAction>
#include <QStyle>

namespace qv::core::gui {

QAction* BotaoDeBusca(QLineEdit* editor) {
  // The editor owns the action, so callers must not delete it.
  auto* botao =
      editor->addAction(editor->style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
  botao->setObjectName(QStringLiteral("btnBusca"));
  botao->setToolTip(QStringLiteral("Pesquisar"));
  return botao;
}

TButtonEdit::TButtonEdit(QWidget* parent) : QLineEdit(parent) {
  botao_ = BotaoDeBusca(this);
  connect(botao_, &QAction::triggered, this, &TButtonEdit::botaoClicado);
}

}  // namespace qv::core::gui
