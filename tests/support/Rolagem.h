#pragma once
// The user taking a list's scroll bar to its end, as a window test does it: the bar's own action,
// which is what a drag to the end, the wheel or a click on the bar comes down to.

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>

#include <functional>
#include <vector>

namespace qvtest {

// False when the list has nothing to scroll (its rows fit).
inline bool RolaAteOFim(QAbstractItemView& grade) {
  QApplication::processEvents();
  auto* barra = grade.verticalScrollBar();
  if (barra->maximum() <= 0) return false;
  barra->triggerAction(QAbstractSlider::SliderToMaximum);
  return true;
}

// What `linhas` counts on the list after each of `vezes` moves of the bar to its end; -1 for a
// move the list could not make.
inline std::vector<int> LinhasAoRolar(QAbstractItemView& grade, int vezes, const std::function<int()>& linhas) {
  std::vector<int> r;
  for (int i = 0; i < vezes; ++i) r.push_back(RolaAteOFim(grade) ? linhas() : -1);
  return r;
}

}  // namespace qvtest
