#include "platform/ui/FocusInView.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

namespace qv::ui {

bool outOfSight(const QScrollArea& area, const QWidget& campo) {
  const QWidget* visor = area.viewport();
  const QRect noVisor(campo.mapTo(visor, QPoint(0, 0)), campo.size());
  const QRect visto = visor->rect() & noVisor;
  if (visto == noVisor) return false;  // wholly shown
  // A widget larger than the area across or down can never be shown whole: a part of it showing is
  // as much as scrolling would give, and scrolling would only jump.
  const bool maior = noVisor.width() > visor->width() || noVisor.height() > visor->height();
  return !(maior && !visto.isEmpty());
}

namespace {

void MostraCampo(QWidget* campo) {
  // The innermost area first, then the ones around it, so that nested areas all show the field.
  for (QWidget* w = campo->parentWidget(); w; w = w->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(w);
    if (area && area->widget() && area->widget()->isAncestorOf(campo) && outOfSight(*area, *campo))
      area->ensureWidgetVisible(campo);
  }
}

class RodaNaArea : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* alvo, QEvent* evento) override {
    if (evento->type() != QEvent::Wheel || !alvo->isWidgetType()) return false;
    auto* caixa = static_cast<QWidget*>(alvo);
    if ((!qobject_cast<QComboBox*>(caixa) && !qobject_cast<QAbstractSpinBox*>(caixa)) || caixa->hasFocus()) return false;
    for (QWidget* w = caixa->parentWidget(); w; w = w->parentWidget())
      if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        QApplication::sendEvent(area->viewport(), evento);
        return true;
      }
    return false;
  }
};

}  // namespace

void wheelScrollsPastUnfocusedBoxes(QApplication& app) {
  if (app.property("qvRodaNaArea").toBool()) return;
  app.setProperty("qvRodaNaArea", true);
  app.installEventFilter(new RodaNaArea(&app));
}

void keepFocusInView(QApplication& app) {
  // Installed once, however many callers ask.
  if (app.property("qvFocoVisivel").toBool()) return;
  app.setProperty("qvFocoVisivel", true);
  QObject::connect(&app, &QApplication::focusChanged, &app, [](QWidget*, QWidget* agora) {
    if (!agora || QApplication::mouseButtons() != Qt::NoButton) return;
    // Judged once the turn is over: a window that opens a page, hides a panel or disables the focused
    // button moves the focus and the fields in the same turn, and the field is seen where the layout
    // puts it, if it still has the focus then.
    QTimer::singleShot(0, agora, [campo = QPointer<QWidget>(agora)] {
      if (!campo || QApplication::focusWidget() != campo || QApplication::mouseButtons() != Qt::NoButton) return;
      QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      if (campo) MostraCampo(campo);
    });
  });
}

}  // namespace qv::ui
