#include "tests/support/DialogoSemResposta.h"

#include "platform/ui/UiService.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// A window whose button opens a search, as a register's look-up does: the search waits in its own loop
// for someone to pick a row or cancel.
class JanelaComPesquisa : public QWidget {
 public:
  JanelaComPesquisa() {
    auto* botao = new QPushButton(QStringLiteral("Pesquisar"), this);
    botao->setObjectName(QStringLiteral("btnPesquisar"));
    connect(botao, &QPushButton::clicked, this, [this] {
      QDialog pesquisa(this);
      pesquisa.setObjectName(QStringLiteral("Form_Pesquisa"));
      pesquisa.setWindowTitle(QStringLiteral("Pesquisa de Clientes"));
      auto* l = new QVBoxLayout(&pesquisa);
      l->addWidget(new QLabel(QStringLiteral("Digite o nome do cliente"), &pesquisa));
      l->addWidget(new QLineEdit(&pesquisa));
      resultado = pesquisa.exec();
    });
  }
  int resultado = -1;
};

TEST(DialogoSemResposta, PesquisaQueNinguemRespondeFalhaOTesteNomeandoAJanelaEAFecha) {
  const qvtest::PrazoDialogoSemResposta prazo(300ms);
  JanelaComPesquisa janela;
  janela.show();
  const auto falhas = qvtest::FalhasDurante([&] { janela.findChild<QPushButton*>(QStringLiteral("btnPesquisar"))->click(); });
  ASSERT_EQ(falhas.size(), 1u);
  EXPECT_THAT(falhas[0], HasSubstr("QDialog \"Pesquisa de Clientes\": Digite o nome do cliente"));
  EXPECT_EQ(janela.resultado, QDialog::Rejected);
}

TEST(DialogoSemResposta, CaixaDeMensagemSemRespostaFalhaComSeuTextoEFicaEmNao) {
  // No fake installed: the question goes to the Qt service, a real message box, as when a test forgets
  // to install one.
  const qvtest::PrazoDialogoSemResposta prazo(300ms);
  bool sim = true;
  const auto falhas = qvtest::FalhasDurante([&] {
    sim = qv::ui::service().message(qv::ui::MessageKind::Question, QStringLiteral("Excluir o registro?"));
  });
  ASSERT_EQ(falhas.size(), 1u);
  EXPECT_THAT(falhas[0], HasSubstr("QMessageBox \"Quorvane\": Excluir o registro?"));
  EXPECT_FALSE(sim);
}

TEST(DialogoSemResposta, CadaJanelaSemRespostaDoMesmoTesteFalhaPorSi) {
  const qvtest::PrazoDialogoSemResposta prazo(300ms);
  JanelaComPesquisa janela;
  janela.show();
  auto* botao = janela.findChild<QPushButton*>(QStringLiteral("btnPesquisar"));
  const auto falhas = qvtest::FalhasDurante([&] {
    botao->click();
    qv::ui::service().message(qv::ui::MessageKind::Warning, QStringLiteral("Cliente não encontrado"));
  });
  ASSERT_EQ(falhas.size(), 2u);
  EXPECT_THAT(falhas[0], HasSubstr("Pesquisa de Clientes"));
  EXPECT_THAT(falhas[1], HasSubstr("Cliente não encontrado"));
}

TEST(DialogoSemResposta, JanelaQueOTesteRespondeNaoFalha) {
  // The way the window tests answer what they expect: a timer that finds the modal window. The watcher
  // keeps its normal grace here.
  JanelaComPesquisa janela;
  janela.show();
  QTimer::singleShot(50, &janela, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
  });
  const auto falhas = qvtest::FalhasDurante([&] { janela.findChild<QPushButton*>(QStringLiteral("btnPesquisar"))->click(); });
  EXPECT_TRUE(falhas.empty());
  EXPECT_EQ(janela.resultado, QDialog::Accepted);
}

}  // namespace
