#include "program/tests/TelaReal.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPointer>
#include <QProcess>
#include <QScrollArea>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace qvtest::tela {

namespace {

// How long a key or a click may take to reach the program on a loaded machine before the test gives up.
constexpr int kPrazoMs = 60000;

// Runs xdotool with `args` while the program goes on handling what it sends, as it comes.
void Xdotool(const QStringList& args) {
  QProcess x;
  x.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  x.start(QStringLiteral("xdotool"), args);
  if (!x.waitForStarted(kPrazoMs)) throw std::runtime_error("xdotool did not start: " + x.errorString().toStdString());
  const QDeadlineTimer prazo(kPrazoMs);
  while (x.state() != QProcess::NotRunning) {
    if (prazo.hasExpired()) {
      x.kill();
      throw std::runtime_error("xdotool did not end");
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    x.waitForFinished(5);
  }
  if (x.exitStatus() != QProcess::NormalExit || x.exitCode() != 0)
    throw std::runtime_error("xdotool " + args.join(u' ').toStdString() + " failed");
}

// A message this program sends itself through the X server after the keys: X keeps the order of the
// events it sends a client, so once the message is read, every key sent before it has been.
class Marca final : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*) override {
    if (tipo != "xcb_generic_event_t") return false;
    auto* e = static_cast<xcb_generic_event_t*>(mensagem);
    if ((e->response_type & ~0x80) != XCB_CLIENT_MESSAGE) return false;
    auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
    if (m->type != atomo || m->data.data32[0] != esperada) return false;
    lida = true;
    return true;
  }
  xcb_atom_t atomo = XCB_NONE;
  quint32 esperada = 0;
  bool lida = false;
};

QWindow* UmaJanela() {
  if (QWindow* w = QGuiApplication::focusWindow()) return w;
  for (QWindow* w : QGuiApplication::topLevelWindows())
    if (w->handle() && w->isVisible()) return w;
  return nullptr;
}

}  // namespace

bool NaTelaReal() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void Sincroniza() {
  if (!NaTelaReal()) {
    QCoreApplication::processEvents();
    return;
  }
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  QWindow* janela = UmaJanela();
  if (!x11 || !janela) {
    QCoreApplication::processEvents();
    return;
  }
  xcb_connection_t* c = x11->connection();
  static Marca marca;
  static quint32 contador = 0;
  if (marca.atomo == XCB_NONE) {
    const char nome[] = "QV_TELA_MARCA";
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(nome), nome), nullptr);
    if (r) marca.atomo = r->atom;
    std::free(r);
    qApp->installNativeEventFilter(&marca);
  }
  marca.esperada = ++contador;
  marca.lida = false;
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = static_cast<xcb_window_t>(janela->winId());
  m.type = marca.atomo;
  m.data.data32[0] = marca.esperada;
  xcb_send_event(c, 0, m.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
  xcb_flush(c);
  const QDeadlineTimer prazo(kPrazoMs);
  while (!marca.lida) {
    if (prazo.hasExpired()) throw std::runtime_error("the X server's events did not reach the program");
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  // The keys read before the message are handed to the widgets on the next turns.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void Ativa(QWidget* w) {
  QWidget* janela = w ? w->window() : nullptr;
  if (!janela || janela->isActiveWindow()) return;
  janela->raise();
  janela->activateWindow();
  EsperaAtiva(janela, 2000);
}

bool EsperaAtiva(QWidget* janela, int ms) {
  const QPointer<QWidget> w(janela);
  const QDeadlineTimer prazo(ms);
  while (w && !w->isActiveWindow() && !prazo.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return w && w->isActiveWindow();
}

void Clica(QWidget* w, double fracao) {
  if (!w) return;
  Ativa(w);
  // A widget below the fold of the scroll areas it sits in is brought into view first, as a user
  // scrolls to it: a click where it lies off the view would land on whatever the screen shows there.
  for (QWidget* pai = w->parentWidget(); pai; pai = pai->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(pai); area && area->widget() && area->widget()->isAncestorOf(w))
      area->ensureWidgetVisible(w, 8, 8);
  QCoreApplication::processEvents();
  // Across its width as asked, half way down the part of it the screen shows (a box of many lines
  // taller than its view shows its top).
  const QRect visto = w->visibleRegion().boundingRect().isEmpty() ? w->rect() : w->visibleRegion().boundingRect();
  const int x = std::clamp(static_cast<int>(w->width() * fracao), std::max(2, visto.left() + 2),
                           std::max(2, std::min(w->width() - 3, visto.right() - 2)));
  const QPoint p(x, visto.center().y());
  if (!NaTelaReal()) {
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
    return;
  }
  const QPoint global = w->mapToGlobal(p);
  Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()), QString::number(global.y()),
           QStringLiteral("click"), QStringLiteral("1")});
  Sincroniza();
}

void Teclas(const QStringList& nomes, int ms) {
  if (nomes.isEmpty()) return;
  if (!NaTelaReal()) {
    for (const QString& n : nomes) {
      QString nome = n;
      nome.replace(QStringLiteral("BackSpace"), QStringLiteral("Backspace")).replace(QStringLiteral("Return"), QStringLiteral("Enter"));
      const QKeySequence s(nome, QKeySequence::PortableText);
      if (s.isEmpty()) continue;
      const QKeyCombination k = s[0];
      if (QWidget* foco = QApplication::focusWidget()) QTest::keyClick(foco, k.key(), k.keyboardModifiers());
    }
    return;
  }
  QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(ms)};
  Xdotool(args + nomes);
  Sincroniza();
}

void Digita(const QString& texto, int ms) {
  if (!NaTelaReal()) {
    for (const QChar ch : texto) {
      QWidget* foco = QApplication::focusWidget();
      if (!foco) continue;
      if (ch == u'\t') QTest::keyClick(foco, Qt::Key_Tab);
      else if (ch == u'\r') QTest::keyClick(foco, Qt::Key_Return);
      else if (ch.unicode() < 128) QTest::keyClick(foco, ch.toLatin1());
      else QTest::keyClicks(foco, QString(ch));
    }
    return;
  }
  QString trecho;
  const auto solta = [&] {
    if (trecho.isEmpty()) return;
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(ms), QStringLiteral("--"), trecho});
    trecho.clear();
  };
  for (const QChar ch : texto) {
    if (ch == u'\t' || ch == u'\r') {
      solta();
      Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QString::number(ms),
               ch == u'\t' ? QStringLiteral("Tab") : QStringLiteral("Return")});
    } else {
      trecho += ch;
    }
  }
  solta();
  Sincroniza();
}

}  // namespace qvtest::tela
