#pragma once
// The guard around every user action: whatever an action throws ends that action and is shown
// (or, for a silent abort, dropped) by the installed error handler; nothing crosses the event loop.

#include <QApplication>

#include <exception>
#include <functional>

namespace qv::ui {

// Receives every error a guarded action raised. The application core installs the one that logs
// and translates; the default shows the error's text as an error box and drops an empty text.
using ErrorHandler = std::function<void(std::exception_ptr)>;
void setErrorHandler(ErrorHandler handler);  // empty: back to the default
// Never throws: an error inside the handler is dropped after a last plain attempt to show it.
void handleError(std::exception_ptr error) noexcept;

// Runs the action; true when it finished without an error.
template <class F>
bool guarded(F&& action) noexcept {
  try {
    std::forward<F>(action)();
    return true;
  } catch (...) {
    handleError(std::current_exception());
    return false;
  }
}

// Escape that no widget of a window took closes that window, as it closes every register: a window
// with typed work asks first in its closeEvent. Dialogs (Escape rejects them) and the main window
// are left alone. Called with each event once it was delivered.
void closeWindowOnUnhandledEscape(QObject* receiver, QEvent* event);

// The application object with the last-resort guard: an error escaping any event handler goes to
// the error handler instead of ending the program; and the Escape rule above.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace qv::ui
