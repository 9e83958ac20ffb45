#pragma once
// A menu's section titles show whole ("Faturamento de Consignação"). Qt sizes a menu by its items and
// draws a section's title in the width they leave: a title longer than every item of its menu is cut at
// the menu's edge.

class QApplication;

namespace qv::ui {

// From now on, a titled section takes the width its title needs, the style's margins and a stretch of its
// rule included, and its menu widens to it.
void menuSectionsShowWhole(QApplication& app);

}  // namespace qv::ui
