/*
 * Builds a cell editor that places a button beside a content widget. A click empties the cell's
 * line edits, closes the editor through the delegate and then runs the action from the event loop.
 */
#include "purchases/janelas/CelulaComBotao.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QToolButton>

#include "platform/ui/ErrorGuard.h"

namespace qv::compras {

QWidget* CelulaComBotao(QStyledItemDelegate* delegado, QWidget* pai, QWidget* conteudo, const char* nomeBotao,
                        const QString& texto, std::function<void()> acao) {
  auto* celula = new QWidget(pai);
  celula->setAutoFillBackground(true);
  auto* l = new QHBoxLayout(celula);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  conteudo->setParent(celula);
  auto* botao = new QToolButton(celula);
  botao->setObjectName(QString::fromLatin1(nomeBotao));
  botao->setText(texto);
  l->addWidget(conteudo, 1);
  l->addWidget(botao);
  // Content that takes no focus would leave the cell without a focus target, so the button stands
  // in.
  celula->setFocusProxy(conteudo->focusPolicy() == Qt::NoFocus ? static_cast<QWidget*>(botao) : conteudo);
  QObject::connect(botao, &QToolButton::clicked, celula, [delegado, celula, acao = std::move(acao)] {
    for (auto* e : celula->findChildren<QLineEdit*>()) e->clear();
    emit delegado->closeEditor(celula, QAbstractItemDelegate::NoHint);
    // Queued on the delegate's parent with its own copy of the action, so it does not depend on
    // the cell, which closing may destroy.
    QMetaObject::invokeMethod(
        delegado->parent(), [acao] { qv::ui::guarded([&] { acao(); }); }, Qt::QueuedConnection);
  });
  return celula;
}

}  // namespace qv::compras
