#pragma once
// Enter moves the focus on as Tab does, and Escape moves it back, inside one window: the old
// desktop habit of typing a form field after field. Memos keep their line breaks and grids their
// own keys (Escape in a cell's editor gives the cell back); a field reacts to its own Enter first (a
// code look-up), then the focus moves — unless that reaction already put the focus somewhere of its own
// (the quantity after a product code): then it stays there, to take the next keys typed. Escape on the
// window's first field closes the window as Escape does elsewhere.

class QKeyEvent;
class QWidget;

namespace qv::core::gui {

// Installs the keys for every field under `janela`, for as long as the window lives.
void EnterComoTab(QWidget* janela);

// Whether `depois` comes after `de` in the window's Tab order (the window's own place in the chain
// marks where the order starts again): an Escape that moved the focus "back" past the start went round.
bool VemDepoisNaOrdem(QWidget* de, QWidget* depois, QWidget* janela);

// Follows where each key press begins: the field that had the focus when it was typed. Once per
// application; every window that answers Enter itself installs it when it is made.
void AcompanhaTeclas();

// Whether the handling of `tecla` on its way so far (the field it was typed in, a window's own step)
// moved the focus off the field it was typed in: a window's Enter then leaves the focus where that
// handling put it instead of moving it on as Tab. False for a key whose start was not followed.
bool TeclaMoveuOFoco(const QKeyEvent* tecla);

}  // namespace qv::core::gui
