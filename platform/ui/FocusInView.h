#pragma once
// A field that takes the focus is scrolled into view. Tab inside a scroll area already scrolls to
// the next field, but a field focused by a click on its label, by a window pointing out a required
// field, or by the program itself may lie below the fold of a small screen (1024×640): the user would
// type into a field they cannot see.

class QApplication;

namespace qv::ui {

// From now on, whatever widget takes the focus is brought into view in each scroll area around it.
void keepFocusInView(QApplication& app);

}  // namespace qv::ui
