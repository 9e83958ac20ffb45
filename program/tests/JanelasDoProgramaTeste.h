#pragma once
// The fixture of the sweeps that open every window of the ribbon: the program's windows registered
// as its ribbon opens them, a fresh company's session, and whatever modal a window opens on its way
// (a question, a notice) closed at once, so that the sweep goes on.
#include "program/JanelasPrograma.h"
#include "registers/tests/JanelasTeste.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace qvtest {

class JanelasDoProgramaTest : public qv::registers::teste::JanelasDbTest {
 protected:
  void SetUp() override {
    qv::app::RegistraJanelasPrograma();
    JanelasDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    fechaModais_.setInterval(50);
    QObject::connect(&fechaModais_, &QTimer::timeout, [] {
      if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    fechaModais_.start();
  }
  void TearDown() override {
    fechaModais_.stop();
    JanelasDbTest::TearDown();
  }

  QTimer fechaModais_;
};

}  // namespace qvtest
