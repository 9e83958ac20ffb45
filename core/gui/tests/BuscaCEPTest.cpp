/*
 * Drives the modal address look-up by CEP with a scripted search function in place of a real
 * service. BuscaCEP blocks until its window closes, so each test first queues a zero timer that
 * finds the window, fills it in and ends it, and checks the result once the call returns.
 */
#include "core/gui/BuscaCEP.h"

#include "core/base/Erros.h"
#include "core/gui/tests/GuiTeste.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace qv::core::gui {
namespace {

class BuscaCEPTest : public teste::GuiTeste {};

TEST_F(BuscaCEPTest, TheChosenAddressGoesToTheCaller) {
  std::vector<std::string> pedidos;
  auto buscador = [&](const std::string& cep) {
    pedidos.push_back(cep);
    // Both rows share everything but the street, so the street tells which row came back.
    return std::vector<TEndereco>{{"01310-100", "Avenida Paulista", "Bela Vista", "São Paulo", "SP", "3550308"},
                                  {"01310-100", "Avenida Paulista (lado par)", "Bela Vista", "São Paulo", "SP", "3550308"}};
  };
  QTimer::singleShot(0, [] {
    auto* janela = qobject_cast<TForm_BuscaCEP*>(QApplication::activeModalWidget());
    ASSERT_NE(janela, nullptr);
    auto* cep = janela->findChild<QLineEdit*>(QStringLiteral("edtCEP"));
    cep->setText(QStringLiteral("0131"));
    // Called directly rather than through the button, so that the exception reaches the test. The
    // refused text never gets to the search function: pedidos ends with one entry.
    EXPECT_THROW(janela->Pesquisar(), AppError) << "a CEP needs 8 digits";
    cep->setText(QStringLiteral("01310100"));
    janela->findChild<QPushButton*>(QStringLiteral("btnPesquisar"))->click();
    auto* grid = janela->findChild<QTableView*>(QStringLiteral("grdEnderecos"));
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // The second row is picked because a window that returned the first one regardless would
    // otherwise pass.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    janela->findChild<QPushButton*>(QStringLiteral("btnConfirmar"))->click();
  });
  auto endereco = TForm_BuscaCEP::BuscaCEP(buscador);
  ASSERT_NE(endereco, nullptr);
  EXPECT_EQ(endereco->Logradouro, "Avenida Paulista (lado par)");
  EXPECT_EQ(endereco->CodigoMunicipio, "3550308");
  EXPECT_EQ(pedidos, std::vector<std::string>{"01310100"});
  // A single pair: the refused CEP did not open the wait window.
  EXPECT_EQ(ui_->waitLog(), (QStringList{"show:Pesquisando...", "close"}));
}

TEST_F(BuscaCEPTest, NothingFoundOrCancelledGivesNothing) {
  QTimer::singleShot(0, [] {
    auto* janela = qobject_cast<TForm_BuscaCEP*>(QApplication::activeModalWidget());
    ASSERT_NE(janela, nullptr);
    janela->findChild<QLineEdit*>(QStringLiteral("edtCEP"))->setText(QStringLiteral("99999999"));
    janela->Pesquisar();
    janela->Confirmar();  // no row: stays open
    EXPECT_TRUE(janela->isVisible());
    janela->reject();
  });
  EXPECT_EQ(TForm_BuscaCEP::BuscaCEP([](const std::string&) { return std::vector<TEndereco>{}; }), nullptr);
  // The one box comes from the empty search; cancelling adds none.
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->boxes()[0].kind, qv::ui::MessageKind::Information);
}

}  // namespace
}  // namespace qv::core::gui
