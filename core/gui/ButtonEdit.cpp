#include "core/gui/ButtonEdit.h"

#include <QAction>
#include <QStyle>

namespace qv::core::gui {

TButtonEdit::TButtonEdit(QWidget* parent) : QLineEdit(parent) {
  botao_ = addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
  botao_->setObjectName(QStringLiteral("btnBusca"));
  botao_->setToolTip(QStringLiteral("Pesquisar"));
  connect(botao_, &QAction::triggered, this, &TButtonEdit::botaoClicado);
}

}  // namespace qv::core::gui
