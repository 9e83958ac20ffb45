#pragma once
// Enter moves the focus on as Tab does, and Escape moves it back, inside one window: the old
// desktop habit of typing a form field after field. Memos keep their line breaks and grids their
// own keys (Escape in a cell's editor gives the cell back); a field reacts to its own Enter first (a
// code look-up), then the focus moves. Escape on the window's first field closes the window as Escape
// does elsewhere.

class QWidget;

namespace qv::core::gui {

// Installs the keys for every field under `janela`, for as long as the window lives.
void EnterComoTab(QWidget* janela);

// Whether `depois` comes after `de` in the window's Tab order (the window's own place in the chain
// marks where the order starts again): an Escape that moved the focus "back" past the start went round.
bool VemDepoisNaOrdem(QWidget* de, QWidget* depois, QWidget* janela);

}  // namespace qv::core::gui
