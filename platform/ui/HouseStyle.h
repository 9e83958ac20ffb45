#pragma once
// The style every window of the program is drawn with: the style the application runs with, and what
// its sizes leave out.
// - A menu's section titles show whole ("Faturamento de Consignação"). Qt sizes a menu by its items and
//   draws a section's title in the width they leave: a title longer than every item of its menu was cut
//   at the menu's edge.
// - A row of a list, a tree or a table sized to its contents is tall enough for the capitals' accents and
//   the cedilla of its font ("Á", "Ç"): Qt makes it as tall as the font's line, which some fonts draw
//   those glyphs past, and the accent was cut off at the row's top.

class QApplication;

namespace qv::ui {

// From now on, for every window of the application. A second call changes nothing.
void houseStyle(QApplication& app);

}  // namespace qv::ui
