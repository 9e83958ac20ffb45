#pragma once
// A field that takes the focus is scrolled into view. Tab inside a scroll area already scrolls to
// the next field, but a field focused by a click on its label, by a window pointing out a required
// field, or by the program itself may lie below the fold of a small screen (1024×640): the user would
// type into a field they cannot see.
//
// Only a field that is really out of sight moves the area, judged where the layout puts it once the
// turn that moved the focus is over: one wholly shown stays where it is, and so does a panel or a grid
// taller than the area that already shows a part of itself. Nothing moves while a mouse button is
// down: the press that focused a button or a tree would otherwise scroll it away from under the
// pointer, and the release would land on something else (the click lost).

class QApplication;
class QScrollArea;
class QWidget;

namespace qv::ui {

// From now on, whatever widget takes the focus is brought into view in each scroll area around it.
void keepFocusInView(QApplication& app);

// Whether `campo` lies out of sight in `area` as the rule above reads it.
bool outOfSight(const QScrollArea& area, const QWidget& campo);

// From now on, the mouse wheel over a list box or a number, date or time box that has not the focus
// scrolls the area around it instead of changing the box's value: scrolling a long page in a short
// view (an item's taxes) would otherwise change, unseen, whichever box passed under the pointer. A
// box the user clicked or tabbed into takes the wheel as usual, and so does one in no scroll area.
void wheelScrollsPastUnfocusedBoxes(QApplication& app);

}  // namespace qv::ui
