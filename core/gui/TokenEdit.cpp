#include "core/gui/TokenEdit.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QStringListModel>

namespace qv::core::gui {

TTokenEdit::TTokenEdit(QWidget* parent) : QLineEdit(parent) {
  lista_ = new QStringListModel(this);
  auto* completar = new QCompleter(lista_, this);
  completar->setCaseSensitivity(Qt::CaseInsensitive);
  completar->setFilterMode(Qt::MatchContains);
  completar->setWidget(this);
  // Completion works on the token being typed, after the last separator.
  connect(this, &QLineEdit::textEdited, this, [this, completar](const QString& t) {
    const QString atual = t.section(u';', -1).trimmed();
    if (atual.isEmpty()) {
      completar->popup()->hide();
      return;
    }
    completar->setCompletionPrefix(atual);
    completar->complete();
  });
  connect(completar, qOverload<const QString&>(&QCompleter::activated), this, [this](const QString& escolhido) {
    QStringList partes = text().split(u';');
    partes.removeLast();
    for (QString& p : partes) p = p.trimmed();
    partes.append(escolhido);
    setText(partes.join(QStringLiteral("; ")) + QStringLiteral("; "));
  });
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
