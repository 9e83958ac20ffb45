#pragma once
// Keys typed ahead of a box. A box that follows a click (a question after "Inserir", a refusal after a
// save, a message after a look-up) often comes up while the user is already typing into the field they
// meant: they do not wait for the program, they type. Those keys belong to that field, not to the box:
// a space or an Enter among them would answer a question nobody has read, and the letters would be
// gone. A run of typing is the user's presses (keys and clicks) each less than a pause after the one
// before; the click that brought the box starts the run its keys continue. A box that comes up during a
// run, or whose first key came before it had been on the screen long enough to be read, holds every key
// of that run, whenever in the run the box came, and once it is answered hands them, in order, to the
// field that has the focus then. A key typed after a pause answers the box as usual.
//
// The pause is a second: a person who reads a box before answering it takes longer than that to read it
// and reach a key (the question alone is read in more), while the keys of one run of typing, and the
// first key after the click that starts it (a person moves from the mouse to the keys in about half a
// second), come closer together. Measured on the presses' own clock, the X server's, so a program slow
// to read them does not stretch the gaps.
//
// On X11 the keys typed before the box took the keyboard are addressed to the window under it, which
// the box blocks: Qt drops them before any widget or filter sees them. They are taken there, from the
// X connection, before Qt reads them, and given back through the X server once the box is answered,
// so they arrive as the keys they were. Elsewhere (and for keys sent to the box's widgets directly)
// they are taken from the box's widgets.

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <array>
#include <memory>
#include <set>
#include <vector>

class QApplication;
class QKeyEvent;
class QWidget;

namespace qv::ui {

class TeclasAntecipadas final : public QObject, public QAbstractNativeEventFilter {
 public:
  // The box on the screen this long, the first key typed is one meant for it.
  static constexpr int kLeituraMs = 300;
  // Presses this far apart or more are no longer one run of typing.
  static constexpr int kPausaMs = 1000;

  // From now on the time of the user's last press (a key or a mouse button) is followed, so a box knows
  // whether it came up in a run. Once per application; the program's boxes' service installs it.
  static void AcompanhaEntradas();

  // From now until the destructor, for `box` (not yet shown, or showing).
  explicit TeclasAntecipadas(QWidget* box);
  // The keys held, handed to the field with the focus once the caller's turn is over.
  ~TeclasAntecipadas() override;
  TeclasAntecipadas(const TeclasAntecipadas&) = delete;
  TeclasAntecipadas& operator=(const TeclasAntecipadas&) = delete;

  bool eventFilter(QObject* alvo, QEvent* evento) override;
  bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr* resultado) override;

 private:
  // Whether a key press of time `quando` (the key's own clock, in ms) belongs to the run typed ahead;
  // `relogioDoX` where that clock is the X server's, which the clicks share.
  bool DaCorrida(qint64 quando, bool relogioDoX);

  QPointer<QWidget> box_;
  QPointer<QWidget> debaixo_;  // the window the box stands over
  QElapsedTimer relogio_;
  qint64 pintadaEm_ = -1;  // relogio_ when the box was first painted
  bool comEntradaAntes_ = false;  // a press came before the box: the run it is in
  quint32 entradaAntes_ = 0;      // its time, on the presses' clock
  bool emCorrida_ = false, acabou_ = false;
  qint64 ultima_ = 0;  // the last key of the run, on the keys' clock
  // Held from the box's widgets: copies of the events.
  std::vector<std::unique_ptr<QKeyEvent>> teclas_;
  std::set<int> soltas_;  // keys whose press was held: their release goes with them
  // Held from the X connection: the raw events, as the server sent them.
  std::vector<std::array<char, 32>> eventosX_;
  std::set<int> soltasX_;  // key codes whose press was held
};

// From now on the keys typed while a window or a dialog comes up reach it once it takes the keyboard, in
// their order: the user types the moment the click that opens it is down, and X sends those keys
// meanwhile to the window the click was on (which would give them to a field nobody meant, or, blocked
// by a dialog, drop them). On X11 only; elsewhere the new window has the keyboard as it shows.
void keysFollowWindowsComingUp(QApplication& app);

// From now on a button's mnemonic (Alt+I for "&Inserir") presses it at once. Qt presses it in an
// animation that clicks a tenth of a second later, and the keys the user types right after the
// mnemonic (the new record's name) reached, meanwhile, the field the click was about to take them from.
void mnemonicsClickAtOnce(QApplication& app);

}  // namespace qv::ui
