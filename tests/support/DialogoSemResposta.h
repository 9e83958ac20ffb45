#pragma once
// A window test that opens a modal window nobody answers (a search, a question the fake UI service
// did not take, a file dialog) waits for it forever, and one such wait costs the whole suite its run.
// The Qt test main starts one watcher: a modal window that holds a modal loop with no answer for a
// while fails the running test, naming the window's class, title and text, and is closed, so the
// test goes on to its end. A test answers a window it expects the way it always has (a timer that
// finds QApplication::activeModalWidget() and accepts or rejects it); it has the grace period to do so.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace qvtest {

class VigiaDialogoSemResposta : public QObject {
 public:
  // How long a modal window may stay up, its loop running, before the test fails. Generous:
  // a test's own answer comes within moments; the watcher only has to beat the suite's timeout.
  static constexpr std::chrono::milliseconds kPrazo{20000};
  // Once a test failed for one, the next unanswered windows of the same test close at once.
  static constexpr std::chrono::milliseconds kPrazoDepoisDaFalha{300};

  VigiaDialogoSemResposta();
  // The single watcher of the program (the test main makes it); nullptr before.
  static VigiaDialogoSemResposta* Instancia();
  void SetPrazo(std::chrono::milliseconds prazo) { prazo_ = prazo; }
  std::chrono::milliseconds Prazo() const { return prazo_; }

  // What a report names of the window: class, title and the texts it shows.
  static std::string Descreve(const QWidget& janela);

 private:
  void Confere();

  QTimer relogio_;
  std::chrono::milliseconds prazo_ = kPrazo;
  QPointer<QWidget> vista_;
  std::chrono::steady_clock::time_point desde_;
  std::string testeQueFalhou_;
};

// Sets the watcher's grace period for the life of a scope (a test that proves the watcher).
class PrazoDialogoSemResposta {
 public:
  explicit PrazoDialogoSemResposta(std::chrono::milliseconds prazo)
      : anterior_(VigiaDialogoSemResposta::Instancia()->Prazo()) {
    VigiaDialogoSemResposta::Instancia()->SetPrazo(prazo);
  }
  ~PrazoDialogoSemResposta() { VigiaDialogoSemResposta::Instancia()->SetPrazo(anterior_); }
  PrazoDialogoSemResposta(const PrazoDialogoSemResposta&) = delete;
  PrazoDialogoSemResposta& operator=(const PrazoDialogoSemResposta&) = delete;

 private:
  std::chrono::milliseconds anterior_;
};

// The failures `acao` makes, caught instead of failing the test: a test of the watcher looks at the one
// it makes.
inline std::vector<std::string> FalhasDurante(const std::function<void()>& acao) {
  ::testing::TestPartResultArray falhas;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &falhas);
    acao();
  }
  std::vector<std::string> r;
  for (int i = 0; i < falhas.size(); ++i) r.emplace_back(falhas.GetTestPartResult(i).message());
  return r;
}

}  // namespace qvtest
