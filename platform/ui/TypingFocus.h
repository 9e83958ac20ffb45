#pragma once
// Where the keys go. A person types without watching the screen: the keys typed the moment a window
// comes up, or right after a Tab, belong to the field they were meant for. So:
//
// - A window (or dialog) comes up with the cursor where the user will type: the field it chose, or, when
//   it chose none (or a button), its first box open to typing; never on a button, where a space would
//   press it. A window with no box to type in comes up in its list of rows (a grid), or, with none, with
//   the keys on the window itself: Tab reaches its buttons, Enter presses the one it would press.
// - A closed list (one the user does not type into) takes what is typed as the caption of one of its
//   items, spaces and all; a space never opens it (Alt+Down, F4 and a click do). Keys that name none of
//   its items are refused beside it, saying what it offers.
// - A key a box refuses (a letter in a box of numbers, a character past its size) is said beside the
//   box, where the user is looking, with nothing to answer: the run of typing goes on.
// - Tab goes on to the next box the user types in: a read-only box (a name a code brings, a computed
//   total) is out of the Tab order, and so, in a window with boxes to type in, are its buttons (a field's
//   look-up "…", a panel's "Atualizar", a dialog's "Confirmar") and its rows of page tabs. A click, a
//   mnemonic, and Enter and Escape on a dialog's own buttons still press them; a check box or an option
//   is a field like any other.
// - A box the program puts the cursor in (a window's first field, a field a refusal sends the user back
//   to, the one a look-up moves on to) has what it holds selected, as Tab selects it: what is typed
//   replaces a proposed value instead of being added to it. A click places the cursor as it always does.
// - A dialog that closes (a question, a message, a look-up) hands the keys back to the window it came up
//   over, to the box that had them, unless the user went on to another window meanwhile.

class QApplication;
class QComboBox;
class QString;
class QWidget;

namespace qv::ui {

// Whether `w` is a box the user types in now: shown, enabled, in the Tab order and open to typing (a
// text, number, date or time box that is not read-only, a text area, a list).
bool isTypingField(const QWidget* w);

// The first box of `janela`'s Tab order the user types in (`janela` a window, or a page of one): a box of
// text first, a list where it has no such box; null where it has neither.
QWidget* firstTypingField(QWidget* janela);

// `campo` takes the focus as Tab gives it, what it holds selected.
void focusAsTab(QWidget* campo);

// `lista` takes typing as the rules above say of a closed list: the first item whose caption starts with
// what was typed (or, from three characters on, holds it) is chosen, as a choice with the mouse is
// (`activated`); one letter typed again goes on to the next item starting with it. Every list has it
// under typingFocusRules; a list in a program without them takes it here. Once per list.
void searchByCaption(QComboBox* lista);

// The keys `caixa` refused, and why (`porque`, a sentence naming the box as the user reads it): shown
// beside the box for a few seconds, with the keyboard left where it is.
void refuseTyping(QWidget* caixa, const QString& porque);

// From now on, for every window of the application. Installed once, however many callers ask.
void typingFocusRules(QApplication& app);

}  // namespace qv::ui
