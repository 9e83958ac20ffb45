/*
 * Catches what event handlers throw and turns it into a message. GuardedApplication::notify()
 * delivers each event inside guarded(), which passes an exception to handleError(), and that calls
 * the installed handler or showDefault(). After a delivery that did not throw, the same function
 * applies the Escape rule.
 */
#include "platform/ui/ErrorGuard.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>

#include "platform/ui/Masks.h"

#include "platform/text/Numero.h"
#include "platform/ui/QtUiService.h"
#include "platform/ui/UiService.h"

namespace qv::ui {

namespace detail_guard {
ErrorHandler& handler() {
  static ErrorHandler h;
  return h;
}

void showDefault(std::exception_ptr error) {
  try {
    // Rethrowing is how the type behind an exception_ptr is recovered, so the catch clauses can
    // choose the text.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    const QString texto = QString::fromUtf8(e.what());
    if (!texto.isEmpty()) service().message(MessageKind::Error, texto);
  } catch (...) {
    service().message(MessageKind::Error, QStringLiteral("Erro desconhecido"));
  }
}
}  // namespace detail_guard

void setErrorHandler(ErrorHandler handler) { detail_guard::handler() = std::move(handler); }

void handleError(std::exception_ptr error) noexcept {
  try {
    if (const auto& h = detail_guard::handler()) {
      h(error);
    } else {
      detail_guard::showDefault(error);
    }
  } catch (...) {
    try {
      // This shows the error that escaped the handler, not the one it was given. The inner catch
      // is needed because an exception leaving a noexcept function ends the program.
      detail_guard::showDefault(std::current_exception());
    } catch (...) {
    }
  }
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
  qv::text::FixaLocaleNumerico();
  installMaskCursor(*this);
  useQtServiceByDefault();
}

void closeWindowOnUnhandledEscape(QObject* receiver, QEvent* event) {
  // Key events also reach QWindow objects, which are not widgets, so the type is checked before
  // the cast below. An accepted event means some widget used the key.
  if (event->type() != QEvent::KeyPress || event->isAccepted() || !receiver->isWidgetType()) return;
  const auto* tecla = static_cast<QKeyEvent*>(event);
  if (tecla->key() != Qt::Key_Escape || tecla->modifiers() != Qt::NoModifier) return;
  QWidget* janela = static_cast<QWidget*>(receiver)->window();
  // A tool window (one that floats over its owner) closes as a plain one does.
  const Qt::WindowType tipo = janela ? janela->windowType() : Qt::Widget;
  // Popups and tooltips fail the type test; the casts also exclude dialogs and main windows whose
  // flags make them plain windows.
  if (!janela || !janela->isVisible() || (tipo != Qt::Window && tipo != Qt::Tool) || qobject_cast<QDialog*>(janela) ||
      qobject_cast<QMainWindow*>(janela))
    return;
  janela->close();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  // Stays false when the handler throws, as the assignment is then skipped.
  bool resultado = false;
  guarded([&] {
    const QPointer<QObject> vivo(receiver);  // a handler may delete the receiver
    resultado = QApplication::notify(receiver, event);
    if (vivo) closeWindowOnUnhandledEscape(receiver, event);
  });
  return resultado;
}

}  // namespace qv::ui
