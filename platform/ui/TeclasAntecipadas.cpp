#include "platform/ui/TeclasAntecipadas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QShortcutEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace qv::ui {

namespace {

// An X key event is 32 bytes, as every core event, and goes back to the server whole.
using EventoX = std::array<char, 32>;
static_assert(sizeof(xcb_key_press_event_t) == sizeof(EventoX));

bool NoX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

xcb_window_t IdDe(const QWidget* w) {
  const QWindow* janela = w ? w->window()->windowHandle() : nullptr;
  return janela ? static_cast<xcb_window_t>(janela->winId()) : XCB_NONE;
}

bool NossaJanela(xcb_window_t id) {
  const auto janelas = QGuiApplication::allWindows();
  return id != XCB_NONE && std::any_of(janelas.begin(), janelas.end(), [id](const QWindow* w) {
           return w->handle() && w->isVisible() && w->winId() == id;
         });
}

// The raw events given back to the X server, addressed to our own window, come back to this program as
// the keys they were, in their order. Each goes to the window whose field has the focus once the box is
// gone. With none (no window manager makes one active once the box leaves), it goes where X itself
// took it: the window it was typed into, unless that was the box or is gone (a tooltip under the
// pointer); then the window the box stood over, or the one under the pointer.
void DevolveAoX(const std::vector<EventoX>& eventos, xcb_window_t daCaixa, const QWidget* debaixo) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return;
  xcb_connection_t* c = x11->connection();
  xcb_window_t foco = IdDe(QApplication::focusWidget());
  if (foco == XCB_NONE)
    if (const QWindow* w = QGuiApplication::focusWindow()) foco = static_cast<xcb_window_t>(w->winId());
  xcb_window_t reserva = IdDe(debaixo);
  if (reserva == XCB_NONE) reserva = IdDe(QApplication::topLevelAt(QCursor::pos()));
  for (EventoX e : eventos) {
    auto* k = reinterpret_cast<xcb_key_press_event_t*>(e.data());
    xcb_window_t id = foco;
    if (id == XCB_NONE) id = k->event != daCaixa && NossaJanela(k->event) ? k->event : reserva;
    if (id == XCB_NONE) continue;
    k->event = id;
    k->child = XCB_NONE;
    // No mask: the event goes to the client that made the window, this program.
    xcb_send_event(c, 0, id, XCB_EVENT_MASK_NO_EVENT, e.data());
  }
  xcb_flush(c);
}

// The user's last press, on the presses' own clock (the X server's milliseconds): keys and mouse buttons
// that come from the user, not those a program sends.
class UltimaEntrada final : public QObject {
 public:
  static UltimaEntrada* Unica() {
    static QPointer<UltimaEntrada> unica;
    if (!unica && qApp) unica = new UltimaEntrada;
    return unica;
  }
  bool Conhecida() const { return conhecida_; }
  quint32 Quando() const { return quando_; }
  // A press held from the X connection never reaches Qt: it counts all the same.
  void Marca(quint32 quando) {
    conhecida_ = true;
    quando_ = quando;
  }

  bool eventFilter(QObject*, QEvent* evento) override {
    const auto tipo = evento->type();
    if ((tipo == QEvent::KeyPress || tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick) &&
        evento->spontaneous())
      if (const auto t = static_cast<QInputEvent*>(evento)->timestamp()) Marca(static_cast<quint32>(t));
    return false;
  }

 private:
  UltimaEntrada() : QObject(qApp) { qApp->installEventFilter(this); }
  bool conhecida_ = false;
  quint32 quando_ = 0;
};

// The keys typed while a window comes up. The click that opens it is down and the user types: X sends
// those keys to the window that has the keyboard until the new one takes it, the window the click was
// on, which gives them to a field nobody meant (or drops them, blocked by a dialog). From the new
// window's first show until it takes the keyboard (a second and a half at most), every key is held as
// X sent it; then they go to it through the X server in their order, and keys typed meanwhile wait
// behind them until they are back.
class JanelaChegando final : public QObject, public QAbstractNativeEventFilter {
 public:
  static constexpr int kPrazoMs = 1500;

  JanelaChegando() : QObject(qApp) {
    qApp->installEventFilter(this);
    qApp->installNativeEventFilter(this);
    prazo_.setSingleShot(true);
    connect(&prazo_, &QTimer::timeout, this, [this] {
      // Never took the keyboard (or the keys never came back): what was held goes where the focus is.
      if (fase_ == Fase::Segurando) Devolve();
      else if (fase_ == Fase::Devolvendo) {
        voltando_ = 0;
        Devolve();
      }
    });
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (!o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (e->type() == QEvent::Show && Chega(w)) {
      chegando_ = w;
      if (fase_ == Fase::Parado) fase_ = Fase::Segurando;
      prazo_.start(kPrazoMs);
    } else if ((e->type() == QEvent::WindowActivate || e->type() == QEvent::Hide) && w == chegando_ &&
               fase_ == Fase::Segurando) {
      // After the activation is handled (the window has put the focus in its field by then), or once the
      // window went again without taking the keyboard (closed by the program at once): to the focus.
      QMetaObject::invokeMethod(this, [this] { if (fase_ == Fase::Segurando) Devolve(); }, Qt::QueuedConnection);
    }
    return false;
  }

  bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*) override {
    if (fase_ == Fase::Parado || tipo != "xcb_generic_event_t") return false;
    auto* e = static_cast<xcb_generic_event_t*>(mensagem);
    const auto resposta = e->response_type & ~0x80;
    if (resposta != XCB_KEY_PRESS && resposta != XCB_KEY_RELEASE) return false;
    // Sent back by a program: ours, coming back in their turn, go on; those a box gave back for the field
    // (the box came up before the window, as it was being made) wait with the rest for the window.
    if ((e->response_type & 0x80) && fase_ == Fase::Devolvendo) {
      if (voltando_ > 0 && --voltando_ == 0) {
        if (retidos_.empty()) Para();
        else QMetaObject::invokeMethod(this, [this] { if (fase_ == Fase::Devolvendo && voltando_ == 0) Devolve(); }, Qt::QueuedConnection);
      }
      return false;
    }
    EventoX bruto;
    std::memcpy(bruto.data(), e, bruto.size());
    retidos_.push_back(bruto);
    return true;
  }

 private:
  enum class Fase { Parado, Segurando, Devolvendo };

  // A window the user types into coming up: not a box (which holds the keys for the field under it, see
  // TeclasAntecipadas), a menu, a tooltip or a notice shown without taking the keyboard.
  static bool Chega(QWidget* w) {
    if (!NoX11() || !w->isWindow() || (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog) ||
        w->testAttribute(Qt::WA_ShowWithoutActivating) || qobject_cast<QMessageBox*>(w) || w->isActiveWindow())
      return false;
    return true;
  }

  void Devolve() {
    std::vector<EventoX> eventos = std::move(retidos_);
    retidos_.clear();
    if (eventos.empty()) {
      Para();
      return;
    }
    fase_ = Fase::Devolvendo;
    voltando_ = static_cast<int>(eventos.size());
    prazo_.start(kPrazoMs);
    DevolveAoX(eventos, XCB_NONE, chegando_);
  }

  void Para() {
    fase_ = Fase::Parado;
    voltando_ = 0;
    prazo_.stop();
  }

  Fase fase_ = Fase::Parado;
  QPointer<QWidget> chegando_;
  std::vector<EventoX> retidos_;
  int voltando_ = 0;  // held keys sent back and not yet come back
  QTimer prazo_;
};

class MnemonicoImediato : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* alvo, QEvent* evento) override {
    if (evento->type() != QEvent::Shortcut) return false;
    auto* botao = qobject_cast<QAbstractButton*>(alvo);
    const auto* atalho = static_cast<QShortcutEvent*>(evento);
    // An ambiguous mnemonic (two buttons with one letter) moves the focus between them, as Qt does.
    if (!botao || atalho->isAmbiguous() || atalho->key() != botao->shortcut() || !botao->isEnabled()) return false;
    botao->click();
    return true;
  }
};

}  // namespace

void keysFollowWindowsComingUp(QApplication& app) {
  if (app.property("qvJanelaChegando").toBool() || !NoX11()) return;
  app.setProperty("qvJanelaChegando", true);
  new JanelaChegando;
}

void mnemonicsClickAtOnce(QApplication& app) {
  if (app.property("qvMnemonicoImediato").toBool()) return;
  app.setProperty("qvMnemonicoImediato", true);
  app.installEventFilter(new MnemonicoImediato(&app));
}

void TeclasAntecipadas::AcompanhaEntradas() { UltimaEntrada::Unica(); }

TeclasAntecipadas::TeclasAntecipadas(QWidget* box)
    : box_(box), debaixo_(box->parentWidget() ? box->parentWidget()->window() : QApplication::activeWindow()) {
  relogio_.start();
  // Only the X server's clock is the same for the keys and the clicks.
  if (const UltimaEntrada* u = UltimaEntrada::Unica(); u && u->Conhecida() && NoX11()) {
    comEntradaAntes_ = true;
    entradaAntes_ = u->Quando();
  }
  qApp->installEventFilter(this);
  if (NoX11()) qApp->installNativeEventFilter(this);
}

TeclasAntecipadas::~TeclasAntecipadas() {
  qApp->removeEventFilter(this);
  qApp->removeNativeEventFilter(this);
  // Handed over once the caller's turn is over: the window has put the focus where it wants it then
  // (the field a new record starts at).
  if (!eventosX_.empty()) {
    QTimer::singleShot(0, qApp, [eventos = std::move(eventosX_), caixa = IdDe(box_), debaixo = debaixo_] {
      DevolveAoX(eventos, caixa, debaixo);
    });
  }
  if (teclas_.empty()) return;
  auto teclas = std::make_shared<std::vector<std::unique_ptr<QKeyEvent>>>(std::move(teclas_));
  QTimer::singleShot(0, qApp, [teclas] {
    for (const auto& t : *teclas)
      if (QWidget* foco = QApplication::focusWidget()) {
        QKeyEvent copia(t->type(), t->key(), t->modifiers(), t->text(), t->isAutoRepeat(), t->count());
        QApplication::sendEvent(foco, &copia);
      }
  });
}

bool TeclasAntecipadas::DaCorrida(qint64 quando, bool relogioDoX) {
  if (acabou_) return false;
  if (emCorrida_) {
    // The keys' clock is the X server's 32-bit milliseconds, which wrap.
    if (static_cast<quint32>(quando - ultima_) < static_cast<quint32>(kPausaMs)) {
      ultima_ = quando;
      return true;
    }
    acabou_ = true;
    return false;
  }
  // The first key: typed ahead when it goes on the run the box came up in (the keys' clock wraps as
  // above), or when the box had not been on the screen long enough to be read.
  const bool naCorrida = relogioDoX && comEntradaAntes_ && static_cast<quint32>(quando - entradaAntes_) < static_cast<quint32>(kPausaMs);
  const bool naoLida = pintadaEm_ < 0 || relogio_.elapsed() - pintadaEm_ < kLeituraMs;
  if (!naCorrida && !naoLida) {
    acabou_ = true;
    return false;
  }
  emCorrida_ = true;
  ultima_ = quando;
  return true;
}

bool TeclasAntecipadas::eventFilter(QObject* alvo, QEvent* evento) {
  if (evento->type() == QEvent::Paint) {
    if (alvo == box_ && pintadaEm_ < 0) pintadaEm_ = relogio_.elapsed();
    return false;
  }
  if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease) return false;
  auto* w = qobject_cast<QWidget*>(alvo);
  if (!w || !box_ || (w != box_ && !box_->isAncestorOf(w))) return false;
  auto* k = static_cast<QKeyEvent*>(evento);
  bool retida = false;
  if (evento->type() == QEvent::KeyPress) {
    // Keys sent to the widgets by a program carry no time of their own: the time they arrive.
    const bool comTempo = k->timestamp() != 0;
    retida = DaCorrida(comTempo ? static_cast<qint64>(static_cast<quint32>(k->timestamp())) : relogio_.elapsed(),
                       comTempo && NoX11());
    if (retida) soltas_.insert(k->key());
  } else {
    retida = soltas_.erase(k->key()) > 0;
  }
  if (!retida) return false;
  teclas_.push_back(std::make_unique<QKeyEvent>(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count()));
  return true;
}

bool TeclasAntecipadas::nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*) {
  if (tipo != "xcb_generic_event_t") return false;
  auto* e = static_cast<xcb_generic_event_t*>(mensagem);
  const auto resposta = e->response_type & ~0x80;
  if (resposta != XCB_KEY_PRESS && resposta != XCB_KEY_RELEASE) return false;
  auto* k = reinterpret_cast<xcb_key_press_event_t*>(e);
  bool retida = false;
  if (resposta == XCB_KEY_PRESS) {
    retida = DaCorrida(k->time, true);
    if (retida) {
      soltasX_.insert(k->detail);
      if (UltimaEntrada* u = UltimaEntrada::Unica()) u->Marca(k->time);
    }
  } else {
    retida = soltasX_.erase(k->detail) > 0;
  }
  if (!retida) return false;
  EventoX bruto;
  std::memcpy(bruto.data(), k, bruto.size());
  eventosX_.push_back(bruto);
  return true;
}

}  // namespace qv::ui
