#include "tests/support/DialogoSemResposta.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace qvtest {

namespace {

VigiaDialogoSemResposta* instancia = nullptr;

std::string Nome(const ::testing::TestInfo& t) { return std::string(t.test_suite_name()) + "." + t.name(); }

}  // namespace

VigiaDialogoSemResposta::VigiaDialogoSemResposta() {
  instancia = this;
  // A timer of the application fires inside every modal loop (QDialog::exec, a message box, a form's
  // own QEventLoop), which is where a test that waits for an answer is stuck.
  relogio_.setInterval(100);
  connect(&relogio_, &QTimer::timeout, this, [this] { Confere(); });
  relogio_.start();
}

VigiaDialogoSemResposta* VigiaDialogoSemResposta::Instancia() { return instancia; }

std::string VigiaDialogoSemResposta::Descreve(const QWidget& janela) {
  QString texto;
  if (const auto* caixa = qobject_cast<const QMessageBox*>(&janela)) {
    texto = caixa->text();
    if (!caixa->informativeText().isEmpty()) texto += u' ' + caixa->informativeText();
  } else if (const auto* entrada = qobject_cast<const QInputDialog*>(&janela)) {
    texto = entrada->labelText();
  } else {
    for (const QLabel* l : janela.findChildren<QLabel*>())
      if (!l->text().trimmed().isEmpty()) texto += (texto.isEmpty() ? QString() : QStringLiteral(" | ")) + l->text().trimmed();
  }
  return std::string(janela.metaObject()->className()) + " \"" + janela.windowTitle().toStdString() + "\": " +
         texto.toStdString();
}

void VigiaDialogoSemResposta::Confere() {
  QWidget* janela = QApplication::activeModalWidget();
  const auto agora = std::chrono::steady_clock::now();
  if (janela != vista_ || !janela) {
    vista_ = janela;
    desde_ = agora;
    return;
  }
  // Outside a modal loop the test itself drives the events (processEvents, a wait with a deadline)
  // and ends on its own: only a loop can wait forever.
  if (QThread::currentThread()->loopLevel() == 0) {
    desde_ = agora;
    return;
  }
  const auto* teste = ::testing::UnitTest::GetInstance()->current_test_info();
  const bool jaFalhou = teste && Nome(*teste) == testeQueFalhou_;
  if (agora - desde_ < (jaFalhou ? std::min(prazo_, kPrazoDepoisDaFalha) : prazo_)) return;

  const std::string descricao = Descreve(*janela);
  if (teste) {
    testeQueFalhou_ = Nome(*teste);
    ADD_FAILURE() << "janela modal sem resposta (nenhum teste a respondeu; fechada): " << descricao;
  } else {
    std::fprintf(stderr, "janela modal sem resposta fora de um teste, fechada: %s\n", descricao.c_str());
  }
  desde_ = agora;
  if (auto* dialogo = qobject_cast<QDialog*>(janela))
    dialogo->reject();
  else
    janela->close();
  // A window that refuses to close (it asks first, or ignores the close) must still let its loop go.
  if (janela->isVisible()) janela->hide();
}

}  // namespace qvtest
