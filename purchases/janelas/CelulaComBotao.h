#pragma once
// A grid cell's editor with a button on its right, as the ellipsis of a column: what the cell
// shows or takes, and the button. A click drops what was typed, closes the editor through its
// delegate and runs the action once the view is done with the editor, inside the error guard.

#include <functional>

class QString;
class QStyledItemDelegate;
class QWidget;

namespace qv::compras {

QWidget* CelulaComBotao(QStyledItemDelegate* delegado, QWidget* pai, QWidget* conteudo, const char* nomeBotao,
                        const QString& texto, std::function<void()> acao);

}  // namespace qv::compras
