/*
 * Checks how a worker thread reports its outcome through the running flag, the error flag, the
 * message and the end callback, over one run that succeeds and two that throw.
 */
#include "core/base/ThreadPadrao.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "core/base/Erros.h"

using namespace qv::core;

namespace {

class Trabalho : public TThreadPadrao {
 public:
  explicit Trabalho(int modo) : modo_(modo) {}
  // The wait belongs in this destructor: Consulta is overridden here and writes resultado, so the
  // thread must have ended before this part of the object is destroyed.
  ~Trabalho() override { WaitFor(); }
  int resultado = 0;

 protected:
  void Consulta() override {
    if (modo_ == 1) throw AppError("Falhou", "detalhe");
    if (modo_ == 2) throw std::runtime_error("quebrou");
    resultado = 42;
  }

 private:
  int modo_;
};

}  // namespace

TEST(ThreadPadraoTest, FlagsReportTheOutcome) {
  auto ok = TThreadPadrao::Inicia<Trabalho>(0);
  // The creator polls the running flag, as the opening and login windows do.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The deadline bounds the poll: a flag that never drops fails the next expectation instead of
  // hanging the run.
  while (ok->FExecutandoThread && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(ok->FExecutandoThread);
  EXPECT_FALSE(ok->FErro);
  EXPECT_EQ(ok->resultado, 42);

  auto falha = TThreadPadrao::Inicia<Trabalho>(1);
  falha->WaitFor();
  EXPECT_TRUE(falha->FErro);
  // An AppError's message and detail arrive joined by a carriage return.
  EXPECT_EQ(falha->MsgErro(), "Falhou\rdetalhe");

  Trabalho outra(2);
  EXPECT_TRUE(outra.FExecutandoThread);  // set by the constructor, before the start
  bool avisou = false;
  outra.SetAoTerminar([&] { avisou = true; });
  outra.Start();
  outra.WaitFor();
  EXPECT_TRUE(avisou);
  EXPECT_TRUE(outra.FErro);
  EXPECT_EQ(outra.MsgErro(), "quebrou");
}
