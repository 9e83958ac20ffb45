#include "platform/ui/AccessibleNames.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace qv::ui {
namespace {

bool isInput(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w);
}

QString withoutShortcut(QString t) {
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return t.simplified();
}

// The caption as a user reads it: no shortcut marker, no markup, no closing colon.
QString caption(const QLabel* label) {
  QString t = label->text();
  if (Qt::mightBeRichText(t)) {
    QTextDocument d;
    d.setHtml(t);
    t = d.toPlainText();
  }
  t = withoutShortcut(t);
  while (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char('*'))) t = t.chopped(1).trimmed();
  return t;
}

const QLabel* labelOf(QLayoutItem* item) {
  if (!item || !item->widget()) return nullptr;
  auto* l = qobject_cast<const QLabel*>(item->widget());
  if (!l || l->buddy() || caption(l).isEmpty()) return nullptr;
  return l;
}

bool named(const QWidget* w) {
  if (!w->accessibleName().isEmpty()) return true;
  // A label made this input's buddy names it already.
  for (const QObject* o : w->parentWidget() ? w->parentWidget()->children() : QObjectList{})
    if (auto* l = qobject_cast<const QLabel*>(o); l && l->buddy() == w) return true;
  return false;
}

void name(QWidget* input, const QString& legenda) {
  if (!isInput(input) || named(input)) return;
  QString n = legenda;
  if (n.isEmpty())
    if (auto* e = qobject_cast<QLineEdit*>(input)) n = e->placeholderText().trimmed();
  if (!n.isEmpty()) input->setAccessibleName(n);
}

// A field that is a line of its own (an input with its button or a note beside it, laid out or in a
// widget of their own): its layout, or none for a plain input.
QLayout* lineOf(QLayoutItem* field) {
  if (!field) return nullptr;
  if (field->layout()) return field->layout();
  return field->widget() && !isInput(field->widget()) ? field->widget()->layout() : nullptr;
}

void nameLayout(QLayout* layout);

// The caption of such a line is its first input's, when the line starts with it (a panel that starts
// with captions of its own is named by those); the rest of the line is named by its own captions.
// A read-only input further on the line, with no caption of its own, shows what the first one's code
// stands for (the name a look-up found): it is that caption's description.
void nameLine(QLayout* line, const QString& legenda) {
  if (!legenda.isEmpty())
    for (int i = 0; i < line->count(); ++i)
      if (QWidget* w = line->itemAt(i)->widget()) {
        if (isInput(w)) name(w, legenda);
        break;
      }
  nameLayout(line);
  if (legenda.isEmpty()) return;
  for (int i = 1; i < line->count(); ++i)
    if (auto* e = qobject_cast<QLineEdit*>(line->itemAt(i)->widget()); e && e->isReadOnly() && !named(e))
      e->setAccessibleName(legenda + QStringLiteral(" (descrição)"));
}

void nameLine(QLayout* line, const QLabel* label) { nameLine(line, label ? caption(label) : QString()); }

// A check box on a line of its own above a line of inputs (a report's filter: "Filtrar Estado", the
// state's list under it) is that line's caption.
QString captionAbove(QLayoutItem* item) {
  if (const QLabel* l = labelOf(item)) return caption(l);
  if (auto* c = item && item->widget() ? qobject_cast<const QCheckBox*>(item->widget()) : nullptr)
    return withoutShortcut(c->text());
  return {};
}

void name(QWidget* input, const QLabel* label) { name(input, label ? caption(label) : QString()); }

void nameLayout(QLayout* layout) {
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    for (int i = 0; i < grid->count(); ++i) {
      int row = 0, col = 0, rs = 0, cs = 0;
      grid->getItemPosition(i, &row, &col, &rs, &cs);
      QLayoutItem* item = grid->itemAt(i);
      QLayout* line = lineOf(item);
      if (!line && (!item->widget() || !isInput(item->widget()))) continue;
      const QLabel* label = nullptr;
      int entrada = -1;  // the column of another input between, if any
      for (int c = col - 1; c >= 0 && !label; --c) {
        QLayoutItem* antes = grid->itemAtPosition(row, c);
        if (!antes) continue;
        label = labelOf(antes);
        if (!label) {
          entrada = c;  // another input between: that label is not this one's
          break;
        }
      }
      // The caption above, unless it is the caption of the input right of it in its own row (a row of
      // captions and inputs side by side, not a row of headers over the inputs' row).
      if (!label && row > 0 && !line) {
        const QLayoutItem* direita = grid->itemAtPosition(row - 1, col + 1);
        const bool deOutra = direita && (lineOf(const_cast<QLayoutItem*>(direita)) ||
                                         (direita->widget() && isInput(direita->widget())));
        if (!deOutra) label = labelOf(grid->itemAtPosition(row - 1, col));
      }
      // A read-only box right after an input with no caption of its own shows what that input's code stands
      // for (the name a look-up found), as on a line of its own.
      auto* descricao = qobject_cast<QLineEdit*>(item->widget());
      if (!label && !line && entrada >= 0 && descricao && descricao->isReadOnly() && !named(descricao)) {
        const QLabel* doCodigo = nullptr;
        for (int c = entrada - 1; c >= 0 && !doCodigo; --c)
          if (QLayoutItem* antes = grid->itemAtPosition(row, c)) {
            doCodigo = labelOf(antes);
            if (!doCodigo) break;
          }
        if (doCodigo) descricao->setAccessibleName(caption(doCodigo) + QStringLiteral(" (descrição)"));
        continue;
      }
      if (line)
        nameLine(line, label);
      else
        name(item->widget(), label);
    }
    return;
  }
  if (auto* form = qobject_cast<QFormLayout*>(layout)) {
    for (int r = 0; r < form->rowCount(); ++r) {
      QLayoutItem* field = form->itemAt(r, QFormLayout::FieldRole);
      // A row whose field is a line of its own (an input with its button or a note beside it, laid
      // out or in a widget of their own): the row's caption is the line's first input's.
      if (QLayout* linha = lineOf(field)) {
        QLayoutItem* rotulo = form->itemAt(r, QFormLayout::LabelRole);
        auto* l = rotulo ? qobject_cast<const QLabel*>(rotulo->widget()) : nullptr;
        // The form makes the line's widget the caption's buddy; that names no input.
        nameLine(linha, l && (!l->buddy() || l->buddy() == field->widget()) ? l : nullptr);
      } else if (field && field->widget()) { name(field->widget(), labelOf(form->itemAt(r, QFormLayout::LabelRole)));
      }
      if (QLayoutItem* span = form->itemAt(r, QFormLayout::SpanningRole); span && span->layout()) nameLayout(span->layout());
    }
    return;
  }
  const QLabel* anterior = nullptr;
  QString acima;
  const auto* caixa = qobject_cast<QBoxLayout*>(layout);
  const bool vertical = caixa && (caixa->direction() == QBoxLayout::TopToBottom ||
                                  caixa->direction() == QBoxLayout::BottomToTop);
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->layout()) {
      nameLine(item->layout(), vertical ? acima : QString());
      anterior = nullptr;
      acima.clear();
    } else if (item->widget()) {
      acima = captionAbove(item);
      if (isInput(item->widget())) name(item->widget(), anterior);
      anterior = labelOf(item);
    }
  }
}

class NameOnShow : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType()) nameInputs(static_cast<QWidget*>(o));
    return false;
  }
};

}  // namespace

void nameInputs(QWidget* container) {
  if (container && container->layout()) nameLayout(container->layout());
}

void nameInputsOnShow(QApplication& app) { app.installEventFilter(new NameOnShow(&app)); }

QString captionOf(const QWidget* w) {
  if (!w) return {};
  for (const QLabel* l : w->window()->findChildren<QLabel*>())
    if (l->buddy() == w && !caption(l).isEmpty()) return caption(l);
  return w->accessibleName().trimmed();
}

}  // namespace qv::ui
