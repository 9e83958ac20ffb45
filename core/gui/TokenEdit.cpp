/*
 * Adds word completion to a line edit that holds several tokens. Typing passes the last token to a
 * popup completer, and a pick rewrites the whole text with that token replaced and a separator
 * ready for the next.
 */
#include "core/gui/TokenEdit.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QStringListModel>

namespace qv::core::gui {

void CompletaTokens(QLineEdit* editor, QStringListModel* lista, QChar separador) {
  auto* completar = new QCompleter(lista, editor);
  completar->setCaseSensitivity(Qt::CaseInsensitive);
  completar->setFilterMode(Qt::MatchContains);
  // Attached with setWidget because QLineEdit::setCompleter would match and replace the whole text
  // instead of one token.
  completar->setWidget(editor);
  // Completion works on the token being typed, after the last separator.
  QObject::connect(editor, &QLineEdit::textEdited, editor, [completar, separador](const QString& t) {
    const QString atual = t.section(separador, -1).trimmed();
    if (atual.isEmpty()) {
      completar->popup()->hide();
      return;
    }
    completar->setCompletionPrefix(atual);
    completar->complete();
  });
  QObject::connect(completar, qOverload<const QString&>(&QCompleter::activated), editor,
                   [editor, separador](const QString& escolhido) {
                     QStringList partes = editor->text().split(separador);
                     // split gives at least one part even for an empty text, so there is one to
                     // remove. Picking "verde" in "azul; ver" gives "azul; verde; ".
                     partes.removeLast();
                     for (QString& p : partes) p = p.trimmed();
                     partes.append(escolhido);
                     const QString juncao = QString(separador) + QLatin1Char(' ');
                     // setText does not emit textEdited, hence the emit below. It also runs the
                     // handler above, which finds an empty last token and hides the popup.
                     editor->setText(partes.join(juncao) + juncao);
                     // A bound editor writes what the user picked as it writes what he typed.
                     emit editor->textEdited(editor->text());
                   });
}

TTokenEdit::TTokenEdit(QWidget* parent) : QLineEdit(parent) {
  lista_ = new QStringListModel(this);
  CompletaTokens(this, lista_, u';');
}

void TTokenEdit::SetLista(const QStringList& lista) { lista_->setStringList(lista); }
QStringList TTokenEdit::Lista() const { return lista_->stringList(); }

QStringList TTokenEdit::Tokens() const {
  QStringList r;
  for (const QString& p : text().split(u';')) {
    if (!p.trimmed().isEmpty()) r.append(p.trimmed());
  }
  return r;
}

}  // namespace qv::core::gui
