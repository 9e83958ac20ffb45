#include "core/gui/EnterComoTab.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

namespace qv::core::gui {

bool VemDepoisNaOrdem(QWidget* de, QWidget* depois, QWidget* janela) {
  for (QWidget* x = de->nextInFocusChain(); x && x != de; x = x->nextInFocusChain()) {
    if (x == depois) return true;
    if (x == janela) return false;
  }
  return false;
}

namespace {

bool EditorDeCelula(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<QAbstractItemView*>(p)) return true;
  return false;
}

class FiltroEnter : public QObject {
 public:
  explicit FiltroEnter(QWidget* janela) : QObject(janela), janela_(janela) { qApp->installEventFilter(this); }

  bool eventFilter(QObject* alvo, QEvent* evento) override {
    if (evento->type() != QEvent::KeyPress || !janela_) return false;
    // Only the field typed into: a key it leaves unused travels on to its parents.
    auto* w = qobject_cast<QWidget*>(alvo);
    if (!w || w != QApplication::focusWidget() || !janela_->isAncestorOf(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
        qobject_cast<QAbstractItemView*>(w))
      return false;
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      QMetaObject::invokeMethod(janela_, [j = janela_] { Anda(j, Qt::Key_Tab, Qt::NoModifier); }, Qt::QueuedConnection);
      return false;
    }
    if (tecla == Qt::Key_Escape) {
      // A grid cell's editor: Escape gives up what was typed in the cell, as the grid does.
      if (EditorDeCelula(w)) return false;
      Anda(janela_, Qt::Key_Backtab, Qt::ShiftModifier);
      QWidget* antes = QApplication::focusWidget();
      if (antes && antes != w && !qobject_cast<QAbstractButton*>(antes) && !VemDepoisNaOrdem(w, antes, janela_)) return true;
      // No field before this one (the focus went round to the last, or to a button): the focus stays,
      // and the Escape travels on and closes the window, which asks first where its close does.
      if (antes != w) w->setFocus(Qt::OtherFocusReason);
      return false;
    }
    return false;
  }

 private:
  // The focus moves as the Tab key moves it, from the field that has it.
  static void Anda(QWidget* janela, int tecla, Qt::KeyboardModifiers mods) {
    QWidget* foco = QApplication::focusWidget();
    if (!janela || !foco || !janela->isAncestorOf(foco)) return;
    QKeyEvent tab(QEvent::KeyPress, tecla, mods);
    QApplication::sendEvent(foco, &tab);
  }

  QPointer<QWidget> janela_;
};

}  // namespace

void EnterComoTab(QWidget* janela) { new FiltroEnter(janela); }

}  // namespace qv::core::gui
