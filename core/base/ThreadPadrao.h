#pragma once
// TThreadPadrao: base of the worker threads. The creator polls FExecutandoThread and FErro (or
// waits for the end callback) and then frees the thread; the work runs in the virtual Consulta.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace qv::core {

class TThreadPadrao {
 public:
  // The thread does not run yet: a base constructor cannot reach the derived Consulta.
  // Call Start(), or create it running with Inicia<T>(...).
  TThreadPadrao();
  virtual ~TThreadPadrao();
  TThreadPadrao(const TThreadPadrao&) = delete;
  TThreadPadrao& operator=(const TThreadPadrao&) = delete;

  template <class T, class... Args>
  static std::unique_ptr<T> Inicia(Args&&... args) {
    auto t = std::make_unique<T>(std::forward<Args>(args)...);
    t->Start();
    return t;
  }

  void Start();
  void WaitFor();
  void Terminate() { thread_.request_stop(); }
  bool Terminated() const { return thread_.get_stop_token().stop_requested(); }

  bool ExecutandoThread() const { return FExecutandoThread.load(); }
  bool Erro() const { return FErro.load(); }
  std::string MsgErro() const;
  // Runs on the worker thread once the work has ended (Qt callers post it to the GUI thread).
  void SetAoTerminar(std::function<void()> f) { aoTerminar_ = std::move(f); }

  std::atomic<bool> FExecutandoThread{true};
  std::atomic<bool> FErro{false};

 protected:
  // The work; empty in the base. An exception that escapes it sets FErro and FMsgErro.
  virtual void Consulta() {}
  void SetMsgErro(std::string msg);

 private:
  void Execute();

  mutable std::mutex trava_;
  std::string FMsgErro;
  std::function<void()> aoTerminar_;
  std::jthread thread_;
};

}  // namespace qv::core
