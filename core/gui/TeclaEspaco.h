#pragma once
// The space bar on a grid of ticks: the window's own action (tick the row, move on) in place of
// the grid's, as the old pickers did.

#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <functional>
#include <utility>

#include "platform/ui/ErrorGuard.h"

namespace qv::core::gui {

class TeclaEspaco : public QObject {
 public:
  TeclaEspaco(QObject* pai, std::function<void()> acao) : QObject(pai), acao_(std::move(acao)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Space) return false;
    qv::ui::guarded(acao_);
    return true;
  }

 private:
  std::function<void()> acao_;
};

}  // namespace qv::core::gui
