#include "app/abertura/Progresso.h"

#include <exception>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace qv::app {

void NaThreadGui(const std::function<void()>& f) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() == app->thread()) {
    f();
    return;
  }
  std::exception_ptr erro;
  QMetaObject::invokeMethod(
      app,
      [&] {
        try {
          f();
        } catch (...) {
          erro = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (erro) std::rethrow_exception(erro);
}

}  // namespace qv::app
