#pragma once
// What the opening shows while it runs: the splash window's bar (position 0 to 100 and a text),
// and the way a worker thread has the GUI thread do something for it and waits.

#include <functional>
#include <string>

namespace qv::app {

class IProgressoAbertura {
 public:
  virtual ~IProgressoAbertura() = default;
  virtual int Posicao() const = 0;
  virtual void SetPosicao(int posicao) = 0;
  virtual void SetTexto(const std::string& texto) = 0;
  virtual void Repinta() {}
  // The failed opening: position 0, the text in light grey on red.
  virtual void MostraErro(const std::string& texto) = 0;
};

// Runs `f` on the GUI thread and waits for it (at once when called there). An exception thrown
// by `f` is raised again in the caller.
void NaThreadGui(const std::function<void()>& f);

}  // namespace qv::app
