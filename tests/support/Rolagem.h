#pragma once
// The user taking a list's scroll bar to its end, as a window test does it: the bar's own action,
// which is what a drag to the end, the wheel or a click on the bar comes down to.

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>

namespace qvtest {

// False when the list has nothing to scroll (its rows fit).
inline bool RolaAteOFim(QAbstractItemView& grade) {
  QApplication::processEvents();
  auto* barra = grade.verticalScrollBar();
  if (barra->maximum() <= 0) return false;
  barra->triggerAction(QAbstractSlider::SliderToMaximum);
  return true;
}

}  // namespace qvtest
