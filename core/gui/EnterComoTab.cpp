#include "core/gui/EnterComoTab.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

#include <utility>
#include <vector>

namespace qv::core::gui {

bool VemDepoisNaOrdem(QWidget* de, QWidget* depois, QWidget* janela) {
  for (QWidget* x = de->nextInFocusChain(); x && x != de; x = x->nextInFocusChain()) {
    if (x == depois) return true;
    if (x == janela) return false;
  }
  return false;
}

namespace {

// Where the last key presses began. A key travels from the focused field up its parents as one event,
// and a key sent while another is handled (a Tab a step sends) is another event: a few are kept, so the
// outer one is still known when it reaches the window.
class OrigemDasTeclas final : public QObject {
 public:
  static OrigemDasTeclas& Unica() {
    static QPointer<OrigemDasTeclas> unica;
    if (!unica) unica = new OrigemDasTeclas;
    return *unica;
  }

  QWidget* Origem(const QKeyEvent* tecla) const {
    for (const auto& [evento, campo] : recentes_)
      if (evento == tecla) return campo;
    return nullptr;
  }

  bool eventFilter(QObject* alvo, QEvent* evento) override {
    // Its first stop is the field with the focus; the parents it travels to afterwards are not.
    if (evento->type() == QEvent::KeyPress && alvo->isWidgetType() && alvo == QApplication::focusWidget()) {
      auto* tecla = static_cast<QKeyEvent*>(evento);
      std::erase_if(recentes_, [&](const auto& r) { return r.first == tecla || !r.second; });
      recentes_.emplace_back(tecla, static_cast<QWidget*>(alvo));
      if (recentes_.size() > 8) recentes_.erase(recentes_.begin());
    }
    return false;
  }

 private:
  OrigemDasTeclas() : QObject(qApp) { qApp->installEventFilter(this); }
  std::vector<std::pair<const QKeyEvent*, QPointer<QWidget>>> recentes_;
};

// The field's window keeps the field the focus is in, also while a message shown meanwhile is closing.
bool FocoSaiuDe(QWidget* campo) { return !campo || campo->window()->focusWidget() != campo; }

bool EditorDeCelula(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<QAbstractItemView*>(p)) return true;
  return false;
}

class FiltroEnter : public QObject {
 public:
  explicit FiltroEnter(QWidget* janela) : QObject(janela), janela_(janela) {
    AcompanhaTeclas();
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* alvo, QEvent* evento) override {
    if (evento->type() != QEvent::KeyPress || !janela_) return false;
    // Only the field typed into: a key it leaves unused travels on to its parents.
    auto* w = qobject_cast<QWidget*>(alvo);
    if (!w || w != QApplication::focusWidget() || !janela_->isAncestorOf(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
        qobject_cast<QAbstractItemView*>(w))
      return false;
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      // Once the field has answered its Enter: a field that put the focus somewhere of its own keeps it there.
      QMetaObject::invokeMethod(
          janela_,
          [j = janela_, campo = QPointer<QWidget>(w)] {
            if (!FocoSaiuDe(campo)) Anda(j, Qt::Key_Tab, Qt::NoModifier);
          },
          Qt::QueuedConnection);
      return false;
    }
    if (tecla == Qt::Key_Escape) {
      // A grid cell's editor: Escape gives up what was typed in the cell, as the grid does.
      if (EditorDeCelula(w)) return false;
      // The field is left going back, not taking what it holds: a code box's look-up waits (see
      // AoInformarCodigo).
      const QPointer<QWidget> saindo(w);
      w->setProperty("qvSaiPorEscape", true);
      Anda(janela_, Qt::Key_Backtab, Qt::ShiftModifier);
      if (saindo) saindo->setProperty("qvSaiPorEscape", QVariant());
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

void AcompanhaTeclas() { OrigemDasTeclas::Unica(); }

bool TeclaMoveuOFoco(const QKeyEvent* tecla) {
  if (!qApp) return false;
  QWidget* origem = OrigemDasTeclas::Unica().Origem(tecla);
  return origem && FocoSaiuDe(origem);
}

}  // namespace qv::core::gui
