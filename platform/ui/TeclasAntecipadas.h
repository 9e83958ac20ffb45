#pragma once
// Keys typed ahead of a box. A box that follows a click (a question after "Inserir", a refusal after a
// save, a message after a look-up) often comes up while the user is already typing into the field they
// meant: they do not wait for the program, they type. Those keys belong to that field, not to the box:
// a space or an Enter among them would answer a question nobody has read, and the letters would be
// gone. A box holds every key of a run of typing that began before it had been on the screen long
// enough to be read, for as long as the run goes on (keys closer together than a pause), and once it
// is answered hands them, in order, to the field that has the focus then. A key typed after a pause
// answers the box as usual.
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
  // Keys this far apart or more are no longer one run of typing.
  static constexpr int kPausaMs = 700;

  // From now until the destructor, for `box` (not yet shown, or showing).
  explicit TeclasAntecipadas(QWidget* box);
  // The keys held, handed to the field with the focus once the caller's turn is over.
  ~TeclasAntecipadas() override;
  TeclasAntecipadas(const TeclasAntecipadas&) = delete;
  TeclasAntecipadas& operator=(const TeclasAntecipadas&) = delete;

  bool eventFilter(QObject* alvo, QEvent* evento) override;
  bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr* resultado) override;

 private:
  // Whether a key press of time `quando` (the key's own clock, in ms) belongs to the run typed ahead.
  bool DaCorrida(qint64 quando);

  QPointer<QWidget> box_;
  QPointer<QWidget> debaixo_;  // the window the box stands over
  QElapsedTimer relogio_;
  qint64 pintadaEm_ = -1;  // relogio_ when the box was first painted
  bool emCorrida_ = false, acabou_ = false;
  qint64 ultima_ = 0;  // the last key of the run, on the keys' clock
  // Held from the box's widgets: copies of the events.
  std::vector<std::unique_ptr<QKeyEvent>> teclas_;
  std::set<int> soltas_;  // keys whose press was held: their release goes with them
  // Held from the X connection: the raw events, as the server sent them.
  std::vector<std::array<char, 32>> eventosX_;
  std::set<int> soltasX_;  // key codes whose press was held
};

// From now on a button's mnemonic (Alt+I for "&Inserir") presses it at once. Qt presses it in an
// animation that clicks a tenth of a second later, and the keys the user types right after the
// mnemonic (the new record's name) reached, meanwhile, the field the click was about to take them from.
void mnemonicsClickAtOnce(QApplication& app);

}  // namespace qv::ui
