#include "core/gui/EnterComoTab.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

namespace qv::core::gui {

namespace {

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
      // On the first field there is nowhere back to go: the Escape travels on and closes the window,
      // which asks first where its close does.
      if (w == PrimeiroCampo(janela_)) return false;
      Anda(janela_, Qt::Key_Backtab, Qt::ShiftModifier);
      return true;
    }
    return false;
  }

 private:
  // The first field Tab reaches in the window, as the user sees it now (hidden and disabled ones left out).
  static QWidget* PrimeiroCampo(QWidget* janela) {
    for (QWidget* w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain()) {
      if (w->window() != janela || !w->isVisibleTo(janela) || !w->isEnabled()) continue;
      if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) return w;
    }
    return nullptr;
  }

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
