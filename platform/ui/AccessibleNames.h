#pragma once
// Every input a user types into or picks from carries the name a user would say: the caption of the
// label laid beside it. A screen reader reads it, and the robot user finds the input by it. Windows
// lay their labels by hand in grids and boxes more often than in form layouts (which pair them
// already), so the pairing is read from the layout: the label just before the input in its grid row,
// else just above it in its column, else just before it in its box; an input with no label is named
// by its placeholder text. A name the window set itself, or a label made its buddy, is kept.

class QApplication;
class QString;
class QWidget;

namespace qv::ui {

// Names the inputs laid in `container`'s own layout (and the layouts nested in it).
void nameInputs(QWidget* container);

// Names the inputs of every widget as it is shown, so pages and dialogs built late are named too.
void nameInputsOnShow(QApplication& app);

// The caption a user reads for `w`, as a message names it: the label it is the buddy of, or its
// accessible name; empty where it has neither.
QString captionOf(const QWidget* w);

}  // namespace qv::ui
