#include "core/base/ThreadPadrao.h"

#include <exception>

#include "core/base/Erros.h"

namespace qv::core {

TThreadPadrao::TThreadPadrao() = default;

TThreadPadrao::~TThreadPadrao() {
  // Derived members are already gone here: owners should WaitFor() first; this join only keeps
  // the thread from outliving its object.
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
}

void TThreadPadrao::Start() {
  if (thread_.joinable()) return;
  FExecutandoThread = true;
  thread_ = std::jthread([this] { Execute(); });
}

void TThreadPadrao::WaitFor() {
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

std::string TThreadPadrao::MsgErro() const {
  std::lock_guard l(trava_);
  return FMsgErro;
}

void TThreadPadrao::SetMsgErro(std::string msg) {
  std::lock_guard l(trava_);
  FMsgErro = std::move(msg);
}

void TThreadPadrao::Execute() {
  // An exception leaving a std::thread ends the program; turn it into the error flags instead.
  try {
    Consulta();
  } catch (const SilentAbort&) {
    FErro = true;
  } catch (const AppError& e) {
    SetMsgErro(e.what());
    FErro = true;
  } catch (const std::exception& e) {
    SetMsgErro(e.what());
    FErro = true;
  } catch (...) {
    SetMsgErro("Erro desconhecido");
    FErro = true;
  }
  FExecutandoThread = false;
  if (aoTerminar_) aoTerminar_();
}

}  // namespace qv::core
