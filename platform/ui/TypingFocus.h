#pragma once
// Where the keys go. A person types without watching the screen: the keys typed the moment a window
// comes up, or right after a Tab, belong to the field they were meant for. So:
//
// - A window (or dialog) comes up with the cursor where the user will type: the field it chose, or, when
//   it chose none (or a button), its first box open to typing; never on a button, where a space would
//   press it.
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

// From now on, for every window of the application. Installed once, however many callers ask.
void typingFocusRules(QApplication& app);

}  // namespace qv::ui
