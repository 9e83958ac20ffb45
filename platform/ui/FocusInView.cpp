#include "platform/ui/FocusInView.h"

#include <QApplication>
#include <QScrollArea>
#include <QWidget>

namespace qv::ui {

void keepFocusInView(QApplication& app) {
  // Installed once, however many callers ask.
  if (app.property("qvFocoVisivel").toBool()) return;
  app.setProperty("qvFocoVisivel", true);
  QObject::connect(&app, &QApplication::focusChanged, &app, [](QWidget*, QWidget* agora) {
    if (!agora) return;
    // The innermost area first, then the ones around it, so that nested areas all show the field.
    for (QWidget* w = agora->parentWidget(); w; w = w->parentWidget()) {
      auto* area = qobject_cast<QScrollArea*>(w);
      if (area && area->widget() && area->widget()->isAncestorOf(agora)) area->ensureWidgetVisible(agora);
    }
  });
}

}  // namespace qv::ui
